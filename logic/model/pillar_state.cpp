// The effect of one lever pull.
#include "pillar_state.h"

namespace kolmun {

PillarState applyLever(PillarState state, int lever, const LeverTable& table) {
  const std::int32_t move = table.move[static_cast<std::size_t>(lever)];
  const std::int32_t recolour = table.recolour[static_cast<std::size_t>(lever)];
  if (lever == 1) {
    return state ^ (recolour + move);
  }
  // A pillar is recoloured only if the bit above its colour bit is set before the pull: its own
  // position for an outer pillar, the colour of pillar 2 for the centre.
  const std::int32_t gated = (state & (recolour << 1)) >> 1;
  return state ^ (gated + move);
}

} // namespace kolmun
