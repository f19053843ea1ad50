// Clicks as a quick hand gives them, with real mouse input: a click that closes a dialog never
// reaches the window that lies beneath it, and pressing a button again records nothing that did
// not happen.
#include "learning_fixture.h"

namespace kolmun::e2e {
namespace {

constexpr int START = 0;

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
  ASSERT_TRUE(waitUntil([&] { return !IsWindow(learning); }, 300ms))
      << "the first click did not close the dialog";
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

} // namespace
} // namespace kolmun::e2e
