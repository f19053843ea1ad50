// CLeverCodeDlg: template 135, the code field and its check on OK.
#include "lever_code_dlg.h"

#include "code_page.h"
#include "data_exchange.h"
#include "lever_code.h"
#include "resource.h"

using kolmun::operator""_cp1252;

CLeverCodeDlg::CLeverCodeDlg(CWnd* pParent) : CDialog(IDD_LEVER_CODE, pParent) {}

void CLeverCodeDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_CODE, m_strEnteredCode);
  DDV_MaxChars(pDX, m_strEnteredCode, static_cast<int>(kolmun::LEVER_CODE_LENGTH));
}

void CLeverCodeDlg::OnOK() {
  // A refused length has already been reported; the check below refuses the text once more.
  UpdateData(TRUE);
  GetDlgItem(IDC_CODE).SetFocus();
  const kolmun::LeverCodeCheck outcome = kolmun::checkLeverCode(m_strEnteredCode, m_checkTable);
  if (outcome != kolmun::LeverCodeCheck::Accepted) {
    MessageBox(kolmun::leverCodeCheckMessage(outcome), "Eingabefehler"_cp1252, MB_ICONEXCLAMATION);
    return;
  }
  CDialog::OnOK();
}
