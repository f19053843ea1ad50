// Pillar state, lever table and the effect of one pull of one lever.
#pragma once

#include <array>
#include <cstdint>

namespace kolmun {

// Nine bits: bit 0 the centre's colour; for outer pillar k = 2..5, bit 2k-3 its colour and bit
// 2k-2 its position. A 1 bit means "Grün" or "Oben".
using PillarState = std::int32_t;

inline constexpr PillarState KEY_STATE = 511;
inline constexpr std::int32_t COLOUR_BITS = 0xAB;
inline constexpr std::int32_t POSITION_BITS = 0x154;
inline constexpr int STATE_COUNT = 512;
inline constexpr int LEVER_COUNT = 9;

// The main window's nine radio indices in member order: 0 = first button ("Grün"/"Oben"),
// 1 = second button ("Braun"/"Unten").
struct PillarSelection {
  std::int32_t centreColour = 1;
  std::int32_t northEastColour = 1;
  std::int32_t northEastPosition = 1;
  std::int32_t northWestColour = 1;
  std::int32_t northWestPosition = 1;
  std::int32_t southEastColour = 1;
  std::int32_t southEastPosition = 1;
  std::int32_t southWestColour = 1;
  std::int32_t southWestPosition = 1;
};

PillarState packPillarState(const PillarSelection& selection);

// The selection that shows a state: the inverse of packPillarState for every state 0..511.
PillarSelection unpackPillarState(PillarState state);

// Entry n belongs to lever n; entry 0 carries nothing.
struct LeverTable {
  std::array<std::int32_t, LEVER_COUNT + 1> move{};     // M[n], within POSITION_BITS
  std::array<std::int32_t, LEVER_COUNT + 1> recolour{}; // R[n], within COLOUR_BITS

  friend bool operator==(const LeverTable&, const LeverTable&) = default;
};

// One pull of lever 1..9.
PillarState applyLever(PillarState state, int lever, const LeverTable& table);

} // namespace kolmun
