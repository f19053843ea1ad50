// The lever table of the code in use and the answers under it, as every front keeps them.
#pragma once

#include "lever_code.h"
#include "pillar_state.h"
#include "search.h"

#include <array>
#include <string_view>

namespace kolmun {

// An answer and the state the pillars are in after each of its pulls (from sequence.length on
// unused): what the player should see at every step.
struct Walkthrough {
  SearchResult result;
  std::array<PillarState, MAX_PULLS> states{};
};

// Decodes a code once and answers every start under it by looking the answer up.
class Solver {
public:
  // Takes the code as it is, unchecked, as the settings file is taken.
  explicit Solver(std::string_view code = DEFAULT_LEVER_CODE);
  explicit Solver(const LeverTable& table) : table_(table), answers_(table) {}

  void useCode(std::string_view code) { *this = Solver(code); }

  const LeverTable& table() const { return table_; }
  SearchResult find(PillarState start) const { return answers_.find(start); }
  Walkthrough walkthrough(PillarState start) const;

private:
  LeverTable table_;
  ShortestSequences answers_;
};

} // namespace kolmun
