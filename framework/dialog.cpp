// CDialog: modal dialogs, message-map dispatch, initialisation data of combo boxes.
#include "dialog.h"

#include "closing_click.h"
#include "data_exchange.h"

#include <algorithm>

CDialog::CDialog(UINT templateId, CWnd* pParentWnd)
    : m_templateId(templateId), m_pParentWnd(pParentWnd) {}

INT_PTR CDialog::DoModal() {
  const HWND owner = m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : GetActiveWindow();
  const INT_PTR result =
      DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(m_templateId), owner,
                      &CDialog::DialogProc, reinterpret_cast<LPARAM>(this));
  m_hWnd = nullptr;
  IgnoreRestOfClosingClick();
  return result;
}

void CDialog::EndDialog(int result) {
  ::EndDialog(m_hWnd, result);
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) {
    return;
  }
  EndDialog(IDOK);
}

void CDialog::OnCancel() {
  EndDialog(IDCANCEL);
}

void CDialog::GotoDlgCtrl(CWnd control) {
  SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control.m_hWnd), TRUE);
}

void CDialog::SetDefID(UINT id) {
  SendMessage(DM_SETDEFID, id);
}

void CDialog::OnSysCommand(UINT /*id*/, LPARAM /*lParam*/) {
  Default();
}

void CDialog::OnPaint() {
  Default();
}

INT_PTR CALLBACK CDialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    // The object came as the lParam of DialogBoxParamW; later messages find it in DWLP_USER.
    auto* dialog = reinterpret_cast<CDialog*>(lParam);
    SetWindowLongPtrW(window, DWLP_USER, lParam);
    dialog->m_hWnd = window;
    dialog->CenterOverOwner();
    dialog->FillFromInitData();
    return dialog->OnInitDialog();
  }
  auto* dialog = reinterpret_cast<CDialog*>(GetWindowLongPtrW(window, DWLP_USER));
  if (dialog == nullptr) {
    return FALSE; // messages before WM_INITDIALOG, such as WM_SETFONT
  }
  return dialog->Dispatch(message, wParam, lParam);
}

INT_PTR CDialog::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  // A handler may run a nested modal loop that dispatches to this dialog again.
  const bool outerDefaultWanted = m_defaultWanted;
  m_defaultWanted = false;
  INT_PTR result = FALSE;
  bool handled = CallMapped(message, wParam, lParam, result);
  if (!handled && message == WM_COMMAND && HIWORD(wParam) <= 1) {
    if (LOWORD(wParam) == IDOK) {
      OnOK();
      handled = true;
    } else if (LOWORD(wParam) == IDCANCEL) {
      OnCancel();
      handled = true;
    }
  }
  if (m_defaultWanted) {
    handled = false;
  }
  m_defaultWanted = outerDefaultWanted;
  if (!handled) {
    return FALSE;
  }
  // WM_QUERYDRAGICON is one of the messages whose result a dialog procedure returns directly.
  return message == WM_QUERYDRAGICON ? result : TRUE;
}

bool CDialog::CallMapped(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
  UINT id = LOWORD(wParam);
  UINT code = HIWORD(wParam);
  if (message == WM_NOTIFY) {
    const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
    id = static_cast<UINT>(header.idFrom);
    code = header.code;
  }
  for (const MessageMapEntry& entry : GetMessageMap()) {
    if (entry.message != message) {
      continue;
    }
    const bool forId = entry.id == id || (entry.id < id && id <= entry.lastId);
    if (message == WM_COMMAND &&
        (!forId || (entry.code != code && !(entry.code == 0 && code == 1)))) {
      continue;
    }
    if (message == WM_NOTIFY &&
        ((entry.id != id && entry.id != ANY_CONTROL) || entry.code != code)) {
      continue;
    }
    result = entry.call(*this, wParam, lParam);
    return true;
  }
  return false;
}

// The templates give no position, which would put every dialog in the top-left corner of its
// owner or of the screen; a user expects it in the middle of the window it belongs to, or of the
// screen, and never partly off the screen.
void CDialog::CenterOverOwner() {
  const HWND owner = GetWindow(m_hWnd, GW_OWNER);
  const bool overOwner = owner != nullptr && IsWindowVisible(owner) && !::IsIconic(owner);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(overOwner ? owner : m_hWnd, MONITOR_DEFAULTTONEAREST),
                  &monitor);
  const RECT area = monitor.rcWork;
  RECT reference = area;
  if (overOwner) {
    ::GetWindowRect(owner, &reference);
  }
  RECT frame{};
  ::GetWindowRect(m_hWnd, &frame);
  const LONG width = frame.right - frame.left;
  const LONG height = frame.bottom - frame.top;
  const LONG x = std::clamp((reference.left + reference.right - width) / 2, area.left,
                            std::max(area.left, area.right - width));
  const LONG y = std::clamp((reference.top + reference.bottom - height) / 2, area.top,
                            std::max(area.top, area.bottom - height));
  SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDialog::FillFromInitData() {
  const HMODULE module = GetModuleHandleW(nullptr);
  const HRSRC info = FindResourceW(module, MAKEINTRESOURCEW(m_templateId),
                                   MAKEINTRESOURCEW(RT_DIALOG_INIT_DATA_TYPE));
  if (info == nullptr) {
    return;
  }
  const HGLOBAL loaded = LoadResource(module, info);
  const auto* bytes = static_cast<const unsigned char*>(LockResource(loaded));
  if (bytes == nullptr) {
    return;
  }
  readDialogInitData(std::span(bytes, SizeofResource(module, info)),
                     [this](std::uint16_t controlId, std::string_view item) {
                       const std::wstring wide = widenText(item);
                       SendMessageW(::GetDlgItem(m_hWnd, controlId), CB_ADDSTRING, 0,
                                    reinterpret_cast<LPARAM>(wide.c_str()));
                     });
}
