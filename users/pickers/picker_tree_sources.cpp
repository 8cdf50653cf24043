// CPickerTreeSources: the copies of the users tab's trees, their links, the rows
// built on first show, and the department and agency-group loads.
#include "users/pickers/picker_tree_sources.h"

#include <algorithm>

#include "common/window_openers.h"
#include "net/processor.h"
#include "org/tree_messages.h"
#include "org/tree_view.h"
#include "users/sub_user_view.h"

namespace {

// The root of the agency groups: the server answers it with the whole tree, asking
// for each group in turn.
constexpr char kAgencyRoot[] = "0";

}  // namespace

CPickerTreeSources::CPickerTreeSources(CUTreeCtrl& org, CUTreeCtrl& buddies, CUTreeCtrl* agency)
    : org_(org), buddies_(buddies), agency_(agency) {}

CPickerTreeSources::~CPickerTreeSources() { Unlink(); }

CUTreeView* CPickerTreeSources::UsersTabTree(bool chart) {
  const HWND handle = RegisteredWindowHandle(chart ? RegisteredWindow::kOrganizationTree : RegisteredWindow::kBuddyTree);
  return handle != 0 ? dynamic_cast<CUTreeView*>(CWnd::FromHandle(handle)) : nullptr;
}

bool CPickerTreeSources::GetOrgTreeItems(CUTreeCtrl::PartArray& parts, CUTreeCtrl::UserArray& users) {
  CUTreeView* chart = UsersTabTree(true);
  if (chart == nullptr) return false;
  chart->CopyItemsForPicker(parts, users);
  return true;
}

bool CPickerTreeSources::GetBuddyTreeItems(CUTreeCtrl::PartArray& parts, CUTreeCtrl::UserArray& users) {
  CUTreeView* buddyList = UsersTabTree(false);
  if (buddyList == nullptr) return false;
  buddyList->CopyItemsForPicker(parts, users);
  return true;
}

void CPickerTreeSources::CopyFromUsersTab(CUTreeCtrl::PartArray& buddyGroups, CUTreeCtrl::UserArray& buddyUsers) {
  if (GetOrgTreeItems(org_.GetPartArray(), org_.GetUserArray())) {
    UsersTabTree(true)->AddLinkedTree(&org_);
    orgLinked_ = true;
  }
  GetBuddyTreeItems(buddyGroups, buddyUsers);
  unbuilt_ = {&org_, &buddies_};
  if (agency_ != nullptr) unbuilt_.push_back(agency_);
}

CWnd* CPickerTreeSources::UsersTab() {
  CUTreeView* chart = UsersTabTree(true);
  return chart != nullptr ? chart->GetParent() : nullptr;
}

void CPickerTreeSources::ShowRows(CUTreeCtrl* tree) {
  const auto unbuilt = std::find(unbuilt_.begin(), unbuilt_.end(), tree);
  if (unbuilt == unbuilt_.end() || tree->GetSafeHwnd() == 0) return;
  unbuilt_.erase(unbuilt);
  // Rows a relayed change added before the build come again from the copies.
  tree->ClearAllItems(FALSE);
  tree->BuildTree();
  tree->SetReady();
  if (tree != agency_) return;
  if (auto* usersTab = dynamic_cast<CSubUserView*>(UsersTab())) {
    usersTab->LinkAgencyTree(agency_);
    agencyLinked_ = true;
  }
  LoadAgencyGroup(kAgencyRoot);
}

void CPickerTreeSources::Unlink() {
  if (orgLinked_)
    if (CUTreeView* chart = UsersTabTree(true)) chart->RemoveLinkedTree(&org_);
  if (agencyLinked_)
    if (auto* usersTab = dynamic_cast<CSubUserView*>(UsersTab())) usersTab->UnlinkAgencyTree(agency_);
  orgLinked_ = agencyLinked_ = false;
}

void CPickerTreeSources::LoadDepartment(const CString& id) {
  CUTreeView* chart = UsersTabTree(true);
  if (chart == nullptr) return;
  chart->MarkGroupLoaded(id);
  CWnd* usersTab = chart->GetParent();
  CProcessor::GetInstance().RequestSubOrganization(id, usersTab != nullptr ? usersTab->GetSafeHwnd() : 0);
}

// Without the users tab nobody would take the answers: nothing is asked.
void CPickerTreeSources::LoadAgencyGroup(const CString& id) {
  if (CWnd* usersTab = UsersTab()) CProcessor::GetInstance().RequestAgencyGroup(id, usersTab->GetSafeHwnd(), CString());
}
