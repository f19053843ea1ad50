// The table of a game's first two pulls against the exact search that made it, for a sample of
// starts (the whole table: `scripts/test.sh first-pulls`), and the planner taking its pulls from
// it only where a game is at one of them.
#include "first_pulls.h"
#include "pull_planner.h"

#include <gtest/gtest.h>

#include <vector>

namespace kolmun {
namespace {

// Starts whose searches take a fraction of a second natively, a start's first pull leading to
// four to twelve outcomes; fewer under the sanitizers, where a search is slower.
#ifdef KOLMUN_SANITIZED
const std::vector<PillarState> SAMPLE_STARTS{3};
#else
const std::vector<PillarState> SAMPLE_STARTS{3, 37, 300, 500};
#endif

TEST(FirstPulls, AreTheExactSearchsUnderTheBound) {
  for (const PillarState start : SAMPLE_STARTS) {
    SCOPED_TRACE(::testing::Message() << "start " << start);
    const int first = exactFirstPull(start);
    EXPECT_EQ(first, optimalPull(start, TableSet::all(), MOST_PULLS_PER_GAME).lever);
    std::array<PillarState, MOST_LEVER_EFFECTS> outcomes{};
    const int count = pullOutcomes(start, first, outcomes);
    EXPECT_GT(count, 1);
    for (int i = 0; i < count; ++i) {
      const PillarState after = outcomes[static_cast<std::size_t>(i)];
      const TableSet tables = tablesAgreeingWith(TableSet::all(), start, first, after);
      EXPECT_EQ(exactSecondPull(after, tables),
                optimalPull(after, tables, MOST_PULLS_PER_GAME - 1).lever)
          << "after " << after;
    }
  }
}

// A first pull's outcome with some table more or less, or a state the pull does not lead to, is
// no game's second pull; nor is the key state a start.
TEST(FirstPulls, KnowOnlyTheGamesFirstTwoPulls) {
  const PillarState start = 37;
  const int first = exactFirstPull(start);
  std::array<PillarState, MOST_LEVER_EFFECTS> outcomes{};
  ASSERT_GT(pullOutcomes(start, first, outcomes), 1);
  const TableSet tables = tablesAgreeingWith(TableSet::all(), start, first, outcomes[0]);
  ASSERT_NE(exactSecondPull(outcomes[0], tables), 0);
  TableSet fewer;
  tables.forEach([&](int table) {
    if (table != tables.first()) {
      fewer.insert(table);
    }
  });
  EXPECT_EQ(exactSecondPull(outcomes[0], fewer), 0);
  EXPECT_EQ(exactSecondPull(outcomes[1], tables), 0);
  EXPECT_EQ(exactFirstPull(KEY_STATE), 0);

  // The planner takes them where the game has made none or one pull, under the usual bound, and
  // searches where it is not told how far the game has come.
  EXPECT_EQ(planPull(start, TableSet::all(), {.pullsMade = 0}).lever, first);
  EXPECT_EQ(planPull(start, TableSet::all(), {.pullsMade = 0}).expectedPulls, 0);
  EXPECT_NE(planPull(start, TableSet::all()).expectedPulls, 0);
  EXPECT_EQ(planPull(outcomes[0], tables, {.pullsMade = 1}).lever,
            exactSecondPull(outcomes[0], tables));
  EXPECT_NE(planPull(start, TableSet::all(), {.pullsMade = 1}).expectedPulls, 0);
}

} // namespace
} // namespace kolmun
