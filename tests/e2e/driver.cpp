// Test driver for Kolmun.exe: process start, window search, messages sent across processes, pixels.
#include "driver.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

namespace kolmun::e2e {
namespace {

constexpr UINT ANSWER_TIMEOUT_MS = 2000; // for reads: a program that doesn't answer is hung

// GetModuleFileNameW fills the whole buffer and returns its size when the path doesn't fit, so
// only a length below the size is a complete path. Otherwise the buffer doubles and the call is
// repeated: 260 characters, then 520, then 1040.
std::filesystem::path ownDirectory() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length < buffer.size()) {
      buffer.resize(length);
      return std::filesystem::path(buffer).parent_path();
    }
    buffer.resize(buffer.size() * 2);
  }
}

// The return value says whether an answer came and result holds the answer itself, so an answer of
// 0 is not mistaken for a failure. On a failure or timeout result keeps the value the caller gave
// it.
bool sendWithTimeout(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                     UINT timeoutMs = ANSWER_TIMEOUT_MS) {
  DWORD_PTR answer = 0;
  if (SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, timeoutMs, &answer) == 0) {
    return false;
  }
  result = static_cast<LRESULT>(answer);
  return true;
}

// For reads where one special value can stand for "no answer". Choose onError so that the message
// can't return it as a valid answer; the combo box reads pass CB_ERR.
LRESULT sendOrError(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0,
                    LRESULT onError = -1) {
  LRESULT result = 0;
  return sendWithTimeout(window, message, wParam, lParam, result) ? result : onError;
}

DWORD processOf(HWND window) {
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  return processId;
}

// What a search looks for and, in found, what it came to. The pointers are borrowed, so the
// caption and class name must outlive the search.
struct WindowQuery {
  DWORD processId = 0;
  const std::wstring* caption = nullptr; // exact caption, or any
  const wchar_t* windowClass = nullptr;  // exact window class, or any
  // A null owner is a condition of its own, "has no owner", so this flag is needed to say that the
  // owner doesn't matter. While it is true, owner is ignored.
  bool anyOwner = true;
  HWND owner = nullptr;
  HWND found = nullptr;
};

// All conditions must hold, and a hidden window never matches. A caption of more than 511
// characters is cut by the buffer and so can't equal the full one.
bool matches(HWND window, const WindowQuery& query) {
  if (processOf(window) != query.processId || !IsWindowVisible(window)) {
    return false;
  }
  if (query.windowClass != nullptr && className(window) != query.windowClass) {
    return false;
  }
  if (!query.anyOwner && GetWindow(window, GW_OWNER) != query.owner) {
    return false;
  }
  if (query.caption != nullptr) {
    // Top-level captions are read without a message, so a busy program can't stall the search.
    wchar_t buffer[512] = {};
    GetWindowTextW(window, buffer, static_cast<int>(std::size(buffer)));
    return *query.caption == buffer;
  }
  return true;
}

// EnumWindows stops at the first FALSE, so found is the first match in its order and stays null
// when nothing matches.
BOOL CALLBACK findWindowProc(HWND window, LPARAM lParam) {
  auto& query = *reinterpret_cast<WindowQuery*>(lParam);
  if (matches(window, query)) {
    query.found = window;
    return FALSE;
  }
  return TRUE;
}

// The query is taken by value because the callback writes its result into this copy, through the
// pointer passed as LPARAM.
HWND findTopLevel(WindowQuery query) {
  EnumWindows(findWindowProc, reinterpret_cast<LPARAM>(&query));
  return query.found;
}

// EnumChildWindows also visits the children of children, so controls nested at any depth are in
// the list.
std::vector<HWND> children(HWND parent) {
  std::vector<HWND> result;
  EnumChildWindows(
      parent,
      [](HWND child, LPARAM lParam) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&result));
  return result;
}

// The low five bits of a static's style are one number, not separate flags, so they are masked out
// and compared as a whole. A visible child icon with style 0x50000003 gives 0x50000003 & 0x1F = 3,
// which is SS_ICON.
bool isStaticOfType(HWND window, LONG_PTR type) {
  return className(window) == L"Static" &&
         (GetWindowLongPtrW(window, GWL_STYLE) & SS_TYPEMASK) == type;
}

bool isIconStatic(HWND window) {
  return isStaticOfType(window, SS_ICON);
}

