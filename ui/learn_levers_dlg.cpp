// CLearnLeversDlg: template 140, its pillars, the learning's texts and lists, and its steps.
#include "learn_levers_dlg.h"

#include "data_exchange.h"
#include "pillar_buttons.h"
#include "pull_list.h"
#include "resource.h"
#include "wording.h"

namespace {

using kolmun::LearningStep;

struct StepControl {
  LearningStep step;
  int id;
};

constexpr StepControl STEP_CONTROLS[] = {
    {LearningStep::Begin, IDC_LEARN_BEGIN}, {LearningStep::Observe, IDC_LEARN_OBSERVE},
    {LearningStep::Take, IDC_LEARN_TAKE},   {LearningStep::Offer, IDC_LEARN_CORRECT},
    {LearningStep::Undo, IDC_LEARN_UNDO},   {LearningStep::Restart, IDC_LEARN_RESTART},
};

constexpr int OFFER_CONTROLS[] = {IDC_LEARN_OFFERS, IDC_LEARN_CORRECT};
constexpr int FOUND_CONTROLS[] = {IDC_LEARN_CODE_LABEL, IDC_LEARN_CODE, IDC_LEARN_ANSWER_LABEL,
                                  IDC_LEARN_ANSWER};

bool isUsable(HWND control) {
  return control != nullptr && IsWindowVisible(control) && IsWindowEnabled(control);
}

} // namespace

constexpr MessageMapEntry CLearnLeversDlg::messageMap[] = {
    OnClicked<&CLearnLeversDlg::OnBegin>(IDC_LEARN_BEGIN),
    OnClicked<&CLearnLeversDlg::OnObserve>(IDC_LEARN_OBSERVE),
    OnClicked<&CLearnLeversDlg::OnUndo>(IDC_LEARN_UNDO),
    OnClicked<&CLearnLeversDlg::OnRestart>(IDC_LEARN_RESTART),
    OnClicked<&CLearnLeversDlg::OnCorrect>(IDC_LEARN_CORRECT),
    OnClicked<&CLearnLeversDlg::OnTake>(IDC_LEARN_TAKE),
};

std::span<const MessageMapEntry> CLearnLeversDlg::GetMessageMap() const {
  return messageMap;
}

CLearnLeversDlg::CLearnLeversDlg(kolmun::Session& session, const kolmun::PillarSelection& selection,
                                 kolmun::LearningView view, CWnd* pParent)
    : CDialog(IDD_LEARN_LEVERS, pParent), m_session(session), m_selection(selection),
      m_view(std::move(view)) {}

void CLearnLeversDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Pillars(pDX, m_selection);
  DDX_Text(pDX, IDC_LEARN_INSTRUCTION, m_view.instruction);
  DDX_Text(pDX, IDC_LEARN_COUNT, m_view.count);
  DDX_Text(pDX, IDC_LEARN_RESTART_HINT, m_view.restartHint);
  DDX_Text(pDX, IDC_LEARN_CODE, m_view.code);
  DDX_Text(pDX, IDC_LEARN_ANSWER, m_view.answer);
}

BOOL CLearnLeversDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetUpPullList(CListCtrl(GetDlgItem(IDC_LEARN_PULLS)), PullListKind::Learning);
  CListCtrl offers(GetDlgItem(IDC_LEARN_OFFERS));
  offers.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP);
  offers.InsertColumn(0, 0);
  ShowView();
  const int next = NextStepControl();
  GotoDlgCtrl(GetDlgItem(next != 0 ? next : IDC_LEARN_BEGIN));
  return FALSE;
}

void CLearnLeversDlg::Show(kolmun::LearningView view) {
  m_view = std::move(view);
  ShowView();
}

void CLearnLeversDlg::ShowView() {
  if (m_view.show) {
    m_selection = m_view.show->choices;
  }
  UpdateData(FALSE);
  ShowPulls(*this, CListCtrl(GetDlgItem(IDC_LEARN_PULLS)), m_view.pulls, PullListKind::Learning);

  CListCtrl offers(GetDlgItem(IDC_LEARN_OFFERS));
  offers.DeleteAllItems();
  for (int offer = 0; offer < static_cast<int>(m_view.offers.size()); ++offer) {
    offers.InsertItem(offer, m_view.offers[static_cast<std::size_t>(offer)]);
  }
  offers.SetColumnWidth(0, LVSCW_AUTOSIZE);
  offers.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  for (const int id : OFFER_CONTROLS) {
    GetDlgItem(id).ShowWindow(m_view.offers.empty() ? SW_HIDE : SW_SHOW);
  }
  for (const int id : FOUND_CONTROLS) {
    GetDlgItem(id).ShowWindow(m_view.code.empty() ? SW_HIDE : SW_SHOW);
  }

  GetDlgItem(IDC_LEARN_OBSERVE).EnableWindow(m_view.observe);
  GetDlgItem(IDC_LEARN_UNDO).EnableWindow(m_view.undo);
  GetDlgItem(IDC_LEARN_RESTART).EnableWindow(m_view.restart);
  GetDlgItem(IDC_LEARN_TAKE).EnableWindow(m_view.take);

  const int next = NextStepControl();
  SetDefID(static_cast<UINT>(next));
  // As on the page: the focus moves on only when the control that had it is gone.
  if (next != 0 && !isUsable(GetFocus())) {
    GotoDlgCtrl(GetDlgItem(next));
  }
}

int CLearnLeversDlg::NextStepControl() const {
  for (const StepControl& control : STEP_CONTROLS) {
    if (control.step == m_view.next) {
      return control.id;
    }
  }
  return 0;
}

void CLearnLeversDlg::OnBegin() {
  if (m_view.confirmBegin && MessageBox(kolmun::DISCARD_PULLS_QUESTION, GetWindowText(),
                                        MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) {
    return;
  }
  UpdateData(TRUE);
  Show(m_session.beginLearning(kolmun::packPillarState(m_selection)));
}

void CLearnLeversDlg::OnObserve() {
  UpdateData(TRUE);
  Show(m_session.observe(kolmun::packPillarState(m_selection)));
}

void CLearnLeversDlg::OnUndo() {
  Show(m_session.undo());
}

void CLearnLeversDlg::OnRestart() {
  Show(m_session.restartLearning());
}

void CLearnLeversDlg::OnCorrect() {
  const int offer = CListCtrl(GetDlgItem(IDC_LEARN_OFFERS)).GetNextItem(-1, LVNI_SELECTED);
  if (offer >= 0) {
    Show(m_session.takeOffer(offer));
  }
}

void CLearnLeversDlg::OnTake() {
  UpdateData(TRUE);
  kolmun::LearningView view = m_session.takeLearnedCode();
  if (view.keep.empty()) {
    Show(std::move(view));
    return;
  }
  m_view = std::move(view);
  EndDialog(IDOK);
}
