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
  // Gives the new item's index; image -1 for none.
  int InsertItem(int item, std::string_view text, int image = -1);
  BOOL SetItemText(int item, int subItem, std::string_view text);
  BOOL SetItemState(int item, UINT state, UINT mask);
  // -1 when none; flags as LVM_GETNEXTITEM takes them (LVNI_SELECTED, ...).
  int GetNextItem(int start, int flags) const;
};
