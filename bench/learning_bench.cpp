// Benchmarks of learning a lever table: deriving the tables of the usual shape, one suggestion, a
// whole learning, and the search for a pillar read wrong.
#include "game.h"
#include "lever_choice.h"
#include "lever_learning.h"

#include <benchmark/benchmark.h>

namespace kolmun {
namespace {

void BM_DeriveUsualTables(benchmark::State& state) {
  std::array<LeverTable, USUAL_TABLE_COUNT> tables{};
  for (auto _ : state) {
    benchmark::DoNotOptimize(deriveUsualLeverTables(tables));
  }
}
BENCHMARK(BM_DeriveUsualTables)->Unit(benchmark::kMillisecond);

// The most expensive suggestion: the first, with all 1,728 tables still possible.
void BM_FirstSuggestion(benchmark::State& state) {
  usualLeverTables(); // derived before the clock runs
  const TableSet all = TableSet::all();
  for (auto _ : state) {
    benchmark::DoNotOptimize(suggestLever(0, all));
  }
}
BENCHMARK(BM_FirstSuggestion)->Unit(benchmark::kMicrosecond);

// A whole game from the all-brown start: the planned pulls, each pulled on a hidden table, until
// the table is known or the way certain.
void BM_LearnATable(benchmark::State& state) {
  const LeverTable& hidden = usualLeverTables()[1000];
  for (auto _ : state) {
    Game game(0);
    for (int lever = game.awaited().lever; lever != 0; lever = game.awaited().lever) {
      game.observe(lever, applyLever(game.learning().current(), lever, hidden));
    }
    benchmark::DoNotOptimize(game.identifiedTable());
  }
}
BENCHMARK(BM_LearnATable)->Unit(benchmark::kMicrosecond);

// The pillars read wrong that a player is offered after following the suggestions from the
// all-brown start with one pillar misread after the fourth pull, which then fits no table.
void BM_FindMisreadings(benchmark::State& state) {
  const LeverTable& hidden = usualLeverTables()[1000];
  constexpr int MISREAD_POSITION = 4;
  constexpr PillarState MISREAD_BIT = 1 << 4;
  LeverLearning learning(0);
  PillarState truth = 0;
  while (learning.candidateCount() > 1 && learning.pullCount() < 12) {
    const int lever = suggestLever(learning.current(), learning.candidates());
    truth = applyLever(truth, lever, hidden);
    const bool misread = learning.pullCount() + 1 == MISREAD_POSITION;
    learning.observe(lever, misread ? truth ^ MISREAD_BIT : truth);
  }
  if (learning.misfitPull() == 0) {
    state.SkipWithError("the misreading went unnoticed");
    return;
  }
  state.counters["pulls"] = learning.pullCount();
  state.counters["offers"] = static_cast<double>(learning.misreadings().size());
  for (auto _ : state) {
    benchmark::DoNotOptimize(learning.misreadings());
  }
}
BENCHMARK(BM_FindMisreadings)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kolmun
