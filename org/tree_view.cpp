// CUTreeView: records, rows, opening and closing, check marks and the picker copies.
#include "org/tree_lookups.h"
#include "org/tree_view.h"
#include "org/move_group_window.h"
#include "ui/web/browser_popup.h"

#include <algorithm>

#include "common/critical_section.h"
#include "platform/window/window_api.h"
#include "common/time_key.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/user_display_names.h"
#include "org/tree_selected_users.h"
#include "org/tree_strategy.h"
#include "net/server_database_commands.h"
#include "storage/db_emulator.h"

namespace {

// The parent id that stands for the top of the tree: it has no row, GetRowLevel gives it -1 so
// that its children get depth 0, and IsGroupExpanded counts it as open.
const CString kTopParent = QStringLiteral("0");

// A row of the eleven cells at the index (appended past the end).
void AddTreeRow(CUListCtrl* list, int index, const CStringArray& cells) {
  // The pointers lead into the cells' own buffers, so the cells must outlive the AddRowTexts call.
  // A list written in the call's arguments does, since it lives to the end of that statement.
  std::vector<const char16_t*> texts;
  for (const CString& cell : cells) texts.push_back(reinterpret_cast<const char16_t*>(cell.utf16()));
  list->AddRowTexts(index, texts);
}

// "Name#Lead" gives "Name"; a text without "#" comes back whole.
CString NameBeforeHash(const CString& name) {
  const int hash = name.indexOf(QLatin1Char('#'));
  return hash < 0 ? name : name.left(hash);
}

}  // namespace

CUTreeView::CUTreeView() {
  order_.showType = GetDefaultUserShowType();
  // Any value other than "N" turns selecting several groups on, for this tree and in the shared
  // site values. A tree built with "N" doesn't turn the shared value off again.
  if (ReadIniCached("TREE", "GROUP_MULTI_SELECT", "Client.ini", "N") != QLatin1String("N")) {
    selection_.groupMultiSelect = true;
    qv::SiteValues().With([](SiteEditionValues& v) { v.treeGroupMultiSelect = true; });
  }
}

// Destroys the window while the members still exist: C++ destroys them only after this body, so
// messages sent during the destruction still find the records.
CUTreeView::~CUTreeView() { DestroyWindow(); }

// Names and kind are stored first because the strategy is made for the kind, and the strategy then
// supplies the view name for the list's creation. Before this call the tree has no strategy, a
// case GetSelectionFlags allows for.
BOOL CUTreeView::CreateTree(const RECT& rect, CWnd* parent, UINT id, COLORREF backColour, const CString& fontValue,
                            BOOL layoutFlag, const CString& name1, const CString& name2, const CString& kind) {
  name1_ = name1;
  name2_ = name2;
  kind_ = kind;
  strategy_ = MakeTreeStrategy(kind, this);
  // Every tree takes drops: files on any tree, users and groups on the buddy list.
  return CUListCtrl::Create(strategy_->GetViewName(name1), rect, parent, id, backColour, fontValue, TRUE, TRUE,
                            FALSE, layoutFlag, 16);
}

// Destroys the records, so each Part or User pointer taken from the lookups is invalid afterwards.
// Rows and selection are emptied along with them, as they refer to those records by id.
void CUTreeView::ClearTree() {
  photos_.Clear();
  records_.groups.clear();
  records_.users.clear();
  ClearAllItems(TRUE);
  selection_.Clear();
  RequestRedraw(FALSE);
}

// The mask adds up kinds: 1 "group", 2 "part", 4 "common_group", 8 "agency_group". A mask of 3 is
// true in a "group" or a "part" tree; a kind such as "buddyselect" matches no bit.
bool TreeLookups::IsTreeKind(int mask) const {
  const CString kind = tree_.GetTreeKind();
  return (kind == QLatin1String("group") && (mask & 1)) || (kind == QLatin1String("part") && (mask & 2)) ||
         (kind == QLatin1String("common_group") && (mask & 4)) ||
         (kind == QLatin1String("agency_group") && (mask & 8));
}

// ---- lookups ----

int CUTreeView::FindRowById(const CString& id) const {
  // Gives the first row with the id, of whatever kind. A user shown in two open groups has two
  // rows, and only the upper one is found.
  return FindRowWhere(0, [&id](const ULRow& row) { return RowCellText(row, kCellId) == id; });
}

// Also tests the kind, so that a user row with the same id is not taken for the group.
int CUTreeView::FindGroupRowById(const CString& id) const {
  return FindRowWhere(0, [&id](const ULRow& row) {
    return IsGroupKind(RowCellText(row, kCellKind)) && RowCellText(row, kCellId) == id;
  });
}

// Answers with the depth of the row itself, -1 for the top and -2 for an id without a row. Callers
// add 1 for a child: a parent at depth 2 gives 3, the top gives 0.
int TreeLookups::GetRowLevel(const CString& id) const {
  if (id == kTopParent) return -1;
  const int row = tree_.FindRowById(id);
  return row < 0 ? -2 : tree_.GetItemText(row, kCellDepth).toInt();
}

// Read from the group's record, not from the rows, so the answer also holds for a group that has
// no row at the moment.
bool CUTreeView::IsGroupExpanded(const CString& id) const {
  if (id == kTopParent) return true;
  Part* group = FindGroup(id);
  return group != nullptr && GroupExpanded(*group) != 0;
}

