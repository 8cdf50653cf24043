// CUTreeCtrl: creation, the records and rows, the row order, building, opening and
// closing, and the order settings.
#include "org/picker_tree.h"

#include <QHash>
#include <algorithm>

#include "org/tree_messages.h"
#include "org/tree_records.h"
#include "net/server_database_commands.h"
#include "storage/db_emulator.h"

namespace {

// Keeps a tree of groups and users as two record lists, parts_ and users_, and shows it as a flat
// list of rows whose cells carry the parent id and the depth. Records exist whether or not their
// rows do: opening a group creates rows from the records, closing removes the rows and leaves the
// records. Every insertion finds its place through FindInsertRow or keeps the same order, since
// the halving search relies on the rows already standing sorted. Adding or removing a record also
// updates the member count of its group and the cached member list. The first opening of a group
// not yet loaded posts a request to the owner.
const CString kTopParent = QStringLiteral("0");

constexpr int kPickerCellCount = 10;

// The cells share the record's texts.
void AddPickerRow(CUListCtrl* list, int index, const CStringArray& cells) { list->AddRowCells(index, cells); }

// Any code other than "7" or "8" becomes "6", so the kind cell of a group row is above 5, which is
// what IsGroupRow tests.
CString GroupRowKind(const Part& part) {
  return part.code == QLatin1String("7") || part.code == QLatin1String("8") ? part.code : QStringLiteral("6");
}

// This is a text comparison: "1" and up count as online, while "0", an empty presence and a
// negative one such as "-1" sort at or below "0" and count as offline.
bool IsOnline(const CString& presence) { return presence.compare(QLatin1String("0")) > 0; }

template <typename Record>
void InsertByOrder(PickerRecords<Record>& records, std::unique_ptr<Record> record) {
  // Stops at the first strictly greater key, so a record with an equal key goes after those
  // already held. The list must already be sorted. Keys compare as text, so "10" stands before
  // "9".
  auto place = std::find_if(records.begin(), records.end(), [&](const RecordPtr<Record>& other) {
    return other->order.compare(record->order) > 0;
  });
  records.insert(place, std::move(record));
}

template <typename Record>
void SortByOrder(PickerRecords<Record>& records) {
  // The sort is stable, so records with equal keys keep their order, which also decides the order
  // of rows that tie on key and name.
  std::stable_sort(records.begin(), records.end(), [](const RecordPtr<Record>& a, const RecordPtr<Record>& b) {
    return a->order.compare(b->order) < 0;
  });
}

}  // namespace

CUTreeCtrl::CUTreeCtrl() = default;

// The window goes while the picker's own handlers still exist.
CUTreeCtrl::~CUTreeCtrl() { DestroyWindow(); }

// The kind chosen here later selects the load request in ExpandPartOnce and the settings key in
// ApplyTreeSettings, so it must be set before either runs. A kind without its own name, such as
// "common_group", keeps the default one.
BOOL CUTreeCtrl::CreateTree(const RECT& rect, CWnd* parent, UINT id, COLORREF backColour,
                            const CString& scrollBarImage, BOOL layoutFlag, int, const CString& kind,
                            BOOL groupTick) {
  kind_ = kind;
  groupTick_ = groupTick;
  CString name = QStringLiteral("조직도");
  if (kind == QLatin1String("group")) name = QStringLiteral("내목록");
  if (kind == QLatin1String("agency_group")) name = QStringLiteral("부서그룹");
  return CUListCtrl::Create(name, rect, parent, id, backColour, scrollBarImage, TRUE, FALSE, FALSE, layoutFlag, 16);
}

// Only the pointers are stored, so the three arrays must outlive their use by the picker.
void CUTreeCtrl::SetOwnerLists(CStringArray* ids, CStringArray* names, CStringArray* flags) {
  tickedIds_ = ids;
  tickedNames_ = names;
  tickedFlags_ = flags;
}

// ---- lookups ----

