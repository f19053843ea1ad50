// Benchmarks of the pull planner: one decision at its dearest, the first pull with every usual
// table possible, and further on in a game; and telling whether the way is certain.
#include "game_play_out.h"
#include "lever_learning.h"
#include "pull_planner.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace kolmun {
namespace {

constexpr PillarState ALL_BROWN_AND_DOWN = 0;

// The planner's tables are built on first use, before the clock runs.
void buildTables() {
  benchmark::DoNotOptimize(pullsToKeyState(0, 0));
}

void BM_PlanFirstPull(benchmark::State& state) {
  buildTables();
  const auto start = static_cast<PillarState>(state.range(0));
  const TableSet all = TableSet::all();
  for (auto _ : state) {
    benchmark::DoNotOptimize(planPull(start, all));
  }
}
BENCHMARK(BM_PlanFirstPull)
    ->Arg(ALL_BROWN_AND_DOWN)
    ->Arg(167)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond);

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
      const int lever = planPull(pillars, candidates).lever;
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
