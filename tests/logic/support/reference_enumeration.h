// Test oracle: the original exhaustive enumeration of press arrays, step by step, with counters.
#pragma once

#include "pillar_state.h"
#include "search.h"

#include <cstdint>

namespace kolmun::testing {

struct EnumerationRun {
  SearchResult result;
  std::int64_t valuesVisited = 0;   // runs of the innermost loop body
  std::int64_t applyLeverCalls = 0; // pulls tried in all of them
};

// Slow on purpose: a × 9^(L−1) press-array values for an answer of L pulls ending in lever a, and
// 9^15 when there is no answer (never call it for such a start).
EnumerationRun enumerateShortestSequence(PillarState start, const LeverTable& table);

} // namespace kolmun::testing
