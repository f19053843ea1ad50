// A game's first two pulls, every usual table possible at its start: the exact search's choices
// under the bound of MOST_PULLS_PER_GAME pulls, made beforehand by tools/make_first_pulls.cpp.
#pragma once

#include "pillar_state.h"
#include "table_set.h"

#include <array>

namespace kolmun {

// The first pull's lever from the start; 0 for the key state and a start outside the states.
int exactFirstPull(PillarState start);

// The states a pull of the lever from the state can lead to, each once, in the order of the
// lever's effects: after a first pull, the order of the second pulls in the table. Gives how many.
int pullOutcomes(PillarState state, int lever,
                 std::array<PillarState, MOST_LEVER_EFFECTS>& outcomes);

// The second pull's lever where the state and the tables still possible are those after a game's
// first pull from some start (its outcome read right); 0 elsewhere.
int exactSecondPull(PillarState state, const TableSet& candidates);

} // namespace kolmun
