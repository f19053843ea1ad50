// CWinApp and the entry point. wWinMain lives here so that linking any application object pulls
// it out of the static library.
#include "win_app.h"

#include <commctrl.h>

namespace {

// Null from static initialisation, before any constructor runs, so the global application object
// can register itself here ahead of wWinMain.
CWinApp* theApplication = nullptr;

} // namespace

CWinApp::CWinApp() : m_hInstance(GetModuleHandleW(nullptr)) {
  theApplication = this;
}

CWinApp::~CWinApp() {
  // Only the registered object clears the pointer; destroying an earlier one leaves a later one
  // registered.
  if (theApplication == this) {
    theApplication = nullptr;
  }
}

int CWinApp::Run() {
  MSG message{};
  // GetMessageW gives 0 for WM_QUIT and -1 for an error, so "> 0" ends the loop on both.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  ExitInstance();
  return static_cast<int>(message.wParam);
}

HICON CWinApp::LoadIcon(UINT id) const {
  return LoadIconW(m_hInstance, MAKEINTRESOURCEW(id));
}

BOOL CWinApp::Enable3dControls() {
  const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
  return InitCommonControlsEx(&classes);
}

CWinApp* AfxGetApp() {
  return theApplication;
}

int AfxWinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPWSTR /*commandLine*/,
               int /*showCommand*/) {
  CWinApp* app = AfxGetApp();
  if (app == nullptr) {
    return 1;
  }
  app->m_hInstance = instance;
  // A derived class can run a modal dialog inside InitInstance and return FALSE, so that no
  // message loop starts afterwards.
  if (!app->InitInstance()) {
    return app->ExitInstance();
  }
  return app->Run();
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int showCommand) {
  return AfxWinMain(instance, previous, commandLine, showCommand);
}
