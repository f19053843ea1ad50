// CListCtrl: a dialog's list-view control, over its window messages.
#pragma once

#include "wnd.h"

#include <commctrl.h>

// A list view control (common controls), by its handle; texts in Windows-1252.
class CListCtrl : public CWnd {
public:
  explicit CListCtrl(CWnd control) : CWnd(control) {}

  void SetExtendedStyle(DWORD style);
  // Gives the image list it replaces; the control does not destroy it unless LVS_SHAREIMAGELISTS
  // is missing from its style.
  HIMAGELIST SetImageList(HIMAGELIST images, int kind);
  int InsertColumn(int column, int width);
  void SetColumnWidth(int column, int width);
  BOOL DeleteAllItems();
  // Gives the new item's index; image -1 for none. The data stays with the item for its owner.
  int InsertItem(int item, std::string_view text, int image = -1, LPARAM data = 0);
  BOOL SetItemText(int item, int subItem, std::string_view text);
  BOOL SetItemState(int item, UINT state, UINT mask);
  // -1 when none; flags as LVM_GETNEXTITEM takes them (LVNI_SELECTED, ...).
  int GetNextItem(int start, int flags) const;
};

// The answer to a button's NM_CUSTOMDRAW that draws the focus as a solid frame in the text colour
// inside its edge: plainly visible on a pressed or selected button too, where the system's dotted
// line is faint.
LRESULT DrawButtonFocusPlainly(const NMHDR& header);
