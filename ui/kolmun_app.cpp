// CKolmunApp and the one application object theApp.
#include "kolmun_app.h"

#include "code_page.h"
#include "data_exchange.h"
#include "pillar_status_dlg.h"
#include "wording.h"

#include <string>

using kolmun::operator""_cp1252;

// Startup hands the validation wording to the data exchange, then runs the pillar window modally
// inside InitInstance, so the user's whole session passes before that call returns.
CKolmunApp theApp;

namespace {

std::string tooLongText(int maxChars) {
  return std::string(std::string_view("Bitte geben Sie höchstens "_cp1252)) +
         std::to_string(maxChars) + std::string(std::string_view(" Zeichen ein."_cp1252));
}

} // namespace

BOOL CKolmunApp::InitInstance() {
  Enable3dControls();
  SetValidationWords({kolmun::INPUT_ERROR_CAPTION, &tooLongText});
  CPillarStatusDlg dlg;
  m_pMainWnd = &dlg;
  dlg.DoModal();
  // Cleared because dlg is a local and the pointer would otherwise dangle.
  m_pMainWnd = nullptr;
  return FALSE;
}
