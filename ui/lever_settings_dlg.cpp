// CLeverSettingsDlg: template 130, its lists, "Code eingeben" and the rule check on OK.
#include "lever_settings_dlg.h"

#include "code_page.h"
#include "data_exchange.h"
#include "lever_code.h"
#include "resource.h"

#include <array>

using kolmun::operator""_cp1252;

namespace {

struct ListControl {
  UINT id;
  int lever;
  kolmun::PillarListKind kind;
};

using kolmun::PillarListKind;

// In the order of the data exchange.
constexpr std::array<ListControl, 14> LIST_CONTROLS{{
    {IDC_MOVE_1, 1, PillarListKind::Movement},
    {IDC_MOVE_2, 2, PillarListKind::Movement},
    {IDC_MOVE_3, 3, PillarListKind::Movement},
    {IDC_MOVE_4, 4, PillarListKind::Movement},
    {IDC_MOVE_5, 5, PillarListKind::Movement},
    {IDC_MOVE_6, 6, PillarListKind::Movement},
    {IDC_MOVE_7, 7, PillarListKind::Movement},
    {IDC_MOVE_8, 8, PillarListKind::Movement},
    {IDC_MOVE_9, 9, PillarListKind::Movement},
    {IDC_RECOLOUR_1, 1, PillarListKind::Recolour},
    {IDC_RECOLOUR_2, 2, PillarListKind::Recolour},
    {IDC_RECOLOUR_3, 3, PillarListKind::Recolour},
    {IDC_RECOLOUR_4, 4, PillarListKind::Recolour},
    {IDC_RECOLOUR_5, 5, PillarListKind::Recolour},
}};

} // namespace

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

CLeverSettingsDlg::CLeverSettingsDlg(CWnd* pParent) : CDialog(IDD_LEVER_SETTINGS, pParent) {}

void CLeverSettingsDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  for (const ListControl& list : LIST_CONTROLS) {
    DDX_CBString(pDX, static_cast<int>(list.id), *kolmun::listText(m_state, list.lever, list.kind));
  }
  DDX_Text(pDX, IDC_CODE, m_state.codeText);
}

BOOL CLeverSettingsDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  kolmun::decodeLeverCode(m_state.codeText, m_table);
  kolmun::populateLists(m_state);
  UpdateData(FALSE);
  return TRUE;
}

void CLeverSettingsDlg::OnListSelChange(UINT controlId) {
  for (const ListControl& list : LIST_CONTROLS) {
    if (list.id == controlId) {
      UpdateData(TRUE);
      kolmun::applySelection(m_state, list.lever, list.kind);
      UpdateData(FALSE);
      return;
    }
  }
}

void CLeverSettingsDlg::OnEnterCode() {
  m_leverCodeDlg.m_strEnteredCode = m_state.codeText;
  if (m_leverCodeDlg.DoModal() == IDOK) {
    m_state.codeText = m_leverCodeDlg.m_strEnteredCode.str();
  } else {
    m_leverCodeDlg.m_strEnteredCode = m_state.codeText;
  }
  kolmun::decodeLeverCode(m_state.codeText, m_table);
  kolmun::populateLists(m_state);
  UpdateData(FALSE);
}

void CLeverSettingsDlg::OnOK() {
  const kolmun::LeverSettingsRule rule = kolmun::validateLeverSettings(m_table);
  if (rule != kolmun::LeverSettingsRule::Satisfied) {
    MessageBox(kolmun::leverSettingsRuleMessage(rule), "Eingabefehler"_cp1252, MB_ICONEXCLAMATION);
    return;
  }
  CDialog::OnOK();
}
