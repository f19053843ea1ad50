// The pull planner against the tables' own shortest ways, the way of learning the whole table
// first, and the exact optimum; and its tables of distances.
#include "game_play_out.h"
#include "lever_learning.h"
#include "pull_planner.h"
#include "solver.h"

#include <gtest/gtest.h>

#include <numeric>

namespace kolmun {
namespace {

// Starts spread over the states; the key state is not among them.
constexpr std::array<PillarState, 4> SAMPLE_STARTS{0, 167, 300, 454};

TableSet onlyTable(int table) {
  TableSet set;
  set.insert(table);
  return set;
}

double meanOver(const std::vector<int>& pulls) {
  int sum = 0;
  int count = 0;
  for (const int p : pulls) {
    if (p >= 0) {
      sum += p;
      ++count;
    }
  }
  return static_cast<double>(sum) / count;
}

// The search holds each lever's outcomes in arrays of this size.
TEST(PullPlanner, NoLeverOfTheUsualTablesHasMoreEffectsThanTheSearchHolds) {
  for (int lever = 1; lever <= LEVER_COUNT; ++lever) {
    EXPECT_LE(leverEffects().effectCount[static_cast<std::size_t>(lever)], MOST_LEVER_EFFECTS)
        << "lever " << lever;
  }
}

// Every table's distances, derived a slice at a time as a page does, are the lengths of the
// Solver's answers.
TEST(PullPlanner, DistancesAreTheLengthsOfTheSolversAnswers) {
  const int left = preparePlannerPart(0);
  if (left > 0) {
    EXPECT_EQ(preparePlannerPart(1), left - 1);
  }
  while (preparePlannerPart(100) > 0) {
  }
  const auto tables = usualLeverTables();
  for (int table = 0; table < USUAL_TABLE_COUNT; ++table) {
    const ShortestSequences answers(tables[static_cast<std::size_t>(table)]);
    for (PillarState state = 0; state < STATE_COUNT; ++state) {
      const SearchResult answer = answers.find(state);
      ASSERT_EQ(pullsToKeyState(table, state),
                answer.outcome == SearchOutcome::NoSequence ? NO_WAY : answer.sequence.length)
          << "table " << table << ", state " << state;
    }
  }
  EXPECT_EQ(pullsToKeyState(USUAL_TABLE_COUNT, 0), NO_WAY);
  EXPECT_EQ(pullsToKeyState(0, STATE_COUNT), NO_WAY);
}

// With the table known, the way shown is the Solver's answer, and the planner pulls its first lever
// and foresees its length: nothing is left to find out.
TEST(PullPlanner, WithOneTablePlaysTheSolversAnswer) {
  const auto tables = usualLeverTables();
  for (int table = 0; table < USUAL_TABLE_COUNT; table += 7) {
    const Solver solver(tables[static_cast<std::size_t>(table)]);
    for (PillarState start = table % 5; start < STATE_COUNT; start += 61) {
      SCOPED_TRACE(::testing::Message() << "table " << table << ", start " << start);
      const Walkthrough answer = solver.walkthrough(start);
      const auto way = certainWay(start, onlyTable(table));
      ASSERT_TRUE(way.has_value());
      EXPECT_EQ(way->result.outcome, answer.result.outcome);
      EXPECT_EQ(way->result.sequence.levers, answer.result.sequence.levers);
      EXPECT_EQ(way->states, answer.states);

      const PlannedPull planned = planPull(start, onlyTable(table));
      EXPECT_EQ(planned.lever, answer.result.sequence.levers[0]);
      EXPECT_DOUBLE_EQ(planned.expectedPulls, answer.result.sequence.length);
      EXPECT_DOUBLE_EQ(optimalExpectedPulls(start, onlyTable(table), 12),
                       answer.result.sequence.length);
    }
  }
}

TEST(PullPlanner, NoWayIsCertainWhileTheTablesDiffer) {
  EXPECT_FALSE(certainWay(0, TableSet::all()).has_value());
  EXPECT_FALSE(certainWay(0, TableSet{}).has_value());
  EXPECT_EQ(certainWay(KEY_STATE, TableSet::all())->result.outcome, SearchOutcome::AlreadyKeyState);
  EXPECT_EQ(planPull(KEY_STATE, TableSet::all()).lever, 0);
  EXPECT_EQ(planPull(0, TableSet{}).lever, 0);
}

// Every table reaches the key state within the bound, the answer once shown holds under the
// hidden table, and on average no start takes more pulls than learning the whole table first.
TEST(PullPlanner, OpensEveryUsualTableSoonerThanLearningItFirst) {
  const auto tables = usualLeverTables();
  for (const PillarState start : SAMPLE_STARTS) {
    SCOPED_TRACE(::testing::Message() << "start " << start);
    int answersChecked = 0;
    const testing::PullChoice checkedAnswer = [&](PillarState state, const TableSet& candidates,
                                                  int pullsMade) {
      const auto way = certainWay(state, candidates);
      if (!way) {
        return planPull(state, candidates, {.pullsMade = pullsMade}).lever;
      }
      candidates.forEach([&](int table) {
        const auto& hidden = tables[static_cast<std::size_t>(table)];
        const auto length = static_cast<std::size_t>(way->result.sequence.length);
        EXPECT_EQ(statesAfterPulls(state, way->result.sequence, hidden), way->states);
        EXPECT_EQ(length == 0 ? state : way->states[length - 1], KEY_STATE);
        EXPECT_EQ(way->result.sequence.length, pullsToKeyState(table, state));
      });
      ++answersChecked;
      return 0;
    };
    const std::vector<int> planned = testing::playOut(start, TableSet::all(), checkedAnswer);
    const std::vector<int> today =
        testing::playOut(start, TableSet::all(), testing::learnWholeTableFirst);
    for (int table = 0; table < USUAL_TABLE_COUNT; ++table) {
      const int pulls = planned[static_cast<std::size_t>(table)];
      EXPECT_GE(pulls, pullsToKeyState(table, start)) << "table " << table;
      EXPECT_LE(pulls, MOST_PULLS_PER_GAME) << "table " << table;
    }
    EXPECT_GT(answersChecked, 0);
    EXPECT_LT(meanOver(planned), meanOver(today));
  }
}

// On a set small enough for the exact search in a test: the optimum lies between the floor of the
// known table and what the planner achieves.
TEST(PullPlanner, ComesBetweenTheFloorAndTheExactOptimum) {
  const auto tables = usualLeverTables();
  const LeverTable& hidden = tables[1000];
  PillarState state = 0;
  TableSet candidates = TableSet::all();
  for (const int lever : {2, 6}) {
    const PillarState after = applyLever(state, lever, hidden);
    candidates = tablesAgreeingWith(candidates, state, lever, after);
    state = after;
  }
  ASSERT_GT(candidates.size(), 20);
  const double optimum = optimalExpectedPulls(state, candidates, 12);
  const std::vector<int> floor = testing::playOut(state, candidates, testing::answerAtOnce);
  const std::vector<int> planned =
      testing::playOut(state, candidates, testing::plannedPullOrCertainAnswer);
  EXPECT_LE(meanOver(floor), optimum);
  EXPECT_LE(optimum, meanOver(planned) + 1e-9);
}

} // namespace
} // namespace kolmun
