// The next pull towards the key state while the lever table is still being found out: an
// expectimax search over the pillars' state and the tables still possible, bounded below by each
// table's own shortest way.
#include "pull_planner.h"

#include "search.h"
#include "table_set.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace kolmun {

namespace {

// What the search needs of the usual tables beside their effect index: every distance to the key
// state.
struct PlannerTables {
  PlannerTables();

  // distance[table][state]: 884,736 bytes, the planner's whole memory but for a search's own.
  std::array<std::array<std::uint8_t, STATE_COUNT>, USUAL_TABLE_COUNT> distance{};
};

// The search keeps a lever's outcomes in arrays of MOST_LEVER_EFFECTS; the planner's tests hold
// the usual tables to it.
void requireFewEffects(int count) {
  if (count > MOST_LEVER_EFFECTS) {
    std::abort();
  }
}

PlannerTables::PlannerTables() {
  const auto tables = usualLeverTables();
  for (std::size_t table = 0; table < tables.size(); ++table) {
    const ShortestSequences answers(tables[table]);
    for (PillarState state = 0; state < STATE_COUNT; ++state) {
      const SearchResult answer = answers.find(state);
      distance[table][static_cast<std::size_t>(state)] = static_cast<std::uint8_t>(
          answer.outcome == SearchOutcome::NoSequence ? NO_WAY : answer.sequence.length);
    }
  }
  for (std::size_t lever = 1; lever <= LEVER_COUNT; ++lever) {
    requireFewEffects(leverEffects().effectCount[lever]);
  }
}

const PlannerTables& plannerTables() {
  static const PlannerTables built;
  return built;
}

int distanceOf(int table, PillarState state) {
  return plannerTables().distance[static_cast<std::size_t>(table)][static_cast<std::size_t>(state)];
}

// The state after pulling each lever, for each of its effects.
using Outcomes = std::array<std::array<PillarState, MOST_LEVER_EFFECTS>, LEVER_COUNT + 1>;

Outcomes outcomesFrom(PillarState state) {
  const LeverEffects& effects = leverEffects();
  Outcomes outcomes{};
  for (int lever = 1; lever <= LEVER_COUNT; ++lever) {
    const auto l = static_cast<std::size_t>(lever);
    for (int effect = 0; effect < effects.effectCount[l]; ++effect) {
      outcomes[l][static_cast<std::size_t>(effect)] = outcomeOfEffect(state, lever, effect);
    }
  }
  return outcomes;
}

PillarState outcomeUnder(const Outcomes& outcomes, int table, int lever) {
  const auto l = static_cast<std::size_t>(lever);
  return outcomes[l][leverEffects().effectOf[static_cast<std::size_t>(table)][l]];
}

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

Spread spreadAt(PillarState state, const TableSet& candidates) {
  Spread spread;
  candidates.forEach([&](int table) { spread.add(distanceOf(table, state)); });
  return spread;
}

// --- the way that every table still possible shares ---

// The pulls from a state on a way shared by all: the same outcome under every table, one pull
// nearer the key state under each. Every table is as far from the state (the way is shortest under
// each), so one distance is enough to compare. By lever, the state the pull leads to; -1 where a
// pull is no such step.
using StepsFrom = std::array<std::int16_t, LEVER_COUNT + 1>;

StepsFrom sharedStepsFrom(PillarState state, const TableSet& candidates, int pullsLeft) {
  const Outcomes outcomes = outcomesFrom(state);
  StepsFrom steps{};
  steps.fill(-1);
  unsigned stillShared = ((1u << LEVER_COUNT) - 1) << 1; // bit n for lever n
  bool first = true;
  candidates.forEach([&](int table) {
    for (unsigned rest = stillShared; rest != 0; rest &= rest - 1) {
      const int lever = std::countr_zero(rest);
      const PillarState next = outcomeUnder(outcomes, table, lever);
      std::int16_t& step = steps[static_cast<std::size_t>(lever)];
      if ((!first && step != next) || distanceOf(table, next) != pullsLeft - 1) {
        stillShared &= ~(1u << lever);
        step = -1;
      } else {
        step = static_cast<std::int16_t>(next);
      }
    }
    first = false;
  });
  return steps;
}

// The shared steps from every state that shared ways from the start pass through. A state lies on
// them at one distance only (each step is one nearer), so one map serves every pull.
struct SharedSteps {
  // successor[state][lever]: the state a shared step leads to, -1 where there is none; set for
  // the states reached
  std::array<StepsFrom, STATE_COUNT> successor;
  // whether the state is on some shared way from the start to the key state
  std::array<bool, STATE_COUNT> onWay{};
};

// Walks the shared steps from the start, pull by pull, then marks which states lead on to the key
// state. Gives whether the start does.
bool findSharedSteps(PillarState start, int distance, const TableSet& candidates,
                     SharedSteps& steps) {
  // The states reached, pull by pull: those after the pull from firstAfter[pull] on.
  std::array<std::int16_t, STATE_COUNT> reached{};
  std::array<int, MAX_PULLS + 2> firstAfter{};
  std::array<bool, STATE_COUNT> seen{};
  int reachedCount = 0;
  reached[static_cast<std::size_t>(reachedCount++)] = static_cast<std::int16_t>(start);
  firstAfter[1] = reachedCount;
  for (int pull = 0; pull < distance; ++pull) {
    for (int i = firstAfter[static_cast<std::size_t>(pull)];
         i < firstAfter[static_cast<std::size_t>(pull) + 1]; ++i) {
      const PillarState state = reached[static_cast<std::size_t>(i)];
      const StepsFrom& from = steps.successor[static_cast<std::size_t>(state)] =
          sharedStepsFrom(state, candidates, distance - pull);
      for (const std::int16_t next : from) {
        if (next >= 0 && !seen[static_cast<std::size_t>(next)]) {
          seen[static_cast<std::size_t>(next)] = true;
          steps.successor[static_cast<std::size_t>(next)].fill(-1); // the key state stays so
          reached[static_cast<std::size_t>(reachedCount++)] = next;
        }
      }
    }
    firstAfter[static_cast<std::size_t>(pull) + 2] = reachedCount;
  }
  steps.onWay[KEY_STATE] = true;
  for (int i = firstAfter[static_cast<std::size_t>(distance)] - 1; i >= 0; --i) {
    const auto state = static_cast<std::size_t>(reached[static_cast<std::size_t>(i)]);
    const auto& next = steps.successor[state];
    steps.onWay[state] = std::any_of(next.begin() + 1, next.end(), [&](std::int16_t after) {
      return after >= 0 && steps.onWay[static_cast<std::size_t>(after)];
    });
  }
  return steps.onWay[static_cast<std::size_t>(start)];
}

// The Solver's choice among the shared ways: the least last pull, then the least pull before it,
// and so on. Walking back from the key state, each pull keeps the states from which the least
// lever leads to a state kept before.
LeverSequence leastSharedWay(int distance, const SharedSteps& steps) {
  std::array<bool, STATE_COUNT> kept{};
  kept[KEY_STATE] = true;
  LeverSequence way;
  way.length = distance;
  for (int pull = distance - 1; pull >= 0; --pull) {
    int least = LEVER_COUNT + 1;
    std::array<bool, STATE_COUNT> before{};
    for (std::size_t state = 0; state < STATE_COUNT; ++state) {
      if (!steps.onWay[state]) {
        continue;
      }
      for (int lever = 1; lever <= std::min(least, LEVER_COUNT); ++lever) {
        const std::int16_t next = steps.successor[state][static_cast<std::size_t>(lever)];
        if (next < 0 || !kept[static_cast<std::size_t>(next)]) {
          continue;
        }
        if (lever < least) {
          least = lever;
          before.fill(false);
        }
        before[state] = true;
        break;
      }
    }
    kept = before;
    way.levers[static_cast<std::size_t>(pull)] = least;
  }
  return way;
}

// Whether some way is shortest and shared under every table, which makes the tables' mean distance
// the exact value of the search.
bool haveSharedWay(PillarState state, const Spread& spread, const TableSet& candidates) {
  if (spread.nearest != spread.farthest || spread.farthest == NO_WAY) {
    return false;
  }
  SharedSteps steps;
  return findSharedSteps(state, spread.farthest, candidates, steps);
}

// --- the search ---

constexpr double CANNOT = 1e9; // the value of a node from which the pulls allowed do not suffice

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
  // the lever can still win. Equal ones keep the order of the lever's effects.
  std::array<std::uint8_t, MOST_LEVER_EFFECTS> order{};