bool isTextStatic(HWND window) {
  if (className(window) != L"Static") {
    return false;
  }
  const LONG_PTR type = GetWindowLongPtrW(window, GWL_STYLE) & SS_TYPEMASK;
  return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE ||
         type == SS_LEFTNOWORDWRAP;
}

// Posts a key press and release to the window with the focus in topLevel's thread, or to topLevel
// itself if no focus is found. Posting returns at once, so the effect has to be waited for
// separately.
void postKey(HWND topLevel, UINT virtualKey, bool alt) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  const DWORD thread = GetWindowThreadProcessId(topLevel, nullptr);
  HWND target = topLevel;
  if (GetGUIThreadInfo(thread, &info) && info.hwndFocus != nullptr) {
    target = info.hwndFocus;
  }
  const auto scanCode = static_cast<LPARAM>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
  // Bit 29 says that Alt is held. It goes together with the WM_SYSKEY messages below, which
  // Windows uses for keys pressed with Alt.
  const LPARAM altBit = alt ? (LPARAM{1} << 29) : 0;
  // Bits 0 to 15 are the repeat count and bits 16 to 23 the scan code. For a scan code of 0x3E
  // with Alt this gives 0x203E0001.
  const LPARAM down = 1 | (scanCode << 16) | altBit;
  // A release also carries bit 30, the key was down before, and bit 31, the key is going up. The
  // example above becomes 0xE03E0001.
  const LPARAM up = down | (LPARAM{1} << 30) | (LPARAM{1} << 31);
  PostMessageW(target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, virtualKey, down);
  PostMessageW(target, alt ? WM_SYSKEYUP : WM_KEYUP, virtualKey, up);
}

// The pixels of a screen rectangle as 32-bit top-down rows, or of a drawing of our own.
class Canvas {
public:
  Canvas(int width, int height) : m_width(width), m_height(height) {
    m_screen = GetDC(nullptr);
    m_memory = CreateCompatibleDC(m_screen);
    // The bitmap is made to match the screen DC, not the memory DC: a new memory DC holds a 1 by 1
    // monochrome bitmap, and a match for that would lose the colours.
    m_bitmap = CreateCompatibleBitmap(m_screen, width, height);
    m_previous = SelectObject(m_memory, m_bitmap);
  }
  ~Canvas() {
    // The bitmap must be out of the DC before it is deleted, since GDI doesn't delete a bitmap
    // that is still selected. That is why the constructor keeps the previous one.
    SelectObject(m_memory, m_previous);
    DeleteObject(m_bitmap);
    DeleteDC(m_memory);
    ReleaseDC(nullptr, m_screen);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // Takes what is on the screen at that place, so a window lying over the tested one is copied
  // too. The point is in screen coordinates.
  void copyFromScreen(POINT topLeft) {
    BitBlt(m_memory, 0, 0, m_width, m_height, m_screen, topLeft.x, topLeft.y, SRCCOPY);
  }
  void fill(COLORREF colour) {
    const RECT all{0, 0, m_width, m_height};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(m_memory, &all, brush);
    DeleteObject(brush);
  }
  // Stretches the icon to the size of the canvas and draws it with its mask, so transparent parts
  // keep what fill put there.
  void drawIcon(HICON icon) {
    DrawIconEx(m_memory, 0, 0, icon, m_width, m_height, 0, nullptr, DI_NORMAL);
  }
  COLORREF pixel(int x, int y) const { return GetPixel(m_memory, x, y); }
  // Returns the rows one after another without padding, so pixel (x, y) is at index y * width + x:
  // in a canvas 32 wide, (3, 2) is at 67. The values are 0x00RRGGBB, while pixel() returns a
  // COLORREF, 0x00BBGGRR.
  std::vector<DWORD> pixels() const {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = m_width;
    // A negative height asks for the top row first; a positive one would give the rows from the
    // bottom up.
    info.bmiHeader.biHeight = -m_height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> result(static_cast<size_t>(m_width) * static_cast<size_t>(m_height));
    GetDIBits(m_memory, m_bitmap, 0, static_cast<UINT>(m_height), result.data(), &info,
              DIB_RGB_COLORS);
    for (DWORD& value : result) {
      value &= 0x00FFFFFF; // the screen has no alpha channel
    }
    return result;
  }

private:
  int m_width;
  int m_height;
  HDC m_screen = nullptr;
  HDC m_memory = nullptr;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_previous = nullptr;
};

} // namespace

