// The planner's tables: every usual table's distance from every state to the key state, each
// table's row derived when a search first needs it, or ahead of that in slices.
#pragma once

#include "pillar_state.h"
#include "table_set.h"

#include <array>
#include <cstdint>

namespace kolmun {

// What pullsToKeyState gives for a state from which no way to the key state exists.
inline constexpr int NO_WAY = 255;

// The pulls of a shortest way from the state to the key state under the usual table with that
// index; NO_WAY for an index or state out of range.
int pullsToKeyState(int table, PillarState state);

// Derives every row now rather than as the searches need them: for a program with idle time
// before the player begins, and before several threads plan at once.
void preparePlanner();

// Derives up to `rows` rows not derived yet, in index order, and gives how many are left: a slice
// of preparePlanner's work that a page can do between two frames. A row takes some microseconds.
int preparePlannerPart(int rows);

// The rows of every table of the set, derived where they are not yet; from then on distanceOf
// holds for those tables.
void requireDistances(const TableSet& tables);

// One table's row derived afresh, as requireDistances derives it: for measuring.
void deriveDistances(int table, std::array<std::uint8_t, STATE_COUNT>& row);

// Every lever permutes the states, and a table's lever is one of the lever's few effects: the
// state after a pull and before it, for every state, by effect, make the searches' outcomes and a
// row's derivation plain look-ups. The usual tables have 57 effects in all.
inline constexpr int MOST_EFFECTS_IN_ALL = 64;

struct EffectMaps {
  EffectMaps();

  std::size_t index(int lever, int effect) const {
    return static_cast<std::size_t>(first[static_cast<std::size_t>(lever)] + effect);
  }

  std::array<int, LEVER_COUNT + 1> first{}; // the lever's first effect in the maps
  std::array<std::array<std::uint16_t, STATE_COUNT>, MOST_EFFECTS_IN_ALL> after{};
  std::array<std::array<std::uint16_t, STATE_COUNT>, MOST_EFFECTS_IN_ALL> before{};
};

// Made on first use.
const EffectMaps& effectMaps();

namespace detail {
using DistanceRow = std::array<std::uint8_t, STATE_COUNT>;
extern std::array<DistanceRow, USUAL_TABLE_COUNT> distanceRows;
} // namespace detail

// A plain look-up for the searches' inner loops: the table's row must have been required.
inline int distanceOf(int table, PillarState state) {
  return detail::distanceRows[static_cast<std::size_t>(table)][static_cast<std::size_t>(state)];
}

} // namespace kolmun