Part* CUTreeCtrl::FindPart(const CString& id) const {
  // The pointer leads to the record itself, not to its slot in the list, so it survives later
  // insertions and sorts but not the erasure of the record.
  for (const auto& part : parts_) {
    if (part->id == id) return part.get();
  }
  return nullptr;
}

std::vector<User*> CUTreeCtrl::FindUsers(const CString& id) const {
  std::vector<User*> found;
  for (const auto& user : users_) {
    if (user->id == id) found.push_back(user.get());
  }
  return found;
}

bool CUTreeCtrl::IsGroupRow(int row) const {
  // User rows hold a presence of "0" to "5" in the same cell, so the number alone separates the
  // two row types. An index out of range gives false, which callers must not read as "a user row".
  return row >= 0 && row < GetRowCount() && GetItemText(row, kCellKind).toInt() > 5;
}

bool CUTreeCtrl::IsRoomRow(int row) const {
  return row >= 0 && row < GetRowCount() && GetItemText(row, kCellKind).toInt() < 0;
}

bool CUTreeCtrl::IsPartExpanded(const CString& id) const {
  // The flag says nothing about whether the group has a row: a group inside a closed parent can
  // still be marked open. ParentShows checks both.
  if (id == kTopParent) return true;
  Part* part = FindPart(id);
  return part != nullptr && GroupExpanded(*part) != 0;
}

bool CUTreeCtrl::IsRowOpen(int row) const {
  // Judged from the rows and not from the open flag, so an open group with no rows below it, or
  // one in the last row, counts as not open.
  return row >= 0 && row + 1 < GetRowCount() && GetItemText(row + 1, kCellParent) == GetItemText(row, kCellId);
}

// ---- rows ----

void CUTreeCtrl::AddPartRow(Part* part) {
  // "6" stands for any group here, because FindInsertRow only asks whether the kind is at least
  // "6"; the real kind goes into the row through GroupRowKind.
  const int index = FindInsertRow(part->parentId, part->order, QStringLiteral("6"), part->name);
  // FindInsertRow takes top groups as depth 0 and children as one more than their parent's row, so
  // the depth cell has to follow the same count.
  const CString depth = QString::number(GetRowDepth(part->parentId) + 1);
  AddPickerRow(this, index, {part->id, part->parentId, part->name, GroupMemberCount(*part),
                             GroupRowKind(*part), part->order, depth, part->tooltip, CString(), CString()});
}

void CUTreeCtrl::AddUserRow(const User* user) {
  const int index = FindInsertRow(user->partId, user->order, user->status, user->info);
  const CString depth = QString::number(GetRowDepth(user->partId) + 1);
  AddPickerRow(this, index, {user->id, user->partId, user->info, user->nickname, user->status, user->order, depth,
                             user->tooltip, user->mobileStatus, user->phoneStatus});
}

// The row of a user at that depth; the cells share the record's texts.
ULRow* CUTreeCtrl::NewUserRow(const User* user, const CString& depth) {
  // The order of this array is the cell order and must match the list in AddUserRow, or rows put
  // in as a block would differ from those added singly.
  const CString* texts[] = {&user->id,    &user->partId, &user->info,    &user->nickname,     &user->status,
                            &user->order, &depth,        &user->tooltip, &user->mobileStatus, &user->phoneStatus};
  ULRow* row = NewListRow(std::size(texts));
  for (size_t i = 0; i < std::size(texts); ++i) (*row)[i]->text = *texts[i];
  return row;
}

