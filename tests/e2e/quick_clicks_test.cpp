// Clicks as a quick hand gives them, with real mouse input: a click that closes a dialog never
// reaches the window that lies beneath it, and pressing a button again records nothing that did
// not happen.
#include "learning_fixture.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kolmun::e2e {
namespace {

// A game that ends with its levers found, so that there is a code to take over.
constexpr int START = FOUND_START;

// A press after the one that closed a dialog: where, from that one's point, and when, after it.
struct LaterPress {
  POINT offset;
  DWORD after;
};

class QuickClicksTest : public LearningTest {
protected:
  // The middle of the rectangle that the upper control shares on the screen with the client area
  // of the lower one (the pillar buttons' edges are no place to click): a press there on the upper
  // one, once its dialog has closed, would reach the lower one.
  static std::optional<POINT> pointOverBoth(HWND upper, HWND lower) {
    RECT one{};
    RECT other{};
    RECT both{};
    GetWindowRect(upper, &one);
    GetClientRect(lower, &other);
    MapWindowPoints(lower, nullptr, reinterpret_cast<POINT*>(&other), 2);
    if (!IntersectRect(&both, &one, &other)) {
      return std::nullopt;
    }
    return POINT{(both.left + both.right) / 2, (both.top + both.bottom) / 2};
  }

  // What the main window does once the presses before have been taken or dropped: a press on a
  // button that changes the result field ("Berechnung" with no answer shown, "Reset" with one),
  // well after them. The program takes its input in order.
  static void pressLater(HWND main, int button, DWORD time) {
    const std::optional<POINT> middle =
        pointOverBoth(GetDlgItem(main, button), GetDlgItem(main, button));
    ASSERT_TRUE(middle.has_value());
    const std::wstring before = itemText(main, IDC_RESULT);
    clickMouseAt(*middle, time);
    ASSERT_NE(waitForTextChange(main, IDC_RESULT, before), before)
        << "the main window took no click";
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
  const std::optional<POINT> at =
      pointOverBoth(GetDlgItem(learning, IDC_LEARN_TAKE), GetDlgItem(main, IDC_QUIT));
  ASSERT_TRUE(at.has_value()) << "»Code übernehmen« lies over »Beenden« no more";

  // The second press comes within the double-click time of the first, as a quick hand gives it,
  // however long this machine takes to close the dialog.
  const DWORD first = GetTickCount();
  clickMouseAt(*at, first);
  ASSERT_TRUE(waitUntilClosed(learning, main)) << "the first click did not close the dialog";
  EXPECT_EQ(readFileBytes(settingsPath()), settingsFile(HIDDEN_CODE));
  EXPECT_EQ(shownPillarState(main), state);
  EXPECT_EQ(itemText(main, IDC_RESULT), answer);
  EXPECT_EQ(game.play(state, answer), KEY_STATE) << "answer " << answer;
  clickMouseAt(*at, first + GetDoubleClickTime() / 2);

  // Once the double click is over, the main window takes clicks as before.
  pressLater(main, IDC_RESET, first + 3 * GetDoubleClickTime());
  EXPECT_FALSE(process().waitForExit(0ms).has_value())
      << "the second click reached the main window beneath and ended the program";
}

// The lever settings closed by a press on "Abbrechen" where "Oben" of Nordost lies beneath in the
// main window, then presses there that belong to the same double or triple click, by the
// system's double-click time and rectangle, or not.
struct ClosingClickCase {
  const char* name;
  std::vector<LaterPress> (*presses)(DWORD doubleClickTime, SIZE halfRectangle);
  bool reachesBeneath;
};

void PrintTo(const ClosingClickCase& closing, std::ostream* out) {
  *out << closing.name;
}

const ClosingClickCase CLOSING_CLICKS[] = {
    {"SecondPressAPixelOff",
     [](DWORD time, SIZE) {
       return std::vector<LaterPress>{{{1, -1}, time / 2}};
     },
     false},
    {"SecondPressAtTheEdgeOfTheDoubleClickRectangle",
     [](DWORD time, SIZE half) {
       return std::vector<LaterPress>{{{half.cx, half.cy}, time / 2}};
     },
     false},
    {"ThirdPressWithinTheDoubleClickTimeOfTheSecondButNotOfTheFirst",
     [](DWORD time, SIZE) {
       return std::vector<LaterPress>{{{0, 0}, time * 3 / 5}, {{0, 0}, time * 6 / 5}};
     },
     false},
    // The presses are the player's again once the double click is over: this case shows that
    // the others would see a press that reached the main window.
    {"PressAfterTheDoubleClickTime",
     [](DWORD time, SIZE) {
       return std::vector<LaterPress>{{{0, 0}, time * 3 / 2}};
     },
     true},
};

class ClosingClickTest : public QuickClicksTest,
                         public ::testing::WithParamInterface<ClosingClickCase> {};

TEST_P(ClosingClickTest, OnlyAPressOfAnotherClickReachesTheWindowBeneath) {
  HWND main = start();
  ASSERT_NE(main, nullptr);
  ASSERT_FALSE(isChecked(main, IDC_NORTHEAST_UP));
  HWND settings = openSettings(main);
  ASSERT_NE(settings, nullptr);
  const std::optional<POINT> at =
      pointOverBoth(GetDlgItem(settings, IDCANCEL), GetDlgItem(main, IDC_NORTHEAST_UP));
  ASSERT_TRUE(at.has_value()) << "»Abbrechen« lies over »Oben« of Nordost no more";
  const DWORD time = GetDoubleClickTime();
  const SIZE half{GetSystemMetrics(SM_CXDOUBLECLK) / 2, GetSystemMetrics(SM_CYDOUBLECLK) / 2};
  const DWORD first = GetTickCount();
  clickMouseAt(*at, first);
  ASSERT_TRUE(waitUntilClosed(settings, main)) << "»Abbrechen« did not close the settings";
  for (const LaterPress& press : GetParam().presses(time, half)) {
    clickMouseAt({at->x + press.offset.x, at->y + press.offset.y}, first + press.after);
  }
  pressLater(main, IDC_COMPUTE, first + 4 * time);
  EXPECT_EQ(isChecked(main, IDC_NORTHEAST_UP), GetParam().reachesBeneath);
}

INSTANTIATE_TEST_SUITE_P(Presses, ClosingClickTest, ::testing::ValuesIn(CLOSING_CLICKS),
                         [](const auto& param) { return std::string(param.param.name); });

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
