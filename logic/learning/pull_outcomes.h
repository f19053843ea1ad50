// What the planner's searches share: a pull's outcomes from a state under each lever's effects,
// and the spread of the tables' distances from a state.
#pragma once

#include "pull_distances.h"
#include "table_set.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace kolmun {

// The state after pulling each lever, for each of its effects.
using Outcomes = std::array<std::array<PillarState, MOST_LEVER_EFFECTS>, LEVER_COUNT + 1>;

inline Outcomes outcomesFrom(PillarState state) {
  const LeverEffects& effects = leverEffects();
  const EffectMaps& maps = effectMaps();
  Outcomes outcomes{};
  for (int lever = 1; lever <= LEVER_COUNT; ++lever) {
    const auto l = static_cast<std::size_t>(lever);
    for (int effect = 0; effect < effects.effectCount[l]; ++effect) {
      outcomes[l][static_cast<std::size_t>(effect)] =
          maps.after[maps.index(lever, effect)][static_cast<std::size_t>(state)];
    }
  }
  return outcomes;
}

inline PillarState outcomeUnder(const Outcomes& outcomes, int table, int lever) {
  const auto l = static_cast<std::size_t>(lever);
  return outcomes[l][leverEffects().effectOf[static_cast<std::size_t>(table)][l]];
}

// The tables' distances from one state: how many, their sum, the nearest and the farthest.
struct Spread {
  int count = 0;
  int sum = 0;
  int nearest = NO_WAY;
  int farthest = 0;

  void add(int distance) {
    ++count;
    sum += distance;
    nearest = std::min(nearest, distance);
    farthest = std::max(farthest, distance);
  }
  double mean() const { return static_cast<double>(sum) / count; }
};

// The tables' rows must have been required.
inline Spread spreadAt(PillarState state, const TableSet& candidates) {
  Spread spread;
  candidates.forEach([&](int table) { spread.add(distanceOf(table, state)); });
  return spread;
}

// One lever's outcomes from a node: the tables grouped by the state they lead to.
struct Branch {
  PillarState after = 0;
  TableSet tables;
  Spread spread;
};

struct Split {
  int branchCount = 0; // those that some table takes
  std::array<Branch, MOST_LEVER_EFFECTS> branches;
  // The branches that some table takes, the likeliest first: their values decide soonest whether
  // the lever can still win, or a bound fails. Equal ones keep the order of the lever's effects.
  std::array<std::uint8_t, MOST_LEVER_EFFECTS> order{};

  const Branch& branch(int rank) const { return branches[order[static_cast<std::size_t>(rank)]]; }
};

// The tables' rows must have been required, as for everything below.
void splitBy(const Outcomes& outcomes, const TableSet& candidates, int lever, Split& split);

// A lever's bound: one pull plus the tables' mean distance after it.
struct LeverBound {
  int lever = 0;
  int distanceSum = 0;
  int farthest = 0;
};

// Every lever's bound, the least sum of distances first; equal ones in the levers' order.
std::array<LeverBound, LEVER_COUNT> leverBounds(const Outcomes& outcomes,
                                                const TableSet& candidates);

// Sorts a few items (at most sixteen here), keeping the order of equal ones. The library's sorts
// would each bring a kilobyte or two of code into the Windows program for arrays this short.
template <typename Item, typename Before> void sortFew(Item* first, Item* last, Before before) {
  for (Item* next = first + 1; next < last; ++next) {
    Item moving = std::move(*next);
    Item* place = next;
    for (; place > first && before(moving, place[-1]); --place) {
      *place = std::move(place[-1]);
    }
    *place = std::move(moving);
  }
}

} // namespace kolmun
