// CUTreeView: taking buddy folders and members out of the tree and the cache, and
// renumbering folder order keys. A linked tree holds copies keyed by these records,
// so it is told by a sent message while the record still exists. The cache's
// entries only leave its lists: other windows may still hold their pointers.
#include "common/critical_section.h"
#include "common/session_state.h"
#include "common/site_profile_values.h"
#include "common/time_key.h"
#include "net/processor.h"
#include "net/server_database_commands.h"
#include "org/tree_group_moves.h"
#include "org/tree_view.h"
#include "storage/db_emulator.h"

namespace {

const CString kTop = QStringLiteral("0");

// Order keys are compared as text, so they need a fixed width: "00009" sorts before "00010", while
// "9" would sort after "10".
CString FiveDigits(int value) { return PadTimeKey(QString::number(value), 5, false); }

bool NumberedGroupOrder() { return qv::SiteProfile().Get(&SiteProfileValues::groupOrderMode) == 2; }

}  // namespace

// With a group id this matches that folder; with an empty one it matches the folders directly
// under parentId. The read lock covers the comparison and is released before RemoveFolder.
void TreeBuddyRemovals::RemoveCachedFolders(const CString& groupId, const CString& parentId) {
  DirectoryCache& cache = ServerDatabaseStore().Directory();
  for (Part* folder : cache.Folders()) {
    bool match = false;
    {
      auto read = cache.ReadLock();
      match = groupId.isEmpty() ? folder->parentId == parentId : folder->id == groupId;
    }
    if (match) cache.RemoveFolder(folder);
  }
}

void TreeBuddyRemovals::TakeGroupRecord(TreeRecordCopies::GroupArray::iterator at) {
  // The record leaves the array but lives until this method returns, so the gap closing and the
  // sent message can still read it. The iterator and plain pointers to the record are invalid
  // afterwards.
  std::unique_ptr<Part> group = std::move(*at);
  records_.groups.erase(at);
  if (NumberedGroupOrder()) tree_.GroupMoves().CloseGroupOrderGap(*group);
  linkedTrees_.SendRemoval(UM_TREE_GROUP_REMOVED, group.get());
}

// With members included, this sends UserDel for them and GroupDel for the sub-folders, but no
// GroupDel for the folder itself; ConfirmedGroupDelete sends that one before calling.
void CUTreeView::DeleteGroup(const CString& groupId, BOOL withMembers, BOOL redraw) {
  removals_.DeleteGroupSteps(groupId, withMembers, redraw, true);
}

void TreeBuddyRemovals::UnlinkGroup(const CString& groupId, BOOL withMembers, BOOL redraw) {
  DeleteGroupSteps(groupId, withMembers, redraw, false);
}

void TreeBuddyRemovals::DeleteGroupSteps(const CString& groupId, BOOL withMembers, BOOL redraw, bool sendMembers) {
  const int row = tree_.FindRowById(groupId);
  if (row >= 0 && tree_.IsGroupRow(row)) tree_.removeItem(row);
  RemoveCachedFolders(groupId, CString());
  const auto found = std::find_if(records_.groups.rbegin(), records_.groups.rend(),
                                  [&](const std::unique_ptr<Part>& g) { return g->id == groupId; });
  if (found != records_.groups.rend()) {
    // Members and sub-folders go before the record, so their walks still see it.
    if (withMembers) {
      RemoveGroupMembers(groupId, sendMembers);
      DeleteSubGroups(groupId);
    }
    // Searched again because removing the sub-folders erases from the same array, which
    // invalidates the iterator found above.
    const auto at = std::find_if(records_.groups.begin(), records_.groups.end(),
                                 [&](const std::unique_ptr<Part>& g) { return g->id == groupId; });
    if (at != records_.groups.end()) TakeGroupRecord(at);
  }
  if (redraw) tree_.RequestRedraw(FALSE);
}

