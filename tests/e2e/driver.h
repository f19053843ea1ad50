// Test driver for Kolmun.exe: starts it as a user would and works its windows from another process.
#pragma once

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kolmun::e2e {

using namespace std::chrono_literals;
using Milliseconds = std::chrono::milliseconds;
using Bytes = std::vector<unsigned char>;

// How long any single wait of the driver lasts before it gives up: long enough for a loaded
// machine, short enough that a hung program fails its test well within the test's time limit.
inline constexpr Milliseconds DEFAULT_TIMEOUT = 10000ms;

// The program under test: the file that KOLMUN_E2E_PROGRAM names (a Windows path, e.g. the
// Kolmun.exe unpacked from the release archive), else Kolmun.exe beside the running test program
// (all programs of a build land in one folder).
std::filesystem::path kolmunExePath();

// Windows machine types (IMAGE_FILE_MACHINE_*), named as the builds name them: "i686 (0x014c)".
std::string machineName(WORD machine);
// The architecture the run expects of the program, as file and as running process: the one that
// KOLMUN_E2E_ARCH names (i686 or x86_64), else the test program's own. Nothing if the variable
// names another.
std::optional<WORD> expectedMachine();
// The machine field of a program file's PE header; nothing if the file is no PE program.
std::optional<WORD> programFileMachine(const std::filesystem::path& file);

// A fresh, empty directory under the temp folder, removed with everything in it on destruction.
class ScratchDirectory {
public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  const std::filesystem::path& path() const { return m_path; }

private:
  std::filesystem::path m_path;
};

// A file's full content and last write time, to prove that nothing touched it.
struct FileSnapshot {
  Bytes bytes;
  FILETIME lastWrite{};
  bool operator==(const FileSnapshot& other) const;
};

std::optional<Bytes> readFileBytes(const std::filesystem::path& file);
void writeFileBytes(const std::filesystem::path& file, const Bytes& bytes);
std::optional<FileSnapshot> snapshotFile(const std::filesystem::path& file);
// Dates the file back, so that a rewrite within the same second still shows in its time stamp.
void backdateFile(const std::filesystem::path& file);

// A running Kolmun.exe; terminated on destruction if it is still alive.
class KolmunProcess {
public:
  explicit KolmunProcess(const std::filesystem::path& workingDirectory);
  ~KolmunProcess();
  KolmunProcess(const KolmunProcess&) = delete;
  KolmunProcess& operator=(const KolmunProcess&) = delete;

  bool started() const { return m_info.hProcess != nullptr; }
  DWORD id() const { return m_info.dwProcessId; }
  // The machine the process runs as, as Windows reports it (a 32-bit one under WoW64 beside this
  // 64-bit driver), and whether it runs under WoW64; nothing if Windows does not say.
  std::optional<WORD> machine() const;
  std::optional<bool> isWow64() const;
  // The visible top-level window of this process with exactly this caption.
  HWND waitForWindow(const std::wstring& caption, Milliseconds timeout = DEFAULT_TIMEOUT) const;
  // A visible dialog-class window of this process owned by owner (nullptr: any owner).
  HWND waitForOwnedDialog(HWND owner, Milliseconds timeout = DEFAULT_TIMEOUT) const;
  HWND findOwnedDialog(HWND owner) const;
  // An open popup menu of this process (the system menu, once opened).
  HWND waitForPopupMenu(Milliseconds timeout = DEFAULT_TIMEOUT) const;
  // The exit code, or nothing if the process still runs when the timeout ends.
  std::optional<DWORD> waitForExit(Milliseconds timeout = DEFAULT_TIMEOUT) const;

private:
  PROCESS_INFORMATION m_info{};
};

// Window texts and state, read across the process boundary.
std::wstring windowText(HWND window);
std::wstring itemText(HWND dialog, int id);
std::wstring className(HWND window);
HWND owner(HWND window);
bool isChecked(HWND dialog, int id);
bool isEnabled(HWND dialog, int id);
bool isGone(HWND window);
bool waitUntilGone(HWND window, Milliseconds timeout = DEFAULT_TIMEOUT);
HWND focusedWindow(HWND topLevel);

// A click whose handler returns at once; fails if the program does not answer in time.
bool click(HWND dialog, int id, Milliseconds timeout = DEFAULT_TIMEOUT);
// A click whose handler opens a modal window (a sent click would block until that window closes).
void postClick(HWND dialog, int id);
void postCommand(HWND window, int commandId);
void postSysCommand(HWND window, WPARAM command);
void postClose(HWND window);
// Opens the window's system menu as Alt+Space would; its keys then go to the menu.
void openSystemMenu(HWND window);
// A key pressed and released in the control that has the focus, through the target's dialog
// manager.
void pressKey(HWND topLevel, UINT virtualKey);
void pressAltKey(HWND topLevel, UINT virtualKey);

// Real mouse input, as a player's hand gives it: through the system's input queue (SendInput),
// so that each press goes to whatever window lies under the cursor at that moment, and presses in
// quick succession make a double click. The cursor to the middle of a window:
void moveMouseTo(HWND window);
// The left button pressed and released where the cursor stands.
void clickMouse();
// The left button pressed and released at a point of the screen, the press stamped with a time
// of GetTickCount's clock and the release a moment later: a hand's click at that time, however
// soon or late the machine takes it. The system counts a double click by these stamps, and the
// program reads them as the times of the presses.
void clickMouseAt(POINT at, DWORD time);

// Polls every 20 ms until the condition holds; false when the timeout ends first.
template <typename Condition>
bool waitUntil(Condition condition, Milliseconds timeout = DEFAULT_TIMEOUT) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (condition()) {
      return true;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      return false;
    }
    Sleep(20);
  }
}
// The control's text once it differs from before (what it shows when the timeout ends otherwise).
std::wstring waitForTextChange(HWND dialog, int id, const std::wstring& before,
                               Milliseconds timeout = DEFAULT_TIMEOUT);

