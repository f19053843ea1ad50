// Every control's text fits its control in every window, at the screen's DPI: the dialogs are laid
// out in dialog units and grow with their font. Runs at 96 DPI with the other tests and once more
// at 144 DPI in a Wine prefix of its own (KOLMUN_E2E_DPI names the DPI that run expects).
#include "learning_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace kolmun::e2e {
namespace {

// A font as a dialog template names it; the dialog manager makes it at the window's DPI.
struct TemplateFont {
  const wchar_t* face;
  int points;
};
constexpr TemplateFont SYSTEM_10{L"System", 10};
constexpr TemplateFont MS_SANS_SERIF_8{L"MS Sans Serif", 8};

// A window and what its template says of it: the font and the client size in dialog units.
struct Window {
  HWND handle;
  TemplateFont font;
  SIZE dialogUnits;
};

// Text measured in a dialog's font, made here as the dialog manager makes it.
class DialogFont {
public:
  DialogFont(TemplateFont font, UINT dpi)
      : m_dc(CreateCompatibleDC(nullptr)),
        m_font(CreateFontW(-MulDiv(font.points, static_cast<int>(dpi), 72), 0, 0, 0, FW_DONTCARE,
                           FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, font.face)),
        m_previous(SelectObject(m_dc, m_font)) {}
  ~DialogFont() {
    SelectObject(m_dc, m_previous);
    DeleteObject(m_font);
    DeleteDC(m_dc);
  }
  DialogFont(const DialogFont&) = delete;
  DialogFont& operator=(const DialogFont&) = delete;

  // The size a text takes; with a width, broken into lines at word boundaries as a static does.
  SIZE extent(const std::wstring& text, UINT format, LONG width = 0) const {
    RECT rect{0, 0, width, 0};
    DrawTextW(m_dc, text.c_str(), static_cast<int>(text.size()), &rect, format | DT_CALCRECT);
    return {rect.right, rect.bottom};
  }