// The group's users, sorted as FindInsertRow places them one by one (online first when
// the mode asks, then order key, then name; ties in record order), put in as one block
// right below the group's row. A group that shows no row, or has user rows already,
// takes them one by one.
void CUTreeCtrl::AddGroupUserRows(const CString& groupId) {
  std::vector<const User*> members;
  for (const auto& user : users_) {
    if (user->partId == groupId) members.push_back(user.get());
  }
  if (members.empty()) return;
  const int groupRow = groupId == kTopParent ? -1 : FindRow(groupId, CString(), TRUE);
  const int first = groupRow + 1;
  // The block is empty when the row below the group is missing, is a group, or belongs to another
  // parent. Otherwise user rows are already there and a block could break their order.
  const bool blockEmpty = first >= GetRowCount() || IsGroupRow(first) || GetItemText(first, kCellParent) != groupId;
  // Users directly under "0" also take this path, as no row stands for the top.
  if (groupRow < 0 || !blockEmpty) {
    for (const User* user : members) AddUserRow(user);
    return;
  }
  const bool onlineFirst = onlineFirstMode_ != 0;
  // The comparison has to agree with UserGoesBefore, including ties left in record order;
  // otherwise later halving searches would run over rows in a different order.
  std::stable_sort(members.begin(), members.end(), [onlineFirst](const User* a, const User* b) {
    if (onlineFirst) {
      const bool aOnline = IsOnline(a->status);
      if (aOnline != IsOnline(b->status)) return aOnline;
    }
    const int byOrder = a->order.compare(b->order);
    return byOrder < 0 || (byOrder == 0 && a->info.compare(b->info) < 0);
  });
  const CString depth = QString::number(GetRowDepth(groupId) + 1);
  std::vector<ULRow*> rows;
  rows.reserve(members.size());
  for (const User* user : members) rows.push_back(NewUserRow(user, depth));
  InsertRows(first, rows);
}

bool CUTreeCtrl::GroupGoesBefore(const CString& order, const CString& name, int row) const {
  const int byOrder = order.compare(GetItemText(row, kCellOrder));
  // Equal key and equal name give false, so a new row goes below its equals.
  return byOrder < 0 || (byOrder == 0 && name.compare(GetItemText(row, kCellName)) < 0);
}

bool CUTreeCtrl::UserGoesBefore(const CString& order, const CString& presence, const CString& name, int row) const {
  // Any mode other than 0 has the same effect here. An online user with key "9" goes before an
  // offline one with key "1"; key and name decide only between two users who are both online or
  // both offline.
  if (onlineFirstMode_ != 0) {
    const bool rowOnline = IsOnline(GetItemText(row, kCellKind));
    if (IsOnline(presence) && !rowOnline) return true;
    if (!IsOnline(presence) && rowOnline) return false;
  }
  return GroupGoesBefore(order, name, row);
}

// A group's user rows stand together right below its row, in the order the scan of
// FindInsertRow keeps (every insertion and every reopening keeps it), so the place
// of a new one is found by halving: first the end of the block, then the first row
// the new user goes before.
int CUTreeCtrl::FindUserInsertRowFast(int parentRow, const CString& parentId, const CString& order,
                                      const CString& presence, const CString& name) {
  // True for the group's user rows and false from the first row after them, which the first
  // halving needs. With the parent in row 4, its users in rows 5 to 7 and 12 rows in all, it tries
  // 8, 6 and 7 and ends at 8.
  auto inBlock = [&](int row) { return !IsGroupRow(row) && GetItemText(row, kCellParent) == parentId; };
  int low = parentRow + 1;
  int high = GetRowCount();
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (inBlock(middle)) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  const int blockEnd = low;
  low = parentRow + 1;
  high = blockEnd;
  // With keys "a", "c", "e" in rows 5 to 7 and a new "c" of the same name, row 6 is not greater,
  // row 7 is, and the result is 7, just after the equal row. A group without users gives the row
  // right below it.
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (UserGoesBefore(order, presence, name, middle)) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return low;
}

// A build adds the groups sorted, so a new top group most often goes after the last
// one: that is seen from the list's end, without walking every row before it. Any
// other shape (a top user last, a row of no known depth) is left to the full scan.
bool CUTreeCtrl::GoesAfterLastTopGroup(const CString& order, const CString& name) const {
  // Walks back over the rows nested in the last top group; only that group's own row has to be
  // compared.
  int row = GetRowCount() - 1;
  while (row >= 0 && GetItemText(row, kCellDepth).toInt() > 0) --row;
  if (row < 0 || GetItemText(row, kCellDepth).toInt() != 0) return false;
  if (GetItemText(row, kCellParent) != kTopParent || !IsGroupRow(row)) return false;
  return !GroupGoesBefore(order, name, row);
}