// The area is in the client coordinates of the window. Only its corner needs converting to the
// screen, as the size stays the same: {10, 20, 42, 52} gives 32 by 32 pixels, row by row from the
// top.
std::vector<DWORD> screenPixels(HWND window, const RECT& area) {
  Canvas canvas(area.right - area.left, area.bottom - area.top);
  POINT origin{area.left, area.top};
  ClientToScreen(window, &origin);
  canvas.copyFromScreen(origin);
  return canvas.pixels();
}

namespace {

// The windows that raised the listened event, in the order heard; the hook's callback has no
// other way to reach its listener.
std::vector<HWND>& heardWindows() {
  static std::vector<HWND> windows;
  return windows;
}

// Windows calls this on the thread that set the hook, while that thread fetches messages, so the
// list needs no lock as long as one thread does all the listening.
void CALLBACK hearEvent(HWINEVENTHOOK, DWORD, HWND window, LONG, LONG, DWORD, DWORD) {
  heardWindows().push_back(window);
}

} // namespace

// The same event as lower and upper bound listens to that event alone, and thread 0 means every
// thread of the process. Clearing after the hook is set loses nothing, because out-of-context
// events arrive only once this thread fetches messages. All listeners share the one list, so a new
// listener also empties what an earlier one heard.
WinEventListener::WinEventListener(DWORD processId, DWORD event)
    : m_hook(
          SetWinEventHook(event, event, nullptr, hearEvent, processId, 0, WINEVENT_OUTOFCONTEXT)) {
  heardWindows().clear();
}

WinEventListener::~WinEventListener() {
  if (m_hook != nullptr) {
    UnhookWinEvent(m_hook);
  }
}

// Must run on the thread that created the listener, since the events are delivered there. Events
// heard earlier count too, unless clear() removed them; with a timeout of zero only those are
// looked at.
bool WinEventListener::heardFrom(HWND window, Milliseconds timeout) const {
  const auto heard = [&] {
    const std::vector<HWND>& windows = heardWindows();
    return std::find(windows.begin(), windows.end(), window) != windows.end();
  };
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!heard() && std::chrono::steady_clock::now() < deadline) {
    // The hook's calls come as messages of this thread.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      DispatchMessageW(&message);
    }
  }
  return heard();
}

// Call this before the action under test, so that an earlier event from the same window doesn't
// answer for it.
void WinEventListener::clear() {
  heardWindows().clear();
}

namespace {

// One comparison of what the static shows with the icon drawn over the static's own background.
bool showsIconNow(HWND iconStatic, HICON icon) {
  RECT client{};
  GetClientRect(iconStatic, &client);
  POINT origin{0, 0};
  ClientToScreen(iconStatic, &origin);
  if (client.right <= 0 || client.bottom <= 0) {
    return false;
  }
  Canvas screen(client.right, client.bottom);
  screen.copyFromScreen(origin);
  const std::vector<DWORD> shown = screen.pixels();

  // The background is the corner pixel if the icon leaves it transparent, else the parent's.
  Canvas outside(1, 1);
  // One pixel to the left of the static's upper left corner, which normally shows the background
  // of the window around it.
  outside.copyFromScreen(POINT{origin.x - 1, origin.y});
  for (const COLORREF background : {screen.pixel(0, 0), outside.pixel(0, 0)}) {
    Canvas drawn(client.right, client.bottom);
    drawn.fill(background);
    drawn.drawIcon(icon);
    if (drawn.pixels() == shown) {
      return true;
    }
  }
  return false;
}

// When the buffer is too small the call returns the size needed, with the terminator; when it
// fits, the length without it. A value of 100 characters first returns 101, then 100 with the
// buffer of 101, which ends the loop.
std::wstring environmentVariable(const wchar_t* name) {
  std::wstring value(64, L'\0');
  for (;;) {
    const DWORD length =
        GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
    if (length < value.size()) {
      value.resize(length); // 0 also when the variable is not set
      return value;
    }
    value.resize(length);
  }
}

struct Architecture {
  const char* name;
  WORD machine;
};
// These names are both what KOLMUN_E2E_ARCH may say and what machineName prints, so a new
// architecture needs only a row here for both.
constexpr Architecture ARCHITECTURES[] = {
    {"i686", IMAGE_FILE_MACHINE_I386},
    {"x86_64", IMAGE_FILE_MACHINE_AMD64},
};

#if defined(__x86_64__)
constexpr WORD OWN_MACHINE = IMAGE_FILE_MACHINE_AMD64;
#elif defined(__i386__)
constexpr WORD OWN_MACHINE = IMAGE_FILE_MACHINE_I386;
#else
#error "the end-to-end tests know no machine type for this processor"
#endif

} // namespace