  // What a dialog unit is in this font: a quarter of the average letter width, an eighth of the
  // height.
  SIZE baseUnits() const {
    const std::wstring letters = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE size{};
    GetTextExtentPoint32W(m_dc, letters.c_str(), static_cast<int>(letters.size()), &size);
    TEXTMETRICW metrics{};
    GetTextMetricsW(m_dc, &metrics);
    return {(size.cx / 26 + 1) / 2, metrics.tmHeight};
  }

private:
  HDC m_dc;
  HFONT m_font;
  HGDIOBJ m_previous;
};

SIZE clientSize(HWND window) {
  RECT rect{};
  GetClientRect(window, &rect);
  return {rect.right, rect.bottom};
}

LONG style(HWND control) {
  return GetWindowLongW(control, GWL_STYLE);
}

// What a text needs around it inside each kind of control, in pixels at this DPI.
struct Room {
  LONG width;
  LONG height;
};

std::wstring describe(HWND control, const std::wstring& text, SIZE needed, SIZE has) {
  return L"control " + std::to_wstring(GetDlgCtrlID(control)) + L" \"" + text + L"\" needs " +
         std::to_wstring(needed.cx) + L"x" + std::to_wstring(needed.cy) + L", has " +
         std::to_wstring(has.cx) + L"x" + std::to_wstring(has.cy);
}

// The lists of pulls, whose rows run over several lines.
bool isPullList(HWND list) {
  const int id = GetDlgCtrlID(list);
  return id == IDC_STEPS || id == IDC_LEARN_PULLS;
}

// Every row of a list of pulls reads whole without scrolling sideways: the columns share the
// list's width, and every cell's text, broken into lines at word boundaries, fits in the cell
// less its margins (two dialog units across, one down: a quarter of the average letter width and
// an eighth of the line height each).
void expectRowsReadWhole(HWND list, const DialogFont& font, LONG averageChar,
                         std::vector<std::wstring>& found) {
  const std::wstring name = L"control " + std::to_wstring(GetDlgCtrlID(list));
  if ((style(list) & WS_HSCROLL) != 0) {
    found.push_back(name + L" scrolls sideways");
  }
  LONG columns = 0;
  for (int column = 0; column < listColumnCount(list); ++column) {
    columns += listColumnWidth(list, column);
  }
  if (columns > clientSize(list).cx) {
    found.push_back(name + L" has columns " + std::to_wstring(columns) + L" wide, is " +
                    std::to_wstring(clientSize(list).cx));
  }
  const SIZE margins{MulDiv(2, averageChar, 4), MulDiv(1, font.baseUnits().cy, 8)};
  for (int row = 0; row < listRowCount(list); ++row) {
    for (int column = 0; column < listColumnCount(list); ++column) {
      const RECT cell = listCellRect(list, row, column, column == 0 ? LVIR_LABEL : LVIR_BOUNDS);
      const SIZE has{cell.right - cell.left - 2 * margins.cx,
                     cell.bottom - cell.top - 2 * margins.cy};
      const std::wstring text = listCellText(list, row, column);
      const SIZE needed = font.extent(text, DT_WORDBREAK | DT_NOPREFIX, has.cx);
      if (!text.empty() && (needed.cx > has.cx || needed.cy > has.cy)) {
        found.push_back(describe(list, text, needed, has));
      }
    }
  }
}

// The controls whose text does not fit, each described; empty when all fit.
std::vector<std::wstring> misfits(const Window& window) {
  const UINT dpi = GetDpiForWindow(window.handle);
  const DialogFont font(window.font, dpi);
  const LONG edge = GetSystemMetricsForDpi(SM_CXEDGE, dpi);
  const LONG averageChar = font.baseUnits().cx;
  std::vector<std::wstring> found;
  const auto check = [&](HWND control, const std::wstring& text, UINT format, Room room) {
    const SIZE has = clientSize(control);
    const SIZE extent = font.extent(text, format, format & DT_WORDBREAK ? has.cx - room.width : 0);
    const SIZE needed{extent.cx + room.width, extent.cy + room.height};
    if (needed.cx > has.cx || needed.cy > has.cy) {
      found.push_back(describe(control, text, needed, has));
    }
  };
  for (HWND control = GetWindow(window.handle, GW_CHILD); control != nullptr;
       control = GetWindow(control, GW_HWNDNEXT)) {
    const std::wstring kind = className(control);
    const LONG type = style(control) & 0x0F;
    const std::wstring text = windowText(control);
    if (kind == L"Button" && type == BS_GROUPBOX) {
      // The caption sits in the top border, about a character in from each side.
      check(control, text, DT_SINGLELINE, {2 * averageChar, 0});
    } else if (kind == L"Button" && (style(control) & BS_BITMAP) != 0) {
      // A picture: its text is only the name that a screen reader says.
    } else if (kind == L"Button") {
      // Beside the 3D border, with a pixel of room each side for the focus rectangle.
      check(control, text, DT_SINGLELINE, {2 * (edge + 2), 0});
    } else if (kind == L"Static" && type != SS_ICON) {
      const UINT prefix = (style(control) & SS_NOPREFIX) != 0 ? DT_NOPREFIX : 0;
      check(control, text, DT_WORDBREAK | prefix, {0, 0});
    } else if (kind == L"Edit") {
      const auto margins = static_cast<DWORD>(SendMessageW(control, EM_GETMARGINS, 0, 0));
      // A multi-line field breaks its text into lines at word boundaries, as a static does.
      const UINT lines = (style(control) & ES_MULTILINE) != 0 ? DT_WORDBREAK : DT_SINGLELINE;
      check(control, text, lines | DT_NOPREFIX,
            {static_cast<LONG>(LOWORD(margins) + HIWORD(margins)), 0});
    } else if (kind == L"SysListView32" && isPullList(control)) {
      expectRowsReadWhole(control, font, averageChar, found);
    } else if (kind == L"SysListView32") {
      // Every cell within its column, which the list sizes to its longest text.
      for (int row = 0; row < listRowCount(control); ++row) {
        for (int column = 0; column < listColumnCount(control); ++column) {
          const std::wstring cell = listCellText(control, row, column);
          const SIZE extent = font.extent(cell, DT_SINGLELINE | DT_NOPREFIX);
          const LONG width = listColumnWidth(control, column);
          if (extent.cx > width) {
            found.push_back(describe(control, cell, extent, {width, extent.cy}));
          }
        }
      }
    } else if (kind == L"ComboBox") {
      // Every item, beside the drop-down button.
      const LONG button = GetSystemMetricsForDpi(SM_CXVSCROLL, dpi);
      for (const std::wstring& item : comboItems(GetParent(control), GetDlgCtrlID(control))) {
        check(control, item, DT_SINGLELINE | DT_NOPREFIX, {button + 2 * (edge + 2), 0});
      }
    }
  }
  return found;
}

// Our font makes the dialog's own layout: its client area is its size in dialog units.
void expectTheDialogsFont(const Window& window) {
  const SIZE units = DialogFont(window.font, GetDpiForWindow(window.handle)).baseUnits();
  const SIZE client = clientSize(window.handle);
  EXPECT_EQ(client.cx, MulDiv(window.dialogUnits.cx, units.cx, 4)) << windowText(window.handle);
  EXPECT_EQ(client.cy, MulDiv(window.dialogUnits.cy, units.cy, 8)) << windowText(window.handle);
}

// The screen of the test runs, 1024 by 768 pixels: the least a player's screen has, at 150 %
// scaling too.
constexpr RECT SMALL_SCREEN{0, 0, 1024, 768};

void expectWithinTheSmallScreen(HWND window) {
  RECT frame{};
  GetWindowRect(window, &frame);
  EXPECT_TRUE(frame.left >= SMALL_SCREEN.left && frame.top >= SMALL_SCREEN.top &&
              frame.right <= SMALL_SCREEN.right && frame.bottom <= SMALL_SCREEN.bottom)
      << windowText(window) << " lies at " << frame.left << "," << frame.top << " to "
      << frame.right << "," << frame.bottom;
}

void expectAllTextsFit(const Window& window) {
  expectTheDialogsFont(window);
  expectWithinTheSmallScreen(window.handle);
  EXPECT_EQ(misfits(window), std::vector<std::wstring>{}) << windowText(window.handle);
}

UINT expectedDpi() {
  const char* dpi = std::getenv("KOLMUN_E2E_DPI");
  return dpi != nullptr ? static_cast<UINT>(std::atoi(dpi)) : 96;
}

class TextFitTest : public LearningTest {
protected:
  // Sizes in the test are the screen's pixels, not scaled to 96 DPI for an unaware program.
  void SetUp() override {
    LearningTest::SetUp();
    SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_SYSTEM_AWARE);
  }
};

