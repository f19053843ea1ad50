// IgnoreRestOfClosingClick: a message hook of the program's thread that drops the rest of a click.
#include "closing_click.h"

#include <cstdlib>

namespace {

struct ClosingClick {
  HHOOK hook = nullptr;
  bool going = false;
  DWORD lastTime = 0;
  POINT point{};
};

ClosingClick closing;

bool isMouseButtonMessage(UINT message) {
  return (message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK) ||
         (message >= WM_XBUTTONDOWN && message <= WM_XBUTTONDBLCLK);
}

bool belongsToClosingClick(const MSG& message) {
  return message.time - closing.lastTime <= GetDoubleClickTime() &&
         std::abs(message.pt.x - closing.point.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
         std::abs(message.pt.y - closing.point.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
}

// Sees every message that the thread takes from its queue, the modal loops' too, before it is
// dispatched; a message turned into WM_NULL goes nowhere.
LRESULT CALLBACK dropRestOfClick(int code, WPARAM removed, LPARAM lParam) {
  if (code == HC_ACTION && removed == PM_REMOVE && closing.going) {
    MSG& message = *reinterpret_cast<MSG*>(lParam);
    if (isMouseButtonMessage(message.message)) {
      closing.going = belongsToClosingClick(message);
      if (closing.going) {
        closing.lastTime = message.time;
        message.message = WM_NULL;
      }
    }
  }
  return CallNextHookEx(nullptr, code, removed, lParam);
}

} // namespace

void IgnoreRestOfClosingClick() {
  if (closing.hook == nullptr) {
    closing.hook =
        SetWindowsHookExW(WH_GETMESSAGE, &dropRestOfClick, nullptr, GetCurrentThreadId());
  }
  // The last message that the modal loop took is the one that closed the window.
  const DWORD position = GetMessagePos();
  closing.point = POINT{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
  closing.lastTime = static_cast<DWORD>(GetMessageTime());
  closing.going = true;
}
