// The lever tables of the usual shape: those that the lever-settings dialog can make.
#pragma once

#include "pillar_state.h"

#include <span>

namespace kolmun {

// The tables of the usual shape are those that the lever-settings dialog makes from a choice in
// each list the user operates and then accepts: 12 pairs of movements for levers 2 and 3, two
// ways to share the last two colours between levers 4 and 5, and 72 ways for levers 6 to 9 to move
// each outer pillar twice.
inline constexpr int USUAL_TABLE_COUNT = 1728;

// Derives the tables of the usual shape from the lists' items, their couplings and the table
// rules, in a fixed order. Gives how many it finds; stores no more than fit.
int deriveUsualLeverTables(std::span<LeverTable, USUAL_TABLE_COUNT> tables);

// Ends the program, with a message on the standard error, unless the derivation gave every table
// of the usual shape: with fewer, zeroed tables would become candidates unnoticed. A fault of the
// build, not of any input, and the Windows program has no exceptions to report it with.
void requireEveryUsualTable(int derived);

// The tables of the usual shape, derived on first use. A table's index here is its number in a
// TableSet.
std::span<const LeverTable, USUAL_TABLE_COUNT> usualLeverTables();

} // namespace kolmun
