// "Schritt für Schritt" as a player reads its last rows: the drawing beside each row shows the
// pillars after the pull in their colours, and the line under the list says of the last pull
// that it reaches the key state.
#include "learning_dialogs.h"
#include "lever_dialogs.h"
#include "list_view.h"

#include <optional>
#include <string>

namespace kolmun::e2e {
namespace {

// The answer for all pillars brown and down under the factory levers: the centre stays brown
// until the last of its seven pulls turns it green.
constexpr int ALL_BROWN_AND_DOWN = 0;
const std::wstring SEVEN_PULLS = L"5 3 5 4 2 3 1 ";
constexpr int ROWS = 7;

// The colours the rows' drawings paint a pillar in.
constexpr COLORREF GREEN = RGB(46, 160, 67);
constexpr COLORREF BROWN = RGB(150, 96, 48);

// The middle of a row's drawing, on the screen: the middle of the centre pillar, which always
// stands up.
std::optional<POINT> drawingMiddle(HWND list, int row) {
  RemoteBuffer buffer(list, sizeof(RECT));
  RECT icon{LVIR_ICON, 0, 0, 0};
  if (!buffer.ready() || !buffer.write(0, &icon, sizeof icon) ||
      SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row),
                   static_cast<LPARAM>(buffer.address())) == 0 ||
      !buffer.read(0, &icon, sizeof icon) || icon.right <= icon.left) {
    return std::nullopt;
  }
  POINT middle{(icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2};
  ClientToScreen(list, &middle);
  return middle;
}

COLORREF screenPixel(POINT at) {
  const HDC screen = GetDC(nullptr);
  const COLORREF pixel = GetPixel(screen, at.x, at.y);
  ReleaseDC(nullptr, screen);
  return pixel;
}

const char* colourName(COLORREF colour) {
  return colour == GREEN ? "green" : colour == BROWN ? "brown" : "neither green nor brown";
}

class WalkthroughRowsTest : public LeverDialogsTest {
protected:
  HWND openSevenPulls(HWND main) {
    EXPECT_EQ(compute(main, ALL_BROWN_AND_DOWN), SEVEN_PULLS);
    postCommand(main, ID_WALKTHROUGH);
    HWND walkthrough = process().waitForWindow(WALKTHROUGH_CAPTION);
    EXPECT_NE(walkthrough, nullptr) << "\"Schritt für Schritt\" did not open";
    return walkthrough;
  }
};

// Rows 6 and 7, unselected, are drawn with the centre brown and then green, as the game shows it.
TEST_F(WalkthroughRowsTest, EachRowsDrawingShowsTheCentreInItsColour) {
  HWND main = start();
  ASSERT_NE(main, nullptr);
  HWND walkthrough = openSevenPulls(main);
  ASSERT_NE(walkthrough, nullptr);
  HWND steps = GetDlgItem(walkthrough, IDC_STEPS);
  ASSERT_EQ(listRowCount(steps), ROWS);
  SendMessageW(steps, LVM_ENSUREVISIBLE, ROWS - 1, FALSE);
  ASSERT_NE(selectedRow(steps), ROWS - 2);
  ASSERT_NE(selectedRow(steps), ROWS - 1);
  const struct {
    int row;
    COLORREF centre;
  } rows[] = {{ROWS - 2, BROWN}, {ROWS - 1, GREEN}};
  for (const auto& row : rows) {
    const std::optional<POINT> middle = drawingMiddle(steps, row.row);
    ASSERT_TRUE(middle.has_value()) << "row " << row.row + 1 << " has no drawing";
    // The drawing is on screen once the list has painted it.
    EXPECT_TRUE(waitUntil([&] { return screenPixel(*middle) == row.centre; }))
        << "row " << row.row + 1 << ": the centre is " << colourName(screenPixel(*middle)) << " ("
        << std::hex << screenPixel(*middle) << "), not " << colourName(row.centre);
  }
  pressKey(walkthrough, VK_ESCAPE);
  EXPECT_TRUE(waitUntilClosed(walkthrough, main));
}

// The last row selected from the keyboard (End, then Up), the line under the list names the key
// state, which its pull reaches, and the row before it does not.
TEST_F(WalkthroughRowsTest, TheLastRowsDetailEndsWithTheKeyState) {
  HWND main = start();
  ASSERT_NE(main, nullptr);
  HWND walkthrough = openSevenPulls(main);
  ASSERT_NE(walkthrough, nullptr);
  HWND steps = GetDlgItem(walkthrough, IDC_STEPS);
  ASSERT_EQ(focusedWindow(walkthrough), steps);
  pressKey(walkthrough, VK_END);
  const std::wstring end = L" Schlüsselzustand.";
  const auto detail = [&] { return itemText(walkthrough, IDC_STEP_DETAIL); };
  EXPECT_TRUE(waitUntil([&] { return detail().starts_with(L"Zug 7, Hebel 1: "); })) << detail();
  EXPECT_TRUE(detail().ends_with(end)) << detail();
  EXPECT_EQ(selectedRow(steps), ROWS - 1);
  pressKey(walkthrough, VK_UP);
  EXPECT_TRUE(waitUntil([&] { return detail().starts_with(L"Zug 6, Hebel 3: "); })) << detail();
  EXPECT_FALSE(detail().ends_with(end)) << detail();
  pressKey(walkthrough, VK_ESCAPE);
  EXPECT_TRUE(waitUntilClosed(walkthrough, main));
}

} // namespace
} // namespace kolmun::e2e
