// Clicks as a quick hand gives them, with real mouse input: a click that closes a dialog never
// reaches the window that lies beneath it, and pressing a button again records nothing that did
// not happen.
#include "learning_fixture.h"

namespace kolmun::e2e {
namespace {

// A game that ends with its levers found, so that there is a code to take over.
constexpr int START = FOUND_START;

class QuickClicksTest : public LearningTest {
protected:
  // Whether the second click of a double click came within the double-click time of the first,
  // the dialog closed in between: otherwise the run tested nothing.
  static bool withinDoubleClick(std::chrono::steady_clock::duration sinceFirst) {
    return sinceFirst < Milliseconds(GetDoubleClickTime());
  }
};

TEST_F(QuickClicksTest, DoubleClickOnCodeUebernehmenLeavesTheMainWindowBeneathUntouched) {
  const LeverGame game(HIDDEN_CODE);
  HWND main = start();
  ASSERT_NE(main, nullptr);
  HWND learning = openLearning(main);
  ASSERT_NE(learning, nullptr);
  int state = START;
  learnUntilKnown(learning, game, state);
  const std::wstring answer = itemText(learning, IDC_LEARN_ANSWER);

  moveMouseTo(GetDlgItem(learning, IDC_LEARN_TAKE));
  const auto first = std::chrono::steady_clock::now();
  clickMouse();
  // The second click must come after the close and within the double-click time of the first.
  ASSERT_TRUE(
      waitUntil([&] { return !IsWindow(learning); }, Milliseconds(GetDoubleClickTime()) - 100ms))
      << "the first click did not close the dialog in time for a double click";
  clickMouse();
  ASSERT_TRUE(withinDoubleClick(std::chrono::steady_clock::now() - first))
      << "the machine was too slow for a double click";

  ASSERT_FALSE(process().waitForExit(1000ms).has_value())
      << "the second click reached the main window beneath and ended the program";
  EXPECT_EQ(readFileBytes(settingsPath()), settingsFile(HIDDEN_CODE));
  EXPECT_EQ(shownPillarState(main), state);
  EXPECT_EQ(itemText(main, IDC_RESULT), answer);
  EXPECT_EQ(game.play(state, answer), KEY_STATE) << "answer " << answer;

  // Once the double click is over, the main window takes clicks as before.
  Sleep(GetDoubleClickTime());
  moveMouseTo(GetDlgItem(main, IDC_RESET));
  clickMouse();
  EXPECT_EQ(waitForTextChange(main, IDC_RESULT, answer), CREDIT_LINE);
}

TEST_F(QuickClicksTest, TripleClickOnBeobachtetRecordsOnePull) {
  const LeverGame game(HIDDEN_CODE);
  HWND learning = startLearning();
  ASSERT_NE(learning, nullptr);
  ASSERT_TRUE(enterPillarState(learning, START));
  ASSERT_TRUE(click(learning, IDC_LEARN_BEGIN));
  int state = game.pull(START, askedLever(instruction(learning)));
  ASSERT_TRUE(enterPillarState(learning, state));

  moveMouseTo(GetDlgItem(learning, IDC_LEARN_OBSERVE));
  for (int press = 0; press < 3; ++press) {
    clickMouse();
    Sleep(80);
  }
  ASSERT_TRUE(waitUntil([&] { return !listRows(learning, IDC_LEARN_PULLS).empty(); }));
  Sleep(GetDoubleClickTime());
  EXPECT_EQ(listRows(learning, IDC_LEARN_PULLS).size(), 1u) << "a pull that never happened";
  // Insisting is a step of its own, offered beside the refusal.
  EXPECT_TRUE(isShown(learning, IDC_LEARN_INSIST)) << instruction(learning);

  // The readings as the game gave them find its levers.
  while (pullAsAsked(learning, game, state)) {
  }
  EXPECT_EQ(instruction(learning), LEVERS_FOUND);
  EXPECT_EQ(itemText(learning, IDC_LEARN_CODE), wide(HIDDEN_CODE));
  EXPECT_FALSE(isShown(learning, IDC_LEARN_INSIST));
}

TEST_F(QuickClicksTest, TrotzdemEintragenRecordsTheRefusedReadingAsGiven) {
  HWND learning = startLearning();
  ASSERT_NE(learning, nullptr);
  EXPECT_FALSE(isShown(learning, IDC_LEARN_INSIST));
  ASSERT_TRUE(click(learning, IDC_LEARN_BEGIN));
  // "Beobachtet" before the lever was pulled: the pillars as they were, refused.
  ASSERT_TRUE(click(learning, IDC_LEARN_OBSERVE));
  EXPECT_TRUE(listRows(learning, IDC_LEARN_PULLS).empty());
  EXPECT_NE(instruction(learning).find(L"»Trotzdem eintragen«"), std::wstring::npos)
      << instruction(learning);
  ASSERT_TRUE(isShown(learning, IDC_LEARN_INSIST));
  ASSERT_TRUE(click(learning, IDC_LEARN_INSIST));
  EXPECT_EQ(listRows(learning, IDC_LEARN_PULLS).size(), 1u);
  EXPECT_FALSE(isShown(learning, IDC_LEARN_INSIST));
}

} // namespace
} // namespace kolmun::e2e
