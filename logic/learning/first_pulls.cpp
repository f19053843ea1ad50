// Looking up a game's first two pulls in the table made beforehand. The second pulls follow the
// starts in order, each start's in the order of its first pull's outcomes; where a second pull is
// asked for, the start is found again from the outcome, one state for each lever.
#include "first_pulls.h"

#include "first_pulls_table.h"
#include "pull_distances.h"

#include <algorithm>

namespace kolmun {

namespace {

int leverAt(const std::uint8_t* packed, std::size_t index) {
  const std::uint8_t byte = packed[index / 2];
  return (index % 2 == 0 ? byte : byte >> 4) & 0xF;
}

// Where each start's second pulls begin in the table, made on first use.
struct SecondPullsFrom {
  SecondPullsFrom() {
    std::array<PillarState, MOST_LEVER_EFFECTS> outcomes{};
    for (PillarState start = 0; start < KEY_STATE; ++start) {
      first[static_cast<std::size_t>(start) + 1] =
          static_cast<std::uint16_t>(first[static_cast<std::size_t>(start)] +
                                     pullOutcomes(start, exactFirstPull(start), outcomes));
    }
  }

  std::array<std::uint16_t, STATE_COUNT> first{};
};

} // namespace

int exactFirstPull(PillarState start) {
  if (!isState(start) || start == KEY_STATE) {
    return 0;
  }
  return leverAt(FIRST_PULLS.data(), static_cast<std::size_t>(start));
}

int pullOutcomes(PillarState state, int lever,
                 std::array<PillarState, MOST_LEVER_EFFECTS>& outcomes) {
  if (!isState(state) || !isLever(lever)) {
    return 0;
  }
  const EffectMaps& maps = effectMaps();
  int count = 0;
  for (int effect = 0; effect < leverEffects().effectCount[static_cast<std::size_t>(lever)];
       ++effect) {
    const PillarState after =
        maps.after[maps.index(lever, effect)][static_cast<std::size_t>(state)];
    if (std::find(outcomes.begin(), outcomes.begin() + count, after) == outcomes.begin() + count) {
      outcomes[static_cast<std::size_t>(count++)] = after;
    }
  }
  return count;
}

int exactSecondPull(PillarState state, const TableSet& candidates) {
  if (!isState(state) || candidates.empty()) {
    return 0;
  }
  static const SecondPullsFrom from;
  const EffectMaps& maps = effectMaps();
  int some = 0;
  candidates.forEach([&](int table) { some = table; });
  const auto& effectOf = leverEffects().effectOf[static_cast<std::size_t>(some)];
  for (int lever = 1; lever <= LEVER_COUNT; ++lever) {
    const PillarState start =
        maps.before[maps.index(lever, effectOf[static_cast<std::size_t>(lever)])]
                   [static_cast<std::size_t>(state)];
    if (exactFirstPull(start) != lever ||
        tablesAgreeingWith(TableSet::all(), start, lever, state) != candidates) {
      continue;
    }
    std::array<PillarState, MOST_LEVER_EFFECTS> outcomes{};
    const int count = pullOutcomes(start, lever, outcomes);
    const auto at = static_cast<std::size_t>(
        std::find(outcomes.begin(), outcomes.begin() + count, state) - outcomes.begin());
    return leverAt(SECOND_PULLS.data(), from.first[static_cast<std::size_t>(start)] + at);
  }
  return 0;
}

} // namespace kolmun
