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
    OnNotifyRange<&CPillarStatusDlg::OnPillarClicked>(BN_CLICKED, FIRST_PILLAR_BUTTON,
                                                      LAST_PILLAR_BUTTON),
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

// The session needs a code before the first Show, and the focus is set last, since Show checks the
// radio buttons.
BOOL CPillarStatusDlg::OnInitDialog() {
  CDialog::OnInitDialog();

  // FALSE asks for this window's own copy of the system menu, which may be changed. If the string
  // cannot be loaded, the menu stays without the separator too.
  if (CMenu systemMenu = GetSystemMenu(FALSE); systemMenu.GetSafeHmenu() != nullptr) {
    CString infoEntry;
    infoEntry.LoadString(IDS_INFOBOX);
    if (!infoEntry.IsEmpty()) {
      systemMenu.AppendMenu(MF_SEPARATOR);
      systemMenu.AppendMenu(MF_STRING, IDM_INFOBOX, infoEntry);
    }
  }

  // TRUE sets the large icon, FALSE the small one.
  SendMessage(WM_SETICON, TRUE, reinterpret_cast<LPARAM>(m_hIcon));
  SendMessage(WM_SETICON, FALSE, reinterpret_cast<LPARAM>(m_hIcon));

  std::string code;
  if (kolmun::loadSettings(code)) {
    m_session.useCode(code);
  } else {
    // Without a readable file the default code comes into use and is written out at once, so that
    // the next start can find a file.
    MessageBox(FILE_NOT_LOADED_TEXT, FILE_NOT_LOADED_CAPTION, MB_ICONSTOP);
    m_session.useCode(kolmun::DEFAULT_LEVER_CODE);
    SaveCode(m_session.code());
  }
  Show(m_session.screen());

  // Checking a radio button gives it a tab stop, so the dialog manager's first tab stop would now
  // be a checked "Braun"; the focus belongs on "Be&rechnung".
  GetDlgItem(IDC_COMPUTE).SetFocus();
  // FALSE tells the dialog manager that the focus is already set; TRUE would let it move the focus
  // to its own choice.
  return FALSE;
}

void CPillarStatusDlg::OnSysCommand(UINT nID, LPARAM lParam) {
  // Windows uses the low four bits of a system command itself, so they are masked off: 0x0013
  // still counts as IDM_INFOBOX, 0x0010.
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
  // Centres the icon, an odd pixel going to the left: a width of 37 with an icon of 32 gives (5 +
  // 1) / 2 = 3.
  const int x = (rect.right - rect.left - cxIcon + 1) / 2;
  const int y = (rect.bottom - rect.top - cyIcon + 1) / 2;
  dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CPillarStatusDlg::OnQueryDragIcon() {
  return m_hIcon;
}

// Whichever button was clicked, the nine pairs are read afresh as one state, so the ID is not
// needed. The session's reply is then shown, which also brings the result field and the
// walkthrough's menu item into line.
void CPillarStatusDlg::OnPillarClicked(UINT /*id*/) {
  Show(m_session.setPillars(shownPillars(*this)));
}

void CPillarStatusDlg::OnReset() {
  Show(m_session.reset());
}

void CPillarStatusDlg::OnCompute() {
  Show(m_session.compute());
}

// Every change of the session is followed by this call, so the window holds no state of its own
// beside the buttons. Before an answer the result field has the credit line. An empty keep means
// there is nothing to write.
void CPillarStatusDlg::Show(const kolmun::ScreenView& screen) {
  showPillars(*this, screen.pillars);
  GetDlgItem(IDC_RESULT)
      .SetWindowText(screen.answered ? std::string_view(screen.answer.text)
                                     : std::string_view(KOLMUN_CREDIT_LINE));
  GetMenu().EnableMenuItem(ID_WALKTHROUGH,
                           MF_BYCOMMAND | (screen.answer.steps.empty() ? MF_GRAYED : MF_ENABLED));
  if (!screen.keep.empty()) {
    SaveCode(screen.keep);
  }
}

// Nothing is saved here: codes to keep are written as soon as Show or RunLearning receives them.
void CPillarStatusDlg::OnQuit() {
  OnCancel();
}

void CPillarStatusDlg::OnLeverSettings() {
  // The dialog edits the shared session, so its return value is not needed: the screen is taken
  // from the session however it was closed.
  m_leverSettingsDlg.DoModal();
  Show(m_session.screen());
}

void CPillarStatusDlg::OnLearnLevers() {
  RunLearning();
}

void CPillarStatusDlg::OnWalkthrough() {
  CWalkthroughDlg walkthrough(m_session);
  // Closing with any other result leaves the session alone here. Otherwise the differing row must
  // reach the session before the learning opens, because the learning dialog works from that same
  // session.
  if (walkthrough.DoModal() == IDC_LOOKS_DIFFERENT) {
    Show(m_session.looksDifferent(walkthrough.m_nDifferingRow));
    RunLearning();
  }
}

// The code that the learning handed out to keep, if it took one, is kept here.
void CPillarStatusDlg::RunLearning() {
  CLearnLeversDlg learning(m_session);
  learning.DoModal();
  // Shown before the save, so that a message about a failed save appears over the current pillars.
  // The learning's code is separate from the screen's keep, which Show writes itself.
  Show(m_session.screen());
  if (!learning.m_strKeep.empty()) {
    SaveCode(learning.m_strKeep);
  }
}

// A failed write is reported and the program carries on; the code in the session is not touched.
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

// The message map sends custom-draw notices from any control here; those that are not pillar
// buttons get the default drawing.
LRESULT CPillarStatusDlg::OnDrawButton(const NMHDR& header) {
  return DrawPillarButtonFocus(header);
}