// A variable that is set but empty counts as not set, and the program is then looked for beside
// the test driver.
std::filesystem::path kolmunExePath() {
  const std::wstring named = environmentVariable(L"KOLMUN_E2E_PROGRAM");
  return named.empty() ? ownDirectory() / L"Kolmun.exe" : std::filesystem::path(named);
}

// Keeps the number beside the name so that a failed comparison also tells something about an
// unlisted machine: 0x8664 gives "x86_64 (0x8664)", 0xaa64 gives "machine 0xaa64".
std::string machineName(WORD machine) {
  char hex[16] = {};
  std::snprintf(hex, sizeof hex, "0x%04x", static_cast<unsigned>(machine));
  for (const Architecture& architecture : ARCHITECTURES) {
    if (architecture.machine == machine) {
      return std::string(architecture.name) + " (" + hex + ")";
    }
  }
  return std::string("machine ") + hex;
}

// Without the variable the run expects the architecture the driver itself was built for. A name
// not in the table gives nullopt rather than that default, so a misspelt name can't pass
// unnoticed. The comparison is exact, including case.
std::optional<WORD> expectedMachine() {
  const std::wstring named = environmentVariable(L"KOLMUN_E2E_ARCH");
  if (named.empty()) {
    return OWN_MACHINE;
  }
  for (const Architecture& architecture : ARCHITECTURES) {
    const std::string_view name = architecture.name;
    // Widening character by character is enough because the names in the table are plain ASCII.
    if (named == std::wstring(name.begin(), name.end())) {
      return architecture.machine;
    }
  }
  return std::nullopt;
}

std::optional<WORD> programFileMachine(const std::filesystem::path& file) {
  const std::optional<Bytes> bytes = readFileBytes(file);
  // Reads a little-endian number by starting at its last byte: 64 86 becomes 0x86, then 0x86 << 8
  // | 0x64 = 0x8664. A file that couldn't be read yields no number at all, so it needs no check of
  // its own.
  const auto number = [&](size_t offset, size_t size) -> std::optional<DWORD> {
    if (!bytes || offset + size > bytes->size()) {
      return std::nullopt;
    }
    DWORD value = 0;
    for (size_t index = size; index-- > 0;) {
      value = value << 8 | (*bytes)[offset + index];
    }
    return value;
  };
  // The DOS header's "MZ", at 0x3c the offset of "PE\0\0", and right after that the machine.
  const std::optional<DWORD> dosMagic = number(0, 2);
  const std::optional<DWORD> peOffset = number(0x3c, 4);
  // An empty optional differs from any value, so a number that couldn't be read is refused here
  // just like a wrong signature.
  if (dosMagic != IMAGE_DOS_SIGNATURE || !peOffset || number(*peOffset, 4) != IMAGE_NT_SIGNATURE) {
    return std::nullopt;
  }
  const std::optional<DWORD> machine = number(*peOffset + 4, 2);
  if (!machine) {
    return std::nullopt;
  }
  return static_cast<WORD>(*machine);
}

// Process id, tick count and counter keep apart the names of parallel runs and of several
// directories within one run. create_directory returns false for a name that already exists, and
// the next round takes a new counter value.
ScratchDirectory::ScratchDirectory() {
  static std::atomic<unsigned> counter{0};
  wchar_t temp[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH + 1, temp);
  for (;;) {
    const std::wstring name = L"kolmun-e2e-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                              std::to_wstring(GetTickCount64()) + L"-" + std::to_wstring(counter++);
    m_path = std::filesystem::path(temp) / name;
    std::error_code error;
    if (std::filesystem::create_directory(m_path, error)) {
      return;
    }
  }
}

// The overload with an error code is used because a destructor must not throw. A file still held
// open may stay behind, so end the process that uses the directory first.
ScratchDirectory::~ScratchDirectory() {
  std::error_code error;
  std::filesystem::remove_all(m_path, error);
}

// The write time counts as well as the content, so a file rewritten with the same bytes is seen as
// different once its time has changed.
bool FileSnapshot::operator==(const FileSnapshot& other) const {
  return bytes == other.bytes && CompareFileTime(&lastWrite, &other.lastWrite) == 0;
}

