// Answers with their walkthrough under the table of the code in use.
#include "solver.h"

namespace kolmun {

Solver::Solver(std::string_view code) : Solver(decodedLeverCode(code)) {}

Walkthrough Solver::walkthrough(PillarState start) const {
  Walkthrough walk{find(start), {}};
  walk.states = statesAfterPulls(start, walk.result.sequence, table_);
  return walk;
}

} // namespace kolmun
