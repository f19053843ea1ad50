// The next lever: the one whose outcomes split the candidates best.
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

// How one lever's outcomes split a set of candidates; compared member by member, smaller is
// better.
struct Split {
  int largestGroup = 0;
  int sumOfSquares = 0;

  friend auto operator<=>(const Split&, const Split&) = default;
};

// Effects with the same outcome from this state form one group: with its gate closed, a
// recolouring lever looks like one that only moves the same pillars.
Split splitBy(PillarState state, int lever, const std::array<int, STATE_COUNT>& withEffect) {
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
  Split split;
  for (std::size_t e = 0; e < effects; ++e) {
    if (withEffect[e] > 0) {
      int& size = groupSize[outcome[e]];
      split.largestGroup = std::max(split.largestGroup, size);
      split.sumOfSquares += size * size;
      size = 0; // counted once
    }
  }
  return split;
}

} // namespace

int suggestLever(PillarState state, const TableSet& candidates) {
  EffectCounts counts;
  if (!isState(state) || countEffects(candidates, counts) < 2) {
    return 0;
  }
  int best = 1;
  Split bestSplit = splitBy(state, 1, counts[1]);
  for (int lever = 2; lever <= LEVER_COUNT; ++lever) {
    const Split split = splitBy(state, lever, counts[static_cast<std::size_t>(lever)]);
    if (split < bestSplit) { // strictly better, so a tie keeps the lower lever
      best = lever;
      bestSplit = split;
    }
  }
  return best;
}

} // namespace kolmun