// Depth first: a folder's members and its own sub-folders go before the folder.
void TreeBuddyRemovals::DeleteSubGroups(const CString& parentId) {
  RemoveCachedFolders(CString(), parentId);
  const CString me = GetMyUserId();
  std::set<QString> visited{parentId};
  // Each round searches afresh from the back, since the recursion and TakeGroupRecord erase from
  // the array.
  for (;;) {
    const auto child = std::find_if(
        records_.groups.rbegin(), records_.groups.rend(),
        [&](const std::unique_ptr<Part>& g) { return g->parentId == parentId && visited.count(g->id) == 0; });
    if (child == records_.groups.rend()) return;
    const CString id = (*child)->id;
    visited.insert(id);
    CProcessor::GetInstance().Send("GroupDel\t%s\t%s\t%s", me, id, parentId);
    RemoveGroupMembers(id, true);
    DeleteSubGroups(id);
    const int row = tree_.FindRowById(id);
    if (row >= 0 && tree_.IsGroupRow(row)) tree_.removeItem(row);
    const auto at = std::find_if(records_.groups.begin(), records_.groups.end(),
                                 [&](const std::unique_ptr<Part>& g) { return g->id == id; });
    if (at != records_.groups.end()) TakeGroupRecord(at);
  }
}

void TreeBuddyRemovals::RemoveGroupMembers(const CString& groupId, bool sendUserDel) {
  DirectoryCache& cache = ServerDatabaseStore().Directory();
  const CString me = GetMyUserId();
  // Walking from the back keeps the indexes still to come valid: erasing 3 out of 0 to 4 moves 4
  // into its place, which was already checked, and 2 comes next.
  for (auto at = records_.users.size(); at-- > 0;) {
    if (records_.users[at]->partId != groupId) continue;
    std::unique_ptr<User> user = std::move(records_.users[at]);
    records_.users.erase(records_.users.begin() + static_cast<std::ptrdiff_t>(at));
    tree_.RemoveUserRow(user.get());
    if (sendUserDel) CProcessor::GetInstance().Send("UserDel\t%s\t%s\t%s", me, user->id, groupId);
    for (User* entry : cache.FolderUsers()) {
      bool match = false;
      {
        auto read = cache.ReadLock();
        match = entry->id == user->id && entry->partId == groupId;
      }
      if (match) cache.RemoveFolderUser(entry);
    }
    // Told while the record is still owned here; it is freed at the end of this round. No member
    // count is lowered, unlike in RemoveUser, because the callers go on to remove the folder
    // itself.
    linkedTrees_.SendRemoval(UM_TREE_USER_REMOVED, user.get());
  }
}

// Covers this tree's row, records and selection and the linked trees. The server message and the
// cache entry are left to the caller, as in ConfirmedMemberDelete.
void CUTreeView::RemoveUser(const CString& userId, const CString& groupId, BOOL redraw) {
  for (int row = 0; row < GetRowCount(); ++row) {
    if (!IsGroupRow(row) && GetItemText(row, kCellId) == userId && GetItemText(row, kCellParent) == groupId) {
      removeItem(row);
      break;
    }
  }
  for (auto at = records_.users.size(); at-- > 0;) {
    if (records_.users[at]->id != userId || records_.users[at]->partId != groupId) continue;
    std::unique_ptr<User> user = std::move(records_.users[at]);
    records_.users.erase(records_.users.begin() + static_cast<std::ptrdiff_t>(at));
    linkedTrees_.SendRemoval(UM_TREE_USER_REMOVED, user.get());
    if (Part* group = FindGroup(groupId)) {
      // The count is kept as text: "3" becomes "2", and the floor keeps "0" from turning negative.
      GroupMemberCount(*group) = QString::number(std::max(0, GroupMemberCount(*group).toInt() - 1));
      const int groupRow = FindRowById(groupId);
      if (groupRow >= 0 && IsGroupRow(groupRow)) SetItemText(groupRow, kCellText, GroupMemberCount(*group));
    }
  }
  selection_.DropUserInGroup(userId, groupId);
  if (redraw) RequestRedraw(FALSE);
}

