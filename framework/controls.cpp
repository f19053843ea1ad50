// CListCtrl over the wide-character messages of the list-view control.
#include "controls.h"

#include <algorithm>

// The mask of 0 makes the control replace all its extended styles, so a style left out of the
// argument is switched off.
void CListCtrl::SetExtendedStyle(DWORD style) {
  SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(style));
}

HIMAGELIST CListCtrl::SetImageList(HIMAGELIST images, int kind) {
  return reinterpret_cast<HIMAGELIST>(
      SendMessage(LVM_SETIMAGELIST, static_cast<WPARAM>(kind), reinterpret_cast<LPARAM>(images)));
}

// The column gets no heading text. Its iSubItem ties it to the texts that SetItemText writes under
// the same number.
int CListCtrl::InsertColumn(int column, int width) {
  LVCOLUMNW definition{};
  definition.mask = LVCF_WIDTH | LVCF_SUBITEM;
  definition.cx = width;
  definition.iSubItem = column;
  return static_cast<int>(SendMessage(LVM_INSERTCOLUMNW, static_cast<WPARAM>(column),
                                      reinterpret_cast<LPARAM>(&definition)));
}

// The width travels in the low 16 bits of the parameter.
void CListCtrl::SetColumnWidth(int column, int width) {
  SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(width, 0));
}

BOOL CListCtrl::DeleteAllItems() {
  return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS));
}

int CListCtrl::InsertItem(int item, std::string_view text, int image, LPARAM data) {
  std::wstring wide = widenText(text);
  LVITEMW definition{};
  // -1 is also the list view's I_IMAGECALLBACK, so the image flag is left out for a negative
  // index; otherwise the control would ask its parent for an image.
  definition.mask = LVIF_TEXT | LVIF_PARAM | (image >= 0 ? LVIF_IMAGE : 0U);
  definition.iItem = item;
  definition.pszText = wide.data();
  definition.iImage = image;
  definition.lParam = data;
  return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&definition)));
}

// Subitem 0 is the item's own text, later columns start at 1. The item must exist already, as this
// message adds none.
BOOL CListCtrl::SetItemText(int item, int subItem, std::string_view text) {
  std::wstring wide = widenText(text);
  LVITEMW definition{};
  definition.iSubItem = subItem;
  definition.pszText = wide.data();
  return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTW, static_cast<WPARAM>(item),
                                       reinterpret_cast<LPARAM>(&definition)));
}

// Only the bits in mask change: state 0 with mask LVIS_SELECTED deselects. Item -1 applies the
// change to all items.
BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
  LVITEMW definition{};
  definition.state = state;
  definition.stateMask = mask;
  return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(item),
                                       reinterpret_cast<LPARAM>(&definition)));
}

// The search begins after start, so -1 includes the first item, and passing the last result back
// in walks through all matches.
int CListCtrl::GetNextItem(int start, int flags) const {
  return static_cast<int>(
      SendMessageW(m_hWnd, LVM_GETNEXTITEM, static_cast<WPARAM>(start), MAKELPARAM(flags, 0)));
}

LRESULT DrawButtonFocusPlainly(const NMHDR& header) {
  // Valid only for NM_CUSTOMDRAW, whose structure begins with the NMHDR.
  const auto& draw = reinterpret_cast<const NMCUSTOMDRAW&>(header);
  // Without this answer the control sends no post-paint stage. The frame has to wait for that
  // stage, or the button's own painting would cover it.
  if (draw.dwDrawStage == CDDS_PREPAINT) {
    return CDRF_NOTIFYPOSTPAINT;
  }
  if (draw.dwDrawStage != CDDS_POSTPAINT || GetFocus() != header.hwndFrom) {
    return CDRF_DODEFAULT;
  }
  // Two pixels at 96 DPI, growing with it; a pixel in from the edge.
  const int thickness = std::max(2, MulDiv(2, GetDeviceCaps(draw.hdc, LOGPIXELSX), 96));
  // A button of 80 by 24 at 96 DPI gives a ring from 1,1 to 79,23 and a top side from 1,1 to 79,3;
  // at 144 DPI the sides are 3 pixels thick.
  RECT ring = draw.rc;
  InflateRect(&ring, -1, -1);
  // A system brush belongs to the system and must not be deleted.
  const HBRUSH brush = GetSysColorBrush(COLOR_WINDOWTEXT);
  // The sides overlap at the corners, which doesn't show because all are filled with the same
  // solid brush.
  const RECT sides[] = {
      {ring.left, ring.top, ring.right, ring.top + thickness},
      {ring.left, ring.bottom - thickness, ring.right, ring.bottom},
      {ring.left, ring.top, ring.left + thickness, ring.bottom},
      {ring.right - thickness, ring.top, ring.right, ring.bottom},
  };
  for (const RECT& side : sides) {
    FillRect(draw.hdc, &side, brush);
  }
  return CDRF_DODEFAULT;
}
