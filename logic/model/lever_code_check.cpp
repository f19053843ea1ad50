// The check of a typed lever-effect code and its messages.
#include "lever_code_check.h"

#include "code_page.h"
#include "lever_code.h"
#include "lever_settings.h"

#include <algorithm>

namespace kolmun {

namespace {

// Tests a typed code in three stages, its length, its characters and the table it decodes to, and
// turns the first failure into a German message. The order matters: decodeLeverCode refuses
// nothing, so both text tests must come before it.
bool isCodeCharacter(char character) {
  return (character >= '0' && character <= '9') || (character >= 'a' && character <= 'z');
}

} // namespace

LeverCodeCheck checkLeverCode(std::string_view code) {
  // A short code would otherwise decode with '0' in its missing places, and a long one with its
  // tail ignored.
  if (code.size() != LEVER_CODE_LENGTH) {
    return LeverCodeCheck::WrongLength;
  }
  if (!std::all_of(code.begin(), code.end(), isCodeCharacter)) {
    return LeverCodeCheck::BadCharacter;
  }
  if (!fitsPillarLists(decodedLeverCode(code))) {
    return LeverCodeCheck::InvalidTable;
  }
  return LeverCodeCheck::Accepted;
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
