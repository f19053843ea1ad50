// Deriving the planner's tables a row at a time: one breadth-first search backwards from the key
// state per table, through maps of each lever's effects shared by all tables.
#include "pull_distances.h"

#include <atomic>
#include <cstdlib>

namespace kolmun {

namespace detail {
std::array<DistanceRow, USUAL_TABLE_COUNT> distanceRows{};
} // namespace detail

EffectMaps::EffectMaps() {
  const LeverEffects& effects = leverEffects();
  const auto tables = usualLeverTables();
  int next = 0;
  for (int lever = 1; lever <= LEVER_COUNT; ++lever) {
    const auto l = static_cast<std::size_t>(lever);
    first[l] = next;
    next += effects.effectCount[l];
    if (effects.effectCount[l] > MOST_LEVER_EFFECTS || next > MOST_EFFECTS_IN_ALL) {
      std::abort(); // a fault of the tables' derivation, which the planner's tests would show
    }
    for (int effect = 0; effect < effects.effectCount[l]; ++effect) {
      const auto e = static_cast<std::size_t>(first[l] + effect);
      const LeverTable& table = tables[static_cast<std::size_t>(
          effects.tableWithEffect[l][static_cast<std::size_t>(effect)])];
      for (PillarState state = 0; state < STATE_COUNT; ++state) {
        const PillarState outcome = applyLever(state, lever, table);
        after[e][static_cast<std::size_t>(state)] = static_cast<std::uint16_t>(outcome);
        before[e][static_cast<std::size_t>(outcome)] = static_cast<std::uint16_t>(state);
      }
    }
  }
}

const EffectMaps& effectMaps() {
  static const EffectMaps built;
  return built;
}

void deriveDistances(int table, detail::DistanceRow& row) {
  const EffectMaps& maps = effectMaps();
  const auto& effectOf = leverEffects().effectOf[static_cast<std::size_t>(table)];
  std::array<const std::uint16_t*, LEVER_COUNT> before{};
  for (std::size_t lever = 1; lever <= LEVER_COUNT; ++lever) {
    before[lever - 1] = maps.before[maps.index(static_cast<int>(lever), effectOf[lever])].data();
  }
  row.fill(NO_WAY);
  row[KEY_STATE] = 0;
  std::array<std::uint16_t, STATE_COUNT> queue{};
  std::size_t head = 0;
  std::size_t tail = 0;
  queue[tail++] = KEY_STATE;
  while (head < tail) {
    const std::uint16_t reached = queue[head++];
    const auto pulls = static_cast<std::uint8_t>(row[reached] + 1);
    for (const std::uint16_t* map : before) {
      const std::uint16_t state = map[reached];
      if (row[state] == NO_WAY) {
        row[state] = pulls;
        queue[tail++] = state;
      }
    }
  }
}

namespace {

// Per row: not derived, being derived (by another thread), derived. Threads that plan at once
// derive each row once, and a row is read only once it is whole.
enum RowState : std::uint8_t { Missing, Deriving, Derived };
std::array<std::atomic<std::uint8_t>, USUAL_TABLE_COUNT> rowStates{};
std::atomic<int> rowsLeft{USUAL_TABLE_COUNT};
std::atomic<int> nextInOrder{0};

void requireRow(int table) {
  std::atomic<std::uint8_t>& state = rowStates[static_cast<std::size_t>(table)];
  if (state.load(std::memory_order_acquire) == Derived) {
    return;
  }
  std::uint8_t missing = Missing;
  if (state.compare_exchange_strong(missing, Deriving, std::memory_order_acq_rel)) {
    deriveDistances(table, detail::distanceRows[static_cast<std::size_t>(table)]);
    state.store(Derived, std::memory_order_release);
    rowsLeft.fetch_sub(1, std::memory_order_relaxed);
    return;
  }
  while (state.load(std::memory_order_acquire) != Derived) {
  }
}

} // namespace

int pullsToKeyState(int table, PillarState state) {
  if (table < 0 || table >= USUAL_TABLE_COUNT || !isState(state)) {
    return NO_WAY;
  }
  requireRow(table);
  return distanceOf(table, state);
}

void preparePlanner() {
  while (preparePlannerPart(USUAL_TABLE_COUNT) > 0) {
  }
}

int preparePlannerPart(int rows) {
  for (int derived = 0; derived < rows;) {
    const int table = nextInOrder.fetch_add(1, std::memory_order_relaxed);
    if (table >= USUAL_TABLE_COUNT) {
      break;
    }
    if (rowStates[static_cast<std::size_t>(table)].load(std::memory_order_acquire) != Derived) {
      requireRow(table);
      ++derived;
    }
  }
  return rowsLeft.load(std::memory_order_relaxed);
}

void requireDistances(const TableSet& tables) {
  tables.forEach(requireRow);
}

} // namespace kolmun
