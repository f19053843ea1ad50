// Choosing the next lever to pull while the learning tells tables apart.
#pragma once

#include "table_set.h"

namespace kolmun {

int suggestLever(PillarState state, const TableSet& candidates);

// One pull as the player saw it: the state before, the lever, the state after.
} // namespace kolmun
