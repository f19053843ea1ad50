// The pull lists of "Schritt für Schritt" and "Hebel ermitteln": their columns, rows and drawings.
#include "pull_list.h"

#include "wording.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

constexpr COLORREF GREEN = RGB(46, 160, 67);
constexpr COLORREF BROWN = RGB(150, 96, 48);
constexpr COLORREF OUTLINE = RGB(64, 64, 64);

constexpr int MOST_COLUMNS = 6;

// What a row says, column by column: the tick's name (in the walkthrough), the pull, the lever,
// what it changes, the key-state mark of an answer's last pull, and the pillars after it in words.
// The texts point into the pull.
int rowTexts(const kolmun::PullView& pull, PullListKind kind,
             std::array<std::string_view, MOST_COLUMNS>& texts) {
  int column = 0;
  if (kind == PullListKind::Walkthrough) {
    texts[column++] = kolmun::DONE_WORD;
  }
  texts[column++] = pull.caption;
  texts[column++] = pull.leverCaption;
  texts[column++] = pull.change;
  texts[column++] = pull.reachesKeyState ? kolmun::KEY_STATE_MARK : std::string_view();
  texts[column++] = pull.after.words;
  return column;
}

// The five pillars as they stand in a three-by-three grid, each green or brown, an outer one tall
// when up and short when down, on the list's own background.
HBITMAP drawPillars(HDC screen, const kolmun::StateView& state, int size) {
  const HDC dc = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, size, size);
  const HGDIOBJ previous = SelectObject(dc, bitmap);
  const RECT all{0, 0, size, size};
  FillRect(dc, &all, GetSysColorBrush(COLOR_WINDOW));
  // A margin all round, so that the drawings of neighbouring rows do not run into each other.
  const int margin = std::max(1, size / 10);
  const int cell = (size - 2 * margin) / 3;
  const int origin = (size - 3 * cell) / 2;
  const int side = std::max(1, cell / 5);
  const int top = std::max(1, cell / 10);
  const HBRUSH green = CreateSolidBrush(GREEN);
  const HBRUSH brown = CreateSolidBrush(BROWN);
  const HBRUSH outline = CreateSolidBrush(OUTLINE);
  for (const kolmun::PillarLook& pillar : state.pillars) {
    const kolmun::PillarPlace place =
        kolmun::PILLAR_PLACES[static_cast<std::size_t>(pillar.number)];
    const int left = origin + place.column * cell;
    const int bottom = origin + (place.row + 1) * cell - top;
    const int height = pillar.up ? cell - 2 * top : std::max(2, cell / 3);
    const RECT shape{left + side, bottom - height, left + cell - side, bottom};
    FillRect(dc, &shape, pillar.green ? green : brown);
    FrameRect(dc, &shape, outline);
  }
  DeleteObject(outline);
  DeleteObject(brown);
  DeleteObject(green);
  SelectObject(dc, previous);
  DeleteDC(dc);
  return bitmap;
}

HIMAGELIST drawAfterStates(std::span<const kolmun::PullView> pulls, int size) {
  const HIMAGELIST images =
      ImageList_Create(size, size, ILC_COLOR32, static_cast<int>(pulls.size()), 0);
  const HDC screen = GetDC(nullptr);
  for (const kolmun::PullView& pull : pulls) {
    const HBITMAP drawing = drawPillars(screen, pull.after, size);
    ImageList_Add(images, drawing, nullptr);
    DeleteObject(drawing);
  }
  ReleaseDC(nullptr, screen);
  return images;
}

int columnCount(PullListKind kind) {
  return kind == PullListKind::Walkthrough ? MOST_COLUMNS : MOST_COLUMNS - 1;
}

} // namespace

void SetUpPullList(CListCtrl list, PullListKind kind) {
  const bool ticks = kind == PullListKind::Walkthrough;
  list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP |
                        (ticks ? LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES : 0U));
  for (int column = 0; column < columnCount(kind); ++column) {
    list.InsertColumn(column, 0);
  }
}

void ShowPulls(const CWnd& dialog, CListCtrl list, std::span<const kolmun::PullView> pulls,
               PullListKind kind) {
  list.DeleteAllItems();
  const bool drawn = kind == PullListKind::Walkthrough;
  if (drawn) {
    RECT drawing{0, 0, 0, DRAWING_HEIGHT_DU};
    dialog.MapDialogRect(&drawing);
    if (const HIMAGELIST replaced =
            list.SetImageList(drawAfterStates(pulls, drawing.bottom), LVSIL_SMALL)) {
      ImageList_Destroy(replaced);
    }
  }
  std::array<std::string_view, MOST_COLUMNS> texts;
  for (int row = 0; row < static_cast<int>(pulls.size()); ++row) {
    const int columns = rowTexts(pulls[static_cast<std::size_t>(row)], kind, texts);
    list.InsertItem(row, texts[0], drawn ? row : -1);
    for (int column = 1; column < columns; ++column) {
      list.SetItemText(row, column, texts[static_cast<std::size_t>(column)]);
    }
    if (pulls[static_cast<std::size_t>(row)].done) {
      list.SetItemState(row, INDEXTOSTATEIMAGEMASK(2), LVIS_STATEIMAGEMASK); // the ticked box
    }
  }
  for (int column = 0; column < columnCount(kind); ++column) {
    list.SetColumnWidth(column, LVSCW_AUTOSIZE);
  }
}
