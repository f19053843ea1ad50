// CDialog: a modal dialog from a resource template, with a message map of member handlers.
#pragma once

#include "dialog_init_data.h"
#include "wnd.h"

#include <span>

class CDialog;

// One row of a dialog's message map: a message (or, for WM_COMMAND, a command or control ID with
// its notification code) and the member that handles it. Build rows with the On... functions
// below, naming the member as the template argument; a class keeps its rows in a constexpr array
// and hands them out from GetMessageMap.
struct MessageMapEntry {
  // Calls the member on the dialog; gives the message's result.
  using Call = INT_PTR (*)(CDialog& dialog, WPARAM wParam, LPARAM lParam);

  UINT message;
  // WM_COMMAND: notification code (0 for menu commands and button clicks); WM_NOTIFY: NMHDR::code
  UINT code;
  UINT id; // WM_COMMAND: command or control ID; WM_NOTIFY: the control's ID, or ANY_CONTROL
  Call call;
  UINT lastId = 0; // a row for the controls from id to lastId; 0: for id alone
};

// The id of a WM_NOTIFY row that takes the notification from every control of the dialog.
inline constexpr UINT ANY_CONTROL = 0xFFFFFFFFU;

namespace message_map_detail {

template <class> struct MemberOf;
template <class T, class R, class... Args> struct MemberOf<R (T::*)(Args...)> { using type = T; };

// The dialog class that declares the handler.
template <auto Handler> typename MemberOf<decltype(Handler)>::type& owner(CDialog& dialog) {
  return static_cast<typename MemberOf<decltype(Handler)>::type&>(dialog);
}

} // namespace message_map_detail

// Menu command or accelerator (notification 0 or 1); a button click is notification 0 as well.
template <auto Handler> constexpr MessageMapEntry OnCommand(UINT id) {
  return {WM_COMMAND, 0, id, [](CDialog& dialog, WPARAM, LPARAM) -> INT_PTR {
            (message_map_detail::owner<Handler>(dialog).*Handler)();
            return TRUE;
          }};
}

template <auto Handler> constexpr MessageMapEntry OnClicked(UINT id) {
  return {WM_COMMAND, BN_CLICKED, id, OnCommand<Handler>(id).call};
}

// A control's notification; the handler learns which control sent it.
template <auto Handler> constexpr MessageMapEntry OnNotify(UINT code, UINT id) {
  return {WM_COMMAND, code, id, [](CDialog& dialog, WPARAM wParam, LPARAM) -> INT_PTR {
            (message_map_detail::owner<Handler>(dialog).*Handler)(LOWORD(wParam));
            return TRUE;
          }};
}

// The notification of any control from firstId to lastId, such as the buttons of a radio group;
// the handler learns which control sent it.
template <auto Handler>
constexpr MessageMapEntry OnNotifyRange(UINT code, UINT firstId, UINT lastId) {
  return {WM_COMMAND, code, firstId, OnNotify<Handler>(code, firstId).call, lastId};
}

// WM_NOTIFY of a common control: handler(const NMHDR& header), for notifications whose result
// the control ignores.
template <auto Handler> constexpr MessageMapEntry OnNotifyMessage(UINT code, UINT id) {
  return {WM_NOTIFY, code, id, [](CDialog& dialog, WPARAM, LPARAM lParam) -> INT_PTR {
            (message_map_detail::owner<Handler>(dialog).*
             Handler)(*reinterpret_cast<const NMHDR*>(lParam));
            return TRUE;
          }};
}

// WM_NOTIFY whose result the control acts on, such as NM_CUSTOMDRAW: LRESULT handler(const
// NMHDR& header). A dialog procedure hands such a result over in DWLP_MSGRESULT.
template <auto Handler> constexpr MessageMapEntry OnNotifyResult(UINT code, UINT id) {
  return {WM_NOTIFY, code, id, [](CDialog& dialog, WPARAM, LPARAM lParam) -> INT_PTR {
            auto& owner = message_map_detail::owner<Handler>(dialog);
            const LRESULT result = (owner.*Handler)(*reinterpret_cast<const NMHDR*>(lParam));
            SetWindowLongPtrW(owner.m_hWnd, DWLP_MSGRESULT, result);
            return TRUE;
          }};
}

// WM_SYSCOMMAND: handler(UINT id, LPARAM lParam).
template <auto Handler> constexpr MessageMapEntry OnSysCommandMessage() {
  return {WM_SYSCOMMAND, 0, 0, [](CDialog& dialog, WPARAM wParam, LPARAM lParam) -> INT_PTR {
            (message_map_detail::owner<Handler>(dialog).*Handler)(static_cast<UINT>(wParam),
                                                                  lParam);
            return TRUE;
          }};
}

// WM_PAINT: handler().
template <auto Handler> constexpr MessageMapEntry OnPaintMessage() {
  return {WM_PAINT, 0, 0, OnCommand<Handler>(0).call};
}

// A message of the dialog's own, from WM_APP on, that it posts to itself: handler().
template <auto Handler> constexpr MessageMapEntry OnOwnMessage(UINT message) {
  return {message, 0, 0, OnCommand<Handler>(0).call};
}

// WM_QUERYDRAGICON: HCURSOR handler().
template <auto Handler> constexpr MessageMapEntry OnQueryDragIconMessage() {
  return {WM_QUERYDRAGICON, 0, 0, [](CDialog& dialog, WPARAM, LPARAM) -> INT_PTR {
            return reinterpret_cast<INT_PTR>(
                (message_map_detail::owner<Handler>(dialog).*Handler)());
          }};
}

class CDialog : public CWnd {
public:
  explicit CDialog(UINT templateId, CWnd* pParentWnd = nullptr);
  ~CDialog() override = default;
  CDialog(const CDialog&) = delete;
  CDialog& operator=(const CDialog&) = delete;

  // Runs the dialog until EndDialog; gives its result, or -1 when it could not be created. The
  // owner is the parent given at construction, else the active window of the program.
  virtual INT_PTR DoModal();
  void EndDialog(int result);

  // Shows the members in the controls; TRUE lets the system focus the first tab stop.
  virtual BOOL OnInitDialog();
  // Reads the controls; ends the dialog with IDOK only when every value was accepted.
  virtual void OnOK();
  // Ends the dialog with IDCANCEL without reading the controls.
  virtual void OnCancel();

  // Moves the focus to a control as the Tab key would, so that the default button follows it.
  void GotoDlgCtrl(CWnd control);
  // The push button that Enter presses while the focus is on no other push button.
  void SetDefID(UINT id);

protected:
  // The class's rows. IDOK and IDCANCEL without a row of their own reach OnOK and OnCancel.
  virtual std::span<const MessageMapEntry> GetMessageMap() const { return {}; }

  // Hands the current message on to the system's default processing for dialogs.
  void Default() { m_defaultWanted = true; }
  // What a handler of these messages calls to leave them to the default processing.
  void OnSysCommand(UINT id, LPARAM lParam);
  void OnPaint();

private:
  static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // FALSE when the message is left to the default processing.
  INT_PTR Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  bool CallMapped(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result);
  void FillFromInitData();
  void CenterOverOwner();

  UINT m_templateId;
  CWnd* m_pParentWnd;
  bool m_defaultWanted = false;
};
