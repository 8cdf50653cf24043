// CUTreeView: the users a group-only tree's companion list picked, kept among the
// tree's selection entries (marked as the list's) so that the tree's menus, notes and
// chats act on them as on the tree's own selection.
#include <algorithm>

#include "org/tree_selected_users.h"
#include "org/tree_view.h"

void CUTreeView::AddListPick(const CString& userId, const CString& groupId) {
  auto item = std::make_unique<TREE_ITEM>();
  item->id = userId;
  item->parentId = groupId;
  item->isUser = 1;
  item->addedHere = 1;
  selection_.Add(std::move(item));
  if (const User* user = FindUsers(userId, nullptr)) TreeSelectedUsers().push_back(*user);
}

void CUTreeView::RemoveListPick(const CString& userId, const CString& groupId) {
  selection_.DropListPick(userId, groupId);
  std::vector<User>& shared = TreeSelectedUsers();
  const auto copy = std::find_if(shared.begin(), shared.end(), [&](const User& user) { return user.id == userId; });
  if (copy != shared.end()) shared.erase(copy);
}

void CUTreeView::ClearListPicks() {
  selection_.DropListPicks();
  TreeSelectedUsers().clear();
  ClearSelection();
}
