// libFuzzer target: a code as a forgiving front takes it, normalised and then checked. What
// normalising gives holds no blank and no capital, normalising it again changes nothing, and the
// check of it decides as the session's check of the typed text does.
#include "lever_code.h"
#include "lever_code_check.h"
#include "session.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

bool isBlankOrCapital(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\xA0' || (c >= 'A' && c <= 'Z');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view typed(reinterpret_cast<const char*>(data), size);
  const std::string code = kolmun::normaliseLeverCode(typed);
  require(code.size() <= typed.size());
  for (const char c : code) {
    require(!isBlankOrCapital(c));
  }
  require(kolmun::normaliseLeverCode(code) == code);

  const kolmun::LeverCodeCheck check = kolmun::checkLeverCode(code);
  const kolmun::CodeCheckView view =
      kolmun::Session().checkCode(typed, kolmun::CodeInput::Forgiving);
  require(view.code == code);
  require(view.refusal == kolmun::leverCodeCheckMessage(check));
  if (check == kolmun::LeverCodeCheck::Accepted) {
    // An accepted code is the code of its own table.
    require(code.size() == kolmun::LEVER_CODE_LENGTH);
    require(kolmun::encodeLeverCode(kolmun::decodedLeverCode(code)) == code);
  }
  return 0;
}
