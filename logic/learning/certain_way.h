// The way to the key state that holds whichever of the tables still possible it is.
#pragma once

#include "pull_outcomes.h"
#include "solver.h"
#include "table_set.h"

#include <optional>

namespace kolmun {

// The way from the state to the key state that is a shortest one under every table still possible,
// with the same states after each pull under each of them: then the pillars need no more watching
// and the answer holds whichever table it is. Among several such ways, the one the Solver would
// give. Nothing while the tables differ on it, and for an empty set.
std::optional<Walkthrough> certainWay(PillarState state, const TableSet& candidates);

// Whether such a way exists, for a search that has the spread of the tables' distances from the
// state at hand (and so their rows).
bool haveCertainWay(PillarState state, const Spread& spread, const TableSet& candidates);

} // namespace kolmun
