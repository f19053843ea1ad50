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

// Always 18 characters.
std::string encodeLeverCode(const LeverTable& table);

enum class LeverCodeCheck { Accepted, WrongLength, BadCharacter, InvalidTable };

// Decides whether a typed code is accepted; decodes into the given scratch table once length
// and characters have passed.
LeverCodeCheck checkLeverCode(std::string_view code, LeverTable& scratch);

// A code as a forgiving front takes it from the player: blanks (spaces, tabs, no-break spaces,
// line breaks) dropped, so that a grouped or padded code passes, and capital letters made small.
// Then the check decides. The Windows program takes the text as it was typed.
std::string normaliseLeverCode(std::string_view typed);

// The German message of a refusal (Windows-1252, '\n' for line breaks); empty for Accepted.
std::string_view leverCodeCheckMessage(LeverCodeCheck outcome);

} // namespace kolmun