bool CUTreeView::IsGroupRow(int row) const {
  return row >= 0 && row < GetRowCount() && IsGroupKind(GetItemText(row, kCellKind));
}

bool CUTreeView::IsRoomRow(int row) const {
  return row >= 0 && row < GetRowCount() && IsRoomKind(GetItemText(row, kCellKind));
}

// Takes the nearest row above whose id is the parent cell's, which relies on parents standing
// above their children. Top-level rows and rows outside the list give -1.
int TreeLookups::GetParentRow(int row) const {
  if (row < 0 || row >= tree_.GetRowCount()) return -1;
  const CString parentId = tree_.GetItemText(row, kCellParent);
  for (int above = row - 1; above >= 0; --above) {
    if (tree_.GetItemText(above, kCellId) == parentId) return above;
  }
  return -1;
}

Part* CUTreeView::FindGroup(const CString& id) const { return records_.FindGroup(id); }

User* CUTreeView::FindUsers(const CString& id, std::vector<User*>* all, const CString& parentId) const {
  return records_.FindUsers(id, all, parentId);
}

void CUTreeView::CollectSubGroups(const CString& groupId, CStringArray& out) const {
  records_.CollectSubGroups(groupId, out);
}

// The parent id is passed beside the group's own because the question is also asked for a group
// about to be added, whose record doesn't exist yet.
bool CUTreeView::HasRootGroupChain(const CString& groupId, const CString& parentId) const {
  return records_.ChainReaches(groupId, parentId, &IsRootGroupId);
}

bool CUTreeView::HasReservedGroupChain(const CString& groupId, const CString& parentId) const {
  return records_.ChainReaches(groupId, parentId, &IsReservedGroupId);
}

// Adds to the two arrays in step, group by group with the group itself first. A user in several of
// the groups, or already in ids on entry, is listed once.
void CUTreeView::CollectGroupUsers(const CString& groupId, CStringArray& ids, CStringArray& names,
                                   bool withSubGroups) const {
  CStringArray groups{groupId};
  if (withSubGroups) CollectSubGroups(groupId, groups);
  for (const CString& group : groups) {
    for (const auto& user : records_.users) {
      if (user->partId != group || ids.contains(user->id)) continue;
      ids.push_back(user->id);
      names.push_back(NameBeforeHash(user->info));
    }
  }
}

// Compares the orders as text, starting at "00000": a group is found only if its order sorts after
// that, otherwise the result is empty. "00010" beats "00009", and of equal orders the first stays.
// An empty parentId searches the whole tree.
CString TreeLookups::FindLastGroupByOrder(const CString& parentId) const {
  CString best = QStringLiteral("00000");
  CString result;
  for (const auto& group : records_.groups) {
    if (!parentId.isEmpty() && group->parentId != parentId) continue;
    if (group->order.compare(best) > 0) {
      best = group->order;
      result = group->id;
    }
  }
  return result;
}

// ---- adding records and rows ----

// Group-order mode 1: the fixed codes of the special folders and roots sort them
// "000" < "001" < "002" < "003" < "004" (and "004" + name) < "005".
CString TreeRecordOrdering::GivenGroupOrder(const CString& id, const CString& parentId, const CString& name,
                                            const CString& order, const CString& kind) const {
  // One copy of the settings serves all the tests below, so they can't see a change half way.
  const SiteProfileValues site = qv::SiteProfile().Get();
  // Comes before the fixed codes: in this mode they are not used at all.
  if (site.groupOrderMode == 2) return StoredFolderOrder(id, order);
  if (order == QLatin1String("-3")) return QStringLiteral("000");
  if (order == QLatin1String("-2")) return QStringLiteral("003");
  if (kind == QLatin1String("8") && !site.linkGroupOrder.isEmpty()) return site.linkGroupOrder;
  if (order == QLatin1String("-1")) return QStringLiteral("001");
  // The own root normally stands before "9999" ("002" against "004"); with ownRootLast it moves
  // behind the folders too, as "005" sorts after "004" plus any name.
  if (id == QLatin1String("1")) return site.ownRootLast != 0 ? QStringLiteral("005") : QStringLiteral("002");
  if (id == QLatin1String("9999")) return QStringLiteral("004");
  const bool buddyTree =
      tree_.GetTreeKind() == QLatin1String("group") || tree_.GetTreeKind() == QLatin1String("buddyselect");
  if (buddyTree && site.keepGroupSortKey == 0 && kind != QLatin1String("9999") &&
      !tree_.HasRootGroupChain(id, parentId)) {
    // The name behind the shared prefix sorts the user's own folders by name, all of them after
    // "9999", whose bare "004" is the shorter text.
    return QStringLiteral("004") + name;
  }
  return order;
}

