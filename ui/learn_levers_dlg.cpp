// CLearnLeversDlg: template 140, its pillars, the learning's texts, lists and pictures, and its
// steps.
#include "learn_levers_dlg.h"

#include "outcome_buttons.h"
#include "pillar_buttons.h"
#include "pull_list.h"
#include "resource.h"
#include "wording.h"

namespace {

using kolmun::LearningStep;

// Runs the lever-learning dialog as a display of one LearningView. The button handlers read the
// pillars where the step needs them, call the session and pass the view it returns to Show, which
// stores it and redraws the controls from it. The session decides which steps are open and which
// comes next; the dialog only maps that step to a button. Taking the code is the exception: on
// success the view is stored without a redraw and the dialog closes.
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
// Each shown while its text is there: a way certain under every table left has its answer before
// the levers and their code are known.
struct ShownWithText {
  int id;
  std::string kolmun::LearningView::*text;
};

constexpr ShownWithText FOUND_CONTROLS[] = {
    {IDC_LEARN_CODE_LABEL, &kolmun::LearningView::code},
    {IDC_LEARN_CODE, &kolmun::LearningView::code},
    {IDC_LEARN_ANSWER_LABEL, &kolmun::LearningView::answer},
    {IDC_LEARN_ANSWER, &kolmun::LearningView::answer},
};
// The two hints share a place, each shown while it has a text.
constexpr ShownWithText HINT_CONTROLS[] = {
    {IDC_LEARN_RESTART_HINT, &kolmun::LearningView::restartHint},
    {IDC_LEARN_OUTCOMES_HINT, &kolmun::LearningView::outcomesHint},
};

// A hidden or disabled control counts as unusable, as does no focus at all, so ShowView can tell
// when the focus needs a new place.
bool isUsable(HWND control) {
  return control != nullptr && IsWindowVisible(control) && IsWindowEnabled(control);
}

} // namespace

constexpr MessageMapEntry CLearnLeversDlg::messageMap[] = {
    OnNotifyRange<&CLearnLeversDlg::OnPillarClicked>(BN_CLICKED, FIRST_PILLAR_BUTTON,
                                                     LAST_PILLAR_BUTTON),
    OnClicked<&CLearnLeversDlg::OnBegin>(IDC_LEARN_BEGIN),
    OnClicked<&CLearnLeversDlg::OnObserve>(IDC_LEARN_OBSERVE),
    OnClicked<&CLearnLeversDlg::OnInsist>(IDC_LEARN_INSIST),
    OnClicked<&CLearnLeversDlg::OnUndo>(IDC_LEARN_UNDO),
    OnClicked<&CLearnLeversDlg::OnRestart>(IDC_LEARN_RESTART),
    OnClicked<&CLearnLeversDlg::OnCorrect>(IDC_LEARN_CORRECT),
    OnClicked<&CLearnLeversDlg::OnTake>(IDC_LEARN_TAKE),
    OnNotifyRange<&CLearnLeversDlg::OnOutcomeChosen>(BN_CLICKED, IDC_LEARN_OUTCOME_FIRST,
                                                     IDC_LEARN_OUTCOME_LAST),
    OnNotifyResult<&CLearnLeversDlg::OnDrawPulls>(NM_CUSTOMDRAW, IDC_LEARN_PULLS),
    OnNotifyResult<&CLearnLeversDlg::OnDrawButton>(NM_CUSTOMDRAW, ANY_CONTROL),
};

std::span<const MessageMapEntry> CLearnLeversDlg::GetMessageMap() const {
  return messageMap;
}

CLearnLeversDlg::CLearnLeversDlg(kolmun::Session& session, CWnd* pParent)
    : CDialog(IDD_LEARN_LEVERS, pParent), m_session(session) {}

BOOL CLearnLeversDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetUpPullList(CListCtrl(GetDlgItem(IDC_LEARN_PULLS)), PullListKind::Learning);
  CListCtrl offers(GetDlgItem(IDC_LEARN_OFFERS));
  offers.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP);
  offers.InsertColumn(0, 0);
  SetUpOutcomes(*this);
  const kolmun::ScreenView screen = m_session.screen();
  Show(screen);
  const int next = NextStepControl(screen.learning);
  GotoDlgCtrl(GetDlgItem(next != 0 ? next : IDC_LEARN_BEGIN));
  return FALSE;
}

