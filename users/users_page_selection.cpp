// The users page's answer to another program's question for the selection: the
// selected rows of the buddy list or the organisation chart, whichever is shown.
#include "org/tree_records.h"
#include "users/sub_user_view.h"

namespace {

// A row is a user when its kind cell is below "6" and a group or department from "6"
// on, as everywhere in the trees. A selected buddy group stands for all its users
// (its sub-groups' too); a selected department is answered as a department.
void CollectTreeSelection(CUTreeView& tree, bool groupsAsTheirUsers, CStringArray& departmentIds,
                          CStringArray& departmentNames, CStringArray& userIds, CStringArray& userNames) {
  for (int row = 0; row < tree.GetRowCount(); ++row) {
    if (!tree.IsItemSelected(row, CString())) continue;
    const CString id = tree.GetItemText(row, kCellId);
    if (!IsGroupKind(tree.GetItemText(row, kCellKind))) {
      // A user row's name cell is its directory text, the name first.
      userIds.append(id);
      userNames.append(tree.GetItemText(row, kCellName).section(QLatin1Char('#'), 0, 0));
    } else if (groupsAsTheirUsers) {
      tree.CollectGroupUsers(id, userIds, userNames, true);
    } else {
      departmentIds.append(id);
      departmentNames.append(tree.GetItemText(row, kCellName));
    }
  }
}

}  // namespace

void CSubUserView::CollectSelectedEntries(CStringArray& departmentIds, CStringArray& departmentNames,
                                          CStringArray& userIds, CStringArray& userNames) {
  if (groupTree_->GetSafeHwnd() != 0 && groupTree_->IsWindowVisible()) {
    CollectTreeSelection(*groupTree_, true, departmentIds, departmentNames, userIds, userNames);
  } else if (partTree_->GetSafeHwnd() != 0 && partTree_->IsWindowVisible()) {
    CollectTreeSelection(*partTree_, false, departmentIds, departmentNames, userIds, userNames);
  }
  // The search sub-view has no result list yet: nothing to read there.
}