// Group-order mode 2: a buddy folder keeps the five-digit order stored for it; a
// folder without one (or with a longer one) gets its given key padded to five digits,
// or, when that is longer, the largest stored order plus one (2 skipped), kept.
CString TreeRecordOrdering::StoredFolderOrder(const CString& id, const CString& order) const {
  if (tree_.GetTreeKind() != QLatin1String("group")) return order;
  CDBEmulator& store = ServerDatabaseStore();
  const CString stored = store.GetMyFolderOrder(id);
  if (!stored.isEmpty() && stored.size() <= 5) return stored;
  CString made;
  if (order.size() <= 5) {
    made = PadTimeKey(order, 5, false);
  } else {
    const CString largest = store.GetMaxMyFolderOrder();
    // Without a stored order the count starts from 1, so the first folder gets 3, as 2 is skipped.
    // A largest order of 7 gives 8.
    int next = (largest.isEmpty() ? 1 : largest.toInt()) + 1;
    if (next == 2) next = 3;
    made = PadTimeKey(QString::number(next), 5, false);
  }
  // Stored at once, so the next call for this folder finds it and the order stays the same.
  store.SaveMyFolder(id, made);
  return made;
}

// A department's menu links (the settings keys of its up to three group-menu items)
// come with the organisation cache's record; the tree's own copy of the department
// carries them, as its group menu reads them there. The home link stays the tree's own.
void TreeRecordOrdering::CopyDepartmentLinks(Part& group) const {
  CDBEmulator& store = ServerDatabaseStore();
  const Part* known = store.Directory().FindPart(group.id);
  if (known == nullptr) return;
  auto read = store.Directory().ReadLock();
  group.lineText5 = known->lineText5;
  group.lineText6 = known->lineText6;
  group.lineText7 = known->lineText7;
}

// Makes the record, gives it its place among the records and adds a row only if the parent is
// open. Null means that the picker refuses the group or that its id is already there; the existing
// record is then left unchanged. The new record starts with a member count of 0, which AddUser
// raises.
Part* CUTreeView::AddGroup(const CString& id, const CString& parentId, const CString& name, const CString& order,
                           const CString& kind, int expanded, int loaded, BOOL atFront) {
  if (ordering_.RefusedInBuddyPicker(id, parentId)) return nullptr;
  if (FindGroup(id) != nullptr) return nullptr;
  auto group = std::make_unique<Part>();
  group->id = id;
  group->parentId = parentId;
  group->name = name;
  group->order = ordering_.GivenGroupOrder(id, parentId, name, order, kind);
  group->code = kind;
  group->tooltip = ordering_.StoredGroupTooltip(id);
  if (kind_ == QLatin1String("part")) ordering_.CopyDepartmentLinks(*group);
  GroupMemberCount(*group) = QStringLiteral("0");
  GroupExpanded(*group) = expanded;
  GroupLoaded(*group) = loaded;
  // Kept before the record is moved into the array. The pointer stays valid when the array grows,
  // because the array holds pointers and the record itself doesn't move.
  Part* added = group.get();
  // Siblings compare by the order the tree gave them, the new one's too.
  const CString given = group->order;
  // The place is in front of the first sibling with a larger order, so equal orders keep their
  // order of arrival. Without such a sibling the group goes to the end, or with atFront to the
  // front of the whole array.
  auto place = std::find_if(records_.groups.begin(), records_.groups.end(), [&](const std::unique_ptr<Part>& other) {
    return other->parentId == parentId && other->order.compare(given) > 0;
  });
  if (place == records_.groups.end() && atFront) place = records_.groups.begin();
  records_.groups.insert(place, std::move(group));
  if (IsGroupExpanded(parentId)) rowBuilding_.AddGroupRow(added);
  PostToLinkedTrees(*added);
  if (qv::SiteProfile().Get(&SiteProfileValues::groupOrderMode) == 2) RequestRedraw(FALSE);
  return added;
}

// The buddy pickers offer only the user's own folders: neither root, nor anything
// below one ("9999" only where the site offers it).
bool TreeRecordOrdering::RefusedInBuddyPicker(const CString& id, const CString& parentId) const {
  if (tree_.GetTreeKind() != QLatin1String("buddyselect")) return false;
  if (id == QLatin1String("1")) return true;
  if (id == QLatin1String("9999") && qv::SiteProfile().Get(&SiteProfileValues::rootInPickers) == 0) return true;
  CString root;
  // Asks with the parent id passed in, since the group has no record yet when this runs.
  return tree_.Lookups().GetRootGroupId(id, parentId, root);
}

// The tooltip the local store keeps for a group of this id: the department's in the
// chart, the buddy folder's in the other trees; the common groups have none.
CString TreeRecordOrdering::StoredGroupTooltip(const CString& id) const {
  if (tree_.GetTreeKind() == QLatin1String("common_group")) return CString();
  DirectoryCache& cache = ServerDatabaseStore().Directory();
  const Part* stored = tree_.GetTreeKind() == QLatin1String("part") ? cache.FindPart(id) : cache.FindMyFolder(id);
  if (stored == nullptr) return CString();
  auto read = cache.ReadLock();
  return stored->tooltip;
}

// Does nothing if a row with the id exists, so expanding a group again doesn't double its
// subgroups. The kinds "7" and "8" are kept in the row and all others become "6".
void TreeRowBuilding::AddGroupRow(Part* group) {
  if (group == nullptr || tree_.FindRowById(group->id) >= 0) return;
  const CString kind =
      group->code == QLatin1String("7") || group->code == QLatin1String("8") ? group->code : QStringLiteral("6");
  const int index = GetInsertIndex(group->parentId, group->order, kind, group->name);
  const CString depth = QString::number(tree_.Lookups().GetRowLevel(group->parentId) + 1);
  AddTreeRow(&tree_, index, {group->id, group->parentId, group->name, GroupMemberCount(*group), kind, group->order,
                           depth, group->tooltip, CString(), CString(), CString()});
  if (TreeLinesOn()) {
    const int parentRow = tree_.Lookups().GetParentRow(index);
    // The new row can change a sibling from last child to middle child, so the parent's whole set
    // of direct children is marked anew, not just this row.
    UpdateTreeLines(parentRow >= 0 ? parentRow : index);
  }
}

