// Opening an access whose lever table is not known yet in few pulls: which lever to pull next so
// that the pillars reach the key state soonest, never more than MOST_PULLS_PER_GAME pulls, and
// when the way there is certain.
#pragma once

#include "certain_way.h"
#include "pull_distances.h"
#include "pull_search.h"
#include "table_set.h"

namespace kolmun {

// The lever to pull next from the state, the tables still possible being equally likely, so that
// the pillars reach the key state in the fewest pulls on average, counting that each pull's outcome
// rules out the tables it disagrees with, among the pulls that keep every table within
// options.mostPulls pulls of the game's start (options.pullsMade pulls ago). Where no pull keeps
// that bound, the best pull without it (keepsBound false). Without the game's pulls
// (PULLS_UNKNOWN), the best pull two ahead, as the planner chose before it knew them.
//
// A game's first pull, every usual table still possible, comes from a table that the exact search
// under the bound made beforehand: the first pull is the one that matters most, and the dearest to
// search. After it, searching every way of playing on takes too long for a tap, so the planner
// searches `options.pulls` pulls ahead (deeper for small sets) with branch and bound, and values
// what is left after that by the tables' own shortest ways (which no play can beat) plus a little
// for each halving of the tables still possible (what is still to be found out). Where the search
// meets a single table or a certain way, its value is exact. Pulls that tell nothing and bring no
// table nearer are left out: so short a lookahead could go round in circles with them.
PlannedPull planPull(PillarState state, const TableSet& candidates, PlanningOptions options = {});

// The least expected number of pulls to the key state from the state over the tables still
// possible, among all ways of playing with at most mostPulls pulls under every table: exact, by a
// search with bounds. About a second natively, and tens of megabytes, for all 1,728 tables; for
// measuring the planner.
double optimalExpectedPulls(PillarState state, const TableSet& candidates, int mostPulls);

// The first pull of such a way of playing, and its expectation (lever 0 where there is none).
PlannedPull optimalPull(PillarState state, const TableSet& candidates, int mostPulls);

} // namespace kolmun
