// The radio indices of the Windows dialogs, packed into a state and back.
#include "pillar_selection.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using kolmun::KEY_STATE;
using kolmun::PillarState;
using kolmun::RESET_STATE;
using kolmun::STATE_COUNT;

PillarSelection allAt(std::int32_t index) {
  return {index, index, index, index, index, index, index, index, index};
}

TEST(PackPillarState, FirstButtonsGiveOneBitsSecondButtonsZeroBits) {
  EXPECT_EQ(packPillarState(allAt(0)), KEY_STATE);
  EXPECT_EQ(packPillarState(allAt(1)), 0);

  PillarSelection centreGreenNorthEastUp = allAt(1);
  centreGreenNorthEastUp.centreColour = 0;
  centreGreenNorthEastUp.northEastPosition = 0;
  EXPECT_EQ(packPillarState(centreGreenNorthEastUp), 17);
}

// Each field alone at its first button lands on its own bit, the one the caption and the
// documented rule give it: the centre's colour is bit 0, pillar k's colour bit 2k-3 and its
// position the bit above.
TEST(PackPillarState, EachFieldSetsItsOwnBit) {
  struct Case {
    std::int32_t PillarSelection::*field;
    PillarState bit;
  };
  const std::array<Case, 9> cases{{
      {&PillarSelection::centreColour, 1},
      {&PillarSelection::northWestColour, 2},
      {&PillarSelection::northWestPosition, 4},
      {&PillarSelection::northEastColour, 8},
      {&PillarSelection::northEastPosition, 16},
      {&PillarSelection::southEastColour, 32},
      {&PillarSelection::southEastPosition, 64},
      {&PillarSelection::southWestColour, 128},
      {&PillarSelection::southWestPosition, 256},
  }};
  for (const Case& c : cases) {
    PillarSelection selection = allAt(1);
    selection.*(c.field) = 0;
    EXPECT_EQ(packPillarState(selection), c.bit);
  }
}

TEST(PackPillarState, TheDefaultSelectionIsTheResetState) {
  EXPECT_EQ(packPillarState(PillarSelection{}), RESET_STATE);
}

TEST(UnpackPillarState, IsTheInverseOfPackingForEveryState) {
  for (PillarState state = 0; state < STATE_COUNT; ++state) {
    const PillarSelection selection = unpackPillarState(state);
    EXPECT_EQ(packPillarState(selection), state);
    for (const std::int32_t index : {selection.centreColour, selection.northWestPosition,
                                     selection.southWestColour, selection.southEastPosition}) {
      EXPECT_TRUE(index == 0 || index == 1) << state;
    }
  }
}

} // namespace
