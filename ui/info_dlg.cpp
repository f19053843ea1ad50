// CInfoDlg: template 100, no data and no handlers of its own.
#include "info_dlg.h"

#include "resource.h"

CInfoDlg::CInfoDlg() : CDialog(IDD_INFOBOX, nullptr) {}

void CInfoDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
}
