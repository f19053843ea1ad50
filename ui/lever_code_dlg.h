// CLeverCodeDlg: typing a whole lever-effect code; closes with OK only for an accepted one.
#pragma once

#include "dialog.h"
#include "session.h"

class CLeverCodeDlg : public CDialog {
public:
  // Checks the typed code through the session.
  explicit CLeverCodeDlg(const kolmun::Session& session, CWnd* pParent = nullptr);
  ~CLeverCodeDlg() override = default;

  const kolmun::Session& m_session;
  // Set by the caller before DoModal; after IDOK an accepted 18-character code.
  CString m_strEnteredCode;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  // Refuses a code that the check refuses, with its message; the dialog stays open.
  void OnOK() override;
};
