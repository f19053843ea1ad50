// Splitting the tables still possible by a pull's outcome, and the levers' bounds.
#include "pull_outcomes.h"

namespace kolmun {

// Needs the rows of all candidates derived. The same Split may be passed for lever after lever, as
// searchLevers does.
void splitBy(const Outcomes& outcomes, const TableSet& candidates, int lever, Split& split) {
  const LeverEffects& p = leverEffects();
  const auto l = static_cast<std::size_t>(lever);
  std::array<int, MOST_LEVER_EFFECTS> branchOf{};
  split.branchCount = 0;
  // Effects that lead to the same state share a branch, since the reading after the pull can't
  // tell their tables apart.
  for (std::size_t effect = 0; effect < static_cast<std::size_t>(p.effectCount[l]); ++effect) {
    const PillarState after = outcomes[l][effect];
    int b = 0;
    while (b < split.branchCount && split.branches[static_cast<std::size_t>(b)].after != after) {
      ++b;
    }
    if (b == split.branchCount) {
      // Assigning the whole branch also clears the tables and spread left by an earlier lever.
      split.branches[static_cast<std::size_t>(split.branchCount++)] = {after, {}, {}};
    }
    branchOf[effect] = b;
  }
  candidates.forEach([&](int table) {
    Branch& branch = split.branches[static_cast<std::size_t>(
        branchOf[p.effectOf[static_cast<std::size_t>(table)][l]])];
    branch.tables.insert(table);
    // Measured from the state after the pull, so the pull itself is not counted; leverValue adds
    // it.
    branch.spread.add(distanceOf(table, branch.after));
  });
  // Branches stay where they are and only their indices are ranked: table counts 0, 3, 5 give
  // order 2, 1 and branchCount 2.
  int taken = 0;
  for (int b = 0; b < split.branchCount; ++b) {
    if (split.branches[static_cast<std::size_t>(b)].spread.count > 0) {
      split.order[static_cast<std::size_t>(taken++)] = static_cast<std::uint8_t>(b);
    }
  }
  split.branchCount = taken;
  sortFew(split.order.data(), split.order.data() + taken, [&](std::uint8_t a, std::uint8_t b) {
    return split.branches[a].spread.count > split.branches[b].spread.count;
  });
}

std::array<LeverBound, LEVER_COUNT> leverBounds(const Outcomes& outcomes,
                                                const TableSet& candidates) {
  std::array<LeverBound, LEVER_COUNT> bounds{};
  for (int lever = 1; lever <= LEVER_COUNT; ++lever) {
    bounds[static_cast<std::size_t>(lever - 1)].lever = lever;
  }
  // One pass over the set serves all levers; an empty set leaves every sum 0.
  candidates.forEach([&](int table) {
    for (LeverBound& bound : bounds) {
      const int distance = distanceOf(table, outcomeUnder(outcomes, table, bound.lever));
      bound.distanceSum += distance;
      bound.farthest = std::max(bound.farthest, distance);
    }
  });
  // The pull and the division by the set's size are alike for all levers, so the sums alone give
  // the bounds' order, on which searchLevers relies to stop early.
  sortFew(bounds.data(), bounds.data() + bounds.size(),
          [](const LeverBound& a, const LeverBound& b) { return a.distanceSum < b.distanceSum; });
  return bounds;
}

} // namespace kolmun
