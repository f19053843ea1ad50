// Opening an access whose lever table is not known yet in few pulls: which lever to pull next so
// that the pillars reach the key state soonest, and when the way there is certain.
#pragma once

#include "pillar_state.h"
#include "solver.h"
#include "table_set.h"

#include <optional>

namespace kolmun {

// No lever of a usual table has more effects (pairs of masks) than this; the planner's search keeps
// a lever's outcomes in arrays of this size and ends the program on a table with more.
inline constexpr int MOST_LEVER_EFFECTS = 16;

// What pullsToKeyState gives for a state from which no answer of at most MAX_PULLS pulls exists.
inline constexpr int NO_WAY = 255;

// The pulls of a shortest way from the state to the key state under the usual table with that
// index. All 1,728 × 512 of them are computed together on first use (a few milliseconds) and kept,
// one byte each.
int pullsToKeyState(int table, PillarState state);

// Computes those distances now rather than on the first pull planned, for a program that has idle
// time before the player begins.
void preparePlanner();

// The way from the state to the key state that is a shortest one under every table still possible,
// with the same states after each pull under each of them: then the pillars need no more watching
// and the answer holds whichever table it is. Among several such ways, the one the Solver would
// give. Nothing while the tables differ on it, and for an empty set.
std::optional<Walkthrough> certainWay(PillarState state, const TableSet& candidates);

// How far the planner looks ahead, and how it values what lies beyond. Each pull of lookahead
// multiplies the work by about nine.
struct PlanningOptions {
  // Two pulls come within 0.1 pull on average of three, at a twentieth of the time: three take up
  // to 50 ms for a first pull natively, more than a page can spend on a tap.
  int pulls = 2;
  // Sets of at most this many tables are searched a few pulls further, which costs little.
  int smallSet = 6;
  // Beyond the lookahead: pulls counted for each halving of the tables still possible.
  double pullsPerHalving = 0.25;
};

struct PlannedPull {
  int lever = 0; // 0 when the state is the key state or no table is possible
  // The pulls still needed on average over the tables still possible, as the planner foresees
  // them: exact where its search reached the key state under every table, else an estimate.
  double expectedPulls = 0;
};

// The lever to pull next from the state, the tables still possible being equally likely, so that
// the pillars reach the key state in the fewest pulls on average, counting that each pull's outcome
// rules out the tables it disagrees with.
//
// Searching every way of playing on to the key state takes seconds from the first pull, so the
// planner searches `options.pulls` pulls ahead (deeper for small sets) with branch and bound, and
// values what is left after that by the tables' own shortest ways (which no play can beat) plus a
// little for each halving of the tables still possible (what is still to be found out). Where the
// search meets a single table or a certain way, its value is exact. Pulls that tell nothing and
// bring no table nearer are left out: so short a lookahead could go round in circles with them.
PlannedPull planPull(PillarState state, const TableSet& candidates, PlanningOptions options = {});

// The least expected number of pulls to the key state from the state over the tables still
// possible, among all ways of playing with at most mostPulls pulls under every table: exact, by a
// search with bounds. About a second natively, and tens of megabytes, for all 1,728 tables; for
// measuring the planner.
double optimalExpectedPulls(PillarState state, const TableSet& candidates, int mostPulls);

} // namespace kolmun
