// Tests of the pillar-list texts, the list couplings and the lever-table rules.
#include "code_page.h"
#include "decoded_table.h"
#include "lever_code.h"
#include "lever_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kolmun {
namespace {

// Gives bit 2n - 2 for pillar n, so pillars 2 to 5 yield 4, 16, 64 and 256, together 340. Pillar 1
// yields 1, which the movement test adds up and then replaces with NO_MASK.
constexpr std::int32_t movementBit(int pillar) {
  return 1 << (2 * pillar - 2);
}
// Pillar 1 needs its own branch because the formula would shift by 2 - 3 = -1, which is undefined.
// Pillars 2 to 5 yield 2, 8, 32 and 128, each one bit below the same pillar's movement bit.
constexpr std::int32_t recolourBit(int pillar) {
  return pillar == 1 ? 1 : 1 << (2 * pillar - 3);
}

// Every set of pillars 1..5 as a list text, digits ascending and comma-separated.
struct PillarSet {
  std::string text;
  std::vector<int> pillars;
};

// Bit p - 1 of members decides whether pillar p is in the set: members = 6 (bits 1 and 2) gives
// the text "2,3" and the pillars 2 and 3. The first set, members = 0, has an empty text and no
// pillars.
std::vector<PillarSet> allPillarSets() {
  std::vector<PillarSet> sets;
  for (int members = 0; members < 32; ++members) {
    PillarSet set;
    for (int pillar = 1; pillar <= 5; ++pillar) {
      if ((members & (1 << (pillar - 1))) != 0) {
        set.text += set.text.empty() ? "" : ",";
        set.text += static_cast<char>('0' + pillar);
        set.pillars.push_back(pillar);
      }
    }
    sets.push_back(set);
  }
  return sets;
}

TEST(ParsePillarList, MovementNamesEveryNonEmptySetOfOuterPillars) {
  for (const auto& set : allPillarSets()) {
    std::int32_t expected = 0;
    for (const int pillar : set.pillars) {
      expected += movementBit(pillar);
    }
    // The pillars ascend, so the first one tells whether pillar 1 is in the set. The empty check
    // must come first, since an empty set has no element 0 to read.
    if (set.pillars.empty() || set.pillars[0] == 1) {
      expected = NO_MASK;
    }
    EXPECT_EQ(parsePillarList(set.text, PillarListKind::Movement), expected) << set.text;
  }
}

TEST(ParsePillarList, RecolourNamesTheEmptySetAndEverySinglePillar) {
  for (const auto& set : allPillarSets()) {
    // The kinds differ on the empty text: it is the valid mask 0 for a recolour but NO_MASK for a
    // movement. With two or more pillars it is the other way round for outer pillars: "2,3" is
    // NO_MASK here and 4 + 16 = 20 as a movement.
    const std::int32_t expected = set.pillars.empty()       ? 0
                                  : set.pillars.size() == 1 ? recolourBit(set.pillars[0])
                                                            : NO_MASK;
    EXPECT_EQ(parsePillarList(set.text, PillarListKind::Recolour), expected) << set.text;
  }
}

TEST(ParsePillarList, OnlyTheExactTextIsRecognised) {
  for (const std::string_view text : {"3,2", "2, 3", "2,3,", ",2,3", " 2,3", "2;3", "23", "6"}) {
    EXPECT_EQ(parsePillarList(text, PillarListKind::Movement), NO_MASK) << text;
    EXPECT_EQ(parsePillarList(text, PillarListKind::Recolour), NO_MASK) << text;
  }
  // The explicit length 2 keeps the NUL in the view. Built from the bare literal, the view would
  // end before it and be "2", a valid recolour text.
  EXPECT_EQ(parsePillarList(std::string_view("2\0", 2), PillarListKind::Recolour), NO_MASK);
}

// Formatting gives a text for exactly the masks that one of the two kinds names (a single
// recolour bit or a non-empty set of movement bits), and that text parses back to the mask.
TEST(FormatPillarList, IsTheInverseOfParsingForEveryMask) {
  // Running up to 1023 also covers masks with bit 9 set, above the nine bits of a pillar state;
  // they must format as an empty text too.
  for (std::int32_t mask = NO_MASK; mask < 1024; ++mask) {
    const bool singleRecolour = mask == 1 || mask == 2 || mask == 8 || mask == 32 || mask == 128;
    // Holds for masks without a bit outside POSITION_BITS: 20 = 4 + 16 passes, 6 = 2 + 4 does not.
    // The five recolour bits lie outside POSITION_BITS, so no mask meets both conditions and the
    // order of the branches does not matter.
    const bool movement = mask > 0 && (mask & ~POSITION_BITS) == 0;
    const std::string_view text = formatPillarList(mask);
    if (singleRecolour) {
      EXPECT_EQ(parsePillarList(text, PillarListKind::Recolour), mask) << mask;
    } else if (movement) {
      EXPECT_EQ(parsePillarList(text, PillarListKind::Movement), mask) << mask;
    } else {
      EXPECT_EQ(text, "") << mask;
    }
  }
  // Masks 2 and 4 share the text "2", so a text alone does not tell its kind. Getting the mask
  // back takes the matching PillarListKind.
  EXPECT_EQ(formatPillarList(2), "2");
  EXPECT_EQ(formatPillarList(4), "2");
  EXPECT_EQ(formatPillarList(128), "5");
  EXPECT_EQ(formatPillarList(256), "5");
  EXPECT_EQ(formatPillarList(340), "2,3,4,5");
  // No text names these: 0 is empty, 3 = 1 + 2 holds two recolour bits, 6 = 2 + 4 mixes the kinds,
  // and 341 = 340 + 1 adds the centre to all movement bits.
  for (const std::int32_t unnamed : {0, 3, 6, NO_MASK, 341, 511}) {
    EXPECT_EQ(formatPillarList(unnamed), "") << unnamed;
  }
}

using testing::tableOf;

TEST(PillarListItems, EachListOffersItsItemsInOrderAndSomeAreFixed) {
  using enum PillarListKind;
  const std::vector<std::string> three{"2,3,4", "2,3,5", "2,4,5", "3,4,5"};
  const std::vector<std::string> pairs{"2,3", "2,4", "2,5", "3,4", "3,5", "4,5"};
  const std::vector<std::string> singles{"2", "3", "4", "5"};
  // The fixed lists are those of lever 1, with a single item each, and those the couplings tested
  // below fill in: the movements of levers 4 and 5 and the recolours of levers 2 and 3. Lists that
  // do not exist have no items and are not fixed.
  const struct {
    int lever;
    PillarListKind kind;
    std::vector<std::string> items;
    bool fixed;
  } lists[] = {
      {1, Movement, {"2,3,4,5"}, true}, {2, Movement, three, false},   {3, Movement, three, false},
      {4, Movement, three, true},       {5, Movement, singles, true},  {6, Movement, pairs, false},
      {7, Movement, pairs, false},      {8, Movement, pairs, false},   {9, Movement, pairs, false},
      {1, Recolour, {"1"}, true},       {2, Recolour, singles, true},  {3, Recolour, singles, true},
      {4, Recolour, singles, false},    {5, Recolour, singles, false}, {6, Recolour, {}, false},
      {0, Movement, {}, false},         {10, Movement, {}, false},
  };
  for (const auto& list : lists) {
    std::vector<std::string> texts;
    for (const PillarListItem& item : pillarListItems(list.lever, list.kind)) {
      texts.emplace_back(item.text);
      // An item carries its mask beside its text, so the two have to agree under the kind of the
      // list that offers it.
      EXPECT_EQ(item.mask, parsePillarList(item.text, list.kind)) << item.text;
    }
    EXPECT_EQ(texts, list.items) << list.lever;
    EXPECT_EQ(isFixedList(list.lever, list.kind), list.fixed) << list.lever;
  }
}

TEST(PopulateLists, ShowsTheTableAndDropsTheRecolourOfLevers6To9) {
  // The factory code with lever 6 recolouring the centre ("0l" instead of "0k").
  const std::string code = "9h9e98cw1c0l7k8w1w";
  LeverTable table = tableOf(code);
  // Makes sure the code really gives lever 6 a recolour; otherwise the later check for 0 would
  // pass without populateLists doing anything.
  ASSERT_EQ(table.recolour[6], 1);
  LeverSettingsState state(table);
  state.codeText = code;

  populateLists(state);

  // Levers count from 1, so element 0 stays empty in both arrays. The recolour array ends at lever
  // 5, the last lever with a recolour list.
  const std::array<std::string, 10> moves{"",  "2,3,4,5", "3,4,5", "2,4,5", "3,4,5",
                                          "3", "2,3",     "3,5",   "4,5",   "2,4"};
  const std::array<std::string, 6> recolours{"", "1", "2", "3", "5", "4"};
  EXPECT_EQ(state.moveText, moves);
  EXPECT_EQ(state.recolourText, recolours);
  // The state works on the table it was built from, not on a copy, so the cleared entry shows up
  // in this local variable.
  EXPECT_EQ(table.recolour[6], 0);
  EXPECT_EQ(state.codeText, code) << "the code text keeps the recolour until the next choice";
}

// A dialog state on the factory table, lists filled, with the chosen item put into one list.
struct SelectionFixture : ::testing::Test {
  // The table must be declared before the state, because members are initialised in declaration
  // order and the state is built from the table. Each test gets a new fixture and so starts from
  // the factory settings again.
  LeverTable table = tableOf(DEFAULT_LEVER_CODE);
  LeverSettingsState state{table};

