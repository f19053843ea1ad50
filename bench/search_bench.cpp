// Benchmarks of the shortest-sequence search: the whole answer table against the enumeration.
#include "lever_code.h"
#include "reference_enumeration.h"
#include "search.h"

#include <benchmark/benchmark.h>

namespace kolmun {
namespace {

LeverTable factoryTable() {
  LeverTable table;
  decodeLeverCode(DEFAULT_LEVER_CODE, table);
  return table;
}

// An accepted code in which only lever 1 and pillar 2 are ever recoloured: every start with a
// brown pillar 3, 4 or 5 has no answer.
LeverTable tableWithUnreachableStarts() {
  LeverTable table = factoryTable();
  table.recolour = {0, 1, 2, 2, 2, 2, 0, 0, 0, 0};
  return table;
}

constexpr PillarState ALL_BROWN_AND_DOWN = 0;

// The answers of all 511 starts, the answer table built afresh in every iteration.
void BM_FastSearchAllStarts(benchmark::State& state) {
  const LeverTable table = factoryTable();
  for (auto _ : state) {
    const ShortestSequences answers(table);
    for (PillarState start = 0; start < KEY_STATE; ++start) {
      benchmark::DoNotOptimize(answers.find(start));
    }
  }
}
BENCHMARK(BM_FastSearchAllStarts)->Unit(benchmark::kMicrosecond);

void BM_EnumerationAllStarts(benchmark::State& state) {
  const LeverTable table = factoryTable();
  for (auto _ : state) {
    for (PillarState start = 0; start < KEY_STATE; ++start) {
      benchmark::DoNotOptimize(testing::enumerateShortestSequence(start, table));
    }
  }
}
BENCHMARK(BM_EnumerationAllStarts)->Unit(benchmark::kMillisecond);

// What one press of the compute button costs, answer table included.
void BM_FastSearchOneStart(benchmark::State& state) {
  const LeverTable table = factoryTable();
  for (auto _ : state) {
    benchmark::DoNotOptimize(findShortestSequence(ALL_BROWN_AND_DOWN, table));
  }
}
BENCHMARK(BM_FastSearchOneStart)->Unit(benchmark::kMicrosecond);

// The enumeration would run through 9^15 press arrays here and never answer.
void BM_FastSearchUnreachableStart(benchmark::State& state) {
  const LeverTable table = tableWithUnreachableStarts();
  for (auto _ : state) {
    benchmark::DoNotOptimize(findShortestSequence(ALL_BROWN_AND_DOWN, table));
  }
}
BENCHMARK(BM_FastSearchUnreachableStart)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kolmun
