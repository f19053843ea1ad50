// Reading and setting the rows of another process's list-view control. Its messages carry
// pointers, so the driver lends it a buffer in that process's memory, laid out as LVITEMW is for
// that process's bitness: the driver is 64-bit, Kolmun.exe may be 32-bit.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kolmun::e2e {

// LVITEMW as a 32-bit program lays it out: pointers and LPARAM four bytes wide.
struct ListItem32 {
  UINT mask;
  int iItem;
  int iSubItem;
  UINT state;
  UINT stateMask;
  std::uint32_t pszText;
  int cchTextMax;
  int iImage;
  std::uint32_t lParam;
  int iIndent;
  int iGroupId;
  UINT cColumns;
  std::uint32_t puColumns;
  std::uint32_t piColFmt;
  int iGroup;
};
static_assert(sizeof(ListItem32) == 60 && offsetof(ListItem32, pszText) == 20 &&
              offsetof(ListItem32, cchTextMax) == 24);

// Memory in the process that owns a window, freed on destruction.
class RemoteBuffer {
public:
  RemoteBuffer(HWND window, std::size_t size) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    m_process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE |
                                PROCESS_QUERY_LIMITED_INFORMATION,
                            FALSE, processId);
    if (m_process != nullptr) {
      m_address =
          VirtualAllocEx(m_process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    }
  }
  ~RemoteBuffer() {
    if (m_address != nullptr) {
      VirtualFreeEx(m_process, m_address, 0, MEM_RELEASE);
    }
    if (m_process != nullptr) {
      CloseHandle(m_process);
    }
  }
  RemoteBuffer(const RemoteBuffer&) = delete;
  RemoteBuffer& operator=(const RemoteBuffer&) = delete;

  bool ready() const { return m_address != nullptr; }
  // A 32-bit program under a 64-bit system (WOW64) reads LVITEMW in its 32-bit layout.
  bool for32BitProgram() const {
    BOOL wow64 = FALSE;
    return IsWow64Process(m_process, &wow64) && wow64;
  }
  std::uintptr_t address(std::size_t offset = 0) const {
    return reinterpret_cast<std::uintptr_t>(m_address) + offset;
  }
  bool write(std::size_t offset, const void* data, std::size_t size) {
    return WriteProcessMemory(m_process, reinterpret_cast<void*>(address(offset)), data, size,
                              nullptr) != 0;
  }
  bool read(std::size_t offset, void* data, std::size_t size) const {
    return ReadProcessMemory(m_process, reinterpret_cast<const void*>(address(offset)), data, size,
                             nullptr) != 0;
  }

private:
  HANDLE m_process = nullptr;
  void* m_address = nullptr;
};

namespace list_view_detail {

constexpr std::size_t TEXT_OFFSET = 256; // after either layout of LVITEMW
constexpr int TEXT_CHARACTERS = 512;

inline LRESULT sendToList(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR result = 0;
  if (SendMessageTimeoutW(list, message, wParam, lParam, SMTO_NORMAL, 2000, &result) == 0) {
    return -1;
  }
  return static_cast<LRESULT>(result);
}

inline void setTextAddress(LVITEMW& item, std::uintptr_t address) {
  item.pszText = reinterpret_cast<LPWSTR>(address);
}
inline void setTextAddress(ListItem32& item, std::uintptr_t address) {
  item.pszText = static_cast<std::uint32_t>(address); // a 32-bit program's memory lies below 4 GB
}

// Sends the message with an LVITEMW of the target's layout, and the text it wrote, if asked for.
template <typename Item>
LRESULT exchangeItemAs(HWND list, UINT message, WPARAM wParam, int subItem, UINT state,
                       UINT stateMask, std::wstring* text) {
  RemoteBuffer buffer(list, TEXT_OFFSET + TEXT_CHARACTERS * sizeof(wchar_t));
  if (!buffer.ready()) {
    return -1;
  }
  Item item{};
  item.iSubItem = subItem;
  item.state = state;
  item.stateMask = stateMask;
  if (text != nullptr) {
    setTextAddress(item, buffer.address(TEXT_OFFSET));
    item.cchTextMax = TEXT_CHARACTERS;
  }
  if (!buffer.write(0, &item, sizeof item)) {
    return -1;
  }
  const LRESULT result = sendToList(list, message, wParam, static_cast<LPARAM>(buffer.address()));
  if (text != nullptr && result >= 0) {
    std::wstring read(TEXT_CHARACTERS, L'\0');
    buffer.read(TEXT_OFFSET, read.data(), read.size() * sizeof(wchar_t));
    read.resize(static_cast<std::size_t>(std::min<LRESULT>(result, TEXT_CHARACTERS)));
    *text = read;
  }
  return result;
}

inline LRESULT exchangeItem(HWND list, UINT message, WPARAM wParam, int subItem, UINT state,
                            UINT stateMask, std::wstring* text = nullptr) {
  return RemoteBuffer(list, 1).for32BitProgram()
             ? exchangeItemAs<ListItem32>(list, message, wParam, subItem, state, stateMask, text)
             : exchangeItemAs<LVITEMW>(list, message, wParam, subItem, state, stateMask, text);
}

} // namespace list_view_detail

