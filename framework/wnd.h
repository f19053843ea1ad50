// CWnd, the handle of a window with the calls the windows make on it; CMenu and CPaintDC.
#pragma once

#include "cstring.h"
#include "win32.h"

class CDataExchange;

// A menu handle with the operations the windows need.
class CMenu {
public:
  CMenu() = default;
  explicit CMenu(HMENU menu) : m_hMenu(menu) {}

  HMENU GetSafeHmenu() const { return m_hMenu; }
  BOOL AppendMenu(UINT flags, UINT_PTR id = 0, const CString& text = {});
  // flags: MF_BYCOMMAND with MF_ENABLED or MF_GRAYED.
  UINT EnableMenuItem(UINT id, UINT flags);

private:
  HMENU m_hMenu = nullptr;
};

class CWnd {
public:
  CWnd() = default;
  explicit CWnd(HWND window) : m_hWnd(window) {}
  CWnd(const CWnd&) = default;
  CWnd& operator=(const CWnd&) = default;
  virtual ~CWnd() = default;

  HWND GetSafeHwnd() const { return m_hWnd; }

  // A control of this dialog; its handle is null when there is no such control.
  CWnd GetDlgItem(int id) const;
  // Gives the window that had the focus before.
  CWnd SetFocus();
  int MessageBox(const CString& text, const CString& caption = {}, UINT type = MB_OK);
  // The system menu; its handle is null when the window has none.
  CMenu GetSystemMenu(BOOL revert) const;
  CMenu GetMenu() const;
  CString GetWindowText() const;
  void SetWindowText(std::string_view text);
  // Tells a screen reader that this control's text changed, as the change of a live region: it
  // reads the new text out wherever the focus is.
  void AnnounceTextChange() const;
  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL ShowWindow(int command);
  // Dialog units to the pixels of this dialog's font and DPI.
  void MapDialogRect(RECT* rect) const;
  BOOL IsIconic() const;
  void GetClientRect(RECT* rect) const;
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

  // Reads the controls into the members (TRUE) or shows the members in the controls (FALSE).
  // FALSE when a validation refused a value that was read.
  BOOL UpdateData(BOOL saveAndValidate = TRUE);

  HWND m_hWnd = nullptr;

protected:
  virtual void DoDataExchange(CDataExchange* pDX);
};

// BeginPaint/EndPaint for the lifetime of the object.
class CPaintDC {
public:
  explicit CPaintDC(CWnd* window);
  ~CPaintDC();
  CPaintDC(const CPaintDC&) = delete;
  CPaintDC& operator=(const CPaintDC&) = delete;

  HDC GetSafeHdc() const { return m_hDC; }
  BOOL DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }

  PAINTSTRUCT m_ps{};

private:
  HWND m_hWnd;
  HDC m_hDC;
};
