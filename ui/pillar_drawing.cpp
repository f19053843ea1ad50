// The pillars' drawing: their places in the grid, their colours and their heights.
#include "pillar_drawing.h"

#include <algorithm>

namespace {

constexpr COLORREF GREEN = RGB(46, 160, 67);
constexpr COLORREF BROWN = RGB(150, 96, 48);
constexpr COLORREF OUTLINE = RGB(64, 64, 64);

// Reads back the two bits that PackLooks wrote, so the layout must change in both together.
kolmun::PillarLook unpackLook(LPARAM packed, int number) {
  const int at = 2 * (number - 1);
  return {
      .number = number, .green = ((packed >> at) & 1) != 0, .up = ((packed >> (at + 1)) & 1) != 0};
}

} // namespace

// Pillar n takes bits 2(n-1) for green and 2(n-1)+1 for up: pillar 3, green and down, sets bit 4
// alone, 16. Numbers must start at 1, as 0 would give a negative shift.
LPARAM PackLooks(const kolmun::StateView& state) {
  LPARAM packed = 0;
  for (const kolmun::PillarLook& pillar : state.pillars) {
    const int at = 2 * (pillar.number - 1);
    packed |= (LPARAM{pillar.green} << at) | (LPARAM{pillar.up} << (at + 1));
  }
  return packed;
}

void DrawPillars(HDC dc, LPARAM looks, const RECT& square) {
  const int size = square.right - square.left;
  FillRect(dc, &square, GetSysColorBrush(COLOR_WINDOW));
  // A margin all round, so that drawings side by side do not run into each other.
  const int margin = std::max(1, size / 10);
  // Whole pixels only: a size of 48 gives margin 4 and cell 40 / 3 = 13, and the origin (48 - 39)
  // / 2 = 4 shares out the pixels the division drops.
  const int cell = (size - 2 * margin) / 3;
  const int originX = square.left + (size - 3 * cell) / 2;
  const int originY = square.top + (size - 3 * cell) / 2;
  const int side = std::max(1, cell / 5);
  const int top = std::max(1, cell / 10);
  const HBRUSH green = CreateSolidBrush(GREEN);
  const HBRUSH brown = CreateSolidBrush(BROWN);
  const HBRUSH outline = CreateSolidBrush(OUTLINE);
  for (int number = 1; number <= kolmun::PILLAR_COUNT; ++number) {
    const kolmun::PillarLook pillar = unpackLook(looks, number);
    const kolmun::PillarPlace place = kolmun::PILLAR_PLACES[static_cast<std::size_t>(number)];
    const int left = originX + place.column * cell;
    const int bottom = originY + (place.row + 1) * cell - top;
    // Both heights rise from the same bottom edge: a cell of 13 gives 11 for up and 4 for down.
    const int height = pillar.up ? cell - 2 * top : std::max(2, cell / 3);
    const RECT shape{left + side, bottom - height, left + cell - side, bottom};
    FillRect(dc, &shape, pillar.green ? green : brown);
    FrameRect(dc, &shape, outline);
  }
  // Created brushes belong to this function; the system colour brush above must not be deleted.
  DeleteObject(outline);
  DeleteObject(brown);
  DeleteObject(green);
}
