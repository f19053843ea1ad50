// What a player sees and hears of the pillars and of the two pull lists beyond their texts: the
// focus on a pressed pillar button, the drawings' colours in a selected row, and the sentences
// that change where the focus is not, announced to a screen reader. Runs at 96 DPI with the other
// tests and once more at 144 DPI (e2e.Dpi144).
#include "learning_dialogs.h"
#include "lever_dialogs.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace kolmun::e2e {
namespace {

// The colours of the walkthrough's drawings.
constexpr COLORREF DRAWING_GREEN = RGB(46, 160, 67);
constexpr COLORREF DRAWING_BROWN = RGB(150, 96, 48);

class ReadabilityTest : public LeverDialogsTest {
protected:
  void SetUp() override {
    LeverDialogsTest::SetUp();
    SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_SYSTEM_AWARE);
  }

  HWND openWalkthrough(HWND main) {
    EXPECT_EQ(compute(main, 0), L"5 3 5 4 2 3 1 ");
    postCommand(main, ID_WALKTHROUGH);
    HWND walkthrough = process().waitForWindow(WALKTHROUGH_CAPTION);
    EXPECT_NE(walkthrough, nullptr);
    return walkthrough;
  }
};

RECT clientRect(HWND window) {
  RECT rect{};
  GetClientRect(window, &rect);
  return rect;
}

std::size_t differingPixels(const std::vector<DWORD>& one, const std::vector<DWORD>& other) {
  std::size_t count = 0;
  for (std::size_t pixel = 0; pixel < std::min(one.size(), other.size()); ++pixel) {
    count += one[pixel] != other[pixel] ? 1 : 0;
  }
  return count;
}

// The pixels once the window has had time to paint and they stay the same for a while.
std::vector<DWORD> settledPixels(HWND window, const RECT& area) {
  std::vector<DWORD> before = screenPixels(window, area);
  int unchanged = 0;
  waitUntil([&] {
    std::vector<DWORD> now = screenPixels(window, area);
    unchanged = now == before ? unchanged + 1 : 0;
    before = std::move(now);
    return unchanged >= 10;
  });
  return before;
}

void focusControl(HWND dialog, HWND control) {
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE, SMTO_NORMAL,
                      2000, &ignored);
}

// A plain focus ring changes at least a line of pixels all round the button, where the dotted
// one changes every other pixel of a line. The button is pressed, and the focus comes to it from
// the dialog's navigation (as Tab brings it) and from the arrow key in its pair.
void expectPlainFocusOnPressedButton(HWND dialog, int pressed, int other, int elsewhere) {
  HWND button = GetDlgItem(dialog, pressed);
  const RECT area = clientRect(button);
  const auto ring = static_cast<std::size_t>(2 * (area.right + area.bottom));
  // A click focuses the button too: the focus goes elsewhere after it.
  ASSERT_TRUE(click(dialog, pressed));
  focusControl(dialog, GetDlgItem(dialog, elsewhere));
  ASSERT_TRUE(waitUntil([&] { return focusedWindow(dialog) == GetDlgItem(dialog, elsewhere); }));
  const std::vector<DWORD> unfocused = settledPixels(button, area);
  const auto ringShows = [&] {
    return differingPixels(screenPixels(button, area), unfocused) >= ring;
  };
  focusControl(dialog, button);
  EXPECT_TRUE(waitUntil(ringShows, 2000ms))
      << "button " << pressed
      << ", focused as by Tab: " << differingPixels(screenPixels(button, area), unfocused)
      << " pixels differ, not " << ring;
  focusControl(dialog, GetDlgItem(dialog, other));
  pressKey(dialog, pressed < other ? VK_UP : VK_DOWN);
  ASSERT_TRUE(
      waitUntil([&] { return focusedWindow(dialog) == button && isChecked(dialog, pressed); }));
  EXPECT_TRUE(waitUntil(ringShows, 2000ms))
      << "button " << pressed
      << ", reached by arrow key: " << differingPixels(screenPixels(button, area), unfocused)
      << " pixels differ, not " << ring;
}