// A file that can't be opened gives nullopt and an empty file gives empty Bytes, so callers can
// tell the two apart.
std::optional<Bytes> readFileBytes(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) {
    return std::nullopt;
  }
  return Bytes(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

void writeFileBytes(const std::filesystem::path& file, const Bytes& bytes) {
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  stream.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

std::optional<FileSnapshot> snapshotFile(const std::filesystem::path& file) {
  WIN32_FILE_ATTRIBUTE_DATA attributes{};
  if (!GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &attributes)) {
    return std::nullopt;
  }
  auto bytes = readFileBytes(file);
  if (!bytes) {
    return std::nullopt;
  }
  return FileSnapshot{std::move(*bytes), attributes.ftLastWriteTime};
}

// Sets only the last write time, to 3 February 2001, 04:00 UTC. A later write then shows in a
// snapshot even if it follows within the resolution of the file system's clock. Take the snapshot
// to compare with after this call.
void backdateFile(const std::filesystem::path& file) {
  HANDLE handle = CreateFileW(file.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    return;
  }
  SYSTEMTIME longAgo{};
  longAgo.wYear = 2001;
  longAgo.wMonth = 2;
  longAgo.wDay = 3;
  longAgo.wHour = 4;
  FILETIME time{};
  SystemTimeToFileTime(&longAgo, &time);
  SetFileTime(handle, nullptr, nullptr, &time);
  CloseHandle(handle);
}

// A failed start leaves m_info zeroed, and the null process handle is the sign the other methods
// check.
KolmunProcess::KolmunProcess(const std::filesystem::path& workingDirectory) {
  const std::wstring program = kolmunExePath().wstring();
  // The quotes keep a path with spaces together as one argument. The string is not const because
  // CreateProcessW may write into the command line it is given.
  std::wstring commandLine = L"\"" + program + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      workingDirectory.c_str(), &startup, &m_info)) {
    m_info = PROCESS_INFORMATION{};
  }
}

// Ends a program that a failed test left running, so that it can't disturb the next one.
KolmunProcess::~KolmunProcess() {
  if (m_info.hProcess == nullptr) {
    return;
  }
  if (WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT) {
    TerminateProcess(m_info.hProcess, 99);
    // TerminateProcess returns before the process is really gone. The wait gives Windows time to
    // release its files and working directory, which would otherwise resist deletion.
    WaitForSingleObject(m_info.hProcess, 5000);
  }
  CloseHandle(m_info.hThread);
  CloseHandle(m_info.hProcess);
}

// A 32-bit Kolmun on 64-bit Windows gives processMachine 0x014c, which is returned as it is. A
// 64-bit one on x64 gives "unknown", and the native 0x8664 takes its place.
std::optional<WORD> KolmunProcess::machine() const {
  USHORT processMachine = IMAGE_FILE_MACHINE_UNKNOWN;
  USHORT nativeMachine = IMAGE_FILE_MACHINE_UNKNOWN;
  if (m_info.hProcess == nullptr ||
      !IsWow64Process2(m_info.hProcess, &processMachine, &nativeMachine)) {
    return std::nullopt;
  }
  // "Unknown" is Windows' word for a process that runs natively, not under WoW64.
  return processMachine != IMAGE_FILE_MACHINE_UNKNOWN ? processMachine : nativeMachine;
}

// The answer nullopt means that it couldn't be found out, which is not the same as false, a
// process that runs natively.
std::optional<bool> KolmunProcess::isWow64() const {
  BOOL wow64 = FALSE;
  if (m_info.hProcess == nullptr || !IsWow64Process(m_info.hProcess, &wow64)) {
    return std::nullopt;
  }
  return wow64 != FALSE;
}

// Searches again until a visible top-level window has exactly this caption. Returns null after the
// timeout, and at once if the process never started.
HWND KolmunProcess::waitForWindow(const std::wstring& caption, Milliseconds timeout) const {
  HWND found = nullptr;
  if (m_info.hProcess != nullptr) {
    waitUntil(
        [&] {
          found = findTopLevel(WindowQuery{.processId = id(), .caption = &caption});
          return found != nullptr;
        },
        timeout);
  }
  return found;
}

