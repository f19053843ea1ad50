// The search for the pull that opens the access in the fewest pulls on average over the tables
// still possible: a short lookahead with an estimate beyond it for planning, and the exact search
// for measuring and for the table of first pulls.
#pragma once

#include "pillar_state.h"
#include "table_set.h"

namespace kolmun {

// No game that the planner can keep to takes more pulls than this: some starts need ten under
// some table whatever is pulled, and bounding every game so costs 0.04 pulls on average.
inline constexpr int MOST_PULLS_PER_GAME = 10;

// What PlanningOptions::pullsMade is where the caller does not say how far the game has come.
inline constexpr int PULLS_UNKNOWN = -1;

// How far the planner looks ahead and how it values what lies beyond, and how far the game has
// come. Each pull of lookahead multiplies the work by about nine.
struct PlanningOptions {
  // Two pulls ahead, with the first two pulls of a game looked up, come within 0.01 pull on
  // average of three; three take up to 50 ms for a first pull natively, more than a page can
  // spend on a tap.
  int pulls = 2;
  // Sets of at most this many tables are searched a pull further ahead, which costs as much as two
  // pulls ahead for the sets of a game's third pull, the largest then, and gains 0.01 pull.
  int aheadSet = 150;
  // Sets of at most this many tables are searched a few pulls further, which costs little.
  int smallSet = 6;
  // Beyond the lookahead: pulls counted for each halving of the tables still possible.
  double pullsPerHalving = 0.25;
  // The pulls this game has made so far. Given, every pull planned keeps each table still possible
  // able to open the access within mostPulls pulls of the game's start where that can be kept
  // (0 for no bound), and a game's first two pulls are looked up. Unknown, the planner searches
  // every pull two ahead (aheadSet aside) without a bound, as it did before it knew the game.
  int pullsMade = PULLS_UNKNOWN;
  int mostPulls = MOST_PULLS_PER_GAME;
};

struct PlannedPull {
  int lever = 0; // 0 when the state is the key state or no table is possible
  // The pulls still needed on average over the tables still possible, as the planner foresees
  // them: exact where its search reached the key state under every table, else an estimate; 0
  // for a pull looked up in the table of a game's first pulls, which needs no search.
  double expectedPulls = 0;
  // Whether every table still possible can still open the access within the game's bound after
  // the pull. Not so where the bound cannot be kept any more (a misreading, a correction, pulls of
  // the player's own) and the pull is the best without it.
  bool keepsBound = true;
};

class PullBound;

// The planner's search: options.pulls ahead, deeper for small sets, then the estimate. With a
// bound, the best of the pulls after which every table can still open the access within
// options.mostPulls pulls of the game's start; where none can, the best pull (keepsBound false).
// Only a lever that would be the best so far is held to the bound, so that a decision asks the
// bound about a lever or two. The tables' rows must have been required.
PlannedPull searchPull(PillarState state, const TableSet& candidates,
                       const PlanningOptions& options, PullBound* bound = nullptr);

// The pull with the least expected pulls among all ways of playing with at most mostPulls pulls
// under every table, and that expectation; lever 0 and a huge value where there is none. About a
// second natively, and tens of megabytes, for all 1,728 tables. The tables' rows must have been
// required.
PlannedPull exactPull(PillarState state, const TableSet& candidates, int mostPulls);

} // namespace kolmun
