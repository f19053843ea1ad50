// The bound's search against a search of its own for two tables, and the planner where the bound
// can no longer be kept.
#include "pull_bound.h"
#include "pull_planner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace kolmun {
namespace {

TableSet tablesOf(std::initializer_list<int> tables) {
  TableSet set;
  for (const int table : tables) {
    set.insert(table);
  }
  return set;
}

// The fewest pulls that open the access under both tables from each state, whatever is pulled:
// a pull that leads them apart leaves each its own distance, one that keeps them together leaves
// the pair's value at the state it leads to. Relaxed over all states until nothing changes.
std::array<int, STATE_COUNT> pairValues(int first, int second) {
  const auto tables = usualLeverTables();
  const LeverTable& a = tables[static_cast<std::size_t>(first)];
  const LeverTable& b = tables[static_cast<std::size_t>(second)];
  std::array<int, STATE_COUNT> value{};
  value.fill(NO_WAY);
  value[KEY_STATE] = 0;
  for (bool changed = true; changed;) {
    changed = false;
    for (PillarState state = 0; state < KEY_STATE; ++state) {
      for (int lever = 1; lever <= LEVER_COUNT; ++lever) {
        const PillarState underA = applyLever(state, lever, a);
        const PillarState underB = applyLever(state, lever, b);
        const int after = underA == underB ? value[static_cast<std::size_t>(underA)]
                                           : std::max(pullsToKeyState(first, underA),
                                                      pullsToKeyState(second, underB));
        if (after < NO_WAY && 1 + after < value[static_cast<std::size_t>(state)]) {
          value[static_cast<std::size_t>(state)] = 1 + after;
          changed = true;
        }
      }
    }
  }
  return value;
}

TEST(PullBound, TwoTablesNeedWhatTheirOwnSearchSays) {
  // Pairs that differ in few levers and in many.
  for (const auto& [first, second] : {std::pair{0, 1}, {0, 72}, {5, 1700}, {1000, 1001}}) {
    const std::array<int, STATE_COUNT> expected = pairValues(first, second);
    for (PillarState state = 0; state < STATE_COUNT; state += 3) {
      SCOPED_TRACE(::testing::Message()
                   << "tables " << first << ", " << second << ", state " << state);
      const TableSet pair = tablesOf({first, second});
      requireDistances(pair);
      const int fewest = fewestPullsForEvery(state, pair);
      ASSERT_EQ(fewest, expected[static_cast<std::size_t>(state)]);
      PullBound bound;
      EXPECT_TRUE(bound.canOpenWithin(state, pair, fewest + 1));
      EXPECT_FALSE(bound.canOpenWithin(state, pair, fewest - 1));
    }
  }
}

TEST(PullBound, OneTableNeedsItsOwnDistance) {
  for (const int table : {0, 863, 1727}) {
    const TableSet one = tablesOf({table});
    requireDistances(one);
    for (PillarState state = 0; state < STATE_COUNT; state += 5) {
      EXPECT_EQ(fewestPullsForEvery(state, one), pullsToKeyState(table, state));
    }
  }
}

// Some starts need ten pulls under some table whatever is pulled, the bound's limit; from each,
// every lever of the planner keeps it, and a game that has used up pulls beyond it gets the best
// pull without it.
TEST(PullBound, ThePlannerKeepsTheBoundWhileItCanAndSaysWhenItCannot) {
  requireDistances(TableSet::all());
  for (const PillarState start : {4, 16, 64, 256}) {
    EXPECT_EQ(fewestPullsForEvery(start, TableSet::all()), MOST_PULLS_PER_GAME) << start;
  }
  const PillarState start = 4;
  const TableSet all = TableSet::all();
  const int lever = planPull(start, all, {.pullsMade = 0}).lever;
  PullBound bound;
  EXPECT_TRUE(bound.leverKeepsWithin(start, all, lever, MOST_PULLS_PER_GAME));

  const PlannedPull late = planPull(start, all, {.pullsMade = 1});
  EXPECT_FALSE(late.keepsBound);
  EXPECT_EQ(late.lever, planPull(start, all, {.pullsMade = 1, .mostPulls = 0}).lever);
}

// A decision's search may store only so many nodes: past them, what it has not decided is out of
// reach, so that a set of tables after a misreading never takes the time and memory of a proof.
TEST(PullBound, ASearchPastItsNodesTakesWhatItCouldNotDecideAsOutOfReach) {
  requireDistances(TableSet::all());
  const PillarState start = 4; // ten pulls under some table, whatever is pulled
  EXPECT_TRUE(PullBound().canOpenWithin(start, TableSet::all(), MOST_PULLS_PER_GAME));
  EXPECT_FALSE(PullBound(16).canOpenWithin(start, TableSet::all(), MOST_PULLS_PER_GAME));
  EXPECT_TRUE(PullBound(16).canOpenWithin(KEY_STATE, TableSet::all(), 0));
}

} // namespace
} // namespace kolmun
