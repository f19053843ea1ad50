// The nine radio pairs of the pillar status as the Windows dialogs exchange them: radio indices, 0
// for the first button ("Grün"/"Oben", a 1 bit), 1 for the second ("Braun"/"Unten").
#pragma once

#include "pillar_state.h"

#include <array>
#include <cstdint>

// The choices as radio indices, by name. The defaults are the pillars as the program shows them
// at start and after a reset: all brown and down.
struct PillarSelection {
  std::int32_t centreColour = 1;
  std::int32_t northWestColour = 1;
  std::int32_t northWestPosition = 1;
  std::int32_t northEastColour = 1;
  std::int32_t northEastPosition = 1;
  std::int32_t southEastColour = 1;
  std::int32_t southEastPosition = 1;
  std::int32_t southWestColour = 1;
  std::int32_t southWestPosition = 1;
};

// Where a selection keeps each choice, in the bit order of the core's layout (PILLAR_CHOICES).
inline constexpr std::array<std::int32_t PillarSelection::*, kolmun::CHOICE_COUNT> SELECTION_FIELDS{
    {
        &PillarSelection::centreColour,
        &PillarSelection::northWestColour,
        &PillarSelection::northWestPosition,
        &PillarSelection::northEastColour,
        &PillarSelection::northEastPosition,
        &PillarSelection::southEastColour,
        &PillarSelection::southEastPosition,
        &PillarSelection::southWestColour,
        &PillarSelection::southWestPosition,
    }};

// Each field weighs its bit's value; the radio index 0 is the first button ("Grün"/"Oben"),
// which stands for a 1 bit, hence the final XOR.
constexpr kolmun::PillarState packPillarState(const PillarSelection& selection) {
  std::int32_t sum = 0;
  for (std::size_t bit = 0; bit < SELECTION_FIELDS.size(); ++bit) {
    sum += (selection.*SELECTION_FIELDS[bit]) * (1 << bit);
  }
  return sum ^ kolmun::KEY_STATE;
}

// The selection that shows a state: the inverse of packPillarState for every state 0..511.
constexpr PillarSelection unpackPillarState(kolmun::PillarState state) {
  PillarSelection selection;
  for (std::size_t bit = 0; bit < SELECTION_FIELDS.size(); ++bit) {
    selection.*SELECTION_FIELDS[bit] = ((state >> bit) & 1) ^ 1;
  }
  return selection;
}

static_assert(packPillarState(PillarSelection{}) == kolmun::RESET_STATE);
