// Tests of decoding, encoding and checking the lever-effect code.
#include "code_page.h"
#include "decoded_table.h"
#include "lever_code.h"
#include "lever_code_check.h"

#include <gtest/gtest.h>

#include <string>

namespace kolmun {
namespace {

using testing::tableOf;

// A table whose every entry is a value no decoding can give, to see that all are overwritten.
LeverTable garbageTable() {
  LeverTable table;
  table.move.fill(-7777);
  table.recolour.fill(-7777);
  return table;
}

std::string withPair(int lever, std::string_view pair) {
  std::string code(DEFAULT_LEVER_CODE);
  code.replace(static_cast<std::size_t>(2 * lever - 2), 2, pair);
  return code;
}

TEST(LeverCode, FactoryCodeDecodesToTheFactoryTableAndBack) {
  LeverTable expected;
  expected.move = {0, 340, 336, 324, 336, 16, 20, 272, 320, 68};
  expected.recolour = {0, 1, 2, 8, 128, 32, 0, 0, 0, 0};

  LeverTable decoded = garbageTable();
  decoded.move[0] = 0;
  decoded.recolour[0] = 0;
  decodeLeverCode(DEFAULT_LEVER_CODE, decoded);
  EXPECT_EQ(decoded, expected);
  EXPECT_EQ(encodeLeverCode(expected), DEFAULT_LEVER_CODE);
}

TEST(LeverCode, DecodingMasksEachPairValue) {
  struct Case {
    std::string code;
    int lever;
    std::int32_t move;
    std::int32_t recolour;
  };
  const Case cases[] = {
      {withPair(6, "es"), 6, 20, 0},   // 532 folds onto 20
      {withPair(6, "0l"), 6, 20, 1},   // lever 6 then recolours the centre
      {withPair(1, "zz"), 1, 260, 11}, // 1295
      {withPair(9, "e7"), 9, 340, 171},
      {withPair(9, "00"), 9, 0, 0},
      // Characters outside the alphabet, each byte a signed 8-bit number.
      {withPair(2, "\x80"
                   "0"),
       2, 320, 0},
      {withPair(2, "0\xff"), 2, 324, 139},
      {withPair(2, "\xff\xff"), 2, 64, 171},
      {withPair(2, "A0"), 2, 64, 168},
      {withPair(2, "0:"), 2, 320, 163},
  };
  for (const Case& c : cases) {
    const LeverTable table = tableOf(c.code);
    EXPECT_EQ(table.move[static_cast<std::size_t>(c.lever)], c.move) << c.code;
    EXPECT_EQ(table.recolour[static_cast<std::size_t>(c.lever)], c.recolour) << c.code;
  }
}

TEST(LeverCode, ShortTextsCountMissingPositionsAsZeroAndReadNothingBeyond) {
  // The text is a view on the first characters of a longer buffer; anything read past its end
  // would show up as 'z' digits.
  const std::string buffer = "9hzzzzzzzzzzzzzzzzzz";
  struct Case {
    std::size_t length;
    std::int32_t pairValueOfLeverOne;
  };
  for (const Case c : {Case{0, 0}, Case{1, 324}, Case{2, 341}}) {
    LeverTable table = garbageTable();
    decodeLeverCode(std::string_view(buffer).substr(0, c.length), table);
    EXPECT_EQ(table.move[1] + table.recolour[1], c.pairValueOfLeverOne) << c.length;
    for (std::size_t lever = 2; lever <= LEVER_COUNT; ++lever) {
      EXPECT_EQ(table.move[lever], 0) << c.length;
      EXPECT_EQ(table.recolour[lever], 0) << c.length;
    }
  }
}

TEST(LeverCode, LongTextsUseTheirFirstEighteenCharacters) {
  EXPECT_EQ(tableOf(std::string(DEFAULT_LEVER_CODE) + "zzzz"), tableOf(DEFAULT_LEVER_CODE));
}

TEST(LeverCode, EveryPairValueSurvivesARoundTripAtEveryLever) {
  const char* const digits = "0123456789abcdefghijklmnopqrstuvwxyz";
  for (int lever = 1; lever <= LEVER_COUNT; ++lever) {
    for (int value = 0; value < STATE_COUNT; ++value) {
      const std::string code = withPair(lever, std::string{digits[value / 36], digits[value % 36]});
      const LeverTable table = tableOf(code);
      ASSERT_EQ(encodeLeverCode(table), code);
      ASSERT_EQ(tableOf(encodeLeverCode(table)), table);
    }
  }
}

TEST(LeverCode, EntriesOutsideTheirMasksStillGiveEighteenCodeCharacters) {
  LeverTable table = tableOf(DEFAULT_LEVER_CODE);
  table.move[3] = -1;
  table.recolour[3] = -1;
  table.move[7] = 4096;
  const std::string code = encodeLeverCode(table);
  ASSERT_EQ(code.size(), LEVER_CODE_LENGTH);
  EXPECT_EQ(code.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz"), std::string::npos)
      << code;
  EXPECT_EQ(code.substr(0, 4), DEFAULT_LEVER_CODE.substr(0, 4));
  EXPECT_EQ(code.substr(6, 6), DEFAULT_LEVER_CODE.substr(6, 6));
  EXPECT_EQ(code.substr(14), DEFAULT_LEVER_CODE.substr(14));
}

TEST(CheckLeverCode, TypedTexts) {
  struct Case {
    std::string code;
    LeverCodeCheck expected;
  };
  const std::string factory(DEFAULT_LEVER_CODE);
  const Case cases[] = {
      {factory, LeverCodeCheck::Accepted},
      {"", LeverCodeCheck::WrongLength},
      {factory.substr(0, 17), LeverCodeCheck::WrongLength},
      {factory + "0", LeverCodeCheck::WrongLength},
      {"9H9e98cw1c0k7k8w1", LeverCodeCheck::WrongLength}, // length is tested first
      {withPair(1, "9H"), LeverCodeCheck::BadCharacter},
      {withPair(9, "1 "), LeverCodeCheck::BadCharacter},
      {withPair(5, "\xfc"
                   "c"),
       LeverCodeCheck::BadCharacter},
      {withPair(5, "1:"), LeverCodeCheck::BadCharacter}, // just above '9'
      {withPair(5, "1`"), LeverCodeCheck::BadCharacter}, // just below 'a'
      {withPair(5, "1{"), LeverCodeCheck::BadCharacter}, // just above 'z'
      {withPair(5, "1/"), LeverCodeCheck::BadCharacter}, // just below '0'
      {withPair(1, "zz"), LeverCodeCheck::InvalidTable},
      {withPair(6, "es"), LeverCodeCheck::Accepted},
      {withPair(6, "0l"), LeverCodeCheck::Accepted},
      {withPair(7, "0k"), LeverCodeCheck::Accepted}, // two levers with the same movement
  };
  for (const Case& c : cases) {
    EXPECT_EQ(checkLeverCode(c.code), c.expected) << c.code;
  }
}

// One entry of the factory table changed at a time, for each row of the table rules.
TEST(CheckLeverCode, TableRules) {
  struct Case {
    int lever;
    std::int32_t move;     // -1: unchanged
    std::int32_t recolour; // -1: unchanged
    LeverCodeCheck expected;
  };
  using enum LeverCodeCheck;
  const Case cases[] = {
      {1, 336, -1, InvalidTable}, {3, 340, -1, InvalidTable}, {4, 84, -1, Accepted},
      {4, 20, -1, InvalidTable},  {2, 276, -1, Accepted},     {5, 20, -1, InvalidTable},
      {5, 256, -1, Accepted},     {5, 0, -1, InvalidTable},   {6, 0, -1, InvalidTable},
      {9, 16, -1, InvalidTable},  {9, 80, -1, Accepted},      {8, 340, -1, InvalidTable},
      {1, -1, 0, InvalidTable},   {1, -1, 2, InvalidTable},   {2, -1, 1, InvalidTable},
      {5, -1, 0, InvalidTable},   {5, -1, 10, InvalidTable},  {3, -1, 128, Accepted},
      {8, -1, 171, Accepted},     {9, -1, 1, Accepted},
  };
  for (const Case& c : cases) {
    LeverTable table = tableOf(DEFAULT_LEVER_CODE);
    const auto lever = static_cast<std::size_t>(c.lever);
    table.move[lever] = c.move >= 0 ? c.move : table.move[lever];
    table.recolour[lever] = c.recolour >= 0 ? c.recolour : table.recolour[lever];
    EXPECT_EQ(checkLeverCode(encodeLeverCode(table)), c.expected)
        << "lever " << c.lever << " move " << c.move << " recolour " << c.recolour;
  }
}

TEST(CheckLeverCode, NoRuleBetweenLevers) {
  // Pillar 2 recoloured by four levers, pillars 3 to 5 by none.
  LeverTable table = tableOf(DEFAULT_LEVER_CODE);
  table.recolour = {0, 1, 2, 2, 2, 2, 0, 0, 0, 0};
  EXPECT_EQ(checkLeverCode(encodeLeverCode(table)), LeverCodeCheck::Accepted);
}

TEST(CheckLeverCode, Messages) {
  const auto message = [](LeverCodeCheck outcome) {
    return windows1252ToUtf8(leverCodeCheckMessage(outcome));
  };
  EXPECT_EQ(message(LeverCodeCheck::Accepted), "");
  EXPECT_EQ(message(LeverCodeCheck::WrongLength),
            "Der Hebel-Wirkungs-Code muß\n18 Zeichen umfassen");
  EXPECT_EQ(message(LeverCodeCheck::BadCharacter),
            "Der Hebel-Wirkungs-Code darf nur\nZeichen von 1-9 und von a-z umfassen.");
  EXPECT_EQ(message(LeverCodeCheck::InvalidTable), "Dieser Hebel-Wirkungs-Code ist ungültig.");
}

// What a player types or pastes: grouped, padded, in capitals. Only blanks and case are forgiven.
TEST(NormaliseLeverCode, DropsBlanksAndLowersCapitalsOnly) {
  const struct {
    std::string typed;
    std::string normalised;
  } cases[] = {
      {"9h9e98cw1c0k7k8w1w", "9h9e98cw1c0k7k8w1w"},
      {"9h9e 98cw 1c0k 7k8w 1w", "9h9e98cw1c0k7k8w1w"},
      {" 9h9e98cw1c0k7k8w1w\n", "9h9e98cw1c0k7k8w1w"},
      {"\t9H9E98CW1C0K7K8W1W\xA0", "9h9e98cw1c0k7k8w1w"},
      {"AZaz09", "azaz09"},     // the first and the last capital too
      {"@[`{", "@[`{"},         // the characters just outside the capitals stay
      {"9h-9e", "9h-9e"},       // other characters stay, for the check to refuse
      {"\xC4\xDC", "\xC4\xDC"}, // only ASCII capitals are lowered
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(normaliseLeverCode(c.typed), c.normalised) << c.typed;
  }
}

} // namespace
} // namespace kolmun
