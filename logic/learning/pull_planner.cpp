// The next pull towards the key state while the lever table is still being found out: a game's
// first two pulls looked up, every later one searched among the pulls that keep the game's bound.
#include "pull_planner.h"

#include "first_pulls.h"
#include "pull_bound.h"

namespace kolmun {

namespace {

// The bound's search for one decision stores at most this many nodes. No decision of the games of
// right readers, from every start under every usual table, stores 2,000; after a misreading, where
// no way may keep the bound, proving so took up to 30,000 (30 ms natively, and 12 MB, which once
// was more than the page had). Past the limit the planner takes the best pull without the bound.
constexpr std::size_t BOUND_NODES = 4096;

// The pull from the table of a game's first two pulls, or 0 where the game is not at one of them.
int lookedUp(PillarState state, const TableSet& candidates, const PlanningOptions& options) {
  if (options.pullsMade == PULLS_UNKNOWN || options.mostPulls != MOST_PULLS_PER_GAME) {
    return 0;
  }
  if (options.pullsMade == 0 && candidates == TableSet::all()) {
    return exactFirstPull(state);
  }
  return options.pullsMade == 1 ? exactSecondPull(state, candidates) : 0;
}

} // namespace

PlannedPull planPull(PillarState state, const TableSet& candidates, PlanningOptions options) {
  if (!isState(state) || state == KEY_STATE || candidates.empty()) {
    return {};
  }
  if (const int lever = lookedUp(state, candidates, options)) {
    return {lever, 0, true};
  }
  requireDistances(candidates);
  if (options.pullsMade == PULLS_UNKNOWN) {
    options.aheadSet = 0;
    return searchPull(state, candidates, options);
  }
  if (options.mostPulls <= 0) {
    return searchPull(state, candidates, options);
  }
  PullBound bound(BOUND_NODES);
  return searchPull(state, candidates, options, &bound);
}

PlannedPull optimalPull(PillarState state, const TableSet& candidates, int mostPulls) {
  if (!isState(state) || candidates.empty()) {
    return {0, 1e9, false};
  }
  requireDistances(candidates);
  return exactPull(state, candidates, mostPulls);
}

double optimalExpectedPulls(PillarState state, const TableSet& candidates, int mostPulls) {
  return optimalPull(state, candidates, mostPulls).expectedPulls;
}

} // namespace kolmun
