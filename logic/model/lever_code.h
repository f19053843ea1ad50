// The 18-character lever-effect code: two base-36 digits per lever, lever 1 first.
#pragma once

#include "pillar_state.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace kolmun {

inline constexpr std::size_t LEVER_CODE_LENGTH = 18;
inline constexpr std::string_view DEFAULT_LEVER_CODE = "9h9e98cw1c0k7k8w1w";

// Fills the whole table from the first 18 characters; missing positions count as '0'. Never
// refuses a text; a byte is taken as a signed 8-bit number whatever the platform's char.
void decodeLeverCode(std::string_view code, LeverTable& table);

// The table a code decodes to, as decodeLeverCode fills it.
LeverTable decodedLeverCode(std::string_view code);

// Always 18 characters.
std::string encodeLeverCode(const LeverTable& table);

// A code as a forgiving front takes it from the player: blanks (spaces, tabs, no-break spaces,
// line breaks) dropped, so that a grouped or padded code passes, and capital letters made small.
// Then the check decides. The Windows program takes the text as it was typed.
std::string normaliseLeverCode(std::string_view typed);

} // namespace kolmun