// The class #32770 is that of Windows' dialogs, message boxes included. With a null ownerWindow
// any visible dialog of the process will do, whoever owns it.
HWND KolmunProcess::findOwnedDialog(HWND ownerWindow) const {
  return findTopLevel(WindowQuery{.processId = id(),
                                  .windowClass = L"#32770",
                                  .anyOwner = ownerWindow == nullptr,
                                  .owner = ownerWindow});
}

HWND KolmunProcess::waitForOwnedDialog(HWND ownerWindow, Milliseconds timeout) const {
  HWND found = nullptr;
  if (m_info.hProcess != nullptr) {
    waitUntil(
        [&] {
          found = findOwnedDialog(ownerWindow);
          return found != nullptr;
        },
        timeout);
  }
  return found;
}

// The class #32768 is that of Windows' menus. An open menu is a top-level window of its own, so it
// is found like one.
HWND KolmunProcess::waitForPopupMenu(Milliseconds timeout) const {
  HWND found = nullptr;
  if (m_info.hProcess != nullptr) {
    waitUntil(
        [&] {
          found = findTopLevel(WindowQuery{.processId = id(), .windowClass = L"#32768"});
          return found != nullptr;
        },
        timeout);
  }
  return found;
}

// The answer nullopt means still running after the timeout, or never started. An exit code is
// therefore always that of a process that has ended.
std::optional<DWORD> KolmunProcess::waitForExit(Milliseconds timeout) const {
  if (m_info.hProcess == nullptr ||
      WaitForSingleObject(m_info.hProcess, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0) {
    return std::nullopt;
  }
  DWORD code = 0;
  GetExitCodeProcess(m_info.hProcess, &code);
  return code;
}

// The length and the text are two messages, and the program may change the text between them (a
// handler still running): a text is taken only when its length is the same before and after.
std::wstring windowText(HWND window) {
  constexpr int ATTEMPTS = 20;
  LRESULT length = 0;
  if (!sendWithTimeout(window, WM_GETTEXTLENGTH, 0, 0, length) || length < 0) {
    // Failures come back as text in angle brackets, so that a failed comparison in a test shows
    // the reason by itself.
    return L"<no answer>";
  }
  for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
    // WM_GETTEXTLENGTH leaves out the terminator but the size given to WM_GETTEXT includes it. For
    // "OK" the length is 2, the buffer 3 and copied 2, and the resize below drops the extra
    // character.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    LRESULT copied = 0;
    LRESULT lengthAfter = 0;
    if (!sendWithTimeout(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                         copied) ||
        !sendWithTimeout(window, WM_GETTEXTLENGTH, 0, 0, lengthAfter) || lengthAfter < 0) {
      return L"<no answer>";
    }
    if (lengthAfter == length) {
      text.resize(static_cast<size_t>(copied));
      return text;
    }
    // The newer length becomes the "before" of the next attempt, so each further attempt costs two
    // messages, not three.
    length = lengthAfter;
  }
  return L"<text kept changing>";
}

std::wstring itemText(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  return item != nullptr ? windowText(item) : L"<no control " + std::to_wstring(id) + L">";
}

std::wstring className(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, static_cast<int>(std::size(name)));
  return name;
}

HWND owner(HWND window) {
  return GetWindow(window, GW_OWNER);
}

// A missing control or an answer that doesn't come gives -1, which is not BST_CHECKED, so both
// read as not checked.
bool isChecked(HWND dialog, int id) {
  return sendOrError(GetDlgItem(dialog, id), BM_GETCHECK) == BST_CHECKED;
}

bool isEnabled(HWND dialog, int id) {
  return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
}

// Hidden counts as gone, because a program may hide a window and keep it instead of destroying it.
bool isGone(HWND window) {
  return !IsWindow(window) || !IsWindowVisible(window);
}

bool waitUntilGone(HWND window, Milliseconds timeout) {
  return waitUntil([&] { return isGone(window); }, timeout);
}

// GetFocus knows only the windows of the calling thread, so the focus is asked from the thread
// that owns topLevel. Null means that no window there has it or that the question failed.
HWND focusedWindow(HWND topLevel) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(topLevel, nullptr), &info)) {
    return nullptr;
  }
  return info.hwndFocus;
}

// Returns only when the button's handler has finished, or false after the timeout. A handler that
// opens a modal dialog doesn't finish until that dialog closes; use postClick for such a button.
bool click(HWND dialog, int id, Milliseconds timeout) {
  HWND button = GetDlgItem(dialog, id);
  LRESULT ignored = 0;
  return button != nullptr &&
         sendWithTimeout(button, BM_CLICK, 0, 0, ignored, static_cast<UINT>(timeout.count()));
}

