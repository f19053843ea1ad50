// CKolmunApp: the application object, which runs the main window.
#pragma once

#include "win_app.h"

class CKolmunApp : public CWinApp {
public:
  CKolmunApp() = default;
  ~CKolmunApp() override = default;

  // Runs the main window modally; FALSE, so the program ends when it closes.
  BOOL InitInstance() override;
};

extern CKolmunApp theApp;