// Only a folder of the user's own in the "group" tree sorts by name; there "Name#Lead" gives
// "Name". Groups under a root, and trees that keep the server's order, use the order they were
// given.
CString TreeRecordOrdering::GivenUserOrder(const CString& groupId, const CString& name, const CString& order) const {
  if (tree_.KeepsServerUserOrder() || tree_.GetTreeKind() != QLatin1String("group") || groupId == QLatin1String("1"))
    return order;
  const Part* group = tree_.FindGroup(groupId);
  const bool underRoot = group != nullptr &&
                         (tree_.HasRootGroupChain(group->id, group->parentId) || group->text6 == QLatin1String("9999"));
  return underRoot ? order : NameBeforeHash(name);
}

User* CUTreeView::AddUser(const CString& id, const CString& groupId, const CString& name, const CString& order,
                          const CString& nickname, const CString& status, const CString& tooltip,
                          const CString& mobile, const CString& extra, const CString& picture,
                          const CString& siteText1, const CString& siteText2) {
  // The pair of user and group is unique, not the user: the same id may be added once to each
  // group.
  if (FindUsers(id, nullptr, groupId) != nullptr) return nullptr;
  auto user = std::make_unique<User>();
  user->id = id;
  user->partId = groupId;
  user->info = name;
  user->order = ordering_.GivenUserOrder(groupId, name, order);
  user->nickname = nickname;
  user->status = status;
  user->tooltip = tooltip;
  user->mobileStatus = mobile;
  user->phoneStatus = extra;
  user->phoneStatus2 = siteText1;
  user->phoneStatus3 = siteText2;
  user->extra = picture;
  User* added = user.get();
  auto place = std::find_if(records_.users.begin(), records_.users.end(),
                            [&](const std::unique_ptr<User>& other) { return other->order.compare(order) > 0; });
  records_.users.insert(place, std::move(user));
  // Counted whether or not the user gets a row, so a closed group, or the mode that hides offline
  // users, still shows the full number.
  rowBuilding_.RaiseMemberCount(groupId);
  if (ShowsAddedUser(groupId)) {
    // In mode 2 a user with status "0" is kept as a record but gets no row.
    if (GetOnlineTopMode() != 2 || status != QLatin1String("0")) showUser(added);
  }
  PostToLinkedTrees(*added);
  return added;
}

bool CUTreeView::ShowsAddedUser(const CString& groupId) {
  // The second test excludes the top, which counts as open but has no group record, and so no
  // members to show.
  return IsGroupExpanded(groupId) && FindGroup(groupId) != nullptr;
}

void TreeRowBuilding::RaiseMemberCount(const CString& groupId) {
  Part* group = tree_.FindGroup(groupId);
  if (group == nullptr) return;
  // The count is kept as text: "4" becomes "5", and an empty text reads as 0 and becomes "1".
  GroupMemberCount(*group) = QString::number(GroupMemberCount(*group).toInt() + 1);
  const int row = tree_.FindRowById(groupId);
  // The row found by id alone might be a user's, so its kind is tested before its text is
  // overwritten.
  if (row >= 0 && tree_.IsGroupRow(row)) tree_.SetItemText(row, kCellText, GroupMemberCount(*group));
}

