// Answers with their walkthrough under the table of the code in use.
#include "solver.h"

namespace kolmun {

namespace {

LeverTable decoded(std::string_view code) {
  LeverTable table;
  decodeLeverCode(code, table);
  return table;
}

} // namespace

Solver::Solver(std::string_view code) : Solver(decoded(code)) {}

Walkthrough Solver::walkthrough(PillarState start) const {
  Walkthrough walk{find(start), {}};
  walk.states = statesAfterPulls(start, walk.result.sequence, table_);
  return walk;
}

} // namespace kolmun
