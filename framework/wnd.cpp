// CWnd, CMenu and CPaintDC over the wide-character Win32 calls.
#include "wnd.h"

#include "data_exchange.h"

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, const CString& text) {
  const std::wstring wide = widenText(text);
  return AppendMenuW(m_hMenu, flags, id, (flags & MF_SEPARATOR) != 0 ? nullptr : wide.c_str());
}

CWnd CWnd::GetDlgItem(int id) const {
  return CWnd(::GetDlgItem(m_hWnd, id));
}

CWnd CWnd::SetFocus() {
  return CWnd(::SetFocus(m_hWnd));
}

int CWnd::MessageBox(const CString& text, const CString& caption, UINT type) {
  const std::wstring wideText = widenText(text);
  const std::wstring wideCaption = widenText(caption);
  return MessageBoxW(m_hWnd, wideText.c_str(), caption.IsEmpty() ? nullptr : wideCaption.c_str(),
                     type);
}

CMenu CWnd::GetSystemMenu(BOOL revert) const {
  return CMenu(::GetSystemMenu(m_hWnd, revert));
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
  CDataExchange exchange(this, saveAndValidate);
  DoDataExchange(&exchange);
  return exchange.Succeeded() ? TRUE : FALSE;
}

void CWnd::DoDataExchange(CDataExchange* /*pDX*/) {}

CPaintDC::CPaintDC(CWnd* window)
    : m_hWnd(window->m_hWnd), m_hDC(BeginPaint(window->m_hWnd, &m_ps)) {}

CPaintDC::~CPaintDC() {
  EndPaint(m_hWnd, &m_ps);
}
