// Whether a typed lever-effect code is taken: its length, its characters and the lists it fits.
#pragma once

#include <string_view>

namespace kolmun {

enum class LeverCodeCheck { Accepted, WrongLength, BadCharacter, InvalidTable };

// Decides whether a typed code is accepted: 18 characters of 0-9 and a-z whose table every
// lever-settings list can show.
LeverCodeCheck checkLeverCode(std::string_view code);

// The German message of a refusal (Windows-1252, '\n' for line breaks); empty for Accepted.
std::string_view leverCodeCheckMessage(LeverCodeCheck outcome);

} // namespace kolmun
