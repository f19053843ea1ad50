// An evening at the game: one run of Kolmun.exe, one access after another, each with levers that
// the test hides in its own model of the game, and every game ends with the access open.
#include "learning_fixture.h"

#include <string>
#include <vector>

namespace kolmun::e2e {
namespace {

// Three tables of the usual shape, each other than the one before: the one the learning tests
// find, the factory one with levers 4 and 5 trading their recolouring, and the factory one with
// levers 6 and 7 traded.
const std::string FIRST_GAME_CODE = HIDDEN_CODE;
const std::string SECOND_GAME_CODE = SWAPPED_RECOLOUR_CODE;
const std::string THIRD_GAME_CODE = "9h9e98cw1c7k0k8w1w";

class EveningTest : public LearningTest {
protected:
  // Pulls in the game, as the walkthrough of the main window's answer lists them, while the
  // pillars look as each row's picture; at the first row they do not, "Sieht anders aus", and the
  // learning goes on from what the pillars show there until it answers, with the levers' code
  // taken over once they are known. The state follows the game; inUse the code in use.
  void followTheWalkthrough(HWND main, const LeverGame& game, const std::string& code, int& state,
                            std::string& inUse) {
    postCommand(main, ID_WALKTHROUGH);
    HWND walkthrough = process().waitForWindow(WALKTHROUGH_CAPTION);
    ASSERT_NE(walkthrough, nullptr) << "\"Schritt für Schritt\" did not open";
    HWND steps = GetDlgItem(walkthrough, IDC_STEPS);
    const int rows = listRowCount(steps);
    for (int row = 0; row < rows; ++row) {
      const std::vector<std::wstring> cells = listRow(steps, row);
      ASSERT_GE(cells.size(), 2u);
      state = game.pull(state, cells[1].back() - L'0'); // "Hebel 6"
      if (cells.back() == stateInWords(state)) {
        continue;
      }
      ASSERT_TRUE(selectRow(steps, row));
      postClick(walkthrough, IDC_LOOKS_DIFFERENT);
      HWND learning = process().waitForWindow(LEARN_CAPTION);
      ASSERT_NE(learning, nullptr) << "\"Sieht anders aus\" did not go on in \"Hebel ermitteln\"";
      observe(learning, state);
      if (playUntilAnswered(learning, main, game, state, code)) {
        inUse = code;
      }
      return;
    }
    postClick(walkthrough, IDCANCEL);
    ASSERT_TRUE(waitUntilClosed(walkthrough, main));
  }

  // "Code übernehmen": the main window shows the pillars as last read and their answer.
  void takeTheCode(HWND learning, HWND main, int state) {
    postClick(learning, IDC_LEARN_TAKE);
    ASSERT_TRUE(waitUntilClosed(learning, main));
    EXPECT_EQ(shownPillarState(main), state) << "the main window shows other pillars than seen";
  }