int CUTreeCtrl::FindInsertRow(const CString& parentId, const CString& order, const CString& kind,
                              const CString& name) {
  // Presence codes sort below "6" as text and group kinds do not, so this one argument tells users
  // from groups.
  const bool newGroup = kind.compare(QLatin1String("6")) >= 0;
  int start = 0;
  int parentRow = -1;
  bool depthKnown = false;
  int depth = 0;
  if (parentId != kTopParent) parentRow = FindRow(parentId, CString(), TRUE);
  if (newGroup) {
    if (parentId == kTopParent) {
      depthKnown = true;
    } else if (parentRow >= 0) {
      // The new group belongs one level below its parent's row, and the scan starts just under it.
      // If the parent has no row, the depth stays unknown and only the parent cells guide the
      // scan.
      depthKnown = true;
      depth = GetItemText(parentRow, kCellDepth).toInt() + 1;
      start = parentRow + 1;
    }
  } else if (parentRow >= 0) {
    return FindUserInsertRowFast(parentRow, parentId, order, kind, name);
  }
  if (newGroup && parentId == kTopParent && GoesAfterLastTopGroup(order, name)) return GetRowCount();
  // Holds the best place so far: just after the last sibling passed, or after the rows nested
  // below it.
  int remembered = -1;
  for (int row = start; row < GetRowCount(); ++row) {
    if (depthKnown) {
      const int rowDepth = GetItemText(row, kCellDepth).toInt();
      // A shallower row ends the parent's subtree, so the new group goes here. Example: parent in
      // row 2 at depth 0, its user in row 3, sub-group with key "1" in row 4, that one's user in
      // row 5, next top group in row 6. A new sub-group with key "2" passes rows 3 to 5 and is
      // placed at 6.
      if (rowDepth < depth) return row;
      if (rowDepth > depth) {
        remembered = row + 1;
        continue;
      }
    }
    if (GetItemText(row, kCellParent) != parentId) continue;
    const bool rowIsGroup = IsGroupRow(row);
    // Under one parent, users stand above groups: a user stops at the first sibling group, while a
    // group skips every sibling user.
    if (!newGroup && rowIsGroup) return row;
    if (newGroup && !rowIsGroup) {
      remembered = row + 1;
      continue;
    }
    if (newGroup ? GroupGoesBefore(order, name, row) : UserGoesBefore(order, kind, name, row)) return row;
    remembered = row + 1;
  }
  // With no sibling found, the row goes right below its parent, or to the top of the list when the
  // parent has no row.
  if (remembered >= 0) return remembered;
  return parentRow >= 0 ? parentRow + 1 : 0;
}

// ---- records ----

// Rows are added under an open parent only while the parent shows: a sub-group keeps
// its open flag while its parent is closed, and its children then have nowhere to go.
static bool ParentShows(const CUTreeCtrl& tree, const CString& parentId) {
  return tree.IsPartExpanded(parentId) &&
         (parentId == QLatin1String("0") || tree.FindRow(parentId, CString(), TRUE) >= 0);
}

void CUTreeCtrl::SetMemberCount(Part* part, int count) {
  // The record is updated even when the group has no row, so AddPartRow shows the right count when
  // the row returns.
  GroupMemberCount(*part) = QString::number(count);
  const int row = FindRow(part->id, CString(), TRUE);
  if (row >= 0) SetItemText(row, kCellText, GroupMemberCount(*part));
}