inline int listRowCount(HWND list) {
  return static_cast<int>(list_view_detail::sendToList(list, LVM_GETITEMCOUNT, 0, 0));
}

inline int listColumnCount(HWND list) {
  const auto header =
      reinterpret_cast<HWND>(list_view_detail::sendToList(list, LVM_GETHEADER, 0, 0));
  return static_cast<int>(list_view_detail::sendToList(header, HDM_GETITEMCOUNT, 0, 0));
}

inline int listColumnWidth(HWND list, int column) {
  return static_cast<int>(
      list_view_detail::sendToList(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
}

inline std::wstring listCellText(HWND list, int row, int column) {
  std::wstring text;
  if (list_view_detail::exchangeItem(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), column, 0, 0,
                                     &text) < 0) {
    return L"<no answer>";
  }
  return text;
}

// Every cell of the row, column by column.
inline std::vector<std::wstring> listRow(HWND list, int row) {
  std::vector<std::wstring> cells;
  for (int column = 0; column < listColumnCount(list); ++column) {
    cells.push_back(listCellText(list, row, column));
  }
  return cells;
}

// A row's height in pixels; 0 when it can't be read.
inline int listRowHeight(HWND list, int row) {
  RemoteBuffer buffer(list, sizeof(RECT));
  RECT bounds{LVIR_BOUNDS, 0, 0, 0};
  if (!buffer.ready() || !buffer.write(0, &bounds, sizeof bounds) ||
      list_view_detail::sendToList(list, LVM_GETITEMRECT, static_cast<WPARAM>(row),
                                   static_cast<LPARAM>(buffer.address())) <= 0 ||
      !buffer.read(0, &bounds, sizeof bounds)) {
    return 0;
  }
  return bounds.bottom - bounds.top;
}

// A row's rectangle (LVIR_BOUNDS, LVIR_LABEL, ...) in column 0, a cell's after it, in the list's
// client coordinates; empty when it can't be read.
inline RECT listCellRect(HWND list, int row, int column, int part) {
  RemoteBuffer buffer(list, sizeof(RECT));
  RECT rect{part, column, 0, 0};
  if (!buffer.ready() || !buffer.write(0, &rect, sizeof rect) ||
      list_view_detail::sendToList(list, column == 0 ? LVM_GETITEMRECT : LVM_GETSUBITEMRECT,
                                   static_cast<WPARAM>(row),
                                   static_cast<LPARAM>(buffer.address())) <= 0 ||
      !buffer.read(0, &rect, sizeof rect)) {
    return {};
  }
  return rect;
}

// The tick of a list with check boxes: state image 2 is the ticked box, 1 the empty one.
inline bool isRowTicked(HWND list, int row) {
  const LRESULT state = list_view_detail::sendToList(list, LVM_GETITEMSTATE,
                                                     static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK);
  return ((static_cast<UINT>(state) & LVIS_STATEIMAGEMASK) >> 12) == 2;
}

// -1 when none is selected.
inline int selectedRow(HWND list) {
  return static_cast<int>(
      list_view_detail::sendToList(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// Selects the row (and gives it the focus within the list) as a click on it would.
inline bool selectRow(HWND list, int row) {
  const UINT state = LVIS_SELECTED | LVIS_FOCUSED;
  return list_view_detail::exchangeItem(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), 0, state,
                                        state) > 0;
}

} // namespace kolmun::e2e
