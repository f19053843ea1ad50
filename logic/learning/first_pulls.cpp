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

// Reads the levers one after another from a bit of the table on: the canonical prefix code read
// a bit at a time, as long as the code so far is below the first code of its length.
class PullReader {
public:
  explicit PullReader(std::size_t bit) : bit_(bit) {}

  int next() {
    int code = 0;
    int first = 0;
    int index = 0;
    for (std::size_t length = 1; length < PULL_CODE_LENGTHS.size(); ++length) {
      if (bit_ / 8 >= PULLS.size()) {
        break;
      }
      code |= (PULLS[bit_ / 8] >> (7 - bit_ % 8)) & 1;
      ++bit_;
      const int count = PULL_CODE_LENGTHS[length];
      if (code - first < count) {
        return PULL_CODE_LEVERS[static_cast<std::size_t>(index + code - first)];
      }
      index += count;
      first = (first + count) << 1;
      code <<= 1;
    }
    return 0;
  }

  void skip(int levers) {
    for (; levers > 0; --levers) {
      next();
    }
  }

  std::size_t bit() const { return bit_; }

private:
  std::size_t bit_;
};

// The bit where each start's pulls begin in the table, found on first use.
struct StartsInTable {
  StartsInTable() {
    PullReader reader(0);
    for (PillarState start = 0; start < KEY_STATE; ++start) {
      first[static_cast<std::size_t>(start)] = static_cast<std::uint16_t>(reader.bit());
      reader.skip(placeOfOutcome(start, reader.next(), -1));
    }
  }

  std::array<std::uint16_t, STATE_COUNT> first{};
};

PullReader readerAt(PillarState start) {
  static const StartsInTable starts;
  return PullReader(starts.first[static_cast<std::size_t>(start)]);
}

} // namespace

int exactFirstPull(PillarState start) {
  if (!isState(start) || start == KEY_STATE) {
    return 0;
  }
  return readerAt(start).next();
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
  const EffectMaps& maps = effectMaps();
  const auto& effectOf = leverEffects().effectOf[static_cast<std::size_t>(candidates.first())];
  for (int lever = 1; lever <= LEVER_COUNT; ++lever) {
    const PillarState start =
        maps.before[maps.index(lever, effectOf[static_cast<std::size_t>(lever)])]
                   [static_cast<std::size_t>(state)];
    if (exactFirstPull(start) == lever &&
        tablesAgreeingWith(TableSet::all(), start, lever, state) == candidates) {
      PullReader reader = readerAt(start);
      reader.skip(1 + placeOfOutcome(start, lever, state));
      return reader.next();
    }
  }
  return 0;
}

} // namespace kolmun
