// The pull lists of "Schritt für Schritt" and "Hebel ermitteln": their columns, rows and drawings.
#include "pull_list.h"

#include "pillar_drawing.h"
#include "wording.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

constexpr int COLUMNS = 5;
// What a row says, column by column: the pull (beside the tick of the walkthrough), the lever,
// what it changes, the key-state mark of an answer's last pull, and the pillars after it in words.
// The change and the pillars run over as many lines as they need; the others are a word or two.
// The learning's rows end with the change: they have no drawing to put in words, and the pillars
// after a pull are what the player entered.
constexpr std::array<bool, COLUMNS> WRAPPED{false, false, true, false, true};
constexpr int LEARNING_COLUMNS = 3;
constexpr UINT CELL_FORMAT = DT_WORDBREAK | DT_NOPREFIX;
// The room a cell keeps between its text and its edges, in dialog units across and down.
constexpr int CELL_MARGIN_DU_X = 2;
constexpr int CELL_MARGIN_DU_Y = 1;
// The item data of a row without a drawing; a row with one holds the pillar state it shows.
constexpr LPARAM NO_DRAWING = -1;

std::array<std::string_view, COLUMNS> rowTexts(const kolmun::PullView& pull) {
  return {pull.caption, pull.leverCaption, pull.change,
          pull.reachesKeyState ? kolmun::KEY_STATE_MARK : std::string_view(), pull.after.words};
}

// The list's font in a device context of the list, for measuring and drawing its texts.
class ListFont {
public:
  explicit ListFont(HWND list, HDC dc = nullptr)
      : m_list(list), m_own(dc == nullptr), m_dc(m_own ? GetDC(list) : dc),
        m_previous(
            SelectObject(m_dc, reinterpret_cast<HGDIOBJ>(SendMessageW(list, WM_GETFONT, 0, 0)))) {}
  ~ListFont() {
    SelectObject(m_dc, m_previous);
    if (m_own) {
      ReleaseDC(m_list, m_dc);
    }
  }
  ListFont(const ListFont&) = delete;
  ListFont& operator=(const ListFont&) = delete;

  HDC dc() const { return m_dc; }
  // The size of the text on one line, or broken into lines of the width.
  SIZE extent(const std::wstring& text, LONG width = 0) const {
    RECT rect{0, 0, width, 0};
    DrawTextW(m_dc, text.c_str(), static_cast<int>(text.size()), &rect,
              (width > 0 ? CELL_FORMAT : DT_SINGLELINE | DT_NOPREFIX) | DT_CALCRECT);
    return {rect.right, rect.bottom};
  }

private:
  HWND m_list;
  bool m_own;
  HDC m_dc;
  HGDIOBJ m_previous;
};

SIZE cellMargins(HWND list) {
  RECT margins{0, 0, CELL_MARGIN_DU_X, CELL_MARGIN_DU_Y};
  MapDialogRect(GetParent(list), &margins);
  return {margins.right, margins.bottom};
}

// A row's rectangle (LVIR_BOUNDS, LVIR_ICON, LVIR_LABEL), or a cell's after the first column.
RECT cellRect(HWND list, int row, int column, int part) {
  RECT rect{part, column, 0, 0};
  SendMessageW(list, column == 0 ? LVM_GETITEMRECT : LVM_GETSUBITEMRECT, static_cast<WPARAM>(row),
               reinterpret_cast<LPARAM>(&rect));
  return rect;
}

// The text of a cell within its rectangle, broken into lines, centred from top to bottom.
void drawCellText(HDC dc, HWND list, int row, int column, RECT rect, SIZE margins) {
  std::array<wchar_t, 512> text{};
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = text.data();
  item.cchTextMax = static_cast<int>(text.size());
  const auto length = static_cast<int>(SendMessageW(
      list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)));
  InflateRect(&rect, -margins.cx, -margins.cy);
  RECT needed{0, 0, rect.right - rect.left, 0};
  DrawTextW(dc, text.data(), length, &needed, CELL_FORMAT | DT_CALCRECT);
  rect.top += std::max(0L, (rect.bottom - rect.top - needed.bottom) / 2);
  DrawTextW(dc, text.data(), length, &rect, CELL_FORMAT);
}

