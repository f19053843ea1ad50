// The five pillars drawn small, as the game shows them: the one drawing of every pull list's row
// and of every picture of what a pull can show.
#pragma once

#include "views.h"
#include "win32.h"

// A drawing travels in a control's data: each pillar's look in two bits, by its number.
LPARAM PackLooks(const kolmun::StateView& state);
inline constexpr LPARAM LOOKS_MASK = (1 << (2 * kolmun::PILLAR_COUNT)) - 1;

// The pillars in a three-by-three grid in the square, each green or brown, an outer one tall when
// up and short when down, on the window's background whatever the control's.
void DrawPillars(HDC dc, LPARAM looks, const RECT& square);
