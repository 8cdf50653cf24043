// CUTreeView: the click rule (opening, closing and the selection that never mixes
// users with groups) and the navigation keys.
#include "common/screen_reader.h"
#include "common/site_code.h"
#include "common/text_convert.h"
#include "platform/window/owned_post.h"
#include "org/tree_strategy.h"
#include "org/tree_view.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"

// Both arguments must carry the same existing row. A click that lands in one of the active hit
// areas below answers FALSE before the selection is touched.
BOOL CUTreeView::OnSelecting(int row, LPARAM second) {
  if (row != static_cast<int>(second) || row < 0 || row >= GetRowCount()) return FALSE;
  if (selection_.groupMultiSelect && TreeHitAreas::CursorIn(GetScrollView(), hits_.groupAreas)) return FALSE;
  if (look_.checkBoxesOn && TreeHitAreas::CursorIn(GetScrollView(), hits_.checkBoxAreas)) return FALSE;
  if (IsGroupRow(row)) {
    if (TreeHitAreas::CursorIn(GetScrollView(), hits_.homeLinkAreas)) return FALSE;
    // Under group multi-select the click only goes on to the selection and the group stays as it
    // is.
    if (!selection_.groupMultiSelect) clicks_.ToggleGroupRow(row);
  }
  clicks_.ApplyClickSelection(row);
  return TRUE;
}

BOOL CUTreeView::OnKey(UINT key) {
  if (DispatchHotKey(key)) return TRUE;  // a bound key is not also a navigation key
  const bool validFocus = selection_.focusRow >= 0 && selection_.focusRow < GetRowCount();
  if (key == VK_LEFT && validFocus) {
    const CString id = GetItemText(selection_.focusRow, kCellId);
    if (IsGroupRow(selection_.focusRow) && IsGroupExpanded(id)) {
      RemoveGroupRows(selection_.focusRow, id, 1);
    } else {
      // From a user row, Left closes the group around it. If that group is not open, the key is
      // consumed and nothing changes.
      if (!IsGroupExpanded(GetItemText(selection_.focusRow, kCellParent))) return TRUE;
      int groupRow = selection_.focusRow;
      while (groupRow > 0 && !IsGroupRow(groupRow)) --groupRow;
      // The group row is selected before its rows go. With a user focused on row 7 and the nearest
      // group row at 4, the walk ends at 4.
      SelectRow(groupRow);
      RemoveGroupRows(groupRow, GetItemText(groupRow, kCellId), 1);
    }
    RequestRedraw(FALSE);
    qv::SpeakText(QStringLiteral("트리가 닫혔습니다."));
    return TRUE;
  }
  if (key == VK_RIGHT && validFocus) {
    const CString id = GetItemText(selection_.focusRow, kCellId);
    if (IsGroupRow(selection_.focusRow) && !IsGroupExpanded(id)) {
      ExpandGroup(selection_.focusRow, id);
      RequestRedraw(FALSE);
      qv::SpeakText(QStringLiteral("트리가 펼쳐졌습니다."));
    }
    return TRUE;
  }
  if (key == VK_UP || key == VK_DOWN) {
    // Without a focus (-1), Down goes to row 0 and Up does nothing. At either end the row stays
    // the same and is selected and spoken again.
    int next = selection_.focusRow;
    if (key == VK_UP && selection_.focusRow > 0) --next;
    if (key == VK_DOWN && selection_.focusRow < GetRowCount() - 1) ++next;
    if (next < 0 || next >= GetRowCount()) return TRUE;
    SelectRow(next);
    if (!EnsureRowVisible(next, FALSE)) RequestRedraw(FALSE);
    if (IsGroupRow(next)) {
      strategy_->SpeakGroupName(GetItemText(next, kCellName));
    } else {
      // Only the part before the first '#' is spoken: "kim#dev" is read as "kim".
      qv::SpeakText(GetItemText(next, kCellName).section(QLatin1Char('#'), 0, 0));
    }
    return TRUE;
  }
  return FALSE;
}