void postClick(HWND dialog, int id) {
  PostMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

void postCommand(HWND window, int commandId) {
  PostMessageW(window, WM_COMMAND, MAKEWPARAM(commandId, 0), 0);
}

void postSysCommand(HWND window, WPARAM command) {
  PostMessageW(window, WM_SYSCOMMAND, command, 0);
}

void openSystemMenu(HWND window) {
  // This is the command Windows makes of Alt+Space: SC_KEYMENU with the space as its key.
  PostMessageW(window, WM_SYSCOMMAND, SC_KEYMENU, L' ');
}

void postClose(HWND window) {
  PostMessageW(window, WM_CLOSE, 0, 0);
}

void pressKey(HWND topLevel, UINT virtualKey) {
  postKey(topLevel, virtualKey, false);
}

void pressAltKey(HWND topLevel, UINT virtualKey) {
  postKey(topLevel, virtualKey, true);
}

// Moves the real mouse pointer to the middle of the window, so the program sees genuine mouse
// input and not a posted message.
void moveMouseTo(HWND window) {
  RECT frame{};
  GetWindowRect(window, &frame);
  // Absolute mouse coordinates run from 0 to 65535 across the primary screen.
  const auto normalised = [](LONG pixel, int metric) {
    return static_cast<LONG>((pixel * 65535 + GetSystemMetrics(metric) / 2) /
                             (GetSystemMetrics(metric) - 1));
  };
  INPUT move{};
  move.type = INPUT_MOUSE;
  move.mi.dx = normalised((frame.left + frame.right) / 2, SM_CXSCREEN);
  move.mi.dy = normalised((frame.top + frame.bottom) / 2, SM_CYSCREEN);
  move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &move, sizeof move);
}