// The tick box as the list's own state image, left of the place of the drawing.
void drawTick(HDC dc, HWND list, UINT state, const RECT& icon) {
  const auto ticks =
      reinterpret_cast<HIMAGELIST>(SendMessageW(list, LVM_GETIMAGELIST, LVSIL_STATE, 0));
  const int image = static_cast<int>((state & LVIS_STATEIMAGEMASK) >> 12) - 1;
  int width = 0;
  int height = 0;
  if (ticks == nullptr || image < 0 || !ImageList_GetIconSize(ticks, &width, &height)) {
    return;
  }
  ImageList_Draw(ticks, image, dc, icon.left - width, (icon.top + icon.bottom - height) / 2,
                 ILD_NORMAL);
}

void paintRow(HWND list, HDC dc, int row) {
  LVITEMW item{};
  item.mask = LVIF_STATE | LVIF_PARAM;
  item.iItem = row;
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED | LVIS_STATEIMAGEMASK;
  SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  const bool selected = (item.state & LVIS_SELECTED) != 0;
  const ListFont font(list, dc);
  const RECT bounds = cellRect(list, row, 0, LVIR_BOUNDS);
  // The highlight and the focus leave the row's first pixels alone: the list repaints a row whose
  // state changes only from a little way in, so what was drawn there would stay behind.
  const RECT marked{bounds.left + 2, bounds.top, bounds.right, bounds.bottom};
  FillRect(dc, selected ? &marked : &bounds,
           GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  SetBkMode(dc, TRANSPARENT);

  const RECT icon = cellRect(list, row, 0, LVIR_ICON);
  drawTick(dc, list, item.state, icon);
  if (item.lParam != NO_DRAWING) {
    const LONG size = std::min(icon.right - icon.left, icon.bottom - icon.top);
    const LONG top = (icon.top + icon.bottom - size) / 2;
    DrawPillars(dc, item.lParam, {icon.left, top, icon.left + size, top + size});
  }
  const SIZE margins = cellMargins(list);
  const auto header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  const int columns = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
  for (int column = 0; column < columns; ++column) {
    drawCellText(dc, list, row, column,
                 cellRect(list, row, column, column == 0 ? LVIR_LABEL : LVIR_BOUNDS), margins);
  }
  if ((item.state & LVIS_FOCUSED) != 0 && GetFocus() == list) {
    DrawFocusRect(dc, &marked);
  }
}

// The rows take their height from the small images, which are never drawn: a blank list of the
// drawing's width (a pixel without drawings) and the rows' height.
void setRowHeight(CListCtrl list, int imageWidth, int rowHeight) {
  const HIMAGELIST images = ImageList_Create(imageWidth, rowHeight, ILC_COLOR32, 0, 0);
  if (const HIMAGELIST replaced = list.SetImageList(images, LVSIL_SMALL)) {
    ImageList_Destroy(replaced);
  }
}

// The single-line columns as wide as their longest text, and the wrapped ones sharing the rest of
// the list's width by the length of theirs; gives the height the rows need then.
int columnCount(PullListKind kind) {
  return kind == PullListKind::Walkthrough ? COLUMNS : LEARNING_COLUMNS;
}

int layOutColumns(CListCtrl list, std::span<const kolmun::PullView> pulls, int columns) {
  const HWND handle = list.GetSafeHwnd();
  const ListFont font(handle);
  const SIZE margins = cellMargins(handle);
  std::array<LONG, COLUMNS> longest{};
  for (const kolmun::PullView& pull : pulls) {
    const auto texts = rowTexts(pull);
    for (std::size_t column = 0; column < static_cast<std::size_t>(columns); ++column) {
      longest[column] = std::max(longest[column], font.extent(widenText(texts[column])).cx);
    }
  }
  const RECT bounds = cellRect(handle, 0, 0, LVIR_BOUNDS);
  const RECT label = cellRect(handle, 0, 0, LVIR_LABEL);
  std::array<LONG, COLUMNS> widths{};
  LONG fixed = 0;
  LONG wrappedLength = 0;
  for (std::size_t column = 0; column < static_cast<std::size_t>(columns); ++column) {
    if (WRAPPED[column]) {
      wrappedLength += longest[column];
      continue;
    }
    const LONG before = column == 0 ? label.left - bounds.left : 0;
    widths[column] =
        longest[column] > 0 || column == 0 ? before + longest[column] + 2 * margins.cx : 0;
    fixed += widths[column];
  }
  // The width without a vertical scroll bar, less one: the rows may come to need it.
  RECT client{};
  list.GetClientRect(&client);
  const LONG scrollBar = GetSystemMetrics(SM_CXVSCROLL);
  const bool scrolls = (GetWindowLongW(handle, GWL_STYLE) & WS_VSCROLL) != 0;
  const LONG room = std::max(1L, client.right + (scrolls ? scrollBar : 0) - scrollBar - fixed);
  for (std::size_t column = 0; column < static_cast<std::size_t>(columns); ++column) {
    if (WRAPPED[column] && wrappedLength > 0) {
      widths[column] = MulDiv(room, longest[column], wrappedLength);
    }
    list.SetColumnWidth(static_cast<int>(column), widths[column]);
  }
  LONG height = font.extent(L"Ag").cy;
  for (const kolmun::PullView& pull : pulls) {
    const auto texts = rowTexts(pull);
    for (std::size_t column = 0; column < static_cast<std::size_t>(columns); ++column) {
      if (WRAPPED[column] && widths[column] > 2 * margins.cx) {
        height = std::max(
            height, font.extent(widenText(texts[column]), widths[column] - 2 * margins.cx).cy);
      }
    }
  }
  return height + 2 * margins.cy;
}

} // namespace

