// CLeverSettingsDlg: the lever table edited in fourteen coupled lists, with the resulting code.
#pragma once

#include "dialog.h"
#include "lever_code_dlg.h"
#include "session.h"

class CLeverSettingsDlg : public CDialog {
public:
  // Edits the settings that the session keeps, and confirms them into it.
  explicit CLeverSettingsDlg(kolmun::Session& session, CWnd* pParent = nullptr);
  ~CLeverSettingsDlg() override = default;

  kolmun::Session& m_session;
  CLeverCodeDlg m_leverCodeDlg;
  // After IDOK: the confirmed code, for the caller to keep.
  kolmun::SettingsConfirmation m_confirmation;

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

  // What the session shows of the settings being edited, exchanged with the controls.
  kolmun::SettingsView m_view;
};