// Finds where a new row goes by walking the existing ones. Under one parent the users come first
// and the subgroups after them, each part sorted by the keys of the current mode. The result is
// the index of the first row the new one sorts before, or the place behind the last one passed.
int TreeRowBuilding::GetInsertIndex(const CString& parentId, const CString& order, const CString& kind,
                               const CString& name) {
  const bool newGroup = IsGroupKind(kind);
  const int mode = tree_.GetOnlineTopMode();
  int start = 0;
  int parentRow = -1;
  // Levels compare as numbers: as text "10" would sort before "2" in deep trees.
  int level = -1;
  if (newGroup) {
    if (parentId == kTopParent) {
      level = 0;
    } else {
      // A group search starts right below its parent. When the parent has no row the level stays
      // -1, every row counts as deeper, and the group ends up at the end of the list.
      parentRow = tree_.FindGroupRowById(parentId);
      level = parentRow >= 0 ? tree_.GetItemText(parentRow, kCellDepth).toInt() + 1 : -1;
      start = parentRow >= 0 ? parentRow + 1 : 0;
    }
  }
  int after = -1;
  int lastSibling = -1;
  auto goOn = [&](int row) {
    after = row + 1;
    lastSibling = row;
  };
  for (int row = start; row < tree_.GetRowCount(); ++row) {
    if (newGroup) {
      const int rowLevel = tree_.GetItemText(row, kCellDepth).toInt();
      // A row nearer the root ends the parent's subtree, so the group goes in front of it.
      if (rowLevel < level) return row;
      // Rows inside a sibling's subtree are passed, and the place moves along behind them;
      // otherwise the new group would split the sibling from its members.
      if (rowLevel > level) {
        after = row + 1;
        continue;
      }
    } else {
      // A user's place is among its parent's rows: the rows between are skipped in one walk.
      row = tree_.FindRowWhere(
          row, [&parentId](const ULRow& cells) { return CUListCtrl::RowCellText(cells, kCellParent) == parentId; });
      if (row < 0) break;
    }
    if (tree_.GetItemText(row, kCellParent) != parentId) continue;
    const bool rowIsGroup = tree_.IsGroupRow(row);
    // The first subgroup ends the users' part, so a user goes in front of it.
    if (rowIsGroup && !newGroup) return row;
    if (!rowIsGroup && newGroup) {
      goOn(row);
      continue;
    }
    // Mode 3 compares names alone; status and order are not looked at.
    if (mode == 3 && !newGroup) {
      if (name.compare(tree_.GetItemText(row, kCellName)) < 0) return row;
      goOn(row);
      continue;
    }
    if (!newGroup && mode >= 1 && mode <= 3) {
      const CString rowCode = tree_.GetItemText(row, kCellKind);
      // For users the kind cell holds the status, "0" being offline: someone online goes before
      // the first offline row and someone offline passes every online one. Order and name decide
      // within each half.
      if (rowCode == QLatin1String("0") && kind.compare(QLatin1String("0")) > 0) return row;
      if (rowCode.compare(QLatin1String("0")) > 0 && kind == QLatin1String("0")) {
        goOn(row);
        continue;
      }
    }
    const int byOrder = order.compare(tree_.GetItemText(row, kCellOrder));
    // The name decides between equal orders. A full tie goes on, so the new row lands behind the
    // older one.
    if (byOrder < 0 || (byOrder == 0 && name.compare(tree_.GetItemText(row, kCellName)) < 0)) return row;
    goOn(row);
  }
  if (after >= 0) return after;
  if (lastSibling >= 0) return lastSibling + 1;
  if (parentRow < 0) {
    // For a user no parent row was looked up above, so it is now: with no member rows yet, the
    // user goes directly below the group.
    const int groupRow = tree_.FindGroupRowById(parentId);
    return groupRow >= 0 ? groupRow + 1 : 0;
  }
  return parentRow + 1;
}

bool TreeRowBuilding::ExtraColumnsOn() { return qv::SiteProfile().Get(&SiteProfileValues::treeExtraColumns) != 0; }

// The depth comes from the group's row, so the group should be in the list before its user is
// inserted.
void TreeRowBuilding::InsertUserRow(const User* user, int index) {
  const CString depth = QString::number(tree_.Lookups().GetRowLevel(user->partId) + 1);
  tree_.InsertRows(index, {NewUserRow(user, depth, ExtraColumnsOn())});
}

// After user rows came in: their connector lines, and the own row brought to the top
// when the tree was asked to select it.
void TreeRowBuilding::AfterUserRowsAdded(int row) {
  if (TreeLinesOn()) UpdateTreeLines(row);
  if (!selection_.selectOwnRow) return;
  const CString me = GetMyUserId();
  for (int at = 0; at < tree_.GetRowCount(); ++at) {
    if (tree_.IsGroupRow(at) || tree_.GetItemText(at, kCellId) != me) continue;
    // Acts on the own user's first row only and clears the request, so later additions don't pull
    // the selection back. Until that row appears the request stays set.
    tree_.ScrollToRow(at, FALSE);
    tree_.SelectRow(at);
    tree_.RequestRedraw(FALSE);
    selection_.selectOwnRow = false;
    return;
  }
}

// Adds one row unless this user already has one under this group. Both id and parent are compared,
// as a row of the same user in another group must not count.
void CUTreeView::showUser(User* user) {
  {
    GlobalLockScope global("CUTreeView::showUser", 2826);
    const bool shown = FindRowWhere(0, [user](const ULRow& row) {
                         return RowCellText(row, kCellId) == user->id && RowCellText(row, kCellParent) == user->partId;
                       }) >= 0;
    if (shown) return;
  }
  const int index = rowBuilding_.GetInsertIndex(user->partId, user->order, user->status, user->info);
  rowBuilding_.InsertUserRow(user, index);
  rowBuilding_.AfterUserRowsAdded(index);
}

// One group's members, made row by row and put in together.
void CUTreeView::AddUserRows(const std::vector<User*>& users, int start) {
  if (users.empty()) return;
  const CString depth = QString::number(lookups_.GetRowLevel(users.front()->partId) + 1);
  const bool extraColumns = rowBuilding_.ExtraColumnsOn();
  std::vector<ULRow*> rows;
  rows.reserve(users.size());
  for (const User* user : users) rows.push_back(rowBuilding_.NewUserRow(user, depth, extraColumns));
  InsertRows(start, rows);
  rowBuilding_.AfterUserRowsAdded(start);
}

