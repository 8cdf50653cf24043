// TreeSelection: the records parallel to the selected rows and the selected user ids.
#include "org/tree_selection.h"

#include <algorithm>

void TreeSelection::Clear() {
  records_.clear();
  userIds_.clear();
}

// The id has to be read before the move, which leaves item empty. The record must not be null.
void TreeSelection::Add(std::unique_ptr<TREE_ITEM> item) {
  if (item->isUser != 0) userIds_.push_back(item->id);
  records_.push_back(std::move(item));
}

std::unique_ptr<TREE_ITEM> TreeSelection::TakeAt(size_t position) {
  if (position >= records_.size()) return nullptr;
  // The record is moved out first, so the erase drops an empty slot and the caller becomes the
  // owner.
  std::unique_ptr<TREE_ITEM> item = std::move(records_[position]);
  records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(position));
  if (item->isUser != 0) userIds_.removeOne(item->id);
  return item;
}

void TreeSelection::DropUser(const CString& id) {
  std::erase_if(records_, [&id](const std::unique_ptr<TREE_ITEM>& item) { return item->id == id; });
  userIds_.removeOne(id);
}

// Only a companion list record matches; a tree row's record of the same user and group stays. The
// id is removed even when no record matched.
void TreeSelection::DropListPick(const CString& userId, const CString& groupId) {
  const auto entry = std::find_if(records_.begin(), records_.end(), [&](const std::unique_ptr<TREE_ITEM>& item) {
    return item->addedHere != 0 && item->id == userId && item->parentId == groupId;
  });
  if (entry != records_.end()) records_.erase(entry);
  userIds_.removeOne(userId);
}

void TreeSelection::DropListPicks() {
  std::erase_if(records_, [](const std::unique_ptr<TREE_ITEM>& item) { return item->addedHere != 0; });
}

// Unlike DropListPick this ignores addedHere and takes each match, not just the first.
void TreeSelection::DropUserInGroup(const CString& userId, const CString& groupId) {
  std::erase_if(records_, [&](const std::unique_ptr<TREE_ITEM>& item) {
    return item->id == userId && item->parentId == groupId;
  });
}

bool TreeSelection::Contains(const CString& id) const {
  return std::any_of(records_.begin(), records_.end(),
                     [&id](const std::unique_ptr<TREE_ITEM>& item) { return item->id == id; });
}

// isUser is compared as a number, so the caller must pass the value the record holds, not merely a
// non-zero one.
bool TreeSelection::Contains(const CString& id, const CString& parentId, int isUser) const {
  return std::any_of(records_.begin(), records_.end(), [&](const std::unique_ptr<TREE_ITEM>& item) {
    return item->id == id && item->parentId == parentId && item->isUser == isUser;
  });
}

bool TreeSelection::Admits(bool groupRow, bool roomRow) const {
  if (records_.empty()) return true;
  // The first record speaks for the whole selection. With a group in front and groupMultiSelect
  // false, nothing more is admitted.
  if (records_.front()->isUser) return !groupRow && !roomRow;
  return groupRow && groupMultiSelect;
}

// Two groups without a user count as well; a single group does not.
bool TreeSelection::MixesGroups() const {
  if (records_.size() < 2) return false;
  return std::any_of(records_.begin(), records_.end(),
                     [](const std::unique_ptr<TREE_ITEM>& item) { return item->isUser == 0; });
}
