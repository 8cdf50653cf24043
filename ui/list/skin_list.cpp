/*
 * Draws and manages a list whose rows carry a key, a display text and a state in cells 0, 1 and 2.
 * DrawRow paints from cells 1 and 2, while the lookups, the removal and the reordering go by cell
 * 0. OnSelecting and InsertRowAndSelect record the row in selected_, which GetSelectedText later
 * reads, and also pass it to the base list; the arrow keys work from the base list's anchor row
 * instead. OnInitialUpdate supplies the font, so it has to run before rows are painted.
 */
#include "ui/list/skin_list.h"

#include "common/critical_section.h"
#include "common/settings_reader.h"
#include "common/site_values.h"
#include "common/ufont.h"
#include "platform/window/virtual_keys.h"
#include "ui/skin/gdi_mgr.h"

namespace {

using namespace skinlist;

bool InPopupStyle() { return qv::SiteValues().Get(&SiteEditionValues::popupStyle) != 0; }

void OutlineRect(CDC* dc, const CRect& rect, COLORREF colour) {
  dc->FrameRect(&rect, GETSINGLE(CGdiMgr).GetBrush(1, colour));
}

}  // namespace

CUList::CUList() {
  // An exact "Y" chooses GDI text; any other value leaves DrawRow on its GDI+ branch.
  gdiText_ = ReadIniCached("CLIENT", "USE_DCDRAW", "Client.ini", "") == QLatin1String("Y") ? TRUE : FALSE;
}

void CUList::OnInitialUpdate() {
  CUListCtrl::OnInitialUpdate();
  SetRowSelectMode(TRUE);
  EnableHoverTracking(TRUE);
  EnableLinkDetection(FALSE);
  // Until this runs listFont_ is null, and the GDI+ branch of DrawRow then paints the highlight
  // but no text.
  listFont_ = GETSINGLE(CGdiMgr).GetFont(GetFontSize(), 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0x20,
                                         qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
}

// Shifts the left edge and leaves the right edge where it was: with the indent of 15, a row from 2
// to 198 gives a text area from 17 to 198.
CRect CUList::TextAreaOf(const CRect& rowRect) const {
  const int indent = InPopupStyle() ? textIndent_ : kPlainIndent;
  CRect area = rowRect;
  area.left += indent;
  area.right += indent;
  area.right -= indent;  // moved right by the indent and narrowed by the same amount
  return area;
}

int CUList::DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom,
                    BOOL selected, BOOL hover, BOOL) {
  ULRow* cells = GetRow(row);
  // Cells 1 and 2 are read below, so a shorter row stays blank but still takes up its height.
  if (cells == nullptr || cells->size() < 3) return rowHeight_;
  // Leaves a margin inside the row: left 0, top 0, width 200 and bottom 25 give the rectangle 2,
  // 2, 198, 24.
  const CRect rowRect(left + 2, top + 2, left + 2 + width - 4, top + 2 + (bottom - top) - 3);
  // In both styles selection is tested before hover, so a selected row under the mouse keeps its
  // selected look.
  if (InPopupStyle()) {
    if (selected) dc->FillSolidRect(&rowRect, kFilledSelection);
    else if (hover) dc->FillSolidRect(&rowRect, kFilledHover);
  } else if (selected) {
    OutlineRect(dc, rowRect, kSelectionOutline);
  } else if (hover) {
    OutlineRect(dc, rowRect, kHoverOutline);
  }

  const CRect area = TextAreaOf(rowRect);
  const CString text = (*cells)[1]->text;
  if (gdiText_) {
    dc->SetBkMode(TRANSPARENT);
    CFont* previous = dc->SelectObject(listFont_);
    dc->SetTextColor((*cells)[2]->text == QLatin1String("N") ? kGreyText : kText);
    const CSize extent = dc->GetTextExtent(text);
    CRect textRect = area;
    // Centres the line by hand, with an odd remainder rounded up: a height of 22 and a text height
    // of 15 move it down by (22 - 15 + 1) / 2 = 4 pixels.
    textRect.top = area.top + (area.Height() - extent.cy + 1) / 2;
    dc->DrawText(text, &textRect, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    dc->SelectObject(previous);
  } else if (listFont_ != nullptr && listFont_->GetGdiPlusFont() != nullptr) {
    dc->SyncPainter();
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentNear);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    graphics->SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
    Gdiplus::SolidBrush brush(Gdiplus::Color(255, GetRValue(kText), GetGValue(kText), GetBValue(kText)));
    const Gdiplus::RectF layout(static_cast<Gdiplus::REAL>(area.left), static_cast<Gdiplus::REAL>(area.top),
                                static_cast<Gdiplus::REAL>(area.Width()), static_cast<Gdiplus::REAL>(area.Height()));
    graphics->DrawString(text, -1, listFont_->GetGdiPlusFont(), layout, &format, &brush);
  }
  return rowHeight_;
}

