// Benchmarks of the pull planner: deriving its tables of distances, a game's first two pulls
// (looked up), one decision at its dearest, every decision of the games from a start, the bound,
// and telling whether the way is certain.
#include "game_play_out.h"
#include "lever_learning.h"
#include "pull_bound.h"
#include "pull_planner.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace kolmun {
namespace {

constexpr PillarState ALL_BROWN_AND_DOWN = 0;

// The planner's tables are built before the clock runs, where a benchmark is not about them.
void buildTables() {
  preparePlanner();
}

// What the page builds in slices while it is idle, and the Windows program as pulls need it.
void BM_DeriveEveryTablesDistances(benchmark::State& state) {
  buildTables(); // the effects' maps, made once per program, are not counted
  std::array<std::uint8_t, STATE_COUNT> row{};
  for (auto _ : state) {
    for (int table = 0; table < USUAL_TABLE_COUNT; ++table) {
      deriveDistances(table, row);
      benchmark::DoNotOptimize(row);
    }
  }
}
BENCHMARK(BM_DeriveEveryTablesDistances)->Unit(benchmark::kMillisecond);

// »Beginnen«: the first pull, every usual table possible, and the test for a certain way; looked
// up, and searched where the planner is not told that the game has made no pull yet.
void BM_PlanFirstPull(benchmark::State& state) {
  buildTables();
  const auto start = static_cast<PillarState>(state.range(0));
  const TableSet all = TableSet::all();
  const PlanningOptions options{.pullsMade = state.range(1) != 0 ? 0 : PULLS_UNKNOWN};
  for (auto _ : state) {
    benchmark::DoNotOptimize(certainWay(start, all));
    benchmark::DoNotOptimize(planPull(start, all, options));
  }
}
BENCHMARK(BM_PlanFirstPull)
    ->ArgsProduct({{ALL_BROWN_AND_DOWN, 167, 300}, {1, 0}})
    ->Unit(benchmark::kMicrosecond);

// The second pull after the first from the start, under a hidden table.
void BM_PlanSecondPull(benchmark::State& state) {
  buildTables();
  const auto start = static_cast<PillarState>(state.range(0));
  const LeverTable& hidden = usualLeverTables()[1000];
  const int first = planPull(start, TableSet::all(), {.pullsMade = 0}).lever;
  const PillarState after = applyLever(start, first, hidden);
  const TableSet left = tablesAgreeingWith(TableSet::all(), start, first, after);
  for (auto _ : state) {
    benchmark::DoNotOptimize(planPull(after, left, {.pullsMade = 1}));
  }
}
BENCHMARK(BM_PlanSecondPull)->Arg(ALL_BROWN_AND_DOWN)->Arg(300)->Unit(benchmark::kMicrosecond);

// Each decision of one game from the all-brown start on a hidden table, the answer once certain.
void BM_PlanWholeGame(benchmark::State& state) {
  buildTables();
  const LeverTable& hidden = usualLeverTables()[1000];
  int pulls = 0;
  for (auto _ : state) {
    PillarState pillars = ALL_BROWN_AND_DOWN;
    TableSet candidates = TableSet::all();
    pulls = 0;
    while (!certainWay(pillars, candidates)) {
      const int lever = planPull(pillars, candidates, {.pullsMade = pulls}).lever;
      const PillarState after = applyLever(pillars, lever, hidden);
      candidates = tablesAgreeingWith(candidates, pillars, lever, after);
      pillars = after;
      ++pulls;
    }
  }
  state.counters["pulls_before_answer"] = pulls;
}
BENCHMARK(BM_PlanWholeGame)->Unit(benchmark::kMillisecond);

// Every decision of the games of all usual tables from a start, one at a time: the mean and the
// slowest, which comes in mid-game with a few hundred tables possible.
void BM_PlanEveryDecisionFromStart(benchmark::State& state) {
  buildTables();
  const auto start = static_cast<PillarState>(state.range(0));
  int decisions = 0;
  double slowest = 0;
  double total = 0;
  const testing::PullChoice timed = [&](PillarState pillars, const TableSet& candidates,
                                        int pullsMade) {
    const auto begin = std::chrono::steady_clock::now();
    const int lever = testing::plannedPullOrCertainAnswer(pillars, candidates, pullsMade);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    ++decisions;
    total += seconds;
    slowest = std::max(slowest, seconds);
    return lever;
  };
  for (auto _ : state) {
    benchmark::DoNotOptimize(testing::playOut(start, TableSet::all(), timed));
  }
  state.counters["decisions"] = decisions / static_cast<double>(state.iterations());
  state.counters["mean_ms"] = 1000 * total / decisions;
  state.counters["slowest_ms"] = 1000 * slowest;
}
BENCHMARK(BM_PlanEveryDecisionFromStart)
    ->Arg(ALL_BROWN_AND_DOWN)
    ->Arg(260)
    ->Arg(352)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The best worst case from a start, every usual table possible: the bound's search at its
// largest, which no decision asks for whole.
void BM_FewestPullsForEveryTable(benchmark::State& state) {
  buildTables();
  const auto start = static_cast<PillarState>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(fewestPullsForEvery(start, TableSet::all()));
  }
}
BENCHMARK(BM_FewestPullsForEveryTable)->Arg(4)->Arg(300)->Unit(benchmark::kMillisecond);

// The test the session makes after every reading: with every table possible, the dearest.
void BM_CertainWayAllTables(benchmark::State& state) {
  buildTables();
  const TableSet all = TableSet::all();
  for (auto _ : state) {
    benchmark::DoNotOptimize(certainWay(ALL_BROWN_AND_DOWN, all));
  }
}
BENCHMARK(BM_CertainWayAllTables)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kolmun
