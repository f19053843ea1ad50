// CWnd, CMenu and CPaintDC over the wide-character Win32 calls.
#include "wnd.h"

#include "closing_click.h"
#include "data_exchange.h"

#include <algorithm>

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, const CString& text) {
  const std::wstring wide = widenText(text);
  // A separator carries no text, so its string is dropped; otherwise the menu copies the text
  // during the call.
  return AppendMenuW(m_hMenu, flags, id, (flags & MF_SEPARATOR) != 0 ? nullptr : wide.c_str());
}

UINT CMenu::EnableMenuItem(UINT id, UINT flags) {
  return ::EnableMenuItem(m_hMenu, id, flags);
}

CWnd CWnd::GetDlgItem(int id) const {
  // The returned object only holds the handle: its destructor leaves the control alone.
  return CWnd(::GetDlgItem(m_hWnd, id));
}

void CWnd::AnnounceTextChange() const {
  NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, m_hWnd, OBJID_CLIENT, CHILDID_SELF);
}

CWnd CWnd::SetFocus() {
  return CWnd(::SetFocus(m_hWnd));
}

int CWnd::MessageBox(const CString& text, const CString& caption, UINT type) {
  const std::wstring wideText = widenText(text);
  const std::wstring wideCaption = widenText(caption);
  const int answer = MessageBoxW(m_hWnd, wideText.c_str(),
                                 caption.IsEmpty() ? nullptr : wideCaption.c_str(), type);
  IgnoreRestOfClosingClick();
  return answer;
}

CMenu CWnd::GetSystemMenu(BOOL revert) const {
  return CMenu(::GetSystemMenu(m_hWnd, revert));
}

CMenu CWnd::GetMenu() const {
  return CMenu(::GetMenu(m_hWnd));
}

CString CWnd::GetWindowText() const {
  // One extra place for the closing NUL: a 5-character text gets 6, GetWindowTextW reports 5, and
  // the resize cuts the NUL off. The reported length can exceed the real one, so the copied count
  // decides.
  std::wstring wide(static_cast<std::size_t>(GetWindowTextLengthW(m_hWnd)) + 1, L'\0');
  wide.resize(static_cast<std::size_t>(
      std::max(0, GetWindowTextW(m_hWnd, wide.data(), static_cast<int>(wide.size())))));
  return narrowText(wide);
}

void CWnd::SetWindowText(std::string_view text) {
  SetWindowTextW(m_hWnd, widenText(text).c_str());
}

BOOL CWnd::EnableWindow(BOOL enable) {
  // The result tells whether the window was disabled before, not whether the call succeeded.
  return ::EnableWindow(m_hWnd, enable);
}

BOOL CWnd::ShowWindow(int command) {
  return ::ShowWindow(m_hWnd, command);
}

void CWnd::MapDialogRect(RECT* rect) const {
  ::MapDialogRect(m_hWnd, rect);
}

BOOL CWnd::IsIconic() const {
  return ::IsIconic(m_hWnd);
}

void CWnd::GetClientRect(RECT* rect) const {
  ::GetClientRect(m_hWnd, rect);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
  // One DoDataExchange override serves both directions; the exchange object carries the direction
  // and the outcome.
  CDataExchange exchange(this, saveAndValidate);
  DoDataExchange(&exchange);
  return exchange.Succeeded() ? TRUE : FALSE;
}

void CWnd::DoDataExchange(CDataExchange* /*pDX*/) {}

// m_ps is declared before m_hDC, so it is zeroed before BeginPaint fills it; the reverse order
// would wipe the paint data that EndPaint needs.
CPaintDC::CPaintDC(CWnd* window)
    : m_hWnd(window->m_hWnd), m_hDC(BeginPaint(window->m_hWnd, &m_ps)) {}

CPaintDC::~CPaintDC() {
  EndPaint(m_hWnd, &m_ps);
}