// A shifted neighbour needs only its new order key; a moved group also gets its new parent and a
// depth one below the parent's level.
void TreeGroupMoves::UpdateGroupRow(const Part* group, BOOL moved) {
  if (group == nullptr) return;
  const int row = tree_.FindRowById(group->id);
  if (row < 0 || !tree_.IsGroupRow(row)) return;
  tree_.SetItemText(row, kCellOrder, group->order);
  if (!moved) return;
  tree_.SetItemText(row, kCellParent, group->parentId);
  tree_.SetItemText(row, kCellDepth, QString::number(tree_.Lookups().GetRowLevel(group->parentId) + 1));
}

void TreeGroupMoves::ShowGroupRow(Part* group) {
  if (group == nullptr) return;
  // A row is added only where it would be visible: at the top level, or under a parent that has a
  // row and is expanded.
  if (group->parentId == kTop || (tree_.FindRowById(group->parentId) >= 0 && tree_.IsGroupExpanded(group->parentId))) {
    rowBuilding_.AddGroupRow(group);
  }
}

bool TreeGroupMoves::MoveGroupOrder(const CString& movedId, const CString& targetId, BOOL before) {
  Part* moved = tree_.FindGroup(movedId);
  const Part* target = tree_.FindGroup(targetId);
  if (moved == nullptr || target == nullptr) return false;
  const CString m = moved->order;
  const CString t = target->order;
  // Equal keys, as when a group is moved onto itself, change nothing and return false.
  if (m == t) return false;
  const CString newParent = target->parentId;
  std::set<const Part*> changed;
  CString n;
  // Moving down, the groups in between drop by one. Moving 00002 before 00005 gives it 00004,
  // while 00003 and 00004 become 00002 and 00003; moving it after gives it 00005, and the target
  // becomes 00004 as well.
  if (m.compare(t) < 0) {
    n = before ? FiveDigits(t.toInt() - 1) : t;
    for (const auto& group : records_.groups) {
      // Parents are not compared, so groups elsewhere in the tree shift too: the keys are treated
      // as one sequence over all the groups.
      if (group.get() == moved || group->order.compare(m) <= 0 || group->order.compare(n) > 0) continue;
      group->order = FiveDigits(group->order.toInt() - 1);
      UpdateGroupRow(group.get(), FALSE);
      changed.insert(group.get());
    }
  } else {
    // Moving up, the groups in between rise by one. Moving 00005 before 00002 gives it 00002 and
    // turns 00002 to 00004 into 00003 to 00005; moving it after gives it 00003 and leaves the
    // target alone.
    n = before ? t : FiveDigits(t.toInt() + 1);
    for (const auto& group : records_.groups) {
      if (group.get() == moved || group->order.compare(n) < 0 || group->order.compare(m) >= 0) continue;
      group->order = FiveDigits(group->order.toInt() + 1);
      UpdateGroupRow(group.get(), FALSE);
      changed.insert(group.get());
    }
  }
  moved->parentId = newParent;
  moved->order = n;
  UpdateGroupRow(moved, TRUE);
  changed.insert(moved);
  CStringArray ids, keys;
  for (const auto& group : records_.groups) {
    if (changed.count(group.get()) == 0) continue;
    ids.push_back(group->id);
    keys.push_back(group->order);
  }
  ServerDatabaseStore().SaveMyFolderOrder(ids, keys);
  return true;
}

void TreeGroupMoves::CloseGroupOrderGap(const Part& removed) {
  ServerDatabaseStore().DeleteMyFolder(removed.id);
  CStringArray ids, keys;
  // Removing 00003 turns 00004 into 00003 and 00005 into 00004. Removing the highest key changes
  // no other and saves nothing.
  for (const auto& group : records_.groups) {
    if (group.get() == &removed || group->order.compare(removed.order) <= 0) continue;
    group->order = FiveDigits(group->order.toInt() - 1);
    UpdateGroupRow(group.get(), FALSE);
    ids.push_back(group->id);
    keys.push_back(group->order);
  }
  if (!ids.isEmpty()) ServerDatabaseStore().SaveMyFolderOrder(ids, keys);
}
