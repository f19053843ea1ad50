// CLeverSettingsDlg: template 130, its lists, "Code eingeben" and the rule check on OK.
#include "lever_settings_dlg.h"

#include "data_exchange.h"
#include "lever_lists.h"
#include "resource.h"
#include "wording.h"

// Edits the lever table with the session as the judge of every change: a choice or typed code goes
// to the session, and the view it returns replaces m_view and is written back to the controls.
// m_view is the one buffer between the two, so it is read from the controls before a choice is
// passed on. OK asks the session to confirm and keeps the result for the caller.
constexpr MessageMapEntry CLeverSettingsDlg::messageMap[] = {
    OnClicked<&CLeverSettingsDlg::OnEnterCode>(IDC_ENTER_CODE),
    OnNotify<&CLeverSettingsDlg::OnListSelChange>(CBN_SELCHANGE, IDC_MOVE_1),
    OnNotify<&CLeverSettingsDlg::OnListSelChange>(CBN_SELCHANGE, IDC_MOVE_2),
    OnNotify<&CLeverSettingsDlg::OnListSelChange>(CBN_SELCHANGE, IDC_MOVE_3),
    OnNotify<&CLeverSettingsDlg::OnListSelChange>(CBN_SELCHANGE, IDC_MOVE_4),
    OnNotify<&CLeverSettingsDlg::OnListSelChange>(CBN_SELCHANGE, IDC_MOVE_5),
    OnNotify<&CLeverSettingsDlg::OnListSelChange>(CBN_SELCHANGE, IDC_MOVE_6),
    OnNotify<&CLeverSettingsDlg::OnListSelChange>(CBN_SELCHANGE, IDC_MOVE_7),
    OnNotify<&CLeverSettingsDlg::OnListSelChange>(CBN_SELCHANGE, IDC_MOVE_8),
    OnNotify<&CLeverSettingsDlg::OnListSelChange>(CBN_SELCHANGE, IDC_MOVE_9),
    OnNotify<&CLeverSettingsDlg::OnListSelChange>(CBN_SELCHANGE, IDC_RECOLOUR_1),
    OnNotify<&CLeverSettingsDlg::OnListSelChange>(CBN_SELCHANGE, IDC_RECOLOUR_2),
    OnNotify<&CLeverSettingsDlg::OnListSelChange>(CBN_SELCHANGE, IDC_RECOLOUR_3),
    OnNotify<&CLeverSettingsDlg::OnListSelChange>(CBN_SELCHANGE, IDC_RECOLOUR_4),
    OnNotify<&CLeverSettingsDlg::OnListSelChange>(CBN_SELCHANGE, IDC_RECOLOUR_5),
};

std::span<const MessageMapEntry> CLeverSettingsDlg::GetMessageMap() const {
  return messageMap;
}

CLeverSettingsDlg::CLeverSettingsDlg(kolmun::Session& session, CWnd* pParent)
    : CDialog(IDD_LEVER_SETTINGS, pParent), m_session(session), m_leverCodeDlg(session) {}

void CLeverSettingsDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // The view's texts come in the order of the lists' controls.
  for (std::size_t index = 0; index < LEVER_LIST_CONTROLS.size(); ++index) {
    // Index 9, for instance, is lever 1's Recolour list, after nine Movement lists; reordering the
    // table alone would pair texts with the wrong boxes.
    DDX_CBString(pDX, LEVER_LIST_CONTROLS[index].id, m_view.texts[index]);
  }
  DDX_Text(pDX, IDC_CODE, m_view.code);
}

BOOL CLeverSettingsDlg::OnInitDialog() {
  // The controls are filled from the view, which the session gives on opening.
  m_view = m_session.openSettings();
  // The base call runs the data exchange towards the controls, so m_view must already be filled.
  return CDialog::OnInitDialog();
}

void CLeverSettingsDlg::OnListSelChange(UINT controlId) {
  for (std::size_t index = 0; index < LEVER_LIST_CONTROLS.size(); ++index) {
    const LeverListControl& list = LEVER_LIST_CONTROLS[index];
    // IDC_RECOLOUR_2 matches at index 10, giving lever 2 and Recolour; an id not in the table
    // changes nothing.
    if (list.id == static_cast<int>(controlId)) {
      // Brings the new choice into m_view.texts[index]; without it the session would receive the
      // previous text.
      UpdateData(TRUE);
      m_view = m_session.chooseSetting(list.lever, list.kind, m_view.texts[index]);
      UpdateData(FALSE);
      return;
    }
  }
}

void CLeverSettingsDlg::OnEnterCode() {
  const std::string codeText = m_view.code;
  m_leverCodeDlg.m_strEnteredCode = codeText;
  if (m_leverCodeDlg.DoModal() != IDOK) {
    // A refused or cancelled entry is not offered the next time.
    m_leverCodeDlg.m_strEnteredCode = codeText;
  }
  // Runs after a cancel too, then with the code shown before.
  m_view = m_session.showSettingsOf(m_leverCodeDlg.m_strEnteredCode);
  UpdateData(FALSE);
}

void CLeverSettingsDlg::OnOK() {
  kolmun::SettingsConfirmation confirmation = m_session.confirmSettings();
  if (!confirmation.refusal.empty()) {
    MessageBox(confirmation.refusal, kolmun::INPUT_ERROR_CAPTION, MB_ICONEXCLAMATION);
    return;
  }
  // Reached only on acceptance, so a refusal leaves m_confirmation as it was.
  m_confirmation = std::move(confirmation);
  CDialog::OnOK();
}