void CUTreeCtrl::AddPart(const CString& id, const CString& parentId, const CString& name, const CString& order,
                         const CString& kind, const CString& tooltip, int expanded, int loaded) {
  if (FindPart(id) != nullptr) return;
  auto part = std::make_unique<Part>();
  part->id = id;
  part->parentId = parentId;
  part->name = name;
  part->order = order;
  part->code = kind;
  part->tooltip = tooltip;
  GroupMemberCount(*part) = QStringLiteral("0");
  GroupExpanded(*part) = expanded;
  GroupLoaded(*part) = loaded;
  // Taken before the move, which leaves part empty.
  Part* added = part.get();
  InsertByOrder(parts_, std::move(part));
  if (ParentShows(*this, parentId)) AddPartRow(added);
}

bool CUTreeCtrl::AddUser(const CString& id, const CString& parentId, const CString& text, const CString& order,
                         const CString& nickname, const CString& presence, const CString& tooltip) {
  if (!text.contains(QLatin1Char('#'))) return false;
  if (parentId == QLatin1String("-1") && id.startsWith(QLatin1String("GROUP_"))) return false;
  // The same id may be listed in several groups, so a duplicate means the same id under the same
  // parent.
  for (const auto& user : users_) {
    if (user->id == id && user->partId == parentId) return false;
  }
  auto user = std::make_unique<User>();
  user->id = id;
  user->partId = parentId;
  user->status = presence;
  user->info = text;
  user->order = order;
  user->nickname = nickname;
  user->tooltip = tooltip;
  user->mobileStatus = QStringLiteral("0");
  user->phoneStatus = QStringLiteral("0");
  const User* added = user.get();
  InsertByOrder(users_, std::move(user));
  // The count covers direct members only and is not passed up to parent groups; users under "0"
  // usually find no record to count in.
  if (Part* part = FindPart(parentId)) SetMemberCount(part, GroupMemberCount(*part).toInt() + 1);
  if (ParentShows(*this, parentId)) AddUserRow(added);
  // A group's list is built from the copies on its first request; one already built
  // follows the copies from here on.
  auto cached = memberCache_.find(parentId);
  if (cached != memberCache_.end()) cached->second.emplace_back(id, DisplayNameOf(id, text));
  return true;
}

void CUTreeCtrl::CollectGroupAndDescendants(const CString& groupId, Visited& ids) const {
  std::vector<CString> pending{groupId};
  ids.insert(groupId);
  while (!pending.empty()) {
    const CString current = pending.back();
    pending.pop_back();
    for (const auto& part : parts_) {
      // An id is queued only when it enters the set for the first time, so a group that is its own
      // parent, or a cycle of parents, still ends the loop.
      if (part->parentId == current && ids.insert(part->id).second) pending.push_back(part->id);
    }
  }
}

// The deleting tree tells the server and the organisation cache once; the picker only
// lets go of what it shows and holds.
void CUTreeCtrl::RemoveGroup(const CString& groupId) {
  Visited ids;
  CollectGroupAndDescendants(groupId, ids);
  // Runs from the bottom so that a removal does not shift rows still to be checked.
  for (int row = GetRowCount() - 1; row >= 0; --row) {
    // Ids are matched on group rows only, because a user could carry the same id as a group; user
    // rows go by their parent cell.
    const bool ownGroupRow = IsGroupRow(row) && ids.count(GetItemText(row, kCellId)) != 0;
    if (ownGroupRow || ids.count(GetItemText(row, kCellParent)) != 0) removeItem(row);
  }
  std::erase_if(users_, [&](const RecordPtr<User>& user) { return ids.count(user->partId) != 0; });
  std::erase_if(parts_, [&](const RecordPtr<Part>& part) { return ids.count(part->id) != 0; });
  for (const QString& id : ids) memberCache_.erase(id);
}

void CUTreeCtrl::RemoveUser(const CString& userId, const CString& parentId, BOOL redraw) {
  const int row = FindRow(userId, parentId, FALSE);
  if (row >= 0) removeItem(row);
  // Runs backwards: erase returns the position after the removed record, and the next step back
  // lands on the one before it. The count drops once for each record removed, so an unknown user
  // leaves it unchanged.
  for (auto it = users_.end(); it != users_.begin();) {
    --it;
    if ((*it)->id != userId || (*it)->partId != parentId) continue;
    it = users_.erase(it);
    if (Part* part = FindPart(parentId)) SetMemberCount(part, GroupMemberCount(*part).toInt() - 1);
  }
  auto cached = memberCache_.find(parentId);
  if (cached != memberCache_.end()) {
    std::erase_if(cached->second, [&](const Member& member) { return member.first == userId; });
  }
  if (redraw) RequestRedraw(FALSE);
}

