// A reading after "Korrigieren" that looks like a second tap but is not: the corrected state
// itself, read after the next pull, tells that the correction was wrong.
#include "code_page.h"
#include "decoded_table.h"
#include "session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace kolmun {
namespace {

using testing::tableOf;

std::string utf8(std::string_view windows1252) {
  return windows1252ToUtf8(windows1252);
}

// A player's game on the usual table 9h5w8k2e200k1w7k8w from 300: lever 4, then lever 6 with
// Nordwest read down, so that no table fits. He picks the wrong one of the offers, about Südost,
// and pulls lever 7, which really leads to the state that correction made up: the pillars show
// just what they showed before the pull. That reading says the correction was wrong; it is
// recorded, no table fits, and the reading really wrong is offered with the correction undone.
TEST(ReadingsAfterKorrigieren, TheCorrectedStateReadAfterThePullIsRecorded) {
  const LeverTable game = tableOf("9h5w8k2e200k1w7k8w");
  constexpr PillarState NORDWEST_UP = 4;
  Session session;
  PillarState state = 300;
  LearningView view = session.beginLearning(state).learning;
  state = applyLever(state, 4, game);
  view = session.observe(4, state).learning;
  state = applyLever(state, 6, game);
  view = session.observe(6, state & ~NORDWEST_UP).learning;
  ASSERT_EQ(view.misfit, 2);
  const auto wrong = std::find(view.offers.begin(), view.offers.end(),
                               std::string("Nach Zug 2 stand Südost wohl unten."_cp1252));
  ASSERT_NE(wrong, view.offers.end());

  const ScreenView corrected = session.takeOffer(static_cast<int>(wrong - view.offers.begin()));
  state = applyLever(state, 7, game);
  ASSERT_EQ(state, corrected.pillars.state) << "the game this test stands for";

  const LearningView seen = session.observe(7, state).learning;
  EXPECT_FALSE(seen.refused) << utf8(seen.instruction);
  EXPECT_EQ(seen.pulls.size(), 3U);
  EXPECT_EQ(seen.misfit, 3);
  const std::string truth = "Nach Zug 2 stand Nordwest wohl oben. Nach Zug 2 stand Südost doch "
                            "oben, wie eingegeben.";
  std::vector<std::string> offers;
  for (const std::string& offer : seen.offers) {
    offers.push_back(utf8(offer));
  }
  EXPECT_NE(std::find(offers.begin(), offers.end(), truth), offers.end());
}

} // namespace
} // namespace kolmun
