// TreeRecordCopies: the tree's copies of groups and users and the walks over them.
#include "org/tree_record_copies.h"

#include "org/tree_records.h"

namespace {

const CString kTopParent = QStringLiteral("0");

}  // namespace

Part* TreeRecordCopies::FindGroup(const CString& id) const {
  for (const auto& group : groups) {
    if (group->id == id) return group.get();
  }
  return nullptr;
}

User* TreeRecordCopies::FindUsers(const CString& id, std::vector<User*>* all, const CString& parentId) const {
  User* first = nullptr;
  for (const auto& user : users) {
    // An empty parentId matches copies under any parent, and a user in several groups has several
    // copies, so the first in array order is returned.
    if (user->id != id || (!parentId.isEmpty() && user->partId != parentId)) continue;
    if (first == nullptr) first = user.get();
    if (all == nullptr) break;
    all->push_back(user.get());
  }
  return first;
}

bool TreeRecordCopies::ChainReaches(const CString& groupId, const CString& parentId,
                                    bool (*test)(const CString&)) const {
  if (test(groupId) || test(parentId)) return true;
  // The set starts with the group itself. With "5" under "7" and "7" under "5", the walk tests "7"
  // and its parent "5", then fails to insert "5" and returns false.
  Visited visited{groupId};
  CString next = parentId;
  while (!next.isEmpty() && next != kTopParent && visited.insert(next).second) {
    const Part* group = FindGroup(next);
    if (group == nullptr) return false;
    if (test(group->parentId)) return true;
    next = group->parentId;
  }
  return false;
}

void TreeRecordCopies::CollectSubGroupsOnce(const CString& groupId, CStringArray& out, Visited& visited) const {
  for (const auto& group : groups) {
    // Inserting the id before recursing is what ends a cycle. Since the id is pushed after the
    // recursion, A holding B holding C gives C, then B.
    if (group->parentId != groupId || !visited.insert(group->id).second) continue;
    CollectSubGroupsOnce(group->id, out, visited);
    out.push_back(group->id);
  }
}

void TreeRecordCopies::CollectSubGroups(const CString& groupId, CStringArray& out) const {
  // Seeding the set with the group keeps it out of its own list when a cycle leads back to it.
  Visited visited{groupId};
  CollectSubGroupsOnce(groupId, out, visited);
}

void TreeRecordCopies::CollectGroupAndDescendants(const CString& groupId, Visited& ids) const {
  ids.insert(groupId);
  CStringArray below;
  CollectSubGroups(groupId, below);
  for (const CString& id : below) ids.insert(id);
}

void TreeRecordCopies::SetGroupChecked(const CString& groupId, int value) {
  Visited visited;
  SetGroupCheckedOnce(groupId, value, visited);
}

void TreeRecordCopies::SetGroupCheckedOnce(const CString& groupId, int value, Visited& visited) {
  // A group entered before returns at once, so a parent cycle ends here instead of recursing
  // without limit.
  if (!visited.insert(groupId).second) return;
  for (const auto& child : groups) {
    if (child->parentId != groupId) continue;
    SetGroupCheckedOnce(child->id, value, visited);
    GroupMarked(*child) = value;
  }
  // The users directly in this group are marked here; those of deeper groups are marked by the
  // recursive calls above.
  for (const auto& user : users) {
    if (user->partId == groupId) UserMarked(*user) = value;
  }
}
