// Finding the way that every table still possible shares, and the Solver's choice among such ways.
#include "certain_way.h"

#include <bit>
#include <cstdint>

namespace kolmun {

namespace {

// The pulls from a state on a way shared by all: the same outcome under every table, one pull
// nearer the key state under a reference table. Where every table is as far from the start as
// the reference, such a way is a shortest one under each, and no shared shortest way is missed.
// By lever, the state the pull leads to; -1 where a pull is no such step.
using StepsFrom = std::array<std::int16_t, LEVER_COUNT + 1>;

StepsFrom sharedStepsFrom(PillarState state, const TableSet& candidates, int reference,
                          int pullsLeft) {
  const Outcomes outcomes = outcomesFrom(state);
  StepsFrom steps{};
  steps.fill(-1);
  unsigned stillShared = 0; // bit n for lever n
  for (int lever = 1; lever <= LEVER_COUNT; ++lever) {
    const PillarState next = outcomeUnder(outcomes, reference, lever);
    if (distanceOf(reference, next) == pullsLeft - 1) {
      steps[static_cast<std::size_t>(lever)] = static_cast<std::int16_t>(next);
      stillShared |= 1u << lever;
    }
  }
  candidates.forEach([&](int table) {
    for (unsigned rest = stillShared; rest != 0; rest &= rest - 1) {
      const int lever = std::countr_zero(rest);
      std::int16_t& step = steps[static_cast<std::size_t>(lever)];
      if (outcomeUnder(outcomes, table, lever) != step) {
        stillShared &= ~(1u << lever);
        step = -1;
      }
    }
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
bool findSharedSteps(PillarState start, const TableSet& candidates, int reference,
                     SharedSteps& steps) {
  const int distance = distanceOf(reference, start);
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
          sharedStepsFrom(state, candidates, reference, distance - pull);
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

// Whether every table is as far from the state as the reference. Stops at the first that is
// not, so that a set whose rows are not derived yet costs few of them.
bool allAsFar(PillarState state, const TableSet& candidates, int distance) {
  bool asFar = true;
  candidates.forEach(
      [&](int table) { asFar = asFar && pullsToKeyState(table, state) == distance; });
  return asFar;
}

} // namespace

bool haveCertainWay(PillarState state, const Spread& spread, const TableSet& candidates) {
  if (spread.nearest != spread.farthest || spread.farthest == NO_WAY) {
    return false;
  }
  SharedSteps steps;
  return findSharedSteps(state, candidates, candidates.first(), steps);
}

std::optional<Walkthrough> certainWay(PillarState state, const TableSet& candidates) {
  if (candidates.empty() || !isState(state)) {
    return std::nullopt;
  }
  const int reference = candidates.first();
  if (state == KEY_STATE) {
    return Walkthrough{{SearchOutcome::AlreadyKeyState, {}}, {}};
  }
  // The shared steps need the reference's row alone; the other tables' rows are derived only
  // where such a way exists, to see that each is as far as the reference.
  const int distance = pullsToKeyState(reference, state);
  SharedSteps steps;
  if (distance == NO_WAY || !findSharedSteps(state, candidates, reference, steps) ||
      !allAsFar(state, candidates, distance)) {
    return std::nullopt;
  }
  Walkthrough walk{{SearchOutcome::Found, leastSharedWay(distance, steps)}, {}};
  walk.states = statesAfterPulls(state, walk.result.sequence,
                                 usualLeverTables()[static_cast<std::size_t>(reference)]);
  return walk;
}

} // namespace kolmun
