#include "org/tree_rclick_trees.h"

#include "common/window_openers.h"
#include "org/tree_view.h"

namespace {

const CUTreeView* RegisteredTree(RegisteredWindow which) {
  const HWND handle = RegisteredWindowHandle(which);
  if (handle == 0) return nullptr;
  return dynamic_cast<const CUTreeView*>(CWnd::FromHandle(handle));
}

std::vector<RClickTreeGroup> GroupsOf(const CUTreeView* tree) {
  std::vector<RClickTreeGroup> groups;
  if (tree == nullptr) return groups;
  for (const auto& group : tree->GetGroupArray()) groups.push_back({group->id, group->parentId});
  return groups;
}

class CRegisteredTrees : public IRClickMenuTrees {
 public:
  std::vector<RClickTreeGroup> OrganisationGroups() const override {
    return GroupsOf(RegisteredTree(RegisteredWindow::kOrganizationTree));
  }
  std::vector<RClickTreeGroup> BuddyGroups() const override {
    return GroupsOf(RegisteredTree(RegisteredWindow::kBuddyTree));
  }
  int BuddyGroupMemberCount(const CString& groupId) const override {
    const CUTreeView* tree = RegisteredTree(RegisteredWindow::kBuddyTree);
    if (tree == nullptr) return 0;
    int count = 0;
    for (const auto& user : tree->GetUserArray()) count += user->partId == groupId ? 1 : 0;
    return count;
  }
  // The entry itself when it is a root, else the root the parent is or that its chain
  // (or the entry's own, when the tree lacks the parent) reaches; a chain that meets a
  // missing group, or comes back on itself, has no root.
  int GetRootGroupId(const CString& groupId, const CString& parentId, CString* root) const override {
    const CUTreeView* tree = RegisteredTree(RegisteredWindow::kBuddyTree);
    if (tree == nullptr) return 0;
    CString found = groupId;
    if (!IsRootGroupId(groupId) && !tree->Lookups().GetRootGroupId(groupId, parentId, found)) return 0;
    if (root != nullptr) *root = found;
    return 1;
  }
  BOOL HasRootGroupChain(const CString& groupId, const CString& parentId) const override {
    const CUTreeView* tree = RegisteredTree(RegisteredWindow::kBuddyTree);
    return tree != nullptr && tree->HasRootGroupChain(groupId, parentId) ? TRUE : FALSE;
  }
};

}  // namespace

std::shared_ptr<IRClickMenuTrees> MakeRegisteredTreesForRClickMenus() { return std::make_shared<CRegisteredTrees>(); }
