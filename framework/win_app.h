// CWinApp: the one application object and the program's entry point that runs it.
#pragma once

#include "wnd.h"

// Construct exactly one object of a derived class as a global; the entry point (wWinMain, linked
// with -municode) calls AfxWinMain, which runs it.
class CWinApp {
public:
  CWinApp();
  virtual ~CWinApp();
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  // FALSE ends the program at once (after ExitInstance); TRUE runs the message loop.
  virtual BOOL InitInstance() { return FALSE; }
  // Gives the process exit code.
  virtual int Run();
  virtual int ExitInstance() { return 0; }

  // An icon group of the program file at the system's standard icon size.
  HICON LoadIcon(UINT id) const;

  // Today's counterpart of the old 3D look: makes the standard controls those of the common
  // controls version 6 that the program's manifest asks for, on every Windows from 7 on (some
  // load that version only when asked). FALSE when they could not be registered.
  BOOL Enable3dControls();

  CWnd* m_pMainWnd = nullptr;
  HINSTANCE m_hInstance = nullptr;
};

CWinApp* AfxGetApp();

int AfxWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int showCommand);
