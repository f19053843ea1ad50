// Conversions between the 18-character lever-effect code and the lever table, and its check.
#include "lever_code.h"

#include "code_page.h"
#include "lever_settings.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace kolmun {

namespace {

// Translates between a lever table and its text code, and decides whether a typed code is
// acceptable. Each lever's two masks share one number, written as two base-36 digits with the high
// digit first. Decoding takes whatever text it gets, so checkLeverCode() tests length and
// characters before it decodes and only then asks whether the table fits the pillar lists.
// Normalising is a separate step that a caller runs beforehand if it wants to forgive blanks and
// capitals.
constexpr std::int32_t DIGIT_BASE = 36;
constexpr char MISSING_CHARACTER = '0';

// The byte is read as a signed 8-bit number on every platform, so bytes from 128 up give
// negative digits and the masks take their two's-complement bits.
std::int32_t digitOf(char character) {
  const auto x =
      static_cast<std::int32_t>(static_cast<std::int8_t>(static_cast<unsigned char>(character)));
  // 'h' gives 7 + 10 = 17. Characters outside the digit set still give a number, such as -22 for
  // 'A', rather than an error.
  return x <= '9' ? x - '0' : x - ('a' - 10);
}

char characterAt(std::string_view code, std::size_t position) {
  return position < code.size() ? code[position] : MISSING_CHARACTER;
}

char digitCharacter(std::int32_t digit) {
  // Expects a digit from 0 to 35; 17 gives 'h'.
  return static_cast<char>(digit < 10 ? '0' + digit : 'a' + (digit - 10));
}

bool isCodeCharacter(char character) {
  return (character >= '0' && character <= '9') || (character >= 'a' && character <= 'z');
}

} // namespace

void decodeLeverCode(std::string_view code, LeverTable& table) {
  for (std::size_t lever = 1; lever <= LEVER_COUNT; ++lever) {
    const std::int32_t high = digitOf(characterAt(code, 2 * lever - 2));
    const std::int32_t low = digitOf(characterAt(code, 2 * lever - 1));
    // Lever 1 reads positions 0 and 1, lever 9 positions 16 and 17. The pair "9h" gives 36 * 9 +
    // 17 = 341, which the two masks then split into recolouring and movement.
    const std::int32_t pairValue = DIGIT_BASE * high + low;
    table.recolour[lever] = pairValue & COLOUR_BITS;
    table.move[lever] = pairValue & POSITION_BITS;
  }
}

std::string encodeLeverCode(const LeverTable& table) {
  std::string code;
  code.reserve(LEVER_CODE_LENGTH);
  for (std::size_t lever = 1; lever <= LEVER_COUNT; ++lever) {
    // Masking keeps an entry outside its mask (a list without a choice) to two digits.
    const std::int32_t value =
        (table.move[lever] & POSITION_BITS) + (table.recolour[lever] & COLOUR_BITS);
    // The reverse of decoding: 341 / 36 = 9 and 341 % 36 = 17 give "9h".
    code += digitCharacter(value / DIGIT_BASE);
    code += digitCharacter(value % DIGIT_BASE);
  }
  return code;
}

LeverCodeCheck checkLeverCode(std::string_view code, LeverTable& scratch) {
  if (code.size() != LEVER_CODE_LENGTH) {
    return LeverCodeCheck::WrongLength;
  }
  if (!std::all_of(code.begin(), code.end(), isCodeCharacter)) {
    return LeverCodeCheck::BadCharacter;
  }
  // From here on scratch is overwritten, even if the table is then refused; the two earlier
  // refusals leave it untouched.
  decodeLeverCode(code, scratch);
  if (!fitsPillarLists(scratch)) {
    return LeverCodeCheck::InvalidTable;
  }
  return LeverCodeCheck::Accepted;
}

std::string normaliseLeverCode(std::string_view typed) {
  constexpr char NO_BREAK_SPACE = '\xA0'; // Windows-1252
  std::string code;
  code.reserve(typed.size());
  for (const char c : typed) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == NO_BREAK_SPACE) {
      continue;
    }
    // Other characters pass through unchanged, so that the check can still refuse them.
    code += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return code;
}

std::string_view leverCodeCheckMessage(LeverCodeCheck outcome) {
  switch (outcome) {
  case LeverCodeCheck::WrongLength:
    return "Der Hebel-Wirkungs-Code muß\n18 Zeichen umfassen"_cp1252;
  case LeverCodeCheck::BadCharacter:
    return "Der Hebel-Wirkungs-Code darf nur\nZeichen von 1-9 und von a-z umfassen."_cp1252;
  case LeverCodeCheck::InvalidTable:
    return "Dieser Hebel-Wirkungs-Code ist ungültig."_cp1252;
  case LeverCodeCheck::Accepted:
    break;
  }
  return {};
}

} // namespace kolmun
