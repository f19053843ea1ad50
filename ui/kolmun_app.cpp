// CKolmunApp and the one application object theApp.
#include "kolmun_app.h"

#include "pillar_status_dlg.h"

CKolmunApp theApp;

BOOL CKolmunApp::InitInstance() {
  Enable3dControls();
  CPillarStatusDlg dlg;
  m_pMainWnd = &dlg;
  dlg.DoModal();
  m_pMainWnd = nullptr;
  return FALSE;
}
