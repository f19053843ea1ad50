// Readings that look like a second tap but are not: the answer's own picture after "Sieht anders
// aus", which the player may insist on, and after "Korrigieren" the corrected state itself, which
// tells that the correction was wrong.
#include "code_page.h"
#include "decoded_table.h"
#include "game_side.h"
#include "session.h"
#include "wording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace kolmun {
namespace {

using testing::firstDifferingRow;
using testing::tableOf;

std::string utf8(std::string_view windows1252) {
  return windows1252ToUtf8(windows1252);
}

// Under the factory code from 40, a game with other levers looks different at row 2 (lever 4).
// The player gives the row's picture all the same: it is refused once, with the way to insist,
// and »Trotzdem eintragen« records it as the outcome of lever 4.
TEST(ReadingsAfterLooksDifferent, ThePictureIsRecordedWhenThePlayerInsists) {
  Session session;
  PillarState state = 40;
  const int row = firstDifferingRow(session.answer(state), state, tableOf("9h5w9e380c78280k8w"));
  ASSERT_EQ(row, 2);
  const LearningView differs = session.looksDifferent(row);
  ASSERT_TRUE(differs.show.has_value());
  const PillarState picture = differs.show->state;

  const LearningView refused = session.observe(picture);
  EXPECT_TRUE(refused.refused);
  EXPECT_TRUE(refused.insist);
  EXPECT_EQ(utf8(refused.instruction),
            utf8(readingRefusal(ReadingOutcome::SameAsPicture, {.lever = 4, .differs = true})));
  EXPECT_EQ(refused.pulls.size(), 1U);

  const LearningView insisted = session.insist();
  EXPECT_FALSE(insisted.refused);
  EXPECT_FALSE(insisted.insist);
  ASSERT_EQ(insisted.pulls.size(), 2U);
  EXPECT_EQ(insisted.pulls[1].lever, 4);
  EXPECT_EQ(insisted.pulls[1].after.state, picture);
  EXPECT_EQ(insisted.record, "40 1>381 4>" + std::to_string(picture) + "|");
  EXPECT_NE(insisted.awaitedLever, 4) << "lever 4's outcome is no longer awaited";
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
  LearningView view = session.beginLearning(state);
  ASSERT_EQ(view.awaitedLever, 4);
  state = applyLever(state, 4, game);
  view = session.observe(state);
  ASSERT_EQ(view.awaitedLever, 6);
  state = applyLever(state, 6, game);
  view = session.observe(state & ~NORDWEST_UP);
  ASSERT_EQ(view.misfit, 2);
  const auto wrong = std::find(view.offers.begin(), view.offers.end(),
                               std::string("Nach Zug 2 stand Südost wohl unten."_cp1252));
  ASSERT_NE(wrong, view.offers.end());

  const LearningView corrected = session.takeOffer(static_cast<int>(wrong - view.offers.begin()));
  ASSERT_TRUE(corrected.show.has_value());
  ASSERT_EQ(corrected.awaitedLever, 7);
  state = applyLever(state, 7, game);
  ASSERT_EQ(state, corrected.show->state) << "the game this test stands for";

  const LearningView seen = session.observe(state);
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
