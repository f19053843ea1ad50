// Packing of the main window's choices into a pillar state, and the effect of one lever pull.
#include "pillar_state.h"

namespace kolmun {

PillarState packPillarState(const PillarSelection& selection) {
  // The radio index 0 is the first button ("Grün"/"Oben"), which stands for a 1 bit, hence the
  // final XOR.
  const std::int32_t sum = selection.centreColour * 1 + selection.northWestColour * 2 +
                           selection.northWestPosition * 4 + selection.northEastColour * 8 +
                           selection.northEastPosition * 16 + selection.southEastColour * 32 +
                           selection.southEastPosition * 64 + selection.southWestColour * 128 +
                           selection.southWestPosition * 256;
  return sum ^ KEY_STATE;
}

PillarSelection unpackPillarState(PillarState state) {
  const auto index = [state](int bit) { return ((state >> bit) & 1) ^ 1; };
  return {index(0), index(3), index(4), index(1), index(2), index(5), index(6), index(7), index(8)};
}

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