  const Branch& branch(int rank) const { return branches[order[static_cast<std::size_t>(rank)]]; }
};

void splitBy(const Outcomes& outcomes, const TableSet& candidates, int lever, Split& split) {
  const LeverEffects& p = leverEffects();
  const auto l = static_cast<std::size_t>(lever);
  std::array<int, MOST_LEVER_EFFECTS> branchOf{};
  split.branchCount = 0;
  for (std::size_t effect = 0; effect < static_cast<std::size_t>(p.effectCount[l]); ++effect) {
    const PillarState after = outcomes[l][effect];
    int b = 0;
    while (b < split.branchCount && split.branches[static_cast<std::size_t>(b)].after != after) {
      ++b;
    }
    if (b == split.branchCount) {
      split.branches[static_cast<std::size_t>(split.branchCount++)] = {after, {}, {}};
    }
    branchOf[effect] = b;
  }
  candidates.forEach([&](int table) {
    Branch& branch = split.branches[static_cast<std::size_t>(
        branchOf[p.effectOf[static_cast<std::size_t>(table)][l]])];
    branch.tables.insert(table);
    branch.spread.add(distanceOf(table, branch.after));
  });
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

// A lever's bound: one pull plus the tables' mean distance after it.
struct LeverBound {
  int lever = 0;
  int distanceSum = 0;
  int farthest = 0;
};

std::array<LeverBound, LEVER_COUNT> leverBounds(const Outcomes& outcomes,
                                                const TableSet& candidates) {
  std::array<LeverBound, LEVER_COUNT> bounds{};
  for (int lever = 1; lever <= LEVER_COUNT; ++lever) {
    bounds[static_cast<std::size_t>(lever - 1)].lever = lever;
  }
  candidates.forEach([&](int table) {
    for (LeverBound& bound : bounds) {
      const int distance = distanceOf(table, outcomeUnder(outcomes, table, bound.lever));
      bound.distanceSum += distance;
      bound.farthest = std::max(bound.farthest, distance);
    }
  });
  sortFew(bounds.data(), bounds.data() + bounds.size(),
          [](const LeverBound& a, const LeverBound& b) { return a.distanceSum < b.distanceSum; });
  return bounds;
}

struct NodeKey {
  TableSet tables;
  PillarState state = 0;
  int pullsLeft = 0;
  bool deeper = false;

  friend bool operator==(const NodeKey&, const NodeKey&) = default;
};

std::uint32_t hashOf(const NodeKey& key) {
  std::uint32_t hash = static_cast<std::uint32_t>(key.state) * 64u +
                       static_cast<std::uint32_t>(key.pullsLeft) * 2u +
                       static_cast<std::uint32_t>(key.deeper);
  key.tables.forEach(
      [&](int table) { hash = (hash ^ static_cast<std::uint32_t>(table)) * 0x01000193u; });
  return hash ^ (hash >> 15);
}

// What the search knows of a node: its value, or only that it is at least that much.
struct NodeValue {
  double value = 0;
  bool exact = false;
};

// The nodes valued so far: open addressing with linear probing in a table of a power of two slots,
// doubled before it is half full. A search stores some thousands of nodes; the library's hash map
// would add three kilobytes of code and a list of primes to the Windows program.
class NodeMemo {
public:
  const NodeValue* find(const NodeKey& key) const {
    if (slots_.empty()) {
      return nullptr;
    }
    const Slot& slot = slots_[slotOf(key, hashOf(key))];
    return slot.used ? &slot.value : nullptr;
  }

  void store(const NodeKey& key, NodeValue value) {
    if (2 * (used_ + 1) > slots_.size()) {
      grow();
    }
    const std::uint32_t hash = hashOf(key);
    Slot& slot = slots_[slotOf(key, hash)];
    used_ += slot.used ? 0 : 1;
    slot = {key, value, hash, true};
  }

private:
  struct Slot {
    NodeKey key;
    NodeValue value;
    std::uint32_t hash = 0;
    bool used = false;
  };

  // The slot that holds the key, else the free slot where it belongs.
  std::size_t slotOf(const NodeKey& key, std::uint32_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = hash & mask;
    while (slots_[at].used && (slots_[at].hash != hash || !(slots_[at].key == key))) {
      at = (at + 1) & mask;
    }
    return at;
  }

  void grow() {
    std::vector<Slot> old(std::max<std::size_t>(64, 2 * slots_.size()));
    old.swap(slots_);
    for (const Slot& slot : old) {
      if (slot.used) {
        slots_[slotOf(slot.key, slot.hash)] = slot;
      }
    }
  }

  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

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
  explicit PullSearch(const PlanningOptions& options) : options_(options) {}

  // The node's value when it is below the cutoff, else some value at least the cutoff.
  // Past the lookahead, small sets are searched SMALL_SET_PULLS further (`deeper`).
  double value(PillarState state, const TableSet& candidates, int pullsLeft, bool deeper,
               double cutoff, int* bestLever = nullptr) {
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
    if (spread.count == 1 || haveSharedWay(state, spread, candidates)) {
      if (bestLever != nullptr) {
        *bestLever = firstPullOfShortestWay(state, candidates);
      }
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
    if (bestLever == nullptr) {
      const NodeValue* known = memo_.find(key);
      if (known != nullptr && (known->exact || known->value >= cutoff)) {
        return known->value;
      }
    }
    int lever = 0;
    const double found = searchLevers(state, candidates, spread, pullsLeft, deeper, cutoff, lever);
    if (bestLever != nullptr) {
      *bestLever = lever;
    }
    memo_.store(key, {found, lever != 0});
    return found;
  }

private:
  static constexpr int SMALL_SET_PULLS = 6;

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
  double searchLevers(PillarState state, const TableSet& candidates, const Spread& spread,
                      int pullsLeft, bool deeper, double cutoff, int& bestLever) {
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
      if (!Exact && split.branchCount == 1 && bound.distanceSum >= spread.sum) {
        // Tells nothing and brings the key state no nearer: a lookahead this short could be led
        // round in circles by such pulls. The exact search, bounded in pulls, weighs them too.
        continue;
      }
      // A lever that cannot beat the bar comes back at about the bar, rounded either way: it takes
      // the lead only below the bar by the margin again.
      const double bar = best - CLEARLY;
      const double value = leverValue(split, count, pullsLeft - 1, deeper, bar);
      if (value < bar - CLEARLY) {
        best = value;
        bestLever = bound.lever;
      }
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
  NodeMemo memo_;
};

} // namespace

int pullsToKeyState(int table, PillarState state) {
  if (table < 0 || table >= USUAL_TABLE_COUNT || state < 0 || state >= STATE_COUNT) {
    return NO_WAY;
  }
  return distanceOf(table, state);
}

void preparePlanner() {
  plannerTables();
}

std::optional<Walkthrough> certainWay(PillarState state, const TableSet& candidates) {
  if (candidates.empty() || state < 0 || state >= STATE_COUNT) {
    return std::nullopt;
  }
  int some = 0;
  candidates.forEach([&](int table) { some = table; });
  const LeverTable& table = usualLeverTables()[static_cast<std::size_t>(some)];
  if (state == KEY_STATE) {
    return Walkthrough{{SearchOutcome::AlreadyKeyState, {}}, {}};
  }
  const Spread spread = spreadAt(state, candidates);
  if (spread.nearest != spread.farthest || spread.farthest == NO_WAY) {
    return std::nullopt;
  }
  SharedSteps steps;
  if (!findSharedSteps(state, spread.farthest, candidates, steps)) {
    return std::nullopt;
  }
  Walkthrough walk{{SearchOutcome::Found, leastSharedWay(spread.farthest, steps)}, {}};
  walk.states = statesAfterPulls(state, walk.result.sequence, table);
  return walk;
}

PlannedPull planPull(PillarState state, const TableSet& candidates, PlanningOptions options) {
  if (state < 0 || state >= STATE_COUNT || state == KEY_STATE || candidates.empty()) {
    return {};
  }
  PullSearch<false> search(options);
  PlannedPull planned;
  planned.expectedPulls =
      search.value(state, candidates, std::max(1, options.pulls), false, CANNOT, &planned.lever);
  return planned;
}

double optimalExpectedPulls(PillarState state, const TableSet& candidates, int mostPulls) {
  if (state < 0 || state >= STATE_COUNT || candidates.empty()) {
    return CANNOT;
  }
  PullSearch<true> search({});
  return search.value(state, candidates, mostPulls, false, CANNOT);
}

} // namespace kolmun