TEST_F(ReadabilityTest, TheFocusOnAPressedPillarButtonIsPlainlyVisible) {
  HWND main = start();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(enterPillarState(main, 0)); // "Braun" and "Unten" pressed
  expectPlainFocusOnPressedButton(main, IDC_CENTRE_GREEN, IDC_CENTRE_BROWN, IDC_COMPUTE);
  postCommand(main, ID_LEARN_LEVERS);
  HWND learning = process().waitForWindow(LEARN_CAPTION);
  ASSERT_NE(learning, nullptr);
  expectPlainFocusOnPressedButton(learning, IDC_NORTHWEST_UP, IDC_NORTHWEST_DOWN, IDCANCEL);
}

TEST_F(ReadabilityTest, TheSelectedRowShowsItsDrawingInTheDrawingsOwnColours) {
  HWND main = start();
  ASSERT_NE(main, nullptr);
  HWND walkthrough = openWalkthrough(main);
  ASSERT_NE(walkthrough, nullptr);
  HWND steps = GetDlgItem(walkthrough, IDC_STEPS);
  // After the first pull every pillar is brown, after the last every one green.
  struct Row {
    int row;
    COLORREF shown;
    COLORREF absent;
  };
  for (const Row& expected :
       {Row{0, DRAWING_BROWN, DRAWING_GREEN}, Row{6, DRAWING_GREEN, DRAWING_BROWN}}) {
    ASSERT_TRUE(selectRow(steps, expected.row));
    SendMessageTimeoutW(steps, LVM_ENSUREVISIBLE, static_cast<WPARAM>(expected.row), FALSE,
                        SMTO_NORMAL, 2000, nullptr);
    ASSERT_TRUE(waitUntil([&] { return selectedRow(steps) == expected.row; }));
    const RECT icon = listCellRect(steps, expected.row, 0, LVIR_ICON);
    ASSERT_GT(icon.right - icon.left, 0);
    const std::vector<DWORD> pixels = settledPixels(steps, icon);
    const auto count = [&](COLORREF colour) {
      return std::count(pixels.begin(), pixels.end(), rgbOf(colour));
    };
    EXPECT_GT(count(expected.shown), 0) << "row " << expected.row + 1;
    EXPECT_EQ(count(expected.absent), 0) << "row " << expected.row + 1;
  }
}

TEST_F(ReadabilityTest, AScreenReaderHearsTheInstructionAndTheDetailLineChange) {
  HWND main = start();
  ASSERT_NE(main, nullptr);
  const WinEventListener listener(process().id(), EVENT_OBJECT_LIVEREGIONCHANGED);
  ASSERT_TRUE(listener.listening()) << "no out-of-context WinEvent hook";

  postCommand(main, ID_LEARN_LEVERS);
  HWND learning = process().waitForWindow(LEARN_CAPTION);
  ASSERT_NE(learning, nullptr);
  HWND instruction = GetDlgItem(learning, IDC_LEARN_INSTRUCTION);
  // The focus stays on the buttons while the sentence above them changes.
  ASSERT_TRUE(click(learning, IDC_LEARN_BEGIN));
  EXPECT_TRUE(listener.heardFrom(instruction)) << "\"Beginnen\" was not announced";
  EXPECT_NE(focusedWindow(learning), instruction);
  postClick(learning, IDCANCEL);
  ASSERT_TRUE(waitUntilClosed(learning, main));

  HWND walkthrough = openWalkthrough(main);
  ASSERT_NE(walkthrough, nullptr);
  HWND detail = GetDlgItem(walkthrough, IDC_STEP_DETAIL);
  const std::wstring first = itemText(walkthrough, IDC_STEP_DETAIL);
  pressKey(walkthrough, VK_DOWN);
  EXPECT_NE(waitForTextChange(walkthrough, IDC_STEP_DETAIL, first), first);
  EXPECT_TRUE(listener.heardFrom(detail)) << "the next row's detail was not announced";
  EXPECT_EQ(focusedWindow(walkthrough), GetDlgItem(walkthrough, IDC_STEPS));
}

} // namespace
} // namespace kolmun::e2e