void CUList::StepSelection(int step) {
  const int count = GetRowCount();
  const int current = GetAnchorRow();
  const int next = current + step;
  // A step past either end is refused, which also covers the empty list.
  if (next < 0 || next >= count) return;
  SelectSingleRow(next);
  if (!EnsureRowVisible(next, FALSE)) RequestRedraw(FALSE);
  GetScrollView()->SetWindowText(GetItemText(next, 1));
}

BOOL CUList::OnListKeyDown(UINT key) {
  switch (key) {
    case VK_DOWN:
      // An anchor of -1 passes this test when there is at least one row, and the step then lands
      // on row 0.
      if (GetAnchorRow() < GetRowCount() - 1) StepSelection(+1);
      return TRUE;
    case VK_UP:
      if (GetAnchorRow() > 0) StepSelection(-1);
      return TRUE;
    case VK_RETURN:
      return TRUE;
    default:
      return FALSE;
  }
}

// The selection is stored before the parent is told: SendMessage returns after the parent's
// handler has run, so a handler that calls GetSelectedText already gets the new row.
BOOL CUList::OnSelecting(int first, LPARAM last) {
  selected_ = first;
  SelectSingleRow(first);
  // The range is what the painting pass shows selected; the list's own UM_LIST_SELECT
  // handler stores it again after this returns.
  if (GetParent() != nullptr) GetParent()->SendMessage(UM_LIST_SELECT, static_cast<WPARAM>(first), last);
  return TRUE;
}

void CUList::AddThreeColumnRow(const CString& key, const CString& text, const CString& state) {
  AddRow(-1, 3, key.utf16(), text.utf16(), state.utf16());
}

void CUList::InsertRowAndSelect(int index, const CString& key, const CString& text, const CString& state) {
  const int count = GetRowCount();
  // An index outside the rows appends: with 3 rows, 7 or -1 becomes 3. The resolved number is
  // needed because selected_ must name the new row.
  const int at = (index < 0 || index >= count) ? count : index;
  AddRow(at, 3, key.utf16(), text.utf16(), state.utf16());
  selected_ = at;
  SelectSingleRow(at);
  RequestRedraw(FALSE);
}

// Returns the first match when keys repeat, and -1 when there is none.
int CUList::FindRowByFirstColumn(const CString& key) const {
  const int count = GetRowCount();
  for (int i = 0; i < count; ++i) {
    const ULRow* row = GetRow(i);
    if (!row->empty() && (*row)[0]->text == key) return i;
  }
  return -1;
}

void CUList::GetFirstColumnTexts(CStringArray& keys) const {
  keys.clear();
  const int count = GetRowCount();
  for (int i = 0; i < count; ++i) {
    const ULRow* row = GetRow(i);
    // A row without cells still adds an entry, so an index into keys equals the row number.
    keys.append(row->empty() ? CString() : (*row)[0]->text);
  }
}

// Returns the key cell, not the text that is drawn. The range check covers rows removed since
// selected_ was stored.
CString CUList::GetSelectedText() const {
  if (selected_ < 0 || selected_ >= GetRowCount()) return CString();
  const ULRow* row = GetRow(selected_);
  return row->empty() ? CString() : (*row)[0]->text;
}

// Removes each row that has this key and the state "Y", not just the first one; rows with the same
// key and another state stay.
void CUList::RemoveMarkedRowByKey(const CString& key) {
  int i = 0;
  while (i < GetRowCount()) {
    const ULRow* row = GetRow(i);
    const bool marked = row->size() >= 3 && (*row)[0]->text == key && (*row)[2]->text == QLatin1String("Y");
    if (marked) {
      removeItem(i);  // the next row moved into i and is examined next
    } else {
      ++i;
    }
  }
  RequestRedraw(FALSE);
}

// Swaps two rows and does not shift those between: moving A to index 2 in A, B, C gives C, B, A.
// With repeated keys the last match is moved. An unknown key or an index out of range changes
// nothing.
void CUList::MoveRowByKey(const CString& key, int index) {
  std::lock_guard<std::recursive_mutex> measuring(measureLock_);
  int found = -1;
  const int count = rows_.GetSize();
  for (int i = 0; i < count; ++i) {
    const ULRow* row = rows_.GetAt(i);
    if (!row->empty() && (*row)[0]->text == key) found = i;
  }
  if (found < 0 || index == -1 || index < 0 || index >= count) return;
  ULRow* moved = rows_.GetAt(found);
  rows_.SetAt(found, rows_.GetAt(index));
  rows_.SetAt(index, moved);
  OnSelecting(index, index);
  RequestRedraw(FALSE);
}

void CUList::SetRowHeight(int height) {
  rowHeight_ = height;
  RequestRedraw(FALSE);
}
