// The next lever: the one whose outcomes group the candidates best.
#include "lever_choice.h"

#include <algorithm>

namespace kolmun {

namespace {

// How many candidates have each effect of each lever.
using EffectCounts = std::array<std::array<int, STATE_COUNT>, LEVER_COUNT + 1>;

// Gives the number of candidates.
int countEffects(const TableSet& candidates, EffectCounts& counts) {
  const LeverEffects& u = leverEffects();
  for (std::size_t lever = 1; lever <= LEVER_COUNT; ++lever) {
    std::fill_n(counts[lever].begin(), u.effectCount[lever], 0);
  }
  int candidateCount = 0;
  candidates.forEach([&](int table) {
    const auto& effects = u.effectOf[static_cast<std::size_t>(table)];
    for (std::size_t lever = 1; lever <= LEVER_COUNT; ++lever) {
      ++counts[lever][effects[lever]];
    }
    ++candidateCount;
  });
  return candidateCount;
}

// How one lever's outcomes group a set of candidates; compared member by member, smaller is
// better.
struct Grouping {
  int largestGroup = 0;
  int sumOfSquares = 0;

  friend auto operator<=>(const Grouping&, const Grouping&) = default;
};

// Effects with the same outcome from this state form one group: with its gate closed, a
// recolouring lever looks like one that only moves the same pillars.
Grouping groupingBy(PillarState state, int lever, const std::array<int, STATE_COUNT>& withEffect) {
  const auto effects =
      static_cast<std::size_t>(leverEffects().effectCount[static_cast<std::size_t>(lever)]);
  std::array<std::size_t, STATE_COUNT> outcome; // of each effect that some candidate has
  std::array<int, STATE_COUNT> groupSize;       // by outcome, only the outcomes seen here
  for (std::size_t e = 0; e < effects; ++e) {
    if (withEffect[e] > 0) {
      outcome[e] = static_cast<std::size_t>(outcomeOfEffect(state, lever, static_cast<int>(e)));
      groupSize[outcome[e]] = 0;
    }
  }
  for (std::size_t e = 0; e < effects; ++e) {
    if (withEffect[e] > 0) {
      groupSize[outcome[e]] += withEffect[e];
    }
  }
  Grouping grouping;
  for (std::size_t e = 0; e < effects; ++e) {
    if (withEffect[e] > 0) {
      int& size = groupSize[outcome[e]];
      grouping.largestGroup = std::max(grouping.largestGroup, size);
      grouping.sumOfSquares += size * size;
      size = 0; // counted once
    }
  }
  return grouping;
}

} // namespace

int suggestLever(PillarState state, const TableSet& candidates) {
  EffectCounts counts;
  if (!isState(state) || countEffects(candidates, counts) < 2) {
    return 0;
  }
  int best = 1;
  Grouping bestGrouping = groupingBy(state, 1, counts[1]);
  for (int lever = 2; lever <= LEVER_COUNT; ++lever) {
    const Grouping grouping = groupingBy(state, lever, counts[static_cast<std::size_t>(lever)]);
    if (grouping < bestGrouping) { // strictly better, so a tie keeps the lower lever
      best = lever;
      bestGrouping = grouping;
    }
  }
  return best;
}

} // namespace kolmun
