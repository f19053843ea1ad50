// CLeverCodeDlg: template 135, the code field and its check on OK.
#include "lever_code_dlg.h"

#include "data_exchange.h"
#include "lever_code.h"
#include "resource.h"
#include "wording.h"

CLeverCodeDlg::CLeverCodeDlg(const kolmun::Session& session, CWnd* pParent)
    : CDialog(IDD_LEVER_CODE, pParent), m_session(session) {}

void CLeverCodeDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_CODE, m_strEnteredCode);
  DDV_MaxChars(pDX, m_strEnteredCode, static_cast<int>(kolmun::LEVER_CODE_LENGTH));
}

void CLeverCodeDlg::OnOK() {
  // A refused length has already been reported; the check below refuses the text once more.
  UpdateData(TRUE);
  GetDlgItem(IDC_CODE).SetFocus();
  const kolmun::CodeCheckView check =
      m_session.checkCode(m_strEnteredCode, kolmun::CodeInput::AsTyped);
  if (!check.refusal.empty()) {
    MessageBox(check.refusal, kolmun::INPUT_ERROR_CAPTION, MB_ICONEXCLAMATION);
    return;
  }
  CDialog::OnOK();
}