// Each user goes before the first one it sorts before, so ties keep the order of the
// user array: a stable sort by the show type's keys.
void CUTreeView::CollectSortedGroupUsers(const CString& groupId, std::vector<User*>& out) {
  const int mode = GetOnlineTopMode();
  // The array may arrive with users in it; only those appended here are sorted.
  const size_t first = out.size();
  for (const auto& owned : records_.users) {
    if (owned->partId != groupId) continue;
    if (mode == 2 && owned->status == QLatin1String("0")) continue;
    out.push_back(owned.get());
  }
  // Has to follow the same keys as GetInsertIndex. ExpandGroupOnce looks up the place for the
  // first member only and puts the rest behind it, and showUser later inserts single rows among
  // them.
  std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), [mode](const User* a, const User* b) {
    if (mode == 3) return a->info.compare(b->info) < 0;
    if (mode == 1 || mode == 2) {
      const bool aOnline = a->status != QLatin1String("0");
      const bool bOnline = b->status != QLatin1String("0");
      if (aOnline != bOnline) return aOnline;
    }
    const int byOrder = a->order.compare(b->order);
    return byOrder < 0 || (byOrder == 0 && a->info.compare(b->info) < 0);
  });
}

// Removes only the row under the user's group; the record stays, and so do the user's rows in
// other groups.
void CUTreeView::RemoveUserRow(const User* user) {
  for (int row = 0; row < GetRowCount(); ++row) {
    if (GetItemText(row, kCellId) == user->id && GetItemText(row, kCellParent) == user->partId) {
      removeItem(row);
      return;
    }
  }
}

// ---- opening and closing ----

void CUTreeView::ExpandGroup(int row, CString groupId) {
  // An empty id is read from the row; a given id wins over the row.
  if (groupId.isEmpty() && row >= 0 && row < GetRowCount()) groupId = GetItemText(row, kCellId);
  TreeRecordCopies::Visited visited;
  rowBuilding_.ExpandGroupOnce(row, groupId, visited);
}

// Opens a group from its records: subgroup rows first, then the subgroups that were open before,
// then the members as one block. The visited set stops the recursion if parent ids form a ring.
void TreeRowBuilding::ExpandGroupOnce(int, const CString& groupId, Visited& visited) {
  Part* group = tree_.FindGroup(groupId);
  if (group == nullptr || !visited.insert(groupId).second) return;
  std::vector<Part*> reopen;
  for (const auto& child : records_.groups) {
    if (child->parentId == groupId) {
      AddGroupRow(child.get());
      if (GroupExpanded(*child) != 0) reopen.push_back(child.get());
    } else if (!selection_.pendingGroup.isEmpty()) {
      // As soon as the awaited group has a row it is scrolled to and selected, and its id is
      // cleared so that this happens once.
      const int row = tree_.FindRowById(selection_.pendingGroup);
      if (row >= 0 && tree_.IsGroupRow(row)) {
        tree_.ScrollToRow(row, FALSE);
        tree_.SelectRow(row);
        selection_.pendingGroup.clear();
        tree_.Invalidate();
      }
    }
  }
  for (Part* child : reopen) ExpandGroupOnce(tree_.FindRowById(child->id), child->id, visited);
  std::vector<User*> members;
  tree_.CollectSortedGroupUsers(groupId, members);
  if (!members.empty()) {
    const User* first = members.front();
    // The subgroups are already in, but the index for a user lies in front of the first of them,
    // so the members end up between the group and its subgroups.
    tree_.AddUserRows(members, GetInsertIndex(first->partId, first->order, first->status, first->info));
  }
  // From here on members that arrive later get rows at once, as AddUser asks for this flag.
  GroupExpanded(*group) = 1;
  if (qv::SiteProfile().Get(&SiteProfileValues::treeLines) != 0) UpdateTreeLines(tree_.FindRowById(groupId));
  if (GroupLoaded(*group) != 0) {
    tree_.RequestRedraw(FALSE);
    return;
  }
  // Set before the request, so that opening the group again while the answer is pending doesn't
  // ask a second time.
  GroupLoaded(*group) = 1;
  tree_.GetStrategy()->RequestGroupMembers(groupId);
}

// Looks through all rows below, not just the next ones, because a sibling's whole subtree may lie
// in between. Users and groups count alike as siblings; top-level rows are never last.
bool TreeLookups::IsLastChildRow(int row) const {
  if (row < 0 || row >= tree_.GetRowCount()) return false;
  const CString parent = tree_.GetItemText(row, kCellParent);
  if (parent == QLatin1String("0")) return false;
  for (int later = row + 1; later < tree_.GetRowCount(); ++later) {
    if (tree_.GetItemText(later, kCellParent) == parent) return false;
  }
  return true;
}

// The row's own flag comes first, then one per ancestor row upward: "T" when that row
// is its parent's last child, "F" otherwise.
CString TreeRowBuilding::TreeLineMarkers(int row) {
  const int depth = std::max(0, tree_.GetItemText(row, kCellDepth).toInt());
  CStringArray markers;
  int at = row;
  // The last child of a top-level group, at depth 1, gives "T&F": its own flag, then the top
  // row's. A row at depth 2 has three flags, fewer if an ancestor row is missing.
  for (int level = depth; level >= 0 && at >= 0; --level) {
    markers.push_back(tree_.Lookups().IsLastChildRow(at) ? QStringLiteral("T") : QStringLiteral("F"));
    at = tree_.Lookups().GetParentRow(at);
  }
  return markers.join(QLatin1Char('&'));
}

// The flags go to the row and to the record it shows (the first copy of the user, or
// the group).
void TreeRowBuilding::WriteTreeLines(int row) {
  const CString flags = TreeLineMarkers(row);
  tree_.SetItemText(row, kCellLines, flags);
  const CString id = tree_.GetItemText(row, kCellId);
  if (tree_.IsGroupRow(row)) {
    if (Part* group = tree_.FindGroup(id)) group->text11 = flags;
  } else if (User* user = tree_.FindUsers(id, nullptr)) {
    user->text11 = flags;
  }
}