void CLearnLeversDlg::Show(const kolmun::ScreenView& screen) {
  const kolmun::LearningView& view = screen.learning;
  m_bConfirmBegin = view.confirmBegin;
  const HWND focused = GetFocus();
  const bool choosingOutcome = IsOutcomeButton(GetDlgCtrlID(focused));
  showPillars(*this, screen.pillars);
  // Before anything is begun the session has nothing to ask yet: the dialog says how it goes.
  const bool introduces = !view.active && view.instruction.empty();
  CWnd instruction = GetDlgItem(IDC_LEARN_INSTRUCTION);
  instruction.SetWindowText(introduces ? std::string_view(kolmun::LEARNING_INTRODUCTION)
                                       : std::string_view(view.instruction));
  instruction.AnnounceTextChange();
  GetDlgItem(IDC_LEARN_COUNT).SetWindowText(view.count);
  GetDlgItem(IDC_LEARN_CODE).SetWindowText(view.code);
  GetDlgItem(IDC_LEARN_ANSWER).SetWindowText(view.answer);
  ShowPulls(*this, CListCtrl(GetDlgItem(IDC_LEARN_PULLS)), view.pulls, PullListKind::Learning);
  ShowOutcomes(*this, view.outcomes);

  CListCtrl offers(GetDlgItem(IDC_LEARN_OFFERS));
  offers.DeleteAllItems();
  for (int offer = 0; offer < static_cast<int>(view.offers.size()); ++offer) {
    offers.InsertItem(offer, view.offers[static_cast<std::size_t>(offer)]);
  }
  offers.SetColumnWidth(0, LVSCW_AUTOSIZE);
  offers.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  for (const int id : OFFER_CONTROLS) {
    GetDlgItem(id).ShowWindow(view.offers.empty() ? SW_HIDE : SW_SHOW);
  }
  for (const ShownWithText& control : FOUND_CONTROLS) {
    GetDlgItem(control.id).ShowWindow((view.*control.text).empty() ? SW_HIDE : SW_SHOW);
  }
  for (const ShownWithText& control : HINT_CONTROLS) {
    CWnd hint = GetDlgItem(control.id);
    hint.SetWindowText(view.*control.text);
    hint.ShowWindow((view.*control.text).empty() ? SW_HIDE : SW_SHOW);
  }
  GetDlgItem(IDC_LEARN_INSIST).ShowWindow(view.insist ? SW_SHOW : SW_HIDE);

  GetDlgItem(IDC_LEARN_OBSERVE).EnableWindow(view.observe);
  GetDlgItem(IDC_LEARN_UNDO).EnableWindow(view.undo);
  GetDlgItem(IDC_LEARN_RESTART).EnableWindow(view.restart);
  GetDlgItem(IDC_LEARN_TAKE).EnableWindow(view.take);

  const int next = NextStepControl(view);
  SetDefID(static_cast<UINT>(next));
  // After a picture, the next reading is chosen among the next pictures, from the likeliest on
  // (which also makes the picture Enter's button again). Else, as on the page: the focus moves
  // on only when the control that had it is gone; with no next step (a way certain before the
  // code), to »Schließen«, after which the main window answers.
  if (const CWnd likeliest = GetDlgItem(IDC_LEARN_OUTCOME_FIRST);
      choosingOutcome && isUsable(likeliest.m_hWnd)) {
    GotoDlgCtrl(likeliest);
  } else if (!isUsable(focused)) {
    GotoDlgCtrl(GetDlgItem(next != 0 ? next : IDCANCEL));
  }
}

int CLearnLeversDlg::NextStepControl(const kolmun::LearningView& view) {
  for (const StepControl& control : STEP_CONTROLS) {
    if (control.step == view.nextStep) {
      return control.id;
    }
  }
  return 0;
}

void CLearnLeversDlg::OnPillarClicked(UINT /*id*/) {
  Show(m_session.setPillars(shownPillars(*this)));
}

void CLearnLeversDlg::OnBegin() {
  if (m_bConfirmBegin && MessageBox(kolmun::DISCARD_PULLS_QUESTION, GetWindowText(),
                                    MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) {
    return;
  }
  Show(m_session.beginLearning());
}

void CLearnLeversDlg::OnObserve() {
  Show(m_session.observe());
}

void CLearnLeversDlg::OnOutcomeChosen(UINT id) {
  Show(m_session.observe(ShownOutcome(GetDlgItem(static_cast<int>(id)))));
}

void CLearnLeversDlg::OnInsist() {
  Show(m_session.insist());
}

void CLearnLeversDlg::OnUndo() {
  Show(m_session.undo());
}

void CLearnLeversDlg::OnRestart() {
  Show(m_session.restartLearning());
}

void CLearnLeversDlg::OnCorrect() {
  // Rows are inserted in the order of m_view.offers, so the row index is the offer's index.
  // Without a selected row GetNextItem gives -1 and nothing happens.
  const int offer = CListCtrl(GetDlgItem(IDC_LEARN_OFFERS)).GetNextItem(-1, LVNI_SELECTED);
  if (offer >= 0) {
    Show(m_session.takeOffer(offer));
  }
}

LRESULT CLearnLeversDlg::OnDrawPulls(const NMHDR& header) {
  return DrawPullRow(header);
}

LRESULT CLearnLeversDlg::OnDrawButton(const NMHDR& header) {
  return IsOutcomeButton(static_cast<int>(header.idFrom)) ? DrawOutcome(header)
                                                          : DrawPillarButtonFocus(header);
}

void CLearnLeversDlg::OnTake() {
  // The code to keep is the main window's to keep.
  const kolmun::ScreenView taken = m_session.takeLearnedCode();
  if (taken.keep.empty()) {
    Show(taken);
    return;
  }
  m_strKeep = taken.keep;
  EndDialog(IDOK);
}
