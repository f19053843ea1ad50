// The expectimax search over the pillars' state and the tables still possible, bounded below by
// each table's own shortest way.
#include "pull_search.h"

#include "certain_way.h"
#include "node_memo.h"
#include "pull_bound.h"
#include "pull_outcomes.h"

#include <cmath>
#include <cstdint>

namespace kolmun {

namespace {

constexpr double CANNOT = 1e9; // the value of a node from which the pulls allowed do not suffice

// Expectimax with branch and bound. A node is the pillars' state and the tables still possible;
// its value is the pulls still needed on average over those tables. A lever's value is one pull
// plus its branches' values weighed by their share of the tables; the node's is its best lever's.
// Every value is at least the tables' mean distance, so a lever whose bound cannot beat the best
// lever so far is skipped, and a lever is given up as soon as its branches valued so far and the
// bounds of the rest reach the best.
//
// With `Exact`, a node allowed no more pulls than some table needs is worth CANNOT; without, one
// out of lookahead is valued by an estimate. A parameter of the type rather than of the object,
// so that a program that only plans carries no code of the exact search.
template <bool Exact> class PullSearch {
public:
  explicit PullSearch(const PlanningOptions& options, PullBound* bound = nullptr)
      : options_(options), bound_(bound) {}

  // The best lever from the root and its value, held to the bound where there is one: the best
  // lever mostly keeps it, and asking the bound about it alone costs least; where it does not,
  // the search again, which finds its nodes valued, asks about each lever that would lead.
  PlannedPull best(PillarState state, const TableSet& candidates, int pullsLeft) {
    const Spread spread = spreadAt(state, candidates);
    if (state == KEY_STATE || spread.count == 0 || (Exact && spread.farthest > pullsLeft)) {
      return {0, state == KEY_STATE ? 0 : CANNOT, true};
    }
    const bool mayKeep = bound_ == nullptr || spread.farthest <= boundPulls();
    if (spread.count == 1 || haveCertainWay(state, spread, candidates)) {
      return {firstPullOfShortestWay(state, candidates), spread.mean(), mayKeep};
    }
    PlannedPull best;
    best.expectedPulls =
        searchLevers(state, candidates, spread, pullsLeft, false, CANNOT, best.lever);
    if (bound_ == nullptr || best.lever == 0 ||
        bound_->leverKeepsWithin(state, candidates, best.lever, boundPulls())) {
      return best;
    }
    best.keepsBound = false;
    // Where only pulls that tell nothing keep the bound, the bound is worth more.
    for (int weighEvery = 0; mayKeep && weighEvery < 2; ++weighEvery) {
      PlannedPull within;
      within.expectedPulls = searchLevers(state, candidates, spread, pullsLeft, false, CANNOT,
                                          within.lever, true, weighEvery == 1);
      if (within.lever != 0) {
        return within;
      }
    }
    return best;
  }

private:
  static constexpr int SMALL_SET_PULLS = 6;

  // The node's value when it is below the cutoff, else some value at least the cutoff.
  // Past the lookahead, small sets are searched SMALL_SET_PULLS further (`deeper`).
  double value(PillarState state, const TableSet& candidates, int pullsLeft, bool deeper,
               double cutoff) {
    if (state == KEY_STATE) {
      return 0;
    }
    const Spread spread = spreadAt(state, candidates);
    if (spread.count == 0) {
      return CANNOT;
    }
    if (Exact && spread.farthest > pullsLeft) {
      return CANNOT;
    }
    if (spread.count == 1 || haveCertainWay(state, spread, candidates)) {
      return spread.mean();
    }
    if (pullsLeft == 0 && !Exact) {
      if (deeper || spread.count > options_.smallSet) {
        return estimate(spread);
      }
      pullsLeft = SMALL_SET_PULLS; // so few tables that looking further is cheap
      deeper = true;
    }
    if (spread.mean() >= cutoff) {
      return spread.mean();
    }
    const NodeKey key{candidates, state, pullsLeft, deeper};
    const NodeValue* known = memo_.find(key);
    if (known != nullptr && (known->exact || known->value >= cutoff)) {
      return known->value;
    }
    int lever = 0;
    const double found = searchLevers(state, candidates, spread, pullsLeft, deeper, cutoff, lever);
    memo_.store(key, {found, lever != 0});
    return found;
  }

  // The pulls the bound leaves from the root.
  int boundPulls() const { return options_.mostPulls - options_.pullsMade; }

  double estimate(const Spread& spread) const {
    return spread.mean() + options_.pullsPerHalving * std::log2(spread.count);
  }

  static int firstPullOfShortestWay(PillarState state, const TableSet& candidates) {
    if (const auto way = certainWay(state, candidates)) {
      return way->result.sequence.levers[0];
    }
    return 0;
  }

  // A lever takes the lead only when it is better by more than this. Levers of equal value are
  // common, and values that differ in rounding alone (32-bit Windows computes in the x87 unit's
  // wider registers, other builds in plain doubles) then choose the same lever on every platform:
  // the first in the bounds' order.
  static constexpr double CLEARLY = 1e-9;

  // The best lever's value if clearly below the cutoff (lever set), else the cutoff (lever 0).
  // `heldToBound` counts only the levers that keep the bound; `weighEvery` weighs the pulls that
  // tell nothing too.
  double searchLevers(PillarState state, const TableSet& candidates, const Spread& spread,
                      int pullsLeft, bool deeper, double cutoff, int& bestLever,
                      bool heldToBound = false, bool weighEvery = false) {
    const Outcomes outcomes = outcomesFrom(state);
    const double count = candidates.size();
    double best = cutoff;
    Split split;
    for (const LeverBound& bound : leverBounds(outcomes, candidates)) {
      if (1 + bound.distanceSum / count >= best - CLEARLY) {
        break; // sorted by bound: no later lever can win either
      }
      if (Exact && bound.farthest > pullsLeft - 1) {
        continue;
      }
      splitBy(outcomes, candidates, bound.lever, split);
      if (!Exact && !weighEvery && split.branchCount == 1 && bound.distanceSum >= spread.sum) {
        // Tells nothing and brings the key state no nearer: a lookahead this short could be led
        // round in circles by such pulls. The exact search, bounded in pulls, weighs them too.
        continue;
      }
      // A lever that cannot beat the bar comes back at about the bar, rounded either way: it takes
      // the lead only below the bar by the margin again.
      const double bar = best - CLEARLY;
      const double value = leverValue(split, count, pullsLeft - 1, deeper, bar);
      if (value >= bar - CLEARLY) {
        continue;
      }
      if (heldToBound && !bound_->leverKeepsWithin(state, candidates, bound.lever, boundPulls())) {
        continue;
      }
      best = value;
      bestLever = bound.lever;
    }
    return best;
  }

  // One pull plus the branches' values; at least `best` once it cannot be below.
  double leverValue(const Split& split, double count, int pullsLeft, bool deeper, double best) {
    double bound = 1;
    for (int b = 0; b < split.branchCount; ++b) {
      const Spread& s = split.branch(b).spread;
      bound += s.sum / count;
    }
    for (int b = 0; b < split.branchCount && bound < best; ++b) {
      const Branch& branch = split.branch(b);
      const double share = branch.spread.count / count;
      const double lower = branch.spread.mean();
      const double rest = bound - share * lower;
      const double v = value(branch.after, branch.tables, pullsLeft, deeper, (best - rest) / share);
      bound = rest + share * v;
    }
    return bound;
  }

  PlanningOptions options_;
  PullBound* bound_;
  NodeMemo memo_;
};

} // namespace

PlannedPull searchPull(PillarState state, const TableSet& candidates,
                       const PlanningOptions& options, PullBound* bound) {
  PullSearch<false> search(options, bound);
  const int ahead = candidates.size() <= options.aheadSet ? 1 : 0;
  return search.best(state, candidates, std::max(1, options.pulls + ahead));
}

PlannedPull exactPull(PillarState state, const TableSet& candidates, int mostPulls) {
  PullSearch<true> search({});
  return search.best(state, candidates, mostPulls);
}

} // namespace kolmun