// Clicks wherever the pointer is, so move it first. Press and release go in one SendInput call,
// which keeps other input from coming between them.
void clickMouse() {
  INPUT press[2]{};
  press[0].type = INPUT_MOUSE;
  press[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  press[1].type = INPUT_MOUSE;
  press[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, press, sizeof press[0]);
}

// The caller sets the time stamps, because Windows tells a double click by the time between
// presses. Calls with 1000 and 1100 are 100 ms apart by their stamps, however quickly the test
// sends them.
void clickMouseAt(POINT at, DWORD time) {
  SetCursorPos(at.x, at.y);
  INPUT press[2]{};
  press[0].type = INPUT_MOUSE;
  press[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  press[0].mi.time = time;
  press[1].type = INPUT_MOUSE;
  press[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  press[1].mi.time = time + 10;
  SendInput(2, press, sizeof press[0]);
}

// After the timeout the result still equals before, which is how the caller sees that nothing
// changed. A text in angle brackets from itemText also counts as a change.
std::wstring waitForTextChange(HWND dialog, int id, const std::wstring& before,
                               Milliseconds timeout) {
  std::wstring now = before;
  waitUntil(
      [&] {
        now = itemText(dialog, id);
        return now != before;
      },
      timeout);
  return now;
}

bool chooseComboItem(HWND dialog, int id, int index) {
  HWND combo = GetDlgItem(dialog, id);
  LRESULT result = 0;
  if (combo == nullptr ||
      !sendWithTimeout(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0, result) ||
      result == CB_ERR) {
    return false;
  }
  // CB_SETCURSEL doesn't notify the dialog as a choice by the user would, so the notification is
  // sent by hand. Without it the list would show the new item but the program wouldn't act on it.
  return sendWithTimeout(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(combo), result);
}

// CB_ERR stands for no selection as well as for no answer.
int comboSelection(HWND dialog, int id) {
  return static_cast<int>(sendOrError(GetDlgItem(dialog, id), CB_GETCURSEL, 0, 0, CB_ERR));
}

int comboCount(HWND dialog, int id) {
  return static_cast<int>(sendOrError(GetDlgItem(dialog, id), CB_GETCOUNT, 0, 0, CB_ERR));
}

// An index out of range gets CB_ERR from the combo box and ends as "<no item>", as does a missing
// control.
std::wstring comboItemText(HWND dialog, int id, int index) {
  HWND combo = GetDlgItem(dialog, id);
  const LRESULT length = sendOrError(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0, CB_ERR);
  if (length < 0) {
    return L"<no item>";
  }
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const LRESULT copied = sendOrError(combo, CB_GETLBTEXT, static_cast<WPARAM>(index),
                                     reinterpret_cast<LPARAM>(text.data()), CB_ERR);
  if (copied < 0) {
    return L"<no item>";
  }
  text.resize(static_cast<size_t>(copied));
  return text;
}

// If the count can't be read it is CB_ERR, -1, so the loop doesn't run and the list is empty.
std::vector<std::wstring> comboItems(HWND dialog, int id) {
  std::vector<std::wstring> items;
  const int count = comboCount(dialog, id);
  for (int index = 0; index < count; ++index) {
    items.push_back(comboItemText(dialog, id, index));
  }
  return items;
}

// Sorts the controls of the box by class and style. Only the first text static is taken as the
// message, and hidden buttons are left out. Entries of buttons and buttonIds with the same index
// belong to the same button.
MessageBoxContent readMessageBox(HWND box) {
  MessageBoxContent content;
  wchar_t caption[512] = {};
  GetWindowTextW(box, caption, static_cast<int>(std::size(caption)));
  content.caption = caption;
  for (HWND child : children(box)) {
    if (isIconStatic(child)) {
      content.icon = child;
    } else if (isTextStatic(child) && content.text.empty()) {
      content.text = windowText(child);
    } else if (className(child) == L"Button" && IsWindowVisible(child)) {
      content.buttons.push_back(windowText(child));
      content.buttonIds.push_back(GetDlgCtrlID(child));
    }
  }
  return content;
}

// Includes hidden statics and those with empty text, so the list shows what the dialog contains
// rather than what can be seen.
std::vector<std::wstring> staticTexts(HWND dialog) {
  std::vector<std::wstring> texts;
  for (HWND child : children(dialog)) {
    if (isTextStatic(child)) {
      texts.push_back(windowText(child));
    }
  }
  return texts;
}

HWND findIconStatic(HWND dialog) {
  for (HWND child : children(dialog)) {
    if (isIconStatic(child)) {
      return child;
    }
  }
  return nullptr;
}

const char* toString(StandardIcon icon) {
  switch (icon) {
  case StandardIcon::None:
    return "no icon";
  case StandardIcon::Stop:
    return "stop icon";
  case StandardIcon::Exclamation:
    return "exclamation icon";
  case StandardIcon::Information:
    return "information icon";
  case StandardIcon::Other:
    return "another icon";
  }
  return "?";
}

// No control means None at once. An icon that matches none of the candidates is Other, but only
// after the whole timeout, so give a short one where that is the expected answer.
StandardIcon identifyIcon(HWND iconStatic, Milliseconds timeout) {
  if (iconStatic == nullptr) {
    return StandardIcon::None;
  }
  // Icons loaded from the system with a null instance are shared, so they must not be destroyed
  // here.
  const std::pair<StandardIcon, HICON> candidates[] = {
      {StandardIcon::Stop, LoadIconW(nullptr, IDI_HAND)},
      {StandardIcon::Exclamation, LoadIconW(nullptr, IDI_EXCLAMATION)},
      {StandardIcon::Information, LoadIconW(nullptr, IDI_ASTERISK)},
  };
  StandardIcon result = StandardIcon::Other;
  // Right after it opens the box may not be painted yet: retry until one drawing matches exactly.
  waitUntil(
      [&] {
        for (const auto& [kind, icon] : candidates) {
          if (showsIconNow(iconStatic, icon)) {
            result = kind;
            return true;
          }
        }
        return false;
      },
      timeout);
  return result;
}

// A null control or icon gives false at once instead of waiting out the timeout.
bool showsIcon(HWND iconStatic, HICON icon, Milliseconds timeout) {
  return iconStatic != nullptr && icon != nullptr &&
         waitUntil([&] { return showsIconNow(iconStatic, icon); }, timeout);
}

// The code page is fixed at 1252, so the result doesn't depend on the system's own setting: byte
// 0x80 becomes the euro sign, U+20AC, everywhere.
std::wstring fromCp1252(const std::string& text) {
  // MultiByteToWideChar treats a length of 0 as an error, so empty text is answered before the
  // call.
  if (text.empty()) {
    return {};
  }
  // The first call only counts the characters needed. As the length is passed explicitly, no
  // terminator is counted and a null inside the text doesn't end it.
  const int length =
      MultiByteToWideChar(1252, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(1252, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

} // namespace kolmun::e2e
