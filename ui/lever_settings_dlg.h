// CLeverSettingsDlg: the lever table edited in fourteen coupled lists, with the resulting code.
#pragma once

#include "dialog.h"
#include "lever_code_dlg.h"
#include "lever_settings.h"
#include "pillar_state.h"

class CLeverSettingsDlg : public CDialog {
public:
  explicit CLeverSettingsDlg(CWnd* pParent = nullptr);
  ~CLeverSettingsDlg() override = default;

  // The table being edited: decoded from the code text when the dialog opens and when a code was
  // entered, changed by every choice.
  kolmun::LeverTable m_table;
  // The list texts and codeText, edited together with m_table.
  kolmun::LeverSettingsState m_state{m_table};
  CLeverCodeDlg m_leverCodeDlg;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  // Refuses a table that breaks a rule, with the rule's message; the dialog stays open.
  void OnOK() override;
  std::span<const MessageMapEntry> GetMessageMap() const override;

private:
  void OnEnterCode();
  // CBN_SELCHANGE of any of the fourteen lists.
  void OnListSelChange(UINT controlId);

  static const MessageMapEntry messageMap[];
};
