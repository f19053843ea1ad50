// "Hebel ermitteln" as a player beside the game uses it: each reading is one choice among the
// pictures of what the pull can show, by a click or from the keyboard, a wrong one taken back,
// and after "Sieht anders aus" the row's picture is not among them.
#include "learning_fixture.h"

#include <string>
#include <vector>

namespace kolmun::e2e {
namespace {

// Three tables of the usual shape, each other than the one before it: the one the learning tests
// find, the factory one, and the factory one with levers 4 and 5 trading their recolouring.
const std::string FIRST_GAME_CODE = HIDDEN_CODE;
const std::string SECOND_GAME_CODE = FACTORY_CODE;
const std::string THIRD_GAME_CODE = SWAPPED_RECOLOUR_CODE;
// Where the second game's answer, under the first game's levers, stops looking as pictured.
constexpr int SECOND_START = 42;

std::size_t pullCount(HWND learning) {
  return listRows(learning, IDC_LEARN_PULLS).size();
}

class PicturesTest : public LearningTest {
protected:
  // The reading a right reader gives: the lever asked for pulled in the game, if one is (after
  // "Zurück" or "Sieht anders aus" the lever was pulled already), and the picture of what the
  // pillars show then. False when no picture is shown, or none shows them.
  static bool pullAndFindThePicture(HWND learning, const LeverGame& game, int& state, int& id) {
    if (outcomeNames(learning).empty()) {
      return false;
    }
    if (const int lever = askedLever(instruction(learning)); lever != 0) {
      state = game.pull(state, lever);
    }
    id = outcomeButton(learning, state);
    EXPECT_NE(id, 0) << "no picture shows " << stateInWords(state) << " after "
                     << instruction(learning);
    return id != 0;
  }

  // Every reading one click on its picture, until none is asked for; state follows the game.
  static void clickThePictures(HWND learning, const LeverGame& game, int& state) {
    int id = 0;
    while (pullAndFindThePicture(learning, game, state, id)) {
      const std::size_t pulls = pullCount(learning);
      ASSERT_TRUE(click(learning, id));
      ASSERT_EQ(pullCount(learning), pulls + 1) << "one click, one reading";
      ASSERT_EQ(shownPillarState(learning), state) << "the pillars show the picture chosen";
    }
  }

  // The same from the keyboard: Tab to the pictures, the arrow key to the right one, Enter; the
  // next reading begins at the likeliest picture again.
  static void choosePicturesByKeyboard(HWND learning, const LeverGame& game, int& state) {
    const HWND likeliest = GetDlgItem(learning, IDC_LEARN_OUTCOME_FIRST);
    for (int tab = 0; tab < 40 && focusedWindow(learning) != likeliest; ++tab) {
      const HWND before = focusedWindow(learning);
      pressKey(learning, VK_TAB);
      waitUntil([&] { return focusedWindow(learning) != before; });
    }
    int id = 0;
    while (pullAndFindThePicture(learning, game, state, id)) {
      ASSERT_EQ(focusedWindow(learning), likeliest);
      // Each key goes to the control that has the focus when it is pressed.
      for (int next = IDC_LEARN_OUTCOME_FIRST + 1; next <= id; ++next) {
        pressKey(learning, VK_RIGHT);
        ASSERT_TRUE(
            waitUntil([&] { return focusedWindow(learning) == GetDlgItem(learning, next); }));
      }
      const std::size_t pulls = pullCount(learning);
      pressKey(learning, VK_RETURN);
      ASSERT_TRUE(waitUntil([&] { return pullCount(learning) == pulls + 1; }))
          << "Enter on the picture recorded no reading";
      ASSERT_EQ(shownPillarState(learning), state);
    }
  }

