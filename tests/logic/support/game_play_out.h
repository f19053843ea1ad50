// Playing a game to the key state under every table of a set at once, every reading right: each
// pull splits the tables by its outcome, as the player's readings would. For the tests and the
// benchmarks of the ways of choosing pulls.
#pragma once

#include "lever_learning.h"
#include "pillar_state.h"

#include <functional>
#include <vector>

namespace kolmun::testing {

// What a way of playing does from a state with the tables still possible, the game having made
// that many pulls: the lever to pull, or 0 to give the answer, after which each table takes its
// own shortest way.
using PullChoice = std::function<int(PillarState, const TableSet&, int pullsMade)>;

// The way before the planner: learn the whole table, then answer.
int learnWholeTableFirst(PillarState state, const TableSet& candidates, int pullsMade);
// The planner's pulls within the game's bound, the answer as soon as it is certain.
int plannedPullOrCertainAnswer(PillarState state, const TableSet& candidates, int pullsMade);
// The floor: the table known beforehand, the answer at once.
int answerAtOnce(PillarState state, const TableSet& candidates, int pullsMade);

// A way of playing that goes round in circles stops here.
inline constexpr int MOST_PULLS_PLAYED = 40;

// The pulls each table of the set took to reach the key state from the start, by table index;
// -1 for the tables outside the set. The game may have made pulls before the start; they are
// counted.
std::vector<int> playOut(PillarState start, const TableSet& tables, const PullChoice& choose,
                         int pullsMade = 0);

} // namespace kolmun::testing