// Combo boxes: a user's choice is a selection plus the notification the dialog would get from it.
bool chooseComboItem(HWND dialog, int id, int index);
int comboSelection(HWND dialog, int id);
int comboCount(HWND dialog, int id);
std::wstring comboItemText(HWND dialog, int id, int index);
std::vector<std::wstring> comboItems(HWND dialog, int id);

// What a message box shows, its static children told apart by style.
struct MessageBoxContent {
  std::wstring caption;
  std::wstring text;
  HWND icon = nullptr;
  std::vector<std::wstring> buttons;
  std::vector<int> buttonIds; // language-independent: Wine translates the button texts
};
MessageBoxContent readMessageBox(HWND box);

// The static texts of a dialog, in child order (icon statics left out).
std::vector<std::wstring> staticTexts(HWND dialog);
HWND findIconStatic(HWND dialog);

enum class StandardIcon { None, Stop, Exclamation, Information, Other };
const char* toString(StandardIcon icon);
// Which standard icon an icon static shows, by comparing its screen pixels with our own drawing.
StandardIcon identifyIcon(HWND iconStatic, Milliseconds timeout = DEFAULT_TIMEOUT);
// Whether the static shows exactly this icon, drawn at the static's size.
bool showsIcon(HWND iconStatic, HICON icon, Milliseconds timeout = DEFAULT_TIMEOUT);

// The pixels of a rectangle of the window's client area as the screen shows them, row by row, as
// 0xRRGGBB.
std::vector<DWORD> screenPixels(HWND window, const RECT& area);
inline DWORD rgbOf(COLORREF colour) {
  return static_cast<DWORD>(GetRValue(colour)) << 16 | static_cast<DWORD>(GetGValue(colour)) << 8 |
         GetBValue(colour);
}

// What a screen reader hears of one kind of WinEvent from the program: an out-of-context hook
// (WINEVENT_OUTOFCONTEXT) on that process, whose calls this thread takes while it waits. One
// listener at a time.
class WinEventListener {
public:
  WinEventListener(DWORD processId, DWORD event);
  ~WinEventListener();
  WinEventListener(const WinEventListener&) = delete;
  WinEventListener& operator=(const WinEventListener&) = delete;

  bool listening() const { return m_hook != nullptr; }
  // Whether the window has raised the event since the listener began or was last cleared;
  // waits for it until the timeout.
  bool heardFrom(HWND window, Milliseconds timeout = DEFAULT_TIMEOUT) const;
  void clear();

private:
  HWINEVENTHOOK m_hook;
};

// Windows-1252 bytes (the program's texts in source form) as the wide text a window gives back.
std::wstring fromCp1252(const std::string& text);

} // namespace kolmun::e2e
