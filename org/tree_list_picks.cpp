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
  selection_.push_back(std::move(item));
  selectedIds_.push_back(userId);
  if (const User* user = FindUsers(userId, nullptr)) TreeSelectedUsers().push_back(*user);
}

void CUTreeView::RemoveListPick(const CString& userId, const CString& groupId) {
  const auto entry = std::find_if(selection_.begin(), selection_.end(), [&](const std::unique_ptr<TREE_ITEM>& item) {
    return item->addedHere != 0 && item->id == userId && item->parentId == groupId;
  });
  if (entry != selection_.end()) selection_.erase(entry);
  selectedIds_.removeOne(userId);
  std::vector<User>& shared = TreeSelectedUsers();
  const auto copy = std::find_if(shared.begin(), shared.end(), [&](const User& user) { return user.id == userId; });
  if (copy != shared.end()) shared.erase(copy);
}

void CUTreeView::ClearListPicks() {
  selection_.erase(std::remove_if(selection_.begin(), selection_.end(),
                                  [](const std::unique_ptr<TREE_ITEM>& item) { return item->addedHere != 0; }),
                   selection_.end());
  TreeSelectedUsers().clear();
  ClearSelection();
}
