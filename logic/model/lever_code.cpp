// Conversions between the 18-character lever-effect code and the lever table.
#include "lever_code.h"

#include <cstdint>

namespace kolmun {

namespace {

constexpr std::int32_t DIGIT_BASE = 36;
constexpr char MISSING_CHARACTER = '0';

// The byte is read as a signed 8-bit number on every platform, so bytes from 128 up give
// negative digits and the masks take their two's-complement bits.
std::int32_t digitOf(char character) {
  const auto x =
      static_cast<std::int32_t>(static_cast<std::int8_t>(static_cast<unsigned char>(character)));
  return x <= '9' ? x - '0' : x - ('a' - 10);
}

char characterAt(std::string_view code, std::size_t position) {
  return position < code.size() ? code[position] : MISSING_CHARACTER;
}

char digitCharacter(std::int32_t digit) {
  return static_cast<char>(digit < 10 ? '0' + digit : 'a' + (digit - 10));
}

} // namespace

void decodeLeverCode(std::string_view code, LeverTable& table) {
  for (std::size_t lever = 1; lever <= LEVER_COUNT; ++lever) {
    const std::int32_t high = digitOf(characterAt(code, 2 * lever - 2));
    const std::int32_t low = digitOf(characterAt(code, 2 * lever - 1));
    const std::int32_t pairValue = DIGIT_BASE * high + low;
    table.recolour[lever] = pairValue & COLOUR_BITS;
    table.move[lever] = pairValue & POSITION_BITS;
  }
}

LeverTable decodedLeverCode(std::string_view code) {
  LeverTable table;
  decodeLeverCode(code, table);
  return table;
}

std::string encodeLeverCode(const LeverTable& table) {
  std::string code;
  code.reserve(LEVER_CODE_LENGTH);
  for (std::size_t lever = 1; lever <= LEVER_COUNT; ++lever) {
    // Masking keeps an entry outside its mask (a list without a choice) to two digits.
    const std::int32_t value =
        (table.move[lever] & POSITION_BITS) + (table.recolour[lever] & COLOUR_BITS);
    code += digitCharacter(value / DIGIT_BASE);
    code += digitCharacter(value % DIGIT_BASE);
  }
  return code;
}

std::string normaliseLeverCode(std::string_view typed) {
  constexpr char NO_BREAK_SPACE = '\xA0'; // Windows-1252
  std::string code;
  code.reserve(typed.size());
  for (const char c : typed) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == NO_BREAK_SPACE) {
      continue;
    }
    code += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return code;
}

} // namespace kolmun