  // Once nothing is asked for: the levers found with their code, or a way certain; the code is
  // taken over where it is offered, and the main window's answer for the pillars as last read
  // opens the access. From the keyboard, the focus is on that step, and Enter takes it.
  void expectTheAnswerOpensTheAccess(HWND learning, HWND main, const LeverGame& game, int state,
                                     bool byKeyboard = false) {
    ASSERT_TRUE(isShown(learning, IDC_LEARN_ANSWER)) << instruction(learning);
    expectEachFoundFieldWithItsLabel(learning);
    const int step = isEnabled(learning, IDC_LEARN_TAKE) ? IDC_LEARN_TAKE : IDCANCEL;
    if (byKeyboard) {
      ASSERT_EQ(focusedWindow(learning), GetDlgItem(learning, step));
      pressKey(learning, VK_RETURN);
    } else {
      postClick(learning, step);
    }
    ASSERT_TRUE(waitUntilClosed(learning, main));
    EXPECT_EQ(shownPillarState(main), state);
    const std::wstring answer = itemText(main, IDC_RESULT);
    EXPECT_EQ(game.play(state, answer), KEY_STATE) << "answer " << answer;
  }
};

TEST_F(PicturesTest, ARightReaderOpensEveryGameOfAnEveningWithOnePicturePerReading) {
  HWND main = start();
  ASSERT_NE(main, nullptr);

  // The first game, from "Beginnen": its levers are found and their code taken over.
  const LeverGame first(FIRST_GAME_CODE);
  int state = FOUND_START;
  ASSERT_TRUE(enterPillarState(main, state));
  HWND learning = openLearning(main);
  ASSERT_NE(learning, nullptr);
  ASSERT_TRUE(click(learning, IDC_LEARN_BEGIN));
  // Beside the pictures, what to do when none shows what the pillars do.
  EXPECT_TRUE(isShown(learning, IDC_LEARN_OUTCOMES_HINT));
  EXPECT_FALSE(isShown(learning, IDC_LEARN_RESTART_HINT));
  EXPECT_TRUE(itemText(learning, IDC_LEARN_OUTCOMES_HINT)
                  .ends_with(L"Zeigen die Säulen etwas anderes, stellen Sie sie oben ein und "
                             L"wählen Sie »Beobachtet«."))
      << itemText(learning, IDC_LEARN_OUTCOMES_HINT);
  clickThePictures(learning, first, state);
  EXPECT_EQ(instruction(learning), LEVERS_FOUND);
  expectTheAnswerOpensTheAccess(learning, main, first, state);
  EXPECT_EQ(readFileBytes(settingsPath()), settingsFile(FIRST_GAME_CODE));

  // The second game, at an access with other levers: the answer under the code taken over looks
  // different at some row, and the pictures then leave that row's picture out.
  const LeverGame second(SECOND_GAME_CODE);
  const LeverGame pictured(FIRST_GAME_CODE);
  state = SECOND_START;
  const std::wstring answer = compute(main, state);
  postCommand(main, ID_WALKTHROUGH);
  HWND walkthrough = process().waitForWindow(WALKTHROUGH_CAPTION);
  ASSERT_NE(walkthrough, nullptr);
  int picture = state;
  int row = 0;
  for (; state == picture; ++row) {
    ASSERT_LT(2 * row, static_cast<int>(answer.size())) << "every row looked as pictured";
    const int lever = answer[static_cast<std::size_t>(2 * row)] - L'0';
    state = second.pull(state, lever);
    picture = pictured.pull(picture, lever);
  }
  ASSERT_TRUE(selectRow(GetDlgItem(walkthrough, IDC_STEPS), row - 1));
  postClick(walkthrough, IDC_LOOKS_DIFFERENT);
  learning = process().waitForWindow(LEARN_CAPTION);
  ASSERT_NE(learning, nullptr);
  const std::vector<std::wstring> names = outcomeNames(learning);
  ASSERT_FALSE(names.empty());
  for (const std::wstring& name : names) {
    EXPECT_FALSE(name.ends_with(stateInWords(picture))) << "the row's picture is offered: " << name;
  }
  clickThePictures(learning, second, state);
  expectTheAnswerOpensTheAccess(learning, main, second, state);

  // The third game from the keyboard alone: "Reset", the menu, "Beginnen", the pictures, and the
  // last step.
  const LeverGame third(THIRD_GAME_CODE);
  pressAltKey(main, 'S'); // "Re&set"
  ASSERT_TRUE(waitUntil([&] { return shownPillarState(main) == 0; }));
  state = 0;
  pressAltKey(main, 'E'); // "&Einstellungen"
  ASSERT_NE(process().waitForPopupMenu(), nullptr);
  pressKey(main, 'E'); // "Hebel &ermitteln..."
  learning = process().waitForWindow(LEARN_CAPTION);
  ASSERT_NE(learning, nullptr);
  ASSERT_EQ(focusedWindow(learning), GetDlgItem(learning, IDC_LEARN_BEGIN));
  pressKey(learning, VK_RETURN);
  ASSERT_TRUE(waitUntil([&] { return !outcomeNames(learning).empty(); }));
  choosePicturesByKeyboard(learning, third, state);
  expectTheAnswerOpensTheAccess(learning, main, third, state, true);
}

TEST_F(PicturesTest, AWrongPictureIsTakenBackWithZurueck) {
  const LeverGame game(HIDDEN_CODE);
  HWND main = start();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(enterPillarState(main, MENDED_START));
  HWND learning = openLearning(main);
  ASSERT_NE(learning, nullptr);
  ASSERT_TRUE(click(learning, IDC_LEARN_BEGIN));
  const int lever = askedLever(instruction(learning));
  const int state = game.pull(MENDED_START, lever);
  const int right = outcomeButton(learning, state);
  ASSERT_NE(right, 0);
  const int wrong = right == IDC_LEARN_OUTCOME_FIRST ? right + 1 : IDC_LEARN_OUTCOME_FIRST;
  ASSERT_TRUE(isShown(learning, wrong));
  ASSERT_TRUE(click(learning, wrong));
  ASSERT_EQ(pullCount(learning), 1u);

  // The pull taken back: the pillars show the wrong picture, and the pictures of the same pull
  // are offered again, the right one among them.
  ASSERT_TRUE(click(learning, IDC_LEARN_UNDO));
  EXPECT_EQ(pullCount(learning), 0u);
  EXPECT_NE(shownPillarState(learning), state);
  EXPECT_EQ(instruction(learning), L"Wählen Sie das Bild, das die Säulen nach Hebel " +
                                       std::to_wstring(lever) + L" zeigten.");
  int seen = state;
  clickThePictures(learning, game, seen);
  const std::vector<std::wstring> pulls = listRows(learning, IDC_LEARN_PULLS);
  ASSERT_FALSE(pulls.empty());
  EXPECT_EQ(pulls.front().substr(0, 17), L"Zug 1 | Hebel " + std::to_wstring(lever) + L" |");
  EXPECT_EQ(instruction(learning), LEVERS_FOUND);
  expectTheAnswerOpensTheAccess(learning, main, game, seen);
}

} // namespace
} // namespace kolmun::e2e
