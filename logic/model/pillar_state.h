// Pillar state, the layout of its bits, lever table and the effect of one pull of one lever.
#pragma once

#include "code_page.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace kolmun {

// Nine bits: bit 0 the centre's colour; for outer pillar k = 2..5, bit 2k-3 its colour and bit
// 2k-2 its position. A 1 bit means "Grün" or "Oben". PILLAR_CHOICES below says which bit is which.
using PillarState = std::int32_t;

inline constexpr PillarState KEY_STATE = 511;
inline constexpr std::int32_t COLOUR_BITS = 0xAB;
inline constexpr std::int32_t POSITION_BITS = 0x154;
inline constexpr int STATE_COUNT = 512;
inline constexpr int LEVER_COUNT = 9;
inline constexpr int PILLAR_COUNT = 5;
inline constexpr int CHOICE_COUNT = 9;
// The bits of a state: one per choice.
inline constexpr int STATE_BITS = CHOICE_COUNT;

constexpr bool isLever(int lever) {
  return lever >= 1 && lever <= LEVER_COUNT;
}

constexpr bool isState(PillarState state) {
  return state >= 0 && state < STATE_COUNT;
}

// A pillar's colour ("Grün" or "Braun") or its position ("Oben" or "Unten").
enum class PillarAttribute { Colour, Position };

// One of the nine two-way choices of a state: whose and which.
struct PillarChoice {
  int pillar; // 1..5
  PillarAttribute attribute;
};

// The one table of the layout: choice i is bit i of a PillarState.
inline constexpr std::array<PillarChoice, CHOICE_COUNT> PILLAR_CHOICES{{
    {1, PillarAttribute::Colour},
    {2, PillarAttribute::Colour},
    {2, PillarAttribute::Position},
    {3, PillarAttribute::Colour},
    {3, PillarAttribute::Position},
    {4, PillarAttribute::Colour},
    {4, PillarAttribute::Position},
    {5, PillarAttribute::Colour},
    {5, PillarAttribute::Position},
}};

// The pillars' captions, by number (entry 0 carries nothing). Windows-1252.
inline constexpr std::array<std::string_view, PILLAR_COUNT + 1> PILLAR_NAMES{
    {{}, "Mitte"_cp1252, "Nordwest"_cp1252, "Nordost"_cp1252, "Südost"_cp1252, "Südwest"_cp1252}};

// Where each pillar stands, by number, as the game shows them and every front draws them: a row
// and a column of a three-by-three grid, the centre in the middle, the outer pillars in the
// corners.
struct PillarPlace {
  int row;
  int column;
};
inline constexpr std::array<PillarPlace, PILLAR_COUNT + 1> PILLAR_PLACES{
    {{}, {1, 1}, {0, 0}, {0, 2}, {2, 2}, {2, 0}}};

inline constexpr int NO_BIT = -1;

// The bit of a pillar's colour or position; NO_BIT for the centre's position.
constexpr int choiceBit(int pillar, PillarAttribute attribute) {
  for (int bit = 0; bit < CHOICE_COUNT; ++bit) {
    const PillarChoice& choice = PILLAR_CHOICES[static_cast<std::size_t>(bit)];
    if (choice.pillar == pillar && choice.attribute == attribute) {
      return bit;
    }
  }
  return NO_BIT;
}

// Whether a pillar (1..5) of the state is green, and whether it stands up; the centre, which
// never moves, always does.
constexpr bool isGreen(PillarState state, int pillar) {
  return ((state >> choiceBit(pillar, PillarAttribute::Colour)) & 1) != 0;
}
constexpr bool isUp(PillarState state, int pillar) {
  const int position = choiceBit(pillar, PillarAttribute::Position);
  return position == NO_BIT || ((state >> position) & 1) != 0;
}

// What every front shows at start and after a reset: every pillar brown and down.
inline constexpr PillarState RESET_STATE = 0;

// Entry n belongs to lever n; entry 0 carries nothing.
struct LeverTable {
  std::array<std::int32_t, LEVER_COUNT + 1> move{};     // M[n], within POSITION_BITS
  std::array<std::int32_t, LEVER_COUNT + 1> recolour{}; // R[n], within COLOUR_BITS

  friend bool operator==(const LeverTable&, const LeverTable&) = default;
};

// One pull of lever 1..9.
PillarState applyLever(PillarState state, int lever, const LeverTable& table);

} // namespace kolmun
