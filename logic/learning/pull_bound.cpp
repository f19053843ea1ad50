// The search for a way of playing that opens the access within a number of pulls under every
// table still possible: some lever whose every outcome can, down to single tables and certain
// ways, which need only their own distances.
#include "pull_bound.h"

#include "certain_way.h"
#include "pull_outcomes.h"

namespace kolmun {

bool PullBound::canOpenWithin(PillarState state, const TableSet& candidates, int pulls) {
  if (state == KEY_STATE) {
    return true;
  }
  const Spread spread = spreadAt(state, candidates);
  if (spread.farthest > pulls) {
    return false;
  }
  if (spread.count <= 1) {
    return true;
  }
  const NodeKey key{candidates, state, pulls, false};
  if (const NodeValue* known = memo_.find(key)) {
    return known->value > 0;
  }
  if (mostNodes_ != EVERY_NODE && memo_.size() >= mostNodes_) {
    return false;
  }
  const bool can =
      haveCertainWay(state, spread, candidates) || someLeverCan(state, candidates, pulls);
  memo_.store(key, {can ? 1.0 : 0.0, true});
  return can;
}

bool PullBound::leverKeepsWithin(PillarState state, const TableSet& candidates, int lever,
                                 int pulls) {
  if (!isState(state) || !isLever(lever) || pulls < 1) {
    return false;
  }
  Split split;
  splitBy(outcomesFrom(state), candidates, lever, split);
  for (int b = 0; b < split.branchCount; ++b) {
    const Branch& branch = split.branch(b);
    if (!canOpenWithin(branch.after, branch.tables, pulls - 1)) {
      return false;
    }
  }
  return true;
}

// The levers in the order of their bounds, which find a way soonest where there is one; a lever
// that leaves some table too far is never split.
bool PullBound::someLeverCan(PillarState state, const TableSet& candidates, int pulls) {
  for (const LeverBound& bound : leverBounds(outcomesFrom(state), candidates)) {
    if (bound.farthest <= pulls - 1 && leverKeepsWithin(state, candidates, bound.lever, pulls)) {
      return true;
    }
  }
  return false;
}

int fewestPullsForEvery(PillarState state, const TableSet& candidates) {
  if (!isState(state)) {
    return NO_WAY;
  }
  PullBound bound;
  for (int pulls = spreadAt(state, candidates).farthest; pulls < NO_WAY; ++pulls) {
    if (bound.canOpenWithin(state, candidates, pulls)) {
      return pulls;
    }
  }
  return NO_WAY;
}

} // namespace kolmun