TEST_F(TextFitTest, EveryControlsTextFitsInEveryWindow) {
  // A table without an answer for some states gives the longest text of the result field.
  HWND main = start(settingsFile(CODE_WITHOUT_PILLAR_5_COLOUR));
  ASSERT_NE(main, nullptr);
  ASSERT_EQ(GetDpiForWindow(main), expectedDpi()) << "Kolmun does not draw at the screen's DPI";
  const Window mainWindow{main, SYSTEM_10, {208, 238}};
  expectAllTextsFit(mainWindow); // the credit line
  constexpr int keyState = 511;
  for (int state : {keyState, keyState - 128}) { // the key-state text, then no answer
    ASSERT_TRUE(enterPillarState(main, state));
    ASSERT_TRUE(click(main, IDC_COMPUTE));
    expectAllTextsFit(mainWindow);
  }

  HWND settings = openSettings(main);
  ASSERT_NE(settings, nullptr);
  expectAllTextsFit({settings, SYSTEM_10, {265, 230}});
  HWND entry = openCodeEntry(settings);
  ASSERT_NE(entry, nullptr);
  typeInto(GetDlgItem(entry, IDC_CODE), FACTORY_CODE);
  expectAllTextsFit({entry, SYSTEM_10, {186, 46}});
  postClick(entry, IDCANCEL);
  ASSERT_TRUE(waitUntilClosed(entry, settings));
  postClick(settings, IDCANCEL);
  ASSERT_TRUE(waitUntilClosed(settings, main));

  postCommand(main, ID_SHOW_INFO);
  HWND info = process().waitForWindow(INFO_CAPTION);
  ASSERT_NE(info, nullptr);
  expectAllTextsFit({info, MS_SANS_SERIF_8, {217, 74}});
}