  // What the player does once the main window answers the pillars as they stand in the game.
  void playTheAnswer(HWND main, const LeverGame& game, int& state) {
    ASSERT_EQ(shownPillarState(main), state);
    state = game.play(state, itemText(main, IDC_RESULT));
  }
};

TEST_F(EveningTest, ReopenedLearningShowsTheLastReadingAndTakesItToTheMainWindow) {
  const LeverGame game(HIDDEN_CODE);
  HWND main = start();
  ASSERT_NE(main, nullptr);
  const int mainSelection = FOUND_START;
  ASSERT_TRUE(enterPillarState(main, mainSelection));
  HWND learning = openLearning(main);
  ASSERT_NE(learning, nullptr);
  int state = mainSelection;
  learnUntilKnown(learning, game, state);
  ASSERT_NE(state, mainSelection);
  const std::wstring answer = itemText(learning, IDC_LEARN_ANSWER);
  ASSERT_TRUE(click(learning, IDCANCEL));
  ASSERT_TRUE(waitUntilClosed(learning, main));

  learning = openLearning(main);
  ASSERT_NE(learning, nullptr);
  EXPECT_EQ(shownPillarState(learning), state) << "the pillars must show the last reading";
  EXPECT_EQ(itemText(learning, IDC_LEARN_ANSWER), answer);
  takeTheCode(learning, main, state);
  EXPECT_EQ(itemText(main, IDC_RESULT), answer);
  EXPECT_EQ(game.play(state, itemText(main, IDC_RESULT)), KEY_STATE);
}

TEST_F(EveningTest, ThreeGamesInOneRunEachEndWithTheAccessOpen) {
  HWND main = start();
  ASSERT_NE(main, nullptr);

  // The first game under the factory code, the second under the first game's if its levers were
  // found: each answer followed until the pillars look other than pictured, and the learning goes
  // on from there.
  std::string inUse = FACTORY_CODE;
  for (const std::string& code : {FIRST_GAME_CODE, SECOND_GAME_CODE}) {
    SCOPED_TRACE("the game of " + code);
    const LeverGame game(code);
    int state = 0;
    ASSERT_NE(compute(main, state), L"");
    followTheWalkthrough(main, game, code, state, inUse);
    EXPECT_EQ(readFileBytes(settingsPath()), settingsFile(inUse));
    playTheAnswer(main, game, state);
    EXPECT_EQ(state, KEY_STATE) << "the access stayed closed";
  }

  // The third game learnt in "Hebel ermitteln" straight away, closed halfway and opened again,
  // from where the pulls asked for find its levers.
  const LeverGame third(THIRD_GAME_CODE);
  int state = 158;
  ASSERT_TRUE(enterPillarState(main, state));
  HWND learning = openLearning(main);
  ASSERT_NE(learning, nullptr);
  EXPECT_EQ(shownPillarState(learning), state) << "it opens on the main window's pillars";
  postClick(learning, IDC_LEARN_BEGIN);
  if (HWND box = process().waitForOwnedDialog(learning, 1000ms); box != nullptr) {
    postClick(box, IDYES); // pulls of the game before are discarded
    ASSERT_TRUE(waitUntilClosed(box, learning));
  }
  ASSERT_TRUE(waitUntil([&] { return askedLever(instruction(learning)) != 0; }));
  ASSERT_TRUE(pullAsAsked(learning, third, state));
  ASSERT_TRUE(pullAsAsked(learning, third, state));
  const std::vector<std::wstring> pulls = listRows(learning, IDC_LEARN_PULLS);
  ASSERT_TRUE(click(learning, IDCANCEL));
  ASSERT_TRUE(waitUntilClosed(learning, main));
  learning = openLearning(main);
  ASSERT_NE(learning, nullptr);
  EXPECT_EQ(listRows(learning, IDC_LEARN_PULLS), pulls);
  EXPECT_EQ(shownPillarState(learning), state);
  while (pullAsAsked(learning, third, state)) {
  }
  ASSERT_EQ(instruction(learning), LEVERS_FOUND);
  EXPECT_EQ(itemText(learning, IDC_LEARN_CODE), wide(THIRD_GAME_CODE));
  takeTheCode(learning, main, state);
  EXPECT_EQ(readFileBytes(settingsPath()), settingsFile(THIRD_GAME_CODE));
  playTheAnswer(main, third, state);
  EXPECT_EQ(state, KEY_STATE) << "the third access stayed closed";
}

// The next game's pulls are listed alone, counted from "Zug 1", and the newest stays in view of
// the list however many there are.
TEST_F(EveningTest, TheNextGamesPullsAreItsOwnAndTheNewestIsInView) {
  HWND main = start();
  ASSERT_NE(main, nullptr);
  const LeverGame first(HIDDEN_CODE);
  int state = FOUND_START;
  ASSERT_TRUE(enterPillarState(main, state));
  HWND learning = openLearning(main);
  ASSERT_NE(learning, nullptr);
  learnUntilKnown(learning, first, state);
  ASSERT_GT(listRowCount(GetDlgItem(learning, IDC_LEARN_PULLS)), 2);
  ASSERT_TRUE(click(learning, IDCANCEL));
  ASSERT_TRUE(waitUntilClosed(learning, main));

  // The next access, under other levers, met with the answer of the levers found.
  const LeverGame second(SECOND_GAME_CODE);
  state = 0;
  ASSERT_NE(compute(main, state), L"");
  postCommand(main, ID_WALKTHROUGH);
  HWND walkthrough = process().waitForWindow(WALKTHROUGH_CAPTION);
  ASSERT_NE(walkthrough, nullptr);
  HWND steps = GetDlgItem(walkthrough, IDC_STEPS);
  int differing = -1;
  for (int row = 0; row < listRowCount(steps) && differing < 0; ++row) {
    const std::vector<std::wstring> cells = listRow(steps, row);
    state = second.pull(state, cells[1].back() - L'0');
    differing = cells.back() == stateInWords(state) ? -1 : row;
  }
  ASSERT_GE(differing, 0) << "the first game's levers open this access too";
  ASSERT_TRUE(selectRow(steps, differing));
  postClick(walkthrough, IDC_LOOKS_DIFFERENT);
  learning = process().waitForWindow(LEARN_CAPTION);
  ASSERT_NE(learning, nullptr);
  observe(learning, state);
  while (pullAsAsked(learning, second, state)) {
  }
  HWND pulls = GetDlgItem(learning, IDC_LEARN_PULLS);
  const std::vector<std::wstring> rows = listRows(learning, IDC_LEARN_PULLS);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front().substr(0, 5), L"Zug 1") << "the next game's pulls count anew";
  EXPECT_EQ(static_cast<int>(rows.size()), listRowCount(pulls));
  const int last = listRowCount(pulls) - 1;
  RECT client{};
  GetClientRect(pulls, &client);
  const RECT newest = listCellRect(pulls, last, 0, LVIR_BOUNDS);
  EXPECT_GE(newest.top, client.top) << "the newest pull is above the list's view";
  EXPECT_LE(newest.bottom, client.bottom) << "the newest pull is below the list's view";
}

} // namespace
} // namespace kolmun::e2e