// ---- building ----

void CUTreeCtrl::BuildTree() {
  // The owner can fill the lists directly through GetPartArray and GetUserArray, so their order is
  // not given. Rows are only added below, never cleared, so the list must be empty beforehand.
  SortByOrder(parts_);
  SortByOrder(users_);
  // Groups without users keep this "0"; the others get their count in the last loop.
  for (const auto& part : parts_) GroupMemberCount(*part) = QStringLiteral("0");
  for (const auto& part : parts_) {
    if (IsPartExpanded(part->parentId)) AddPartRow(part.get());
  }
  // Counted and looked up once per group: a chart of thousands of users would
  // otherwise walk every group and row for each user. User rows never add or remove a
  // group row, so the group rows found before them tell which groups show.
  const QHash<QString, int> shownGroups = FirstGroupRowsById();
  QHash<QString, int> counts;
  QHash<QString, bool> shows;
  for (const auto& user : users_) {
    // Counted before the test for showing, so closed groups also get their number.
    ++counts[user->partId];
    auto known = shows.find(user->partId);
    if (known == shows.end()) {
      const bool parentShows = IsPartExpanded(user->partId) &&
                               (user->partId == QLatin1String("0") || shownGroups.contains(user->partId));
      known = shows.insert(user->partId, parentShows);
    }
    if (known.value()) AddUserRow(user.get());
  }
  // Looked up again because the user rows added above have shifted the indices; the earlier map
  // still served to tell which groups show.
  const QHash<QString, int> groupRows = FirstGroupRowsById();
  for (const auto& part : parts_) {
    const auto count = counts.constFind(part->id);
    if (count == counts.constEnd()) continue;
    GroupMemberCount(*part) = QString::number(count.value());
    const auto row = groupRows.constFind(part->id);
    if (row != groupRows.constEnd()) SetItemText(row.value(), kCellText, GroupMemberCount(*part));
  }
  RequestRedraw(FALSE);
}

// The row FindRow(id, "", TRUE) gives for each group id, found in one pass.
QHash<QString, int> CUTreeCtrl::FirstGroupRowsById() const {
  QHash<QString, int> rows;
  for (int row = 0; row < GetRowCount(); ++row) {
    // Skips user rows, whose id could equal a group's.
    if (GetItemText(row, kCellKind).compare(QLatin1String("6")) < 0) continue;
    const CString id = GetItemText(row, kCellId);
    if (!rows.contains(id)) rows.insert(id, row);
  }
  return rows;
}

void CUTreeCtrl::BuildTreeCollapsed() {
  SortByOrder(parts_);
  SortByOrder(users_);
  for (const auto& part : parts_) GroupMemberCount(*part) = QStringLiteral("0");
  for (const auto& part : parts_) {
    if (!IsPartExpanded(part->parentId)) continue;
    AddPartRow(part.get());
    // Clearing the flag makes the test above skip children that come later in the list. A child
    // sorted before its parent may already have a row, and closing the parent removes it.
    CollapsePart(FindRow(part->id, CString(), TRUE), part->id, TRUE);
  }
  RequestRedraw(FALSE);
}

// ---- opening and closing ----

void CUTreeCtrl::ExpandPart(int, const CString& groupId) {
  Visited visited;
  ExpandPartOnce(groupId, visited);
}

