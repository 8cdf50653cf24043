#pragma once
// The bare list that the list and transcript benchmarks stand beside: rows of one fixed
// height, each drawing its one text cell in a plain font.
#include "ui/list/list_ctrl.h"
#include "ui/skin/gdi_mgr.h"

inline CUFont* BareTextFont() {
  return GETSINGLE(CGdiMgr).GetFont(-16, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 32, "DejaVu Sans");
}

template <int RowHeight>
class BareTextList : public CUListCtrl {
 public:
  int GetRowHeight(CDC*, int) override { return RowHeight; }
  int DrawRow(Gdiplus::Graphics*, CDC* dc, int row, int left, int top, int width, int bottom, BOOL selected, BOOL,
              BOOL) override {
    ULItem* cell = GetCell(row, 0);
    if (cell->displayText.isEmpty()) cell->displayText = cell->text;
    DrawItemText(dc, cell, CRect(left + 8, top + 3, left + width - 8, bottom), BareTextFont(), selected,
                 RGB(0, 0, 0), RGB(255, 255, 255), 0, FALSE);
    return bottom - top;
  }
};
