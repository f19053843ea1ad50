// libFuzzer target: the lever-effect code's check, decoder and encoder on arbitrary bytes.
#include "lever_code.h"
#include "lever_code_check.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Aborts in every build, where assert would vanish under NDEBUG; libFuzzer reports the abort as a
// crash and keeps the input.
void require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

bool withinMasks(const kolmun::LeverTable& table) {
  for (int lever = 1; lever <= kolmun::LEVER_COUNT; ++lever) {
    // The complement also catches negative entries, whose high bits lie outside either mask.
    if ((table.move[lever] & ~kolmun::POSITION_BITS) != 0 ||
        (table.recolour[lever] & ~kolmun::COLOUR_BITS) != 0) {
      return false;
    }
  }
  return true;
}

bool isCodeDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
}

// Needs a character that isCodeDigit accepts: '0' to '9' give 0 to 9, 'a' to 'z' give 10 to 35.
int digitValue(char c) {
  return c <= '9' ? c - '0' : c - 'a' + 10;
}

// Alphabet characters whose pair values all stay within nine bits: encoding gives them back.
bool isCanonical(std::string_view code) {
  if (code.size() != kolmun::LEVER_CODE_LENGTH) {
    return false;
  }
  // The length check above keeps code[i + 1] within the view.
  for (std::size_t i = 0; i < code.size(); i += 2) {
    if (!isCodeDigit(code[i]) || !isCodeDigit(code[i + 1]) ||
        36 * digitValue(code[i]) + digitValue(code[i + 1]) > 511) {
      return false;
    }
  }
  return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view code(reinterpret_cast<const char*>(data), size);

  kolmun::LeverTable table;
  kolmun::decodeLeverCode(code, table);
  require(withinMasks(table));

  const std::string encoded = kolmun::encodeLeverCode(table);
  require(encoded.size() == kolmun::LEVER_CODE_LENGTH);
  kolmun::LeverTable again;
  kolmun::decodeLeverCode(encoded, again);
  // Holds for any input, since the table is already masked; the text itself need only return when
  // canonical.
  require(again == table);
  if (isCanonical(code)) {
    require(encoded == code);
  }

  const kolmun::LeverCodeCheck check = kolmun::checkLeverCode(code);
  // One way only: a code of the right length can still be refused for its characters or its table.
  if (code.size() != kolmun::LEVER_CODE_LENGTH) {
    require(check == kolmun::LeverCodeCheck::WrongLength);
  }
  require(kolmun::leverCodeCheckMessage(check).empty() ==
          (check == kolmun::LeverCodeCheck::Accepted));
  return 0;
}
