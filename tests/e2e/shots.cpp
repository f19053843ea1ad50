// Opens Kolmun's windows one after the other and holds each until scripts/screenshots.sh has taken
// it. Handshake in the current directory: NAME.ready (window geometry WxH+X+Y) out, NAME.done back.
#include "learning_dialogs.h"

#include <cstdio>
#include <fstream>

namespace kolmun::e2e {
namespace {

constexpr Milliseconds SHOT_TIMEOUT = 30000ms;

// Offers the window for a screenshot and waits until it has been taken.
void offer(HWND window, const std::string& name) {
  if (window == nullptr) {
    std::printf("%s: window did not appear, skipped\n", name.c_str());
    return;
  }
  // Once its thread is idle the window paints; a moment more lets the X server show it.
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored);
  Sleep(300);
  RECT frame{};
  GetWindowRect(window, &frame);
  {
    std::ofstream ready(name + ".tmp");
    ready << (frame.right - frame.left) << 'x' << (frame.bottom - frame.top) << '+' << frame.left
          << '+' << frame.top << '\n';
  }
  MoveFileW(fromCp1252(name + ".tmp").c_str(), fromCp1252(name + ".ready").c_str());
  const std::string done = name + ".done";
  if (!waitUntil([&] { return GetFileAttributesA(done.c_str()) != INVALID_FILE_ATTRIBUTES; },
                 SHOT_TIMEOUT)) {
    std::printf("%s: no screenshot taken\n", name.c_str());
  } else {
    std::printf("%s: taken\n", name.c_str());
  }
  std::fflush(stdout);
}

int run() {
  ScratchDirectory directory;
  writeFileBytes(directory.path() / L"Kolmun.cfg", settingsFile(FACTORY_CODE));
  KolmunProcess kolmun(directory.path());
  HWND main = kolmun.waitForWindow(MAIN_CAPTION);
  if (main == nullptr) {
    std::printf("Kolmun.exe did not open its main window\n");
    return 1;
  }
  enterPillarState(main, 42);
  click(main, IDC_COMPUTE);
  SendMessageTimeoutW(main, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(main, IDC_COMPUTE)),
                      TRUE, SMTO_NORMAL, 2000, nullptr);

  postCommand(main, ID_SHOW_INFO);
  HWND info = kolmun.waitForOwnedDialog(main);
  offer(info, "info-box");
  if (info != nullptr) {
    postClick(info, IDOK);
    waitUntilGone(info);
  }

  // Shown after the Info box, which hands the activation back to it: an active caption.
  offer(main, "main-window");

  postCommand(main, ID_LEVER_SETTINGS);
  HWND settings = kolmun.waitForWindow(L"Hebel-Einstellungen", 2000ms);
  offer(settings, "lever-settings");
  if (settings != nullptr) {
    postClick(settings, IDC_ENTER_CODE);
    HWND code = kolmun.waitForWindow(L"Eingabe des Hebel-Wirkungs-Codes", 2000ms);
    offer(code, "code-entry");
    if (code != nullptr) {
      postClick(code, IDCANCEL);
      waitUntilGone(code);
    }
    postClick(settings, IDCANCEL);
    waitUntilGone(settings);
  }

  // The seven pulls from all pillars brown and down, the first two ticked off.
  click(main, IDC_RESET);
  click(main, IDC_COMPUTE);
  postCommand(main, ID_WALKTHROUGH);
  HWND steps = kolmun.waitForWindow(WALKTHROUGH_CAPTION, 2000ms);
  if (steps != nullptr) {
    // Each tick moves the selection on to the next pull, which the next Space ticks.
    HWND list = GetDlgItem(steps, IDC_STEPS);
    for (int row = 0; row < 2; ++row) {
      pressKey(steps, VK_SPACE);
      waitUntil([&] { return isRowTicked(list, row) && selectedRow(list) == row + 1; }, 2000ms);
    }
    offer(steps, "walkthrough");
    postClick(steps, IDCANCEL);
    waitUntilGone(steps);
  }

  // The pictures of what the first pull can show, from a start whose first pull can show twelve;
  // then the pulls asked from all brown and down until the way is certain, the first one's picture
  // chosen, the others set by hand.
  postCommand(main, ID_LEARN_LEVERS);
  HWND learning = kolmun.waitForWindow(LEARN_CAPTION, 2000ms);
  if (learning != nullptr) {
    enterPillarState(learning, TWELVE_PICTURES_START);
    click(learning, IDC_LEARN_BEGIN);
    offer(learning, "learn-levers-pictures");
    const LeverGame game(FACTORY_CODE);
    int state = 0;
    enterPillarState(learning, state);
    click(learning, IDC_LEARN_BEGIN);
    for (int pull = 0; pull < 8; ++pull) {
      const int lever = askedLever(itemText(learning, IDC_LEARN_INSTRUCTION));
      if (lever == 0) {
        break;
      }
      state = game.pull(state, lever);
      if (pull == 0) {
        click(learning, outcomeButton(learning, state));
      } else {
        enterPillarState(learning, state);
        click(learning, IDC_LEARN_OBSERVE);
      }
    }
    offer(learning, "learn-levers");
    postClick(learning, IDCANCEL);
    waitUntilGone(learning);
  }

  postClick(main, IDC_QUIT);
  return kolmun.waitForExit() == DWORD{0} ? 0 : 1;
}

} // namespace
} // namespace kolmun::e2e

int main() {
  return kolmun::e2e::run();
}