TEST_F(TextFitTest, EveryTextOfTheWalkthroughAndOfTheLearningFits) {
  HWND main = start();
  ASSERT_NE(main, nullptr);
  ASSERT_EQ(GetDpiForWindow(main), expectedDpi());
  ASSERT_EQ(compute(main, 0), L"5 3 5 4 2 3 1 ");
  postCommand(main, ID_WALKTHROUGH);
  HWND walkthrough = process().waitForWindow(WALKTHROUGH_CAPTION);
  ASSERT_NE(walkthrough, nullptr);
  expectAllTextsFit({walkthrough, SYSTEM_10, {336, 240}});
  // The drawings of the pillars grow with the DPI as the texts do: a row is three lines high.
  const LONG line = DialogFont(SYSTEM_10, GetDpiForWindow(walkthrough)).baseUnits().cy;
  EXPECT_GE(listRowHeight(GetDlgItem(walkthrough, IDC_STEPS), 0), 3 * line);
  postClick(walkthrough, IDCANCEL);
  ASSERT_TRUE(waitUntilClosed(walkthrough, main));

  // Each kind of text the learning shows: the first count, a reading refused, a way certain before
  // the levers are known with its answer, corrections offered with the hint beside "Neu ab hier",
  // the levers found with their code and answer.
  HWND learning = openLearning(main);
  ASSERT_NE(learning, nullptr);
  const Window learningWindow{learning, SYSTEM_10, {336, 264}};
  ASSERT_TRUE(enterPillarState(learning, CERTAIN_START));
  ASSERT_TRUE(click(learning, IDC_LEARN_BEGIN));
  expectAllTextsFit(learningWindow);
  ASSERT_TRUE(click(learning, IDC_LEARN_OBSERVE)); // the pillars as they were before the pull
  expectAllTextsFit(learningWindow);
  const LeverGame game(HIDDEN_CODE);
  int state = CERTAIN_START;
  while (pullAsAsked(learning, game, state)) {
  }
  ASSERT_EQ(instruction(learning), WAY_CERTAIN);
  expectAllTextsFit(learningWindow);

  // The last pull taken back, the game is open again, and a new beginning would discard it.
  ASSERT_TRUE(click(learning, IDC_LEARN_UNDO));
  ASSERT_TRUE(enterPillarState(learning, MENDED_START));
  postClick(learning, IDC_LEARN_BEGIN);
  HWND box = process().waitForOwnedDialog(learning);
  ASSERT_NE(box, nullptr) << "\"Beginnen\" did not ask before discarding the pulls";
  postClick(box, IDYES);
  ASSERT_TRUE(waitUntilClosed(box, learning));
  state = MENDED_START;
  for (int pull = 0; pull < 3; ++pull) {
    state = game.pull(state, askedLever(instruction(learning)));
    observe(learning, pull < 2 ? state : state ^ 1 << LeverGame::colourBit(4));
  }
  ASSERT_TRUE(isEnabled(learning, IDC_LEARN_RESTART)) << "no table should fit now";
  expectAllTextsFit(learningWindow);
  ASSERT_TRUE(click(learning, IDC_LEARN_CORRECT));
  while (pullAsAsked(learning, game, state)) {
  }
  ASSERT_EQ(itemText(learning, IDC_LEARN_CODE), wide(HIDDEN_CODE));
  expectAllTextsFit(learningWindow);
}

TEST_F(TextFitTest, TheLongestChangeALearningRowCanSayReadsWhole) {
  HWND main = start();
  ASSERT_NE(main, nullptr);
  postCommand(main, ID_LEARN_LEVERS);
  HWND learning = process().waitForWindow(LEARN_CAPTION);
  ASSERT_NE(learning, nullptr);
  const Window learningWindow{learning, SYSTEM_10, {336, 264}};
  expectAllTextsFit(learningWindow); // how the learning goes, before "Beginnen"
  // What a misreading can make of a pull: every pillar moved and recoloured.
  ASSERT_TRUE(enterPillarState(learning, 0));
  ASSERT_TRUE(click(learning, IDC_LEARN_BEGIN));
  ASSERT_TRUE(enterPillarState(learning, KEY_STATE));
  ASSERT_TRUE(click(learning, IDC_LEARN_OBSERVE));
  ASSERT_EQ(listRowCount(GetDlgItem(learning, IDC_LEARN_PULLS)), 1);
  EXPECT_EQ(listCellText(GetDlgItem(learning, IDC_LEARN_PULLS), 0, 2),
            L"Die Mitte wird grün, Nordwest hebt sich und wird grün, Nordost hebt sich und wird "
            L"grün, Südost hebt sich und wird grün, Südwest hebt sich und wird grün");
  expectAllTextsFit(learningWindow);
}

} // namespace
} // namespace kolmun::e2e
