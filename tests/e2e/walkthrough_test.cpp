// "Schritt für Schritt": the rows of an answer, their ticks, and "Sieht anders aus", which goes on
// learning the levers from the row whose picture the game did not show.
#include "learning_fixture.h"

#include <string>
#include <vector>

namespace kolmun::e2e {
namespace {

// The answer for all pillars brown and down under the factory levers, with what each pull
// changes.
constexpr int SEVEN_PULL_START = 0;
const std::wstring SEVEN_PULLS = L"5 3 5 4 2 3 1 ";
const wchar_t* const SEVEN_PULL_CHANGES[] = {
    L"Nordost hebt sich",
    L"Nordwest hebt sich, Nordost wird grün, Südost hebt sich, Südwest hebt sich",
    L"Nordost senkt sich, Südost wird grün",
    L"Nordost hebt sich, Südost senkt sich, Südwest senkt sich und wird grün",
    L"Nordwest wird grün, Nordost senkt sich, Südost hebt sich, Südwest hebt sich",
    L"Nordwest senkt sich, Südost senkt sich, Südwest senkt sich",
    L"Die Mitte wird grün, Nordwest hebt sich, Nordost hebt sich, Südost hebt sich, Südwest hebt "
    L"sich",
};

class WalkthroughTest : public LearningTest {
protected:
  // The answer for the start, then "Schritt für Schritt" from the menu.
  HWND openWalkthrough(HWND main, int start) {
    EXPECT_EQ(compute(main, start), SEVEN_PULLS);
    postCommand(main, ID_WALKTHROUGH);
    HWND walkthrough = process().waitForWindow(WALKTHROUGH_CAPTION);
    EXPECT_NE(walkthrough, nullptr) << "\"Schritt für Schritt\" did not open";
    return walkthrough;
  }
};

bool inMenuMode(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) &&
         (info.flags & GUI_INMENUMODE) != 0;
}

TEST_F(WalkthroughTest, ItsMenuItemOpensItOnlyWhileAnAnswerWithPullsIsShown) {
  HWND main = start();
  ASSERT_NE(main, nullptr);
  // Alt+L, S: "&Lösung" > "&Schritt für Schritt..." from the keyboard; a greyed item opens
  // nothing.
  const auto opensFromTheMenu = [&] {
    pressAltKey(main, 'L');
    EXPECT_NE(process().waitForPopupMenu(), nullptr) << "the menu \"Lösung\" did not open";
    pressKey(main, 'S');
    HWND walkthrough = process().waitForWindow(WALKTHROUGH_CAPTION, 1000ms);
    if (walkthrough == nullptr) {
      // Out of the menu, one Esc at a time: an Esc too many would end the program.
      while (inMenuMode(main)) {
        pressKey(main, VK_ESCAPE);
        waitUntil([&] { return !inMenuMode(main); }, 500ms);
      }
      return false;
    }
    postClick(walkthrough, IDCANCEL);
    EXPECT_TRUE(waitUntilClosed(walkthrough, main));
    return true;
  };
  EXPECT_FALSE(opensFromTheMenu()) << "at start";
  EXPECT_EQ(compute(main, KEY_STATE), KEY_STATE_TEXT);
  EXPECT_FALSE(opensFromTheMenu()) << "the key state needs no pull";
  EXPECT_EQ(compute(main, SEVEN_PULL_START), SEVEN_PULLS);
  EXPECT_TRUE(opensFromTheMenu()) << "with an answer";
  ASSERT_TRUE(click(main, IDC_RESET));
  EXPECT_FALSE(opensFromTheMenu()) << "after Reset";
}

TEST_F(WalkthroughTest, ShowsEachPullWithItsTickWhatItChangesAndThePillarsAfterIt) {
  HWND main = start();
  ASSERT_NE(main, nullptr);
  HWND walkthrough = openWalkthrough(main, SEVEN_PULL_START);
  ASSERT_NE(walkthrough, nullptr);
  EXPECT_EQ(owner(walkthrough), main);
  EXPECT_FALSE(IsWindowEnabled(main)) << "the walkthrough must be modal";

  const LeverGame game(FACTORY_CODE);
  std::vector<std::wstring> expected;
  int state = SEVEN_PULL_START;
  for (int row = 0; row < 7; ++row) {
    const int lever = SEVEN_PULLS[static_cast<std::size_t>(2 * row)] - L'0';
    state = game.pull(state, lever);
    expected.push_back(L"Zug " + std::to_wstring(row + 1) + L" | Hebel " + std::to_wstring(lever) +
                       L" | " + SEVEN_PULL_CHANGES[row] + L" | " +
                       (row == 6 ? L"Schlüsselzustand" : L"") + L" | " + stateInWords(state));
  }
  ASSERT_EQ(state, KEY_STATE);
  EXPECT_EQ(listRows(walkthrough, IDC_STEPS), expected);
  EXPECT_FALSE(isShown(walkthrough, IDC_STEPS_NOTE)) << "the code in use alone answers";

  // The ticks are the list's own check boxes, which a screen reader announces, labelled with the
  // pull: no row says "erledigt" before it is ticked. Space ticks the row that has the focus,
  // which is the first when the walkthrough opens, and the selection moves on to the next pull;
  // unticking a row leaves it selected.
  HWND steps = GetDlgItem(walkthrough, IDC_STEPS);
  EXPECT_EQ(focusedWindow(walkthrough), steps);
  for (int row = 0; row < 7; ++row) {
    EXPECT_FALSE(isRowTicked(steps, row)) << "row " << row + 1;
  }
  pressKey(walkthrough, VK_SPACE);
  EXPECT_TRUE(waitUntil([&] { return isRowTicked(steps, 0); }));
  EXPECT_TRUE(waitUntil([&] { return selectedRow(steps) == 1; })) << "the selection stayed";
  // Under the list, the selected pull whole.
  EXPECT_EQ(itemText(walkthrough, IDC_STEP_DETAIL),
            std::wstring(L"Zug 2, Hebel 3: ") + SEVEN_PULL_CHANGES[1] + L"; danach: " +
                stateInWords(game.pull(game.pull(SEVEN_PULL_START, 5), 3)) + L".");
  pressKey(walkthrough, VK_SPACE);
  EXPECT_TRUE(waitUntil([&] { return isRowTicked(steps, 1); }));
  EXPECT_TRUE(waitUntil([&] { return selectedRow(steps) == 2; }));
  EXPECT_FALSE(isRowTicked(steps, 2));
  pressKey(walkthrough, VK_UP);
  EXPECT_TRUE(waitUntil([&] { return selectedRow(steps) == 1; }));
  pressKey(walkthrough, VK_SPACE);
  EXPECT_TRUE(waitUntil([&] { return !isRowTicked(steps, 1); }));
  EXPECT_EQ(selectedRow(steps), 1) << "unticking moved the selection";
  // The last pull ticked keeps its row selected: there is no next one. Its detail says that it
  // reaches the key state.
  ASSERT_TRUE(selectRow(steps, 6));
  const std::wstring last = itemText(walkthrough, IDC_STEP_DETAIL);
  EXPECT_EQ(last.substr(0, 16), L"Zug 7, Hebel 1: ") << last;
  EXPECT_TRUE(last.ends_with(L" Schlüsselzustand.")) << last;
  pressKey(walkthrough, VK_SPACE);
  EXPECT_TRUE(waitUntil([&] { return isRowTicked(steps, 6); }));
  EXPECT_EQ(selectedRow(steps), 6);
  EXPECT_TRUE(isRowTicked(steps, 0));

  pressKey(walkthrough, VK_ESCAPE);
  ASSERT_TRUE(waitUntilClosed(walkthrough, main));
  EXPECT_EQ(itemText(main, IDC_RESULT), SEVEN_PULLS);
  EXPECT_TRUE(settingsFileUntouched());

  // Opened again, it shows the ticks as they were, the one taken back too, at the first pull not
  // ticked off.
  postCommand(main, ID_WALKTHROUGH);
  walkthrough = process().waitForWindow(WALKTHROUGH_CAPTION);
  ASSERT_NE(walkthrough, nullptr);
  steps = GetDlgItem(walkthrough, IDC_STEPS);
  EXPECT_TRUE(isRowTicked(steps, 0));
  EXPECT_FALSE(isRowTicked(steps, 1));
  EXPECT_FALSE(isRowTicked(steps, 2));
  EXPECT_TRUE(isRowTicked(steps, 6));
  EXPECT_EQ(selectedRow(steps), 1);
  postClick(walkthrough, IDCANCEL);
  EXPECT_TRUE(waitUntilClosed(walkthrough, main));
}

TEST_F(WalkthroughTest, FromTheKeyboardTabReachesItsButtonsAndEnterCloses) {
  HWND main = start();
  ASSERT_NE(main, nullptr);
  HWND walkthrough = openWalkthrough(main, SEVEN_PULL_START);
  ASSERT_NE(walkthrough, nullptr);
  const int order[] = {IDC_LOOKS_DIFFERENT, IDCANCEL, IDC_STEPS};
  for (const int id : order) {
    pressKey(walkthrough, VK_TAB);
    EXPECT_TRUE(waitUntil([&] {
      return focusedWindow(walkthrough) == GetDlgItem(walkthrough, id);
    })) << "Tab did not reach control "
        << id;
  }
  pressKey(walkthrough, VK_RETURN); // "Schließen" is the default button
  EXPECT_TRUE(waitUntilClosed(walkthrough, main));
}

TEST_F(WalkthroughTest, LooksDifferentGoesOnLearningFromThatRowUntilTheAnswerOpensTheAccess) {
  // The game's levers 4 and 5 trade their recolouring: the first two pulls look as pictured, the
  // third does not.
  const LeverGame game(SWAPPED_RECOLOUR_CODE);
  const LeverGame pictured(FACTORY_CODE);
  HWND main = start();
  ASSERT_NE(main, nullptr);
  HWND walkthrough = openWalkthrough(main, SEVEN_PULL_START);
  ASSERT_NE(walkthrough, nullptr);
  int seen = SEVEN_PULL_START;
  int picture = SEVEN_PULL_START;
  int row = 0;
  while (seen == picture) {
    const int lever = SEVEN_PULLS[static_cast<std::size_t>(2 * row++)] - L'0';
    seen = game.pull(seen, lever);
    picture = pictured.pull(picture, lever);
  }
  ASSERT_EQ(row, 3);
  ASSERT_TRUE(selectRow(GetDlgItem(walkthrough, IDC_STEPS), row - 1));
  postClick(walkthrough, IDC_LOOKS_DIFFERENT);

  HWND learning = process().waitForWindow(LEARN_CAPTION);
  ASSERT_NE(learning, nullptr) << "\"Sieht anders aus\" did not go on in \"Hebel ermitteln\"";
  EXPECT_TRUE(isGone(walkthrough));
  EXPECT_EQ(owner(learning), main);
  EXPECT_EQ(shownPillarState(learning), picture) << "the pillars show the row's picture";
  EXPECT_EQ(itemText(learning, IDC_LEARN_INSTRUCTION),
            L"Nach Hebel 5 sehen die Säulen anders aus als im Bild. Wählen Sie das Bild, das sie "
            L"zeigen: Kolmun ermittelt dann die Hebel.");

  // The game goes on: the learning takes the seen pillars and asks on until it answers.
  observe(learning, seen);
  const bool found = playUntilAnswered(learning, main, game, seen, SWAPPED_RECOLOUR_CODE);
  EXPECT_EQ(readFileBytes(settingsPath()),
            settingsFile(found ? SWAPPED_RECOLOUR_CODE : FACTORY_CODE));
  EXPECT_EQ(game.play(seen, itemText(main, IDC_RESULT)), KEY_STATE);
}

} // namespace
} // namespace kolmun::e2e
