// Tests of the pillar-state layout and of one lever pull.
#include "lever_code.h"
#include "pillar_state.h"

#include <gtest/gtest.h>

#include <array>
#include <bitset>

namespace kolmun {
namespace {

TEST(PillarLayout, NamesAndBitsFollowTheNumbering) {
  EXPECT_EQ(PILLAR_NAMES[1], "Mitte");
  // The literal is split after \xFC because a hex escape takes every hex digit that follows, and
  // the "d" of "dost" is one.
  EXPECT_EQ(PILLAR_NAMES[4], "S\xFC"
                             "dost");
  EXPECT_EQ(choiceBit(1, PillarAttribute::Colour), 0);
  // The centre has a colour but no position, so it takes one bit, and the outer pillars take two
  // each from bit 1 upwards: 1 and 2 for pillar 2, up to 7 and 8 for pillar 5.
  EXPECT_EQ(choiceBit(1, PillarAttribute::Position), NO_BIT);
  std::int32_t colours = 0;
  std::int32_t positions = 0;
  for (int pillar = 2; pillar <= PILLAR_COUNT; ++pillar) {
    EXPECT_EQ(choiceBit(pillar, PillarAttribute::Colour), 2 * pillar - 3) << pillar;
    EXPECT_EQ(choiceBit(pillar, PillarAttribute::Position), 2 * pillar - 2) << pillar;
  }
  // Checks the opposite direction, from bit to choice, by collecting the bits of each attribute
  // into a mask. Colours add up to 1 + 2 + 8 + 32 + 128 = 171 and positions to 4 + 16 + 64 + 256 =
  // 340.
  for (int bit = 0; bit < CHOICE_COUNT; ++bit) {
    const bool colour =
        PILLAR_CHOICES[static_cast<std::size_t>(bit)].attribute == PillarAttribute::Colour;
    (colour ? colours : positions) |= 1 << bit;
  }
  EXPECT_EQ(colours, COLOUR_BITS);
  EXPECT_EQ(positions, POSITION_BITS);
}

LeverTable factoryTable() {
  LeverTable table;
  decodeLeverCode(DEFAULT_LEVER_CODE, table);
  return table;
}

TEST(ApplyLever, PullsOfTheFactoryTableAndOfACentreRecolouringLever) {
  LeverTable centreOnSix = factoryTable();
  centreOnSix.recolour[6] = 1;

  struct Case {
    const char* why;
    const LeverTable& table;
    int lever;
    PillarState before;
    PillarState after;
  };
  const LeverTable factory = factoryTable();
  // Lever 5 moves pillar 3 (16) and recolours pillar 4 (32) only if that is up (64): 64 becomes 64
  // ^ 16 ^ 32 = 112, while 0 becomes 16. Lever 4 moves and recolours pillar 5, so the gate must
  // use the old position: 256 ^ 336 ^ 128 = 208.
  const Case cases[] = {
      {"lever 1 recolours the centre unconditionally", factory, 1, 0, 341},
      {"pillar 4 down: only the move", factory, 5, 0, 16},
      {"pillar 4 up: recoloured", factory, 5, 64, 112},
      {"gate read before the move", factory, 4, 256, 208},
      {"pillar 5 now down: no recolour back", factory, 4, 208, 384},
      {"pillar 5 rises but stays brown", factory, 4, 0, 336},
      {"centre gated by pillar 2 green", centreOnSix, 6, 2, 23},
      {"centre gated by pillar 2 brown", centreOnSix, 6, 0, 20},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(applyLever(c.before, c.lever, c.table), c.after) << c.why;
  }
}

// The search inverts every lever as a permutation of the 512 states; check that this holds for
// every lever number and every value a lever entry can take.
TEST(ApplyLever, EveryLeverWithEveryEntryPermutesTheStates) {
  for (std::int32_t pairValue = 0; pairValue < STATE_COUNT; ++pairValue) {
    LeverTable table;
    // The two masks share no bit and together cover all nine, so the 512 pair values run through
    // every combination of 16 movements and 32 recolours.
    table.move.fill(pairValue & POSITION_BITS);
    table.recolour.fill(pairValue & COLOUR_BITS);
    for (int lever = 1; lever <= LEVER_COUNT; ++lever) {
      std::bitset<STATE_COUNT> reached;
      for (PillarState state = 0; state < STATE_COUNT; ++state) {
        const PillarState next = applyLever(state, lever, table);
        // The range has to be checked before the bitset is touched, as set() throws for a position
        // outside it.
        ASSERT_GE(next, 0);
        ASSERT_LT(next, STATE_COUNT);
        reached.set(static_cast<std::size_t>(next));
      }
      // 512 states fill 512 places only if no two of them lead to the same state, so a full bitset
      // proves a permutation.
      ASSERT_TRUE(reached.all()) << "pair value " << pairValue << ", lever " << lever;
    }
  }
}

// Lever 1 flips its bits without a gate and lever 9 has no recolour here, so a second pull flips
// the same bits back. A gated lever need not do so: factory lever 4 takes 256 to 208 and then to
// 384.
TEST(ApplyLever, LeverOneAndLeversWithoutRecolourUndoThemselves) {
  LeverTable table;
  table.move.fill(POSITION_BITS);
  table.recolour.fill(COLOUR_BITS);
  table.recolour[9] = 0;
  for (PillarState state = 0; state < STATE_COUNT; ++state) {
    EXPECT_EQ(applyLever(applyLever(state, 1, table), 1, table), state);
    EXPECT_EQ(applyLever(applyLever(state, 9, table), 9, table), state);
  }
}

} // namespace
} // namespace kolmun
