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

bool CUTreeView::CursorInAreas(const std::vector<CRect>& areas) const {
  if (areas.empty()) return false;
  POINT cursor{};
  GetCursorPos(&cursor);
  const_cast<CUTreeView*>(this)->GetScrollView()->ScreenToClient(&cursor);
  for (const CRect& area : areas) {
    if (area.PtInRect(cursor)) return true;
  }
  return false;
}

void CUTreeView::ToggleGroupRow(int row) {
  const CString id = GetItemText(row, kCellId);
  if (IsGroupExpanded(id)) {
    RemoveGroupRows(row, id, 1);
  } else {
    ExpandGroup(row, id);
  }
  RequestRedraw(FALSE);
}

void CUTreeView::PostGroupNotice(UINT message, int row) const {
  if (GetSiteCode() != QLatin1String("SITE04") || GetParent() == nullptr) return;
  const CString id = GetItemText(row, kCellId);
  const Part* group = FindGroup(id);
  if (group == nullptr) return;
  const CString text = message == UM_TREE_GROUP_UNPICKED ? id : id + QLatin1Char('\t') + group->order;
  qv::PostOwned(GetParent()->GetSafeHwnd(), message, std::make_unique<CString>(text),
                static_cast<LPARAM>(GetSafeHwnd()));
}

void CUTreeView::ApplyClickSelection(int row) {
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool leftCtrl = GetKeyState(VK_LCONTROL) < 0;
  if (shift && selection_.clickAnchor >= 0 && selection_.clickAnchor < GetRowCount()) {
    ClearSelection();
    for (int r = std::min(selection_.clickAnchor, row); r <= std::max(selection_.clickAnchor, row); ++r) {
      if (!selection_.Admits(IsGroupRow(r), IsRoomRow(r))) continue;
      AddToSelection(r);
      PostGroupNotice(UM_TREE_GROUP_PICKED, r);
    }
    if (selection_.records().empty()) SelectRow(selection_.clickAnchor);
    return;
  }
  if (leftCtrl) {
    if (!selection_.Admits(IsGroupRow(row), IsRoomRow(row))) return;
    if (IsRowSelected(row)) {
      RemoveFromSelection(row);
      PostGroupNotice(UM_TREE_GROUP_UNPICKED, row);
    } else {
      AddToSelection(row);
      PostGroupNotice(UM_TREE_GROUP_PICKED, row);
    }
    selection_.clickAnchor = row;
    return;
  }
  if (IsRowSelected(row)) return;
  SelectRow(row);
  selection_.clickAnchor = row;
  if (GetParent() != nullptr) {
    GetParent()->PostMessage(UM_TREE_ROW_CLICKED, static_cast<WPARAM>(row), static_cast<LPARAM>(GetSafeHwnd()));
  }
  PostGroupNotice(UM_TREE_GROUP_CLICKED, row);
}

BOOL CUTreeView::OnSelecting(int row, LPARAM second) {
  if (row != static_cast<int>(second) || row < 0 || row >= GetRowCount()) return FALSE;
  if (selection_.groupMultiSelect && CursorInAreas(hits_.groupAreas)) return FALSE;
  if (look_.checkBoxesOn && CursorInAreas(hits_.checkBoxAreas)) return FALSE;
  if (IsGroupRow(row)) {
    if (CursorInAreas(hits_.homeLinkAreas)) return FALSE;
    if (!selection_.groupMultiSelect) ToggleGroupRow(row);
  }
  ApplyClickSelection(row);
  return TRUE;
}

BOOL CUTreeView::OnKey(UINT key) {
  if (OfferHotKey(key)) return TRUE;  // a bound key is not also a navigation key
  const bool validFocus = selection_.focusRow >= 0 && selection_.focusRow < GetRowCount();
  if (key == VK_LEFT && validFocus) {
    const CString id = GetItemText(selection_.focusRow, kCellId);
    if (IsGroupRow(selection_.focusRow) && IsGroupExpanded(id)) {
      RemoveGroupRows(selection_.focusRow, id, 1);
    } else {
      if (!IsGroupExpanded(GetItemText(selection_.focusRow, kCellParent))) return TRUE;
      int groupRow = selection_.focusRow;
      while (groupRow > 0 && !IsGroupRow(groupRow)) --groupRow;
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
    int next = selection_.focusRow;
    if (key == VK_UP && selection_.focusRow > 0) --next;
    if (key == VK_DOWN && selection_.focusRow < GetRowCount() - 1) ++next;
    if (next < 0 || next >= GetRowCount()) return TRUE;
    SelectRow(next);
    if (!EnsureRowVisible(next, FALSE)) RequestRedraw(FALSE);
    if (IsGroupRow(next)) {
      strategy_->SpeakGroupName(GetItemText(next, kCellName));
    } else {
      qv::SpeakText(GetItemText(next, kCellName).section(QLatin1Char('#'), 0, 0));
    }
    return TRUE;
  }
  return FALSE;
}