// A group row and its direct children; rows deeper down keep their flags.
void TreeRowBuilding::UpdateTreeLines(int row) {
  if (row < 0 || row >= tree_.GetRowCount()) return;
  // A user row stands for its group here, so callers may pass the index of a row they just
  // inserted.
  if (!tree_.IsGroupRow(row)) row = tree_.Lookups().GetParentRow(row);
  if (row < 0) return;
  const CString id = tree_.GetItemText(row, kCellId);
  const int depth = tree_.GetItemText(row, kCellDepth).toInt();
  WriteTreeLines(row);
  // Rows deeper than the group are its subtree; the first one that isn't ends the walk.
  for (int below = row + 1; below < tree_.GetRowCount() && tree_.GetItemText(below, kCellDepth).toInt() > depth; ++below) {
    if (tree_.GetItemText(below, kCellParent) == id) WriteTreeLines(below);
  }
}

void CUTreeView::UpdateAllTreeLines() {
  // Each row looks up and down the list for its flags, so the time grows much faster than the
  // number of rows.
  for (int row = 0; row < GetRowCount(); ++row) rowBuilding_.WriteTreeLines(row);
}

void CUTreeView::RemoveGroupRows(int, const CString& groupId, int collapse) {
  TreeRecordCopies::Visited visited;
  rowBuilding_.RemoveGroupRowsOnce(groupId, collapse, visited);
}

// Takes the rows below a group out and leaves its own row and all records. With collapse the group
// and its subgroups are also marked closed; without it the flags stay, and a later expansion
// reopens the same subgroups.
void TreeRowBuilding::RemoveGroupRowsOnce(const CString& groupId, int collapse, Visited& visited) {
  Part* group = tree_.FindGroup(groupId);
  if (group == nullptr || !visited.insert(groupId).second) return;
  for (const auto& user : records_.users) {
    if (user->partId == groupId) tree_.RemoveUserRow(user.get());
  }
  for (const auto& child : records_.groups) {
    if (child->parentId != groupId || visited.count(child->id) != 0) continue;
    // Looked up by id each time, as every removal shifts the indexes of the rows below.
    const int row = tree_.FindRowById(child->id);
    if (row >= 0) tree_.removeItem(row);
    RemoveGroupRowsOnce(child->id, collapse, visited);
  }
  if (collapse) GroupExpanded(*group) = 0;
}

// ---- check marks ----

void CUTreeView::SetRowChecked(int row, int value) {
  if (row < 0 || row >= GetRowCount()) return;
  const CString id = GetItemText(row, kCellId);
  if (IsGroupRow(row)) {
    if (Part* group = FindGroup(id)) GroupMarked(*group) = value;
    // A group's mark is passed on through the records, so members without a row are reached as
    // well.
    SetGroupChecked(id, value);
  } else if (User* user = FindUsers(id, nullptr, GetItemText(row, kCellParent))) {
    UserMarked(*user) = value;
  }
  RequestRedraw(FALSE);
}

void CUTreeView::SetGroupChecked(const CString& groupId, int value) { records_.SetGroupChecked(groupId, value); }

// With check boxes, returns what is marked. Without them it takes the focused group instead and
// also opens a note to it, so the call isn't a mere query in that case.
void CUTreeView::GetCheckedItems(std::vector<Part*>& groups, std::vector<User*>& users) {
  if (ReadIniCached("TREE", "USE_TREE_CHECKBOX", "Client.ini", "[H]N") == QLatin1String("Y")) {
    for (const auto& group : records_.groups) {
      // A marked group is returned as a group only while its members aren't loaded; once they are,
      // its marked users stand for it and the group would repeat them.
      if (GroupMarked(*group) != 0 && GroupLoaded(*group) == 0) groups.push_back(group.get());
    }
    for (const auto& user : records_.users) {
      if (UserMarked(*user) != 0) users.push_back(user.get());
    }
    return;
  }
  if (!IsGroupRow(selection_.focusRow)) return;
  Part* group = FindGroup(GetItemText(selection_.focusRow, kCellId));
  if (group == nullptr) return;
  groups.push_back(group);
  notes_.OpenNoteToItems(CStringArray{group->id}, CStringArray{group->name}, CStringArray(), 0);
}

// Copies what a picker may show: nothing directly under "-1" or "-3", and only users whose name
// text has a "#" part. Marks don't carry over; the group's expanded state and member count aren't
// copied either.
void CUTreeView::CopyItemsForPicker(PickerRecords<Part>& groups, PickerRecords<User>& users) const {
  auto outsideFolders = [](const CString& parentId) {
    return parentId != QLatin1String("-1") && parentId != QLatin1String("-3");
  };
  groups.ReserveCopies(records_.groups.size());
  users.ReserveCopies(records_.users.size());
  for (const auto& group : records_.groups) {
    if (!outsideFolders(group->parentId)) continue;
    Part& copy = groups.AppendPlaced();
    copy.id = group->id;
    copy.parentId = group->parentId;
    copy.name = group->name;
    copy.order = group->order;
    copy.code = group->code;
    copy.tooltip = group->tooltip;
    copy.text11 = group->text11;
    GroupLoaded(copy) = GroupLoaded(*group);
  }
  for (const auto& user : records_.users) {
    if (!outsideFolders(user->partId) || !user->info.contains(QLatin1Char('#'))) continue;
    User& copy = users.AppendPlaced(*user);
    UserMarked(copy) = 0;
  }
}