void CUTreeCtrl::ExpandPartOnce(const CString& groupId, Visited& visited) {
  // The set is shared by the whole walk, so each group is opened at most once even in a cycle of
  // parents.
  if (!visited.insert(groupId).second) return;
  std::vector<Part*> reopen;
  for (const auto& child : parts_) {
    if (child->parentId != groupId || visited.count(child->id) != 0) continue;
    // No check is made for rows already there, so the group's children must not be showing, or
    // they would appear twice. ReorderExpanded closes each group first for this reason.
    AddPartRow(child.get());
    if (GroupExpanded(*child) != 0) reopen.push_back(child.get());
  }
  // Sub-groups that kept their open flag are opened again with their own contents, after all the
  // siblings have rows.
  for (Part* child : reopen) ExpandPartOnce(child->id, visited);
  AddGroupUserRows(groupId);
  Part* group = FindPart(groupId);
  // "0" or an unknown id has no flags to set and nothing to request.
  if (group == nullptr) return;
  GroupExpanded(*group) = 1;
  if (GroupLoaded(*group) != 0) {
    RequestRedraw(FALSE);
    return;
  }
  // Set before the request is posted, so closing and reopening the group while the answer is on
  // its way does not ask twice.
  GroupLoaded(*group) = 1;
  UINT request = UM_LOAD_SUB_ORGANIZATION;
  if (kind_ == QLatin1String("common_group")) request = UM_LOAD_COMMON_GROUP;
  if (kind_ == QLatin1String("agency_group")) request = UM_LOAD_AGENCY_GROUP;
  PostTextToOwner(request, groupId, 0);
}

void CUTreeCtrl::CollapsePart(int, const CString& groupId, BOOL close) {
  Visited visited;
  CollapsePartOnce(groupId, close, visited);
}

void CUTreeCtrl::CollapsePartOnce(const CString& groupId, BOOL close, Visited& visited) {
  if (!visited.insert(groupId).second) return;
  for (int row = GetRowCount() - 1; row >= 0; --row) {
    // Rows are found by their parent cell, not by position, and removed from the bottom so that
    // the remaining indices hold.
    if (!IsGroupRow(row) && GetItemText(row, kCellParent) == groupId) removeItem(row);
  }
  for (const auto& child : parts_) {
    if (child->parentId != groupId || visited.count(child->id) != 0) continue;
    const int row = FindRow(child->id, CString(), TRUE);
    if (row >= 0) removeItem(row);
    // FALSE leaves the sub-group's open flag alone, so it opens again along with its parent.
    CollapsePartOnce(child->id, FALSE, visited);
  }
  if (close) {
    if (Part* group = FindPart(groupId)) GroupExpanded(*group) = 0;
  }
}

// ---- order settings ----

void CUTreeCtrl::ApplyTreeSettings() {
  CDBEmulator& store = ServerDatabaseStore();
  // The key starts with the tree's kind, for example "groupONLINE_TOP", so each kind has its own
  // setting. A missing or different value gives mode 0.
  const CString onlineTop = store.GetConfigValue(kind_ + QStringLiteral("ONLINE_TOP"));
  int mode = 0;
  if (onlineTop == QLatin1String("1")) mode = 1;
  if (onlineTop == QLatin1String("2")) mode = 2;
  if (onlineTop == QLatin1String("3")) mode = 3;
  ReorderExpanded(mode);
  const CString showType = store.GetConfigValue(QStringLiteral("SHOW_TYPE"));
  // An empty setting keeps the current display mode instead of turning it into 0.
  if (!showType.isEmpty()) showType_ = showType.toInt();
}

void CUTreeCtrl::ReorderExpanded(int mode) {
  // Must come before the loop, as the reopened rows are sorted by this mode.
  onlineFirstMode_ = mode;
  for (const auto& part : parts_) {
    if (GroupExpanded(*part) == 0) continue;
    const int row = FindRow(part->id, CString(), TRUE);
    // An open group hidden in a closed parent is skipped; its users are sorted by the new mode
    // when the parent opens.
    if (row < 0) continue;
    // Rows are taken out and built again because changing the mode does not move existing ones,
    // and the halving search needs them in the order of the current mode.
    CollapsePart(row, part->id, FALSE);
    ExpandPart(row, part->id);
  }
}
