// Benchmarks of learning a lever table: deriving the tables of the usual shape, one suggestion.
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

} // namespace
} // namespace kolmun