// ---- modes and sorting ----

void CUTreeView::ApplyUserShowType(int showType) {
  order_.showType = showType;
  RequestRedraw(FALSE);
}

// The tree changes first, then the choice is stored, then the parent is told. That message is
// posted, so the parent handles it after this returns; it carries the tree's address to show which
// tree changed.
void TreeMenuSteps::SetUserShowType(int showType) {
  tree_.ApplyUserShowType(showType);
  ServerDatabaseStore().SetConfigValue("SHOW_TYPE", QString::number(showType));
  if (tree_.GetParent() != nullptr) {
    tree_.GetParent()->PostMessage(UM_TREE_SHOW_TYPE_CHANGED, reinterpret_cast<WPARAM>(&tree_), 0);
  }
}

// ---- selection ----

void CUTreeView::SelectRow(int row) {
  SelectSingleRow(row);
  selection_.focusRow = row;
}

void CUTreeView::ClearSelection() {
  CUListCtrl::ClearSelection();
  selection_.Clear();
  // The shared list of selected users is emptied as well, since it mirrors the selection records.
  TreeSelectedUsers().clear();
}

// The records run parallel to the list's selected rows: the n-th record is the n-th
// selected row's.
BOOL CUTreeView::AddToSelection(int row) {
  // The base list decides first: if it refuses the row, no record is added, and the two lists stay
  // the same length.
  if (row < 0 || row >= GetRowCount() || !CUListCtrl::AddToSelection(row)) return FALSE;
  auto item = std::make_unique<TREE_ITEM>();
  item->id = GetItemText(row, kCellId);
  const int parentRow = lookups_.GetParentRow(row);
  item->parentId = parentRow >= 0 ? GetItemText(parentRow, kCellId) : kTopParent;
  item->isUser = IsGroupRow(row) ? 0 : 1;
  if (item->isUser != 0) {
    // Stores a copy of the user, so the shared list stays readable after the tree drops its
    // records.
    if (const User* user = FindUsers(item->id, nullptr)) TreeSelectedUsers().push_back(*user);
  }
  selection_.Add(std::move(item));
  return TRUE;
}

BOOL CUTreeView::RemoveFromSelection(int row) {
  const std::vector<int>& rows = GetSelectedRows();
  // The position is worked out before the base call, because that call takes the row out of the
  // very list searched here.
  const auto position = std::find(rows.begin(), rows.end(), row) - rows.begin();
  if (!CUListCtrl::RemoveFromSelection(row)) return FALSE;
  const std::unique_ptr<TREE_ITEM> item = selection_.TakeAt(static_cast<size_t>(position));
  if (item != nullptr) {
    if (item->isUser != 0) {
      std::vector<User>& shared = TreeSelectedUsers();
      const auto copy =
          std::find_if(shared.begin(), shared.end(), [&](const User& user) { return user.id == item->id; });
      // Erases one copy only: a user selected in two groups has two, and the other selected row
      // still needs its own.
      if (copy != shared.end()) shared.erase(copy);
    }
  }
  return TRUE;
}

bool CUTreeView::IsItemSelected(int row, const CString& id) {
  // With an id, any selected record of that id is enough. Without one the row's id, parent and
  // kind must all match, built the same way as in AddToSelection, so a user's row in another group
  // isn't reported as selected.
  if (!id.isEmpty()) return selection_.Contains(id);
  if (row < 0 || row >= GetRowCount()) return false;
  const CString rowId = GetItemText(row, kCellId);
  const int parentRow = lookups_.GetParentRow(row);
  const CString parentId = parentRow >= 0 ? GetItemText(parentRow, kCellId) : kTopParent;
  const int isUser = IsGroupRow(row) ? 0 : 1;
  return selection_.Contains(rowId, parentId, isUser);
}

int TreeLookups::GetSelectionFlags() const { return tree_.GetStrategy() ? tree_.GetStrategy()->GetSelectionFlags() : 0; }

// The row of a user at that depth; the cells share the record's texts.
ULRow* TreeRowBuilding::NewUserRow(const User* user, const CString& depth, bool extraColumns) {
  // With the extra columns one cell carries three texts joined by commas, always with both commas,
  // so an empty part keeps its position.
  const CString extra = extraColumns ? user->phoneStatus + QLatin1Char(',') + user->phoneStatus2 + QLatin1Char(',') +
                                           user->phoneStatus3
                                     : user->phoneStatus;
  const CString* texts[] = {&user->id,     &user->partId,  &user->info, &user->nickname,     &user->status, &user->order,
                            &depth,        &user->tooltip, &user->mobileStatus, &extra};
  // One cell more than the texts filled here, to match the eleven cells of a group row; it gets no
  // text in this method.
  ULRow* row = NewListRow(std::size(texts) + 1);
  for (size_t i = 0; i < std::size(texts); ++i) (*row)[i]->text = *texts[i];
  return row;
}

bool TreeRowBuilding::TreeLinesOn() { return qv::SiteProfile().Get(&SiteProfileValues::treeLines) != 0; }
