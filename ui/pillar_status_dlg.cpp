// CPillarStatusDlg: template 102, start-up with the settings file, the answers and the menus.
#include "pillar_status_dlg.h"

#include "code_page.h"
#include "data_exchange.h"
#include "info_dlg.h"
#include "kolmun_app.h"
#include "learn_levers_dlg.h"
#include "pillar_buttons.h"
#include "resource.h"
#include "settings_file.h"
#include "walkthrough_dlg.h"
#include "wording.h"

using kolmun::operator""_cp1252;

namespace {

constexpr std::string_view FILE_NOT_LOADED_TEXT = "Kolmun.cfg konnte nicht geladen werden.\n"
                                                  "Die Einstellungen wurden zurückgesetzt."_cp1252;
constexpr std::string_view FILE_NOT_LOADED_CAPTION = "Datei nicht gefunden"_cp1252;
constexpr std::string_view FILE_NOT_SAVED_TEXT =
    "Kolmun.cfg konnte nicht gespeichert werden."_cp1252;
constexpr std::string_view FILE_NOT_SAVED_CAPTION = "Datei nicht gespeichert"_cp1252;

} // namespace

constexpr MessageMapEntry CPillarStatusDlg::messageMap[] = {
    OnSysCommandMessage<&CPillarStatusDlg::OnSysCommand>(),
    OnPaintMessage<&CPillarStatusDlg::OnPaint>(),
    OnQueryDragIconMessage<&CPillarStatusDlg::OnQueryDragIcon>(),
    OnClicked<&CPillarStatusDlg::OnReset>(IDC_RESET),
    OnClicked<&CPillarStatusDlg::OnCompute>(IDC_COMPUTE),
    OnClicked<&CPillarStatusDlg::OnQuit>(IDC_QUIT),
    OnCommand<&CPillarStatusDlg::OnLeverSettings>(ID_LEVER_SETTINGS),
    OnCommand<&CPillarStatusDlg::OnLearnLevers>(ID_LEARN_LEVERS),
    OnCommand<&CPillarStatusDlg::OnWalkthrough>(ID_WALKTHROUGH),
    OnCommand<&CPillarStatusDlg::OnShowHelp>(ID_SHOW_HELP),
    OnCommand<&CPillarStatusDlg::OnShowInfo>(ID_SHOW_INFO),
    OnNotifyResult<&CPillarStatusDlg::OnDrawButton>(NM_CUSTOMDRAW, ANY_CONTROL),
};

std::span<const MessageMapEntry> CPillarStatusDlg::GetMessageMap() const {
  return messageMap;
}

CPillarStatusDlg::CPillarStatusDlg(CWnd* pParent)
    : CDialog(IDD_PILLAR_STATUS, pParent), m_hIcon(AfxGetApp()->LoadIcon(IDR_MAINFRAME)) {}

void CPillarStatusDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_RESULT, m_strResult);
  DDX_Pillars(pDX, m_selection);
}

BOOL CPillarStatusDlg::OnInitDialog() {
  CDialog::OnInitDialog();

  if (CMenu systemMenu = GetSystemMenu(FALSE); systemMenu.GetSafeHmenu() != nullptr) {
    CString infoEntry;
    infoEntry.LoadString(IDS_INFOBOX);
    if (!infoEntry.IsEmpty()) {
      systemMenu.AppendMenu(MF_SEPARATOR);
      systemMenu.AppendMenu(MF_STRING, IDM_INFOBOX, infoEntry);
    }
  }

  SendMessage(WM_SETICON, TRUE, reinterpret_cast<LPARAM>(m_hIcon));
  SendMessage(WM_SETICON, FALSE, reinterpret_cast<LPARAM>(m_hIcon));

  OnReset();

  std::string code;
  if (kolmun::loadSettings(code)) {
    m_session.useCode(code);
  } else {
    MessageBox(FILE_NOT_LOADED_TEXT, FILE_NOT_LOADED_CAPTION, MB_ICONSTOP);
    m_session.useCode(kolmun::DEFAULT_LEVER_CODE);
    SaveCode(m_session.code());
  }

  // Checking a radio button gives it a tab stop, so the dialog manager's first tab stop would now
  // be a checked "Braun"; the focus belongs on "Be&rechnung".
  GetDlgItem(IDC_COMPUTE).SetFocus();
  return FALSE;
}

