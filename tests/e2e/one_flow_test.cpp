// One flow for the player, whatever the game: "Ziehen Sie jetzt Hebel N", the pillars set as they
// show, "Beobachtet", until the answer shows; its rows, followed in the game, open the access.
// Whether the way became certain before the levers were known or the levers were found decides
// only whether a code comes with the answer.
#include "learning_fixture.h"

#include <ostream>
#include <string>
#include <vector>

namespace kolmun::e2e {
namespace {

struct Game {
  const char* name;
  int start;
  bool leversFound;
};

void PrintTo(const Game& game, std::ostream* out) {
  *out << game.name;
}

class OneFlowTest : public LearningTest, public ::testing::WithParamInterface<Game> {};

TEST_P(OneFlowTest, PullsAsAskedUntilTheAnswerWhoseRowsOpenTheAccess) {
  const Game& played = GetParam();
  const LeverGame game(HIDDEN_CODE);
  HWND main = start();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(enterPillarState(main, played.start));
  HWND learning = openLearning(main);
  ASSERT_NE(learning, nullptr);
  ASSERT_TRUE(click(learning, IDC_LEARN_BEGIN));
  int state = played.start;
  EXPECT_EQ(playUntilAnswered(learning, main, game, state, HIDDEN_CODE), played.leversFound)
      << instruction(learning);
  EXPECT_EQ(readFileBytes(settingsPath()),
            settingsFile(played.leversFound ? HIDDEN_CODE : FACTORY_CODE));

  // The answer holds for the game's levers, so the walkthrough names no code it comes from; each
  // row pictures what the game shows after its pull, the last the key state.
  postCommand(main, ID_WALKTHROUGH);
  HWND walkthrough = process().waitForWindow(WALKTHROUGH_CAPTION);
  ASSERT_NE(walkthrough, nullptr) << "\"Schritt für Schritt\" did not open";
  EXPECT_FALSE(isShown(walkthrough, IDC_STEPS_NOTE)) << itemText(walkthrough, IDC_STEPS_NOTE);
  HWND steps = GetDlgItem(walkthrough, IDC_STEPS);
  ASSERT_GT(listRowCount(steps), 0);
  for (int row = 0; row < listRowCount(steps); ++row) {
    const std::vector<std::wstring> cells = listRow(steps, row);
    ASSERT_GE(cells.size(), 2u);
    state = game.pull(state, cells[1].back() - L'0'); // "Hebel 6"
    EXPECT_EQ(cells.back(), stateInWords(state)) << "row " << row + 1;
  }
  EXPECT_EQ(state, KEY_STATE) << "the access stayed closed";
}

INSTANTIATE_TEST_SUITE_P(Games, OneFlowTest,
                         ::testing::Values(Game{"WayCertainBeforeTheLevers", CERTAIN_START, false},
                                           Game{"LeversFound", FOUND_START, true}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace kolmun::e2e