void SetUpPullList(CListCtrl list, PullListKind kind) {
  const bool ticks = kind == PullListKind::Walkthrough;
  list.SetExtendedStyle(LVS_EX_FULLROWSELECT | (ticks ? LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES : 0U));
  for (int column = 0; column < columnCount(kind); ++column) {
    list.InsertColumn(column, 0);
  }
}

void ShowPulls(const CWnd& dialog, CListCtrl list, std::span<const kolmun::PullView> pulls,
               PullListKind kind) {
  list.DeleteAllItems();
  const bool drawn = kind == PullListKind::Walkthrough;
  RECT drawing{0, 0, 0, DRAWING_HEIGHT_DU};
  dialog.MapDialogRect(&drawing);
  const int imageWidth = drawn ? drawing.bottom : 1;
  // Laid out after the rows are in, which tell where the first column's text begins.
  setRowHeight(list, imageWidth, drawn ? drawing.bottom : 1);
  for (int row = 0; row < static_cast<int>(pulls.size()); ++row) {
    const kolmun::PullView& pull = pulls[static_cast<std::size_t>(row)];
    const auto texts = rowTexts(pull);
    list.InsertItem(row, texts[0], 0, drawn ? PackLooks(pull.after) : NO_DRAWING);
    for (int column = 1; column < columnCount(kind); ++column) {
      list.SetItemText(row, column, texts[static_cast<std::size_t>(column)]);
    }
    if (pulls[static_cast<std::size_t>(row)].done) {
      list.SetItemState(row, INDEXTOSTATEIMAGEMASK(2), LVIS_STATEIMAGEMASK); // the ticked box
    }
  }
  if (pulls.empty()) {
    return;
  }
  const int rowHeight = layOutColumns(list, pulls, columnCount(kind));
  setRowHeight(list, imageWidth, std::max(rowHeight, drawn ? static_cast<int>(drawing.bottom) : 0));
  // The pulls seen grow at the end, where the player's eye is: the newest stays in view.
  if (kind == PullListKind::Learning) {
    list.SendMessage(LVM_ENSUREVISIBLE, pulls.size() - 1, FALSE);
  }
}

LRESULT DrawPullRow(const NMHDR& header) {
  const auto& draw = reinterpret_cast<const NMLVCUSTOMDRAW&>(header);
  switch (draw.nmcd.dwDrawStage) {
  case CDDS_PREPAINT:
    return CDRF_NOTIFYITEMDRAW;
  case CDDS_ITEMPREPAINT:
    paintRow(header.hwndFrom, draw.nmcd.hdc, static_cast<int>(draw.nmcd.dwItemSpec));
    return CDRF_SKIPDEFAULT;
  default:
    return CDRF_DODEFAULT;
  }
}
