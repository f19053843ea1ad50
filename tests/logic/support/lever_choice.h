// Choosing the next lever that tells the tables still possible apart soonest, as the learning did
// before it planned its pulls towards the key state: the tests' and benchmarks' yardstick.
#pragma once

#include "table_set.h"

namespace kolmun {

// The lever whose outcomes leave the smallest largest group of candidates; ties go to the smaller
// sum of squared group sizes, then to the lower lever. 0 when fewer than two candidates are left.
int suggestLever(PillarState state, const TableSet& candidates);

} // namespace kolmun