void CPillarStatusDlg::OnSysCommand(UINT nID, LPARAM lParam) {
  if ((nID & 0xFFF0) == IDM_INFOBOX) {
    ShowInfoBox();
    return;
  }
  CDialog::OnSysCommand(nID, lParam);
}

void CPillarStatusDlg::OnPaint() {
  if (!IsIconic()) {
    CDialog::OnPaint();
    return;
  }
  CPaintDC dc(this);
  SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
  const int cxIcon = GetSystemMetrics(SM_CXICON);
  const int cyIcon = GetSystemMetrics(SM_CYICON);
  RECT rect;
  GetClientRect(&rect);
  const int x = (rect.right - rect.left - cxIcon + 1) / 2;
  const int y = (rect.bottom - rect.top - cyIcon + 1) / 2;
  dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CPillarStatusDlg::OnQueryDragIcon() {
  return m_hIcon;
}

void CPillarStatusDlg::OnReset() {
  m_strResult = KOLMUN_CREDIT_LINE;
  m_selection = kolmun::PillarSelection{}; // its defaults are the pillars after a reset
  m_answer = kolmun::AnswerView{};
  GetMenu().EnableMenuItem(ID_WALKTHROUGH, MF_BYCOMMAND | MF_GRAYED);
  UpdateData(FALSE);
}

void CPillarStatusDlg::OnCompute() {
  UpdateData(TRUE);
  ShowAnswer();
}

void CPillarStatusDlg::ShowAnswer() {
  m_answer = m_session.answer(kolmun::packPillarState(m_selection));
  m_strResult = m_answer.text;
  GetMenu().EnableMenuItem(ID_WALKTHROUGH,
                           MF_BYCOMMAND | (m_answer.steps.empty() ? MF_GRAYED : MF_ENABLED));
  UpdateData(FALSE);
}

void CPillarStatusDlg::OnQuit() {
  OnCancel();
}

void CPillarStatusDlg::OnLeverSettings() {
  if (m_leverSettingsDlg.DoModal() == IDOK) {
    SaveCode(m_leverSettingsDlg.m_confirmation.code);
  }
}

void CPillarStatusDlg::OnLearnLevers() {
  UpdateData(TRUE);
  RunLearning(m_session.learningView());
}

void CPillarStatusDlg::OnWalkthrough() {
  CWalkthroughDlg walkthrough(m_answer);
  if (walkthrough.DoModal() == IDC_LOOKS_DIFFERENT) {
    UpdateData(TRUE);
    RunLearning(m_session.looksDifferent(walkthrough.m_nDifferingRow));
  }
}

void CPillarStatusDlg::RunLearning(kolmun::LearningView view) {
  CLearnLeversDlg learning(m_session, m_selection, std::move(view));
  if (learning.DoModal() != IDOK) {
    return;
  }
  SaveCode(learning.m_view.keep);
  m_selection = learning.m_selection;
  ShowAnswer();
}

void CPillarStatusDlg::SaveCode(std::string_view code) {
  if (!kolmun::saveSettings(code)) {
    MessageBox(FILE_NOT_SAVED_TEXT, FILE_NOT_SAVED_CAPTION, MB_ICONSTOP);
  }
}

void CPillarStatusDlg::OnShowHelp() {
  MessageBox(kolmun::HELP_TEXT, kolmun::HELP_CAPTION, MB_ICONINFORMATION);
}

void CPillarStatusDlg::OnShowInfo() {
  ShowInfoBox();
}

void CPillarStatusDlg::ShowInfoBox() {
  CInfoDlg dlg;
  dlg.DoModal();
}

LRESULT CPillarStatusDlg::OnDrawButton(const NMHDR& header) {
  return DrawPillarButtonFocus(header);
}
