// CLeverCodeDlg: typing a whole lever-effect code; closes with OK only for an accepted one.
#pragma once

#include "dialog.h"
#include "pillar_state.h"

class CLeverCodeDlg : public CDialog {
public:
  explicit CLeverCodeDlg(CWnd* pParent = nullptr);
  ~CLeverCodeDlg() override = default;

  // Scratch table of the check; nothing else reads it.
  kolmun::LeverTable m_checkTable;
  // Set by the caller before DoModal; after IDOK an accepted 18-character code.
  CString m_strEnteredCode;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  // Refuses a code that checkLeverCode refuses, with its message; the dialog stays open.
  void OnOK() override;
};