  SelectionFixture() { populateLists(state); }

  // Goes through the steps of a user's choice: put the text into the list, then apply it. The
  // check after each choice demands that the code text is encoded anew from the table, coupled
  // levers included.
  void choose(int lever, PillarListKind kind, std::string_view item) {
    *listText(state, lever, kind) = item;
    applySelection(state, lever, kind);
    EXPECT_EQ(state.codeText, encodeLeverCode(table));
  }
};

TEST_F(SelectionFixture, PlainListsSetOnlyTheirOwnMask) {
  // A copy edited by hand in step with the choices. Comparing whole tables at the end also catches
  // a write to some other lever. "3,4" becomes 16 + 64 = 80.
  LeverTable expected = table;
  choose(6, PillarListKind::Movement, "3,4");
  expected.move[6] = 80;
  choose(1, PillarListKind::Recolour, "");
  expected.recolour[1] = 0;
  // An unknown text is not refused: NO_MASK goes into the table, and the code text must still come
  // out at its full length.
  choose(9, PillarListKind::Movement, "no such item");
  expected.move[9] = NO_MASK;
  EXPECT_EQ(table, expected);
  EXPECT_EQ(state.codeText.size(), LEVER_CODE_LENGTH);
}

// Whatever lever 2 moves, lever 4 moves too, and lever 2 recolours the one outer pillar left out.
// "2,3,4" gives 4 + 16 + 64 = 84 and leaves pillar 5, recolour bit 128. The cases share one
// fixture, so each choice must overwrite the results of the one before.
TEST_F(SelectionFixture, Movement2CarriesLever4AndRecoloursTheUnmovedPillar) {
  const struct {
    std::string_view item;
    std::string_view unmoved;
    std::int32_t move;
    std::int32_t recolour;
  } cases[] = {{"2,3,4", "5", 84, 128},
               {"2,3,5", "4", 276, 32},
               {"2,4,5", "3", 324, 8},
               {"3,4,5", "2", 336, 2}};
  for (const auto& c : cases) {
    choose(2, PillarListKind::Movement, c.item);
    EXPECT_EQ(state.moveText[4], c.item);
    EXPECT_EQ(state.recolourText[2], c.unmoved);
    EXPECT_EQ(table.move[2], c.move);
    EXPECT_EQ(table.move[4], c.move);
    EXPECT_EQ(table.recolour[2], c.recolour);
  }
}

TEST_F(SelectionFixture, Movement3RecoloursTheUnmovedPillarAndLever5MovesIt) {
  // Only pillar 2 stays unmoved, and its text "2" goes to two lists of different kinds: as lever
  // 3's recolour it is mask 2, as lever 5's movement it is mask 4.
  choose(3, PillarListKind::Movement, "3,4,5");
  EXPECT_EQ(state.recolourText[3], "2");
  EXPECT_EQ(state.moveText[5], "2");
  EXPECT_EQ(table.recolour[3], 2);
  EXPECT_EQ(table.move[5], 4);

  choose(3, PillarListKind::Movement, "2,3,4");
  EXPECT_EQ(state.moveText[5], "5");
  EXPECT_EQ(table.recolour[3], 128);
  EXPECT_EQ(table.move[5], 256);
}

// A text from outside the lists leaves the recolour text; the couplings still copy it on.
TEST_F(SelectionFixture, MovementTextWithoutUnmovedPillarKeepsTheRecolourText) {
  // "2,3" leaves both 4 and 5 unmoved, so there is no single pillar to recolour and lever 2 keeps
  // its factory text "2". Lever 4 still receives the movement, 4 + 16 = 20.
  choose(2, PillarListKind::Movement, "2,3");
  EXPECT_EQ(state.moveText[4], "2,3");
  EXPECT_EQ(state.recolourText[2], "2");
  EXPECT_EQ(table.move[4], 20);
  EXPECT_EQ(table.recolour[2], 2);

  // Set by hand to differ from the factory text "3", so that the checks show where lever 5's
  // movement comes from. Pillar 4 is recolour bit 32 and movement bit 64.
  state.recolourText[3] = "4";
  choose(3, PillarListKind::Movement, "2,3,4,5");
  EXPECT_EQ(state.moveText[5], "4") << "lever 5 takes the recolour text as it stands";
  EXPECT_EQ(table.recolour[3], 32);
  EXPECT_EQ(table.move[5], 64);
}

TEST_F(SelectionFixture, Recolour4And5GiveTheOtherLeverTheLowestMissingPillar) {
  // Levers 1 to 3 recolour the centre and pillars 2 and 3.
  choose(4, PillarListKind::Recolour, "4");
  // With 1, 2 and 3 taken by levers 1 to 3 and 4 by lever 4, pillar 5 is the one missing, so lever
  // 5 gets 128.
  EXPECT_EQ(table.recolour[4], 32);
  EXPECT_EQ(table.recolour[5], 128);
  EXPECT_EQ(state.recolourText[5], "5");
  EXPECT_EQ(validateLeverSettings(table), LeverSettingsRule::Satisfied);

  choose(5, PillarListKind::Recolour, "4");
  EXPECT_EQ(table.recolour[4], 128);
  EXPECT_EQ(state.recolourText[4], "5");

  // A pillar that levers 1 to 3 already recolour: the rule goes on, validation refuses it.
  choose(4, PillarListKind::Recolour, "2");
  // Pillar 2 is now taken twice, by levers 2 and 4, which leaves 4 and 5 missing. Lever 5 gets the
  // lower one, mask 32, and pillar 5 stays without a recolour.
  EXPECT_EQ(table.recolour[4], 2);
  EXPECT_EQ(table.recolour[5], 32);
  EXPECT_EQ(state.recolourText[5], "4");
  EXPECT_EQ(validateLeverSettings(table), LeverSettingsRule::EachPillarRecolouredOnce);
}

TEST_F(SelectionFixture, Recolour4KeepsLever5WhenNothingIsMissing) {
  // Only the mask changes; the list text of lever 1 still says "1". With levers 2 and 3 the masks
  // now cover all five pillars, so nothing is missing. Judged by the texts, pillar 4 would be
  // missing and lever 5 would change.
  table.recolour[1] = 1 + 32 + 128; // only a settings file can give lever 1 such a mask
  table.recolour[5] = 8;
  state.recolourText[5] = "stale";
  choose(4, PillarListKind::Recolour, "2");
  EXPECT_EQ(table.recolour[5], 8);
  EXPECT_EQ(state.recolourText[5], "3") << "formatted again from the kept mask";
}

TEST_F(SelectionFixture, ListsThatDoNotExistChangeNothing) {
  const LeverTable before = table;
  const std::string code = state.codeText;
  // Called directly rather than through choose, which would first have to write an item into a
  // list that does not exist.
  applySelection(state, 6, PillarListKind::Recolour);
  applySelection(state, 0, PillarListKind::Movement);
  applySelection(state, 10, PillarListKind::Movement);
  EXPECT_EQ(table, before);
  EXPECT_EQ(state.codeText, code);
}

TEST(ValidateLeverSettings, FactoryTablePasses) {
  EXPECT_EQ(validateLeverSettings(tableOf(DEFAULT_LEVER_CODE)), LeverSettingsRule::Satisfied);
}

TEST(ValidateLeverSettings, AnyTwoEqualRecoloursOfLevers1To5BreakRule1) {
  for (int first = 1; first <= 5; ++first) {
    for (int second = first + 1; second <= 5; ++second) {
      LeverTable table = tableOf(DEFAULT_LEVER_CODE);
      // The factory recolours of levers 1 to 5 all differ, so copying one over another names one
      // pillar twice and drops another. With levers 1 and 2, the centre occurs twice and pillar 2
      // is gone.
      table.recolour[second] = table.recolour[first];
      EXPECT_EQ(validateLeverSettings(table), LeverSettingsRule::EachPillarRecolouredOnce)
          << first << " and " << second;
    }
  }
}

TEST(ValidateLeverSettings, MovementsOfLevers6To9AndLevers2And3) {
  // Lever 2 keeps its factory movement 336, so a move3 of 336 breaks the rule on levers 2 and 3
  // while 324 keeps it. In the fourth case 20, 68, 260 and 80 stand for 2,3 and 2,4 and 2,5 and
  // 3,4, which leaves pillar 5 with a single move.
  const struct {
    std::array<std::int32_t, 4> move6To9;
    std::int32_t move3;
    LeverSettingsRule rule;
  } cases[] = {
      {{20, 20, 320, 320},
       324,
       LeverSettingsRule::NoTwoPairLeversAlike}, // every pillar twice, but two pairs repeat
      {{20, 320, 20, 320}, 324, LeverSettingsRule::NoTwoPairLeversAlike},
      {{320, 20, 20, 320}, 324, LeverSettingsRule::NoTwoPairLeversAlike},
      {{20, 68, 260, 80}, 324, LeverSettingsRule::EachPillarMovedTwice}, // pillar 2 three times
      {{20, 20, 20, 20}, 324, LeverSettingsRule::NoTwoPairLeversAlike},
      {{20, 272, 320, 68},
       336,
       LeverSettingsRule::Levers2And3MoveDifferently}, // lever 3 moves what lever 2 moves
      {{20, 20, 20, 68},
       336,
       LeverSettingsRule::EachPillarMovedTwice}, // the first broken rule decides
  };
  for (const auto& c : cases) {
    LeverTable table = tableOf(DEFAULT_LEVER_CODE);
    std::copy(c.move6To9.begin(), c.move6To9.end(), table.move.begin() + 6);
    table.move[3] = c.move3;
    EXPECT_EQ(validateLeverSettings(table), c.rule) << c.move6To9[0] << "," << c.move6To9[1];
  }
}

TEST(ValidateLeverSettings, Rule1IsReportedBeforeRule4) {
  LeverTable table = tableOf(DEFAULT_LEVER_CODE);
  // Breaks two rules at once, so the result shows which one is reported: equal movements of levers
  // 2 and 3, and equal recolours of levers 4 and 5.
  table.move[3] = table.move[2];
  table.recolour[5] = table.recolour[4];
  EXPECT_EQ(validateLeverSettings(table), LeverSettingsRule::EachPillarRecolouredOnce);
}

TEST(LeverSettingsRuleMessage, GivesTheFourMessagesExactly) {
  const char* const head = "Die Hebeleinstellungen sind ungültig.\n\nAchten Sie darauf, daß ";
  const std::string expected[] = {
      std::string(head) + "unter 'Umfärbung'\ninsgesamt alle 5 Säulen zugeordnet sind.",
      std::string(head) + "innerhalb der Hebel 6-9\njede Säule nur 2x auftritt.",
      std::string(head) + "innerhalb der Hebel 6-9\nidentische Einstellungen nicht erlaubt sind.",
      std::string(head) + "innerhalb der\nBewegungen der Hebel 2 und 3 identische\n"
                          "Einstellungen nicht erlaubt sind.",
  };
  // Must stay in the same order as the expected texts, because the loop pairs the two arrays by
  // index.
  const LeverSettingsRule rules[] = {
      LeverSettingsRule::EachPillarRecolouredOnce, LeverSettingsRule::EachPillarMovedTwice,
      LeverSettingsRule::NoTwoPairLeversAlike, LeverSettingsRule::Levers2And3MoveDifferently};
  for (std::size_t rule = 0; rule < std::size(rules); ++rule) {
    // The messages are stored in Windows-1252 while the expected texts here are UTF-8, so umlauts
    // and "ß" match only after the conversion.
    EXPECT_EQ(windows1252ToUtf8(leverSettingsRuleMessage(rules[rule])), expected[rule]) << rule;
  }
  EXPECT_EQ(leverSettingsRuleMessage(LeverSettingsRule::Satisfied), "");
}

} // namespace
} // namespace kolmun
