#pragma once
// The click rule of the check-box search result lists of both generations, laid over
// their result list: a click toggles the row's check, not only its selection. The
// selection follows the checks (the list base's selection, not the result list's
// own), and the rows draw their check from the checked ids, so a refused uncheck
// (a fixed entry, or the own entry under the protect flag) leaves the user checked
// while the row is deselected.
//   Shift with a current row: every row from it to the clicked one is unchecked when
//     the clicked row was checked, else checked; the current row stays.
//   Left Ctrl: the row toggles and becomes the current row.
//   Plain: the row toggles, becomes current, and UM_LIST_SELECT goes to the parent.
// The "Select" hot key is a plain click on the current row.
#include <algorithm>

#include "platform/window/virtual_keys.h"
#include "ui/list/list_ctrl.h"
#include "ui/list/list_messages.h"

template <class ResultList>
class CheckClickRule : public ResultList {
 public:
  BOOL OnSelecting(int row, LPARAM second) override {
    if (row < 0 || row >= this->GetRowCount() || row != static_cast<int>(second)) return FALSE;
    const bool wasChecked = this->IsUserChecked(this->RowUserId(row));
    const int current = this->GetCurrentRow();
    if (GetKeyState(VK_SHIFT) < 0 && current >= 0 && current < this->GetRowCount()) {
      for (int i = std::min(current, row); i <= std::max(current, row); ++i) {
        if (wasChecked) {
          RemoveFromSelection(i);
        } else if (!this->IsUserChecked(this->RowUserId(i))) {
          CUListCtrl::RemoveFromSelection(i);
          AddToSelection(i);
        }
      }
    } else {
      ToggleRow(row);
      this->SetCurrentRow(row);
      if (GetKeyState(VK_LCONTROL) >= 0) PostListSelected(row);
    }
    this->RequestRedraw(FALSE);
    return TRUE;
  }

  BOOL AddToSelection(int row) override {
    if (!CUListCtrl::AddToSelection(row)) return FALSE;
    this->AddChecked(this->RowUserId(row), this->CheckNameOf(row));
    return TRUE;
  }

  BOOL RemoveFromSelection(int row) override {
    CUListCtrl::RemoveFromSelection(row);
    this->RemoveChecked(this->RowUserId(row), this->protectOwnEntry);
    return TRUE;
  }

  // The checks follow the owner's shared arrays: clearing the selection leaves them.
  void ClearSelection() override { CUListCtrl::ClearSelection(); }

  void ToggleCurrentRow() override {
    const int current = this->GetCurrentRow();
    if (current < 0 || current >= this->GetRowCount()) return;
    ToggleRow(current);
    PostListSelected(current);
    this->RequestRedraw(FALSE);
  }

 protected:
  void ToggleRow(int row) {
    if (this->IsUserChecked(this->RowUserId(row))) {
      RemoveFromSelection(row);
    } else {
      CUListCtrl::RemoveFromSelection(row);
      AddToSelection(row);
    }
  }
  void PostListSelected(int row) {
    if (this->GetParent() != nullptr)
      this->GetParent()->PostMessage(UM_LIST_SELECT, static_cast<WPARAM>(row),
                                     static_cast<LPARAM>(this->GetSafeHwnd()));
  }
};
