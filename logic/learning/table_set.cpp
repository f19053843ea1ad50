// The effect index of the usual tables, and narrowing a set of them by a pull.
#include "table_set.h"

namespace kolmun {

namespace {

// Numbers the distinct effects that each lever has across the usual tables, and uses those numbers
// to narrow a set of candidate tables after a watched pull. leverEffects() builds the index once,
// on its first call, and outcomeOfEffect() finds a pull's result through one table that has the
// effect. tablesAgreeingWith() works out each effect of the pulled lever once, then keeps or drops
// candidates by looking up their effect number.
LeverEffects indexEffects(std::span<const LeverTable, USUAL_TABLE_COUNT> tables) {
  LeverEffects index;
  for (std::size_t lever = 1; lever <= LEVER_COUNT; ++lever) {
    // The masks' sum, the lever's pair value in the code, tells the effects apart.
    std::array<std::int16_t, STATE_COUNT> effectOfPairValue{};
    // Effect numbers start at 0, so -1 marks a pair value not yet met for this lever.
    effectOfPairValue.fill(-1);
    for (std::size_t table = 0; table < tables.size(); ++table) {
      const auto pairValue =
          static_cast<std::size_t>(tables[table].move[lever] + tables[table].recolour[lever]);
      if (effectOfPairValue[pairValue] < 0) {
        effectOfPairValue[pairValue] = static_cast<std::int16_t>(index.effectCount[lever]);
        // The first table with a new pair value represents the effect, whose number is the count
        // before the increment.
        index.tableWithEffect[lever][static_cast<std::size_t>(index.effectCount[lever]++)] =
            static_cast<std::int16_t>(table);
      }
      index.effectOf[table][lever] = static_cast<std::uint16_t>(effectOfPairValue[pairValue]);
    }
  }
  return index;
}

} // namespace

const LeverEffects& leverEffects() {
  static const LeverEffects built = indexEffects(usualLeverTables());
  return built;
}

PillarState outcomeOfEffect(PillarState state, int lever, int effect) {
  // The effect must be below effectCount[lever]: unfilled slots hold 0 and would silently pick
  // table 0.
  const auto table =
      leverEffects()
          .tableWithEffect[static_cast<std::size_t>(lever)][static_cast<std::size_t>(effect)];
  return applyLever(state, lever, usualLeverTables()[static_cast<std::size_t>(table)]);
}

TableSet TableSet::all() {
  static_assert(USUAL_TABLE_COUNT % WORD_BITS == 0, "every word full");
  TableSet set;
  // 1728 tables fill 27 words of 64 bits, so no set bit names a table that does not exist.
  set.words_.fill(~std::uint64_t{0});
  return set;
}

int TableSet::size() const {
  int members = 0;
  for (const std::uint64_t w : words_) {
    members += std::popcount(w);
  }
  return members;
}

TableSet tablesAgreeingWith(const TableSet& candidates, PillarState before, int lever,
                            PillarState after) {
  TableSet agreeing;
  if (!isLever(lever) || !isState(before) || !isState(after)) {
    return agreeing;
  }
  const LeverEffects& u = leverEffects();
  const auto pulled = static_cast<std::size_t>(lever);
  // Several effects may agree at once, since different masks can lead to the same state.
  std::array<bool, STATE_COUNT> effectAgrees{};
  for (int effect = 0; effect < u.effectCount[pulled]; ++effect) {
    effectAgrees[static_cast<std::size_t>(effect)] =
        outcomeOfEffect(before, lever, effect) == after;
  }
  candidates.forEach([&](int table) {
    if (effectAgrees[u.effectOf[static_cast<std::size_t>(table)][pulled]]) {
      agreeing.insert(table);
    }
  });
  return agreeing;
}

} // namespace kolmun
