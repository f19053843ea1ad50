// Looking up a game's first two pulls in the table made beforehand. The second pulls follow the
// starts in order, each start's in the order of its first pull's outcomes; where a second pull is
// asked for, the start is found again from the outcome, one state for each lever.
#include "first_pulls.h"

#include "first_pulls_table.h"
#include "pull_distances.h"

namespace kolmun {

namespace {

// The state's place among the states that the lever's pull from the start leads to, each once in
// the order of the lever's effects; where it is none of them, how many they are.
int placeOfOutcome(PillarState start, int lever, PillarState state) {
  const EffectMaps& maps = effectMaps();
  const auto from = static_cast<std::size_t>(start);
  int place = 0;
  for (int effect = 0; effect < leverEffects().effectCount[static_cast<std::size_t>(lever)];
       ++effect) {
    const PillarState after = maps.after[maps.index(lever, effect)][from];
    bool seen = false;
    for (int before = 0; before < effect; ++before) {
      seen = seen || maps.after[maps.index(lever, before)][from] == after;
    }
    if (seen) {
      continue;
    }
    if (after == state) {
      return place;
    }
    ++place;
  }
  return place;
}

// Reads the second pulls one after another from a bit of the table on: the canonical prefix code
// read a bit at a time, as long as the code so far is below the first code of its length.
class SecondPullReader {
public:
  explicit SecondPullReader(std::size_t bit) : bit_(bit) {}

  int next() {
    int code = 0;
    int first = 0;
    int index = 0;
    for (std::size_t length = 1; length < SECOND_PULL_CODE_LENGTHS.size(); ++length) {
      if (bit_ / 8 >= SECOND_PULLS.size()) {
        break;
      }
      code |= (SECOND_PULLS[bit_ / 8] >> (7 - bit_ % 8)) & 1;
      ++bit_;
      const int count = SECOND_PULL_CODE_LENGTHS[length];
      if (code - first < count) {
        return SECOND_PULL_CODE_LEVERS[static_cast<std::size_t>(index + code - first)];
      }
      index += count;
      first = (first + count) << 1;
      code <<= 1;
    }
    return 0;
  }

  std::size_t bit() const { return bit_; }

private:
  std::size_t bit_;
};

// The bit where each start's second pulls begin in the table, found on first use.
struct SecondPullsFrom {
  SecondPullsFrom() {
    SecondPullReader reader(0);
    for (PillarState start = 0; start < KEY_STATE; ++start) {
      first[static_cast<std::size_t>(start)] = static_cast<std::uint16_t>(reader.bit());
      for (int skipped = placeOfOutcome(start, exactFirstPull(start), -1); skipped > 0; --skipped) {
        reader.next();
      }
    }
  }

  std::array<std::uint16_t, STATE_COUNT> first{};
};

} // namespace

int exactFirstPull(PillarState start) {
  if (!isState(start) || start == KEY_STATE) {
    return 0;
  }
  const std::uint8_t both = FIRST_PULLS[static_cast<std::size_t>(start) / 2];
  return (start % 2 == 0 ? both : both >> 4) & 0xF;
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
    if (placeOfOutcome(state, lever, after) == count) {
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
  const auto& effectOf = leverEffects().effectOf[static_cast<std::size_t>(candidates.first())];
  for (int lever = 1; lever <= LEVER_COUNT; ++lever) {
    const PillarState start =
        maps.before[maps.index(lever, effectOf[static_cast<std::size_t>(lever)])]
                   [static_cast<std::size_t>(state)];
    if (exactFirstPull(start) == lever &&
        tablesAgreeingWith(TableSet::all(), start, lever, state) == candidates) {
      SecondPullReader reader(from.first[static_cast<std::size_t>(start)]);
      for (int skipped = placeOfOutcome(start, lever, state); skipped > 0; --skipped) {
        reader.next();
      }
      return reader.next();
    }
  }
  return 0;
}

} // namespace kolmun
