// "Schritt für Schritt" as a player reads its last rows: the drawing beside each row shows the
// pillars after the pull in their colours, and the line under the list says of the last pull
// that it reaches the key state.
#include "learning_dialogs.h"
#include "lever_dialogs.h"
#include "list_view.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// Where each pillar stands in a drawing, as in the game: by number, its row and column of three.
struct Place {
  int pillar;
  int row;
  int column;
};
constexpr Place PLACES[] = {{1, 1, 1}, {2, 0, 0}, {3, 0, 2}, {4, 2, 2}, {5, 2, 0}};

// A row's drawing as the screen shows it: the square at the left of the row's icon area, as high
// as that area.
struct Drawing {
  RECT square{};
  std::vector<DWORD> pixels;

  LONG size() const { return square.right - square.left; }
  // The pixels of one of the nine cells: how many are of the colour, and on how many lines.
  std::pair<int, int> colourIn(int row, int column, COLORREF colour) const {
    int count = 0;
    int lines = 0;
    const LONG top = size() * row / 3;
    const LONG left = size() * column / 3;
    for (LONG y = top; y < size() * (row + 1) / 3; ++y) {
      int onLine = 0;
      for (LONG x = left; x < size() * (column + 1) / 3; ++x) {
        onLine += pixels[static_cast<std::size_t>(y * size() + x)] == rgbOf(colour) ? 1 : 0;
      }
      count += onLine;
      lines += onLine > 0 ? 1 : 0;
    }
    return {count, lines};
  }
};

std::optional<Drawing> rowDrawing(HWND list, int row) {
  const RECT icon = listCellRect(list, row, 0, LVIR_ICON);
  const LONG size = std::min(icon.right - icon.left, icon.bottom - icon.top);
  if (size < 9) {
    return std::nullopt;
  }
  const LONG top = (icon.top + icon.bottom - size) / 2;
  Drawing drawing{{icon.left, top, icon.left + size, top + size}, {}};
  drawing.pixels = screenPixels(list, drawing.square);
  return drawing;
}

// What of the state the drawing shows otherwise than the game: each pillar in the cell of its
// place in its colour alone, tall when up (or the centre) and short when down, and the cells
// between them empty. Empty when it shows the state.
std::string misdrawn(const Drawing& drawing, int state) {
  std::string found;
  const int cell = static_cast<int>(drawing.size() / 3);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const auto [green, greenLines] = drawing.colourIn(row, column, GREEN);
      const auto [brown, brownLines] = drawing.colourIn(row, column, BROWN);
      const std::string where = "cell " + std::to_string(row) + "," + std::to_string(column) + ": ";
      const Place* place = nullptr;
      for (const Place& candidate : PLACES) {
        place = candidate.row == row && candidate.column == column ? &candidate : place;
      }
      if (place == nullptr) {
        found += green + brown > 0 ? where + "a pillar where none stands; " : "";
        continue;
      }
      const bool isGreen = (state >> LeverGame::colourBit(place->pillar) & 1) != 0;
      const bool isUp =
          place->pillar == 1 || (state >> LeverGame::positionBit(place->pillar) & 1) != 0;
      if ((isGreen ? green : brown) == 0 || (isGreen ? brown : green) > 0) {
        found += where + "pillar " + std::to_string(place->pillar) + " not " +
                 (isGreen ? "green" : "brown") + " alone; ";
      }
      // Up, a pillar fills most of its cell's height; down, a third of it.
      const bool tall = 5 * (isGreen ? greenLines : brownLines) > 2 * cell;
      if (tall != isUp) {
        found += where + "pillar " + std::to_string(place->pillar) + " drawn " +
                 (tall ? "up" : "down") + "; ";
      }
    }
  }
  return found;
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

// Every pillar of every row's drawing stands in its own place, in its colour and position after
// the row's pull, as the game shows it.
TEST_F(WalkthroughRowsTest, EachRowsDrawingShowsEveryPillarInItsPlace) {
  HWND main = start();
  ASSERT_NE(main, nullptr);
  HWND walkthrough = openSevenPulls(main);
  ASSERT_NE(walkthrough, nullptr);
  HWND steps = GetDlgItem(walkthrough, IDC_STEPS);
  const LeverGame game(FACTORY_CODE);
  int state = ALL_BROWN_AND_DOWN;
  for (int row = 0; row < ROWS; ++row) {
    state = game.pull(state, SEVEN_PULLS[static_cast<std::size_t>(2 * row)] - L'0');
    SendMessageW(steps, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
    std::string found = "no drawing";
    // The drawing is on screen once the list has painted it.
    waitUntil([&] {
      const std::optional<Drawing> drawing = rowDrawing(steps, row);
      found = drawing ? misdrawn(*drawing, state) : "no drawing";
      return found.empty();
    });
    EXPECT_EQ(found, "") << "row " << row + 1;
  }
  pressKey(walkthrough, VK_ESCAPE);
  EXPECT_TRUE(waitUntilClosed(walkthrough, main));
}

// A row selected and left again keeps no highlight at its left edge, where the list repaints
// nothing of a row whose selection changes.
TEST_F(WalkthroughRowsTest, NoHighlightStaysAtTheLeftEdgeOfARowOnceAnotherIsSelected) {
  HWND main = start();
  ASSERT_NE(main, nullptr);
  HWND walkthrough = openSevenPulls(main);
  ASSERT_NE(walkthrough, nullptr);
  HWND steps = GetDlgItem(walkthrough, IDC_STEPS);
  ASSERT_EQ(selectedRow(steps), 0);
  const DWORD highlight = rgbOf(GetSysColor(COLOR_HIGHLIGHT));
  const auto highlighted = [&](int row, LONG from, LONG to) {
    const RECT bounds = listCellRect(steps, row, 0, LVIR_BOUNDS);
    const std::vector<DWORD> pixels =
        screenPixels(steps, {bounds.left + from, bounds.top, bounds.left + to, bounds.bottom});
    return std::count(pixels.begin(), pixels.end(), highlight);
  };
  ASSERT_TRUE(waitUntil([&] { return highlighted(0, 0, 40) > 0; })) << "row 1 shows no highlight";
  pressKey(walkthrough, VK_DOWN);
  ASSERT_TRUE(waitUntil([&] { return selectedRow(steps) == 1 && highlighted(1, 0, 40) > 0; }));
  EXPECT_TRUE(waitUntil([&] { return highlighted(0, 0, 4) == 0; }))
      << highlighted(0, 0, 4) << " pixels of row 1's left edge keep the highlight";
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
