// Test helper: the lever table that a code decodes to, as one expression.
#pragma once

#include "lever_code.h"

#include <string_view>

namespace kolmun::testing {

inline LeverTable tableOf(std::string_view code) {
  LeverTable table;
  decodeLeverCode(code, table);
  return table;
}

} // namespace kolmun::testing
