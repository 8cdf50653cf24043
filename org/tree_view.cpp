// CUTreeView: records, rows, opening and closing, check marks and the picker copies.
#include "org/tree_view.h"
#include "ui/web/browser_popup.h"

#include <algorithm>

#include "common/critical_section.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/user_display_names.h"
#include "org/tree_strategy.h"
#include "net/server_database_commands.h"
#include "storage/db_emulator.h"

namespace {

const CString kTopParent = QStringLiteral("0");

// A row of the eleven cells at the index (appended past the end).
void AddTreeRow(CUListCtrl* list, int index, const CStringArray& cells) {
  std::vector<const char16_t*> texts;
  for (const CString& cell : cells) texts.push_back(reinterpret_cast<const char16_t*>(cell.utf16()));
  list->AddRowTexts(index, texts);
}

CString NameBeforeHash(const CString& name) {
  const int hash = name.indexOf(QLatin1Char('#'));
  return hash < 0 ? name : name.left(hash);
}

}  // namespace

CUTreeView::CUTreeView() {
  showType_ = GetDefaultUserShowType();
  if (ReadIniCached("TREE", "GROUP_MULTI_SELECT", "Client.ini", "N") != QLatin1String("N")) {
    groupMultiSelect_ = TRUE;
    qv::SiteValues().With([](SiteEditionValues& v) { v.treeGroupMultiSelect = true; });
  }
}

CUTreeView::~CUTreeView() { DestroyWindow(); }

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

void CUTreeView::ClearTree() {
  photos_.clear();
  groups_.clear();
  users_.clear();
  ClearAllItems(TRUE);
  selection_.clear();
  selectedIds_.clear();
  RequestRedraw(FALSE);
}

bool CUTreeView::IsTreeKind(int mask) const {
  return (kind_ == QLatin1String("group") && (mask & 1)) || (kind_ == QLatin1String("part") && (mask & 2)) ||
         (kind_ == QLatin1String("common_group") && (mask & 4)) ||
         (kind_ == QLatin1String("agency_group") && (mask & 8));
}

// ---- lookups ----

Part* CUTreeView::FindGroup(const CString& id) const {
  for (const auto& group : groups_) {
    if (group->id == id) return group.get();
  }
  return nullptr;
}

User* CUTreeView::FindUsers(const CString& id, std::vector<User*>* all, const CString& parentId) const {
  User* first = nullptr;
  for (const auto& user : users_) {
    if (user->id != id || (!parentId.isEmpty() && user->partId != parentId)) continue;
    if (first == nullptr) first = user.get();
    if (all == nullptr) break;
    all->push_back(user.get());
  }
  return first;
}

int CUTreeView::FindRowById(const CString& id) const {
  for (int row = 0; row < GetRowCount(); ++row) {
    if (GetItemText(row, kCellId) == id) return row;
  }
  return -1;
}

int CUTreeView::GetRowLevel(const CString& id) const {
  if (id == kTopParent) return -1;
  const int row = FindRowById(id);
  return row < 0 ? -2 : GetItemText(row, kCellDepth).toInt();
}

bool CUTreeView::IsGroupExpanded(const CString& id) const {
  if (id == kTopParent) return true;
  Part* group = FindGroup(id);
  return group != nullptr && GroupExpanded(*group) != 0;
}

bool CUTreeView::IsGroupRow(int row) const {
  return row >= 0 && row < GetRowCount() && IsGroupKind(GetItemText(row, kCellKind));
}

bool CUTreeView::IsRoomRow(int row) const {
  return row >= 0 && row < GetRowCount() - 1 && IsRoomKind(GetItemText(row, kCellKind));
}

int CUTreeView::GetParentRow(int row) {
  if (row < 0 || row >= GetRowCount()) return -1;
  const CString parentId = GetItemText(row, kCellParent);
  for (int above = row - 1; above >= 0; --above) {
    if (GetItemText(above, kCellId) == parentId) return above;
  }
  return -1;
}

bool CUTreeView::ChainReaches(const CString& groupId, const CString& parentId, bool (*test)(const CString&)) const {
  if (test(groupId) || test(parentId)) return true;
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

bool CUTreeView::HasRootGroupChain(const CString& groupId, const CString& parentId) const {
  return ChainReaches(groupId, parentId, &IsRootGroupId);
}

bool CUTreeView::HasReservedGroupChain(const CString& groupId, const CString& parentId) const {
  return ChainReaches(groupId, parentId, &IsReservedGroupId);
}

void CUTreeView::CollectSubGroupsOnce(const CString& groupId, CStringArray& out, Visited& visited) const {
  for (const auto& group : groups_) {
    if (group->parentId != groupId || !visited.insert(group->id).second) continue;
    CollectSubGroupsOnce(group->id, out, visited);
    out.push_back(group->id);
  }
}

void CUTreeView::CollectSubGroups(const CString& groupId, CStringArray& out) const {
  Visited visited{groupId};
  CollectSubGroupsOnce(groupId, out, visited);
}

void CUTreeView::CollectGroupAndDescendants(const CString& groupId, Visited& ids) const {
  ids.insert(groupId);
  CStringArray below;
  CollectSubGroups(groupId, below);
  for (const CString& id : below) ids.insert(id);
}

void CUTreeView::CollectGroupUsers(const CString& groupId, CStringArray& ids, CStringArray& names,
                                   bool withSubGroups) const {
  CStringArray groups{groupId};
  if (withSubGroups) CollectSubGroups(groupId, groups);
  for (const CString& group : groups) {
    for (const auto& user : users_) {
      if (user->partId != group || ids.contains(user->id)) continue;
      ids.push_back(user->id);
      names.push_back(NameBeforeHash(user->info));
    }
  }
}

CString CUTreeView::FindLastGroupByOrder(const CString& parentId) const {
  CString best = QStringLiteral("00000");
  CString result;
  for (const auto& group : groups_) {
    if (!parentId.isEmpty() && group->parentId != parentId) continue;
    if (group->order.compare(best) > 0) {
      best = group->order;
      result = group->id;
    }
  }
  return result;
}

// ---- adding records and rows ----

CString CUTreeView::GivenGroupOrder(const CString& id, const CString& parentId, const CString& name,
                                    const CString& order, const CString& kind) const {
  if (order == QLatin1String("-3")) return QStringLiteral("000");
  if (order == QLatin1String("-2")) return QStringLiteral("003");
  if (order == QLatin1String("-1")) return QStringLiteral("001");
  if (id == QLatin1String("1")) return QStringLiteral("002");
  if (id == QLatin1String("9999")) return QStringLiteral("004");
  const bool buddyTree = kind_ == QLatin1String("group") || kind_ == QLatin1String("buddyselect");
  // Numbered buddy groups (group-order mode 2) keep their number as their order.
  const bool byName = qv::SiteProfile().Get(&SiteProfileValues::groupOrderMode) != 2;
  if (buddyTree && byName && kind != QLatin1String("9999") && !HasRootGroupChain(id, parentId)) {
    return QStringLiteral("004") + name;
  }
  return order;
}

Part* CUTreeView::AddGroup(const CString& id, const CString& parentId, const CString& name, const CString& order,
                           const CString& kind, int expanded, int loaded, BOOL atFront) {
  if (kind_ == QLatin1String("buddyselect") && (IsRootGroupId(id) || HasRootGroupChain(id, parentId))) return nullptr;
  if (FindGroup(id) != nullptr) return nullptr;
  auto group = std::make_unique<Part>();
  group->id = id;
  group->parentId = parentId;
  group->name = name;
  group->order = GivenGroupOrder(id, parentId, name, order, kind);
  group->code = kind;
  GroupMemberCount(*group) = QStringLiteral("0");
  GroupExpanded(*group) = expanded;
  GroupLoaded(*group) = loaded;
  Part* added = group.get();
  // Siblings compare by the order the tree gave them, the new one's too.
  const CString given = group->order;
  auto place = std::find_if(groups_.begin(), groups_.end(), [&](const std::unique_ptr<Part>& other) {
    return other->parentId == parentId && other->order.compare(given) > 0;
  });
  if (place == groups_.end() && atFront) place = groups_.begin();
  groups_.insert(place, std::move(group));
  if (IsGroupExpanded(parentId)) AddGroupRow(added);
  PostToLinkedTrees(UM_TREE_PART_ADDED, added);
  return added;
}

void CUTreeView::AddGroupRow(Part* group) {
  if (group == nullptr || FindRowById(group->id) >= 0) return;
  const CString kind =
      group->code == QLatin1String("7") || group->code == QLatin1String("8") ? group->code : QStringLiteral("6");
  const int index = GetInsertIndex(group->parentId, group->order, kind, group->name);
  const CString depth = QString::number(GetRowLevel(group->parentId) + 1);
  AddTreeRow(this, index, {group->id, group->parentId, group->name, GroupMemberCount(*group), kind, group->order,
                           depth, group->tooltip, CString(), CString(), CString()});
}

CString CUTreeView::GivenUserOrder(const CString& groupId, const CString& name, const CString& order) const {
  if (KeepsServerUserOrder() || kind_ != QLatin1String("group") || groupId == QLatin1String("1")) return order;
  const Part* group = FindGroup(groupId);
  const bool underRoot = group != nullptr && (HasRootGroupChain(group->id, group->parentId) ||
                                              group->text6 == QLatin1String("9999"));
  return underRoot ? order : NameBeforeHash(name);
}

User* CUTreeView::AddUser(const CString& id, const CString& groupId, const CString& name, const CString& order,
                          const CString& nickname, const CString& status, const CString& tooltip,
                          const CString& mobile, const CString& extra, const CString& picture, const CString&,
                          const CString&) {
  if (FindUsers(id, nullptr, groupId) != nullptr) return nullptr;
  auto user = std::make_unique<User>();
  user->id = id;
  user->partId = groupId;
  user->info = name;
  user->order = GivenUserOrder(groupId, name, order);
  user->nickname = nickname;
  user->status = status;
  user->tooltip = tooltip;
  user->mobileStatus = mobile;
  user->phoneStatus = extra;
  user->extra = picture;
  User* added = user.get();
  auto place = std::find_if(users_.begin(), users_.end(),
                            [&](const std::unique_ptr<User>& other) { return other->order.compare(order) > 0; });
  users_.insert(place, std::move(user));
  RaiseMemberCount(groupId);
  if (ShowsAddedUser(groupId)) {
    if (GetOnlineTopMode() != 2 || status != QLatin1String("0")) showUser(added);
  }
  PostToLinkedTrees(UM_TREE_USER_ADDED, added);
  return added;
}

bool CUTreeView::ShowsAddedUser(const CString& groupId) {
  return IsGroupExpanded(groupId) && FindGroup(groupId) != nullptr;
}

void CUTreeView::RaiseMemberCount(const CString& groupId) {
  Part* group = FindGroup(groupId);
  if (group == nullptr) return;
  GroupMemberCount(*group) = QString::number(GroupMemberCount(*group).toInt() + 1);
  const int row = FindRowById(groupId);
  if (row >= 0 && IsGroupRow(row)) SetItemText(row, kCellText, GroupMemberCount(*group));
}

void CUTreeView::PostToLinkedTrees(UINT message, void* record) {
  for (CWnd* tree : linkedTrees_) tree->PostMessage(message, reinterpret_cast<WPARAM>(record), 1);
}

int CUTreeView::GetInsertIndex(const CString& parentId, const CString& order, const CString& kind,
                               const CString& name) {
  const bool newGroup = IsGroupKind(kind);
  const int mode = GetOnlineTopMode();
  int start = 0;
  int parentRow = -1;
  CString level;  // empty for a user: no subtree bound
  if (newGroup) {
    if (parentId == kTopParent) {
      level = QStringLiteral("0");
    } else {
      for (int row = 0; row < GetRowCount(); ++row) {
        if (IsGroupRow(row) && GetItemText(row, kCellId) == parentId) {
          parentRow = row;
          break;
        }
      }
      level = QString::number(parentRow >= 0 ? GetItemText(parentRow, kCellDepth).toInt() + 1 : -1);
      start = parentRow >= 0 ? parentRow + 1 : 0;
    }
  }
  int after = -1;
  int lastSibling = -1;
  auto goOn = [&](int row) {
    after = row + 1;
    lastSibling = row;
  };
  for (int row = start; row < GetRowCount(); ++row) {
    if (newGroup) {
      const CString rowLevel = GetItemText(row, kCellDepth);
      if (rowLevel.compare(level) < 0) return row;
      if (rowLevel.compare(level) > 0) {
        after = row + 1;
        continue;
      }
    }
    if (GetItemText(row, kCellParent) != parentId) continue;
    const bool rowIsGroup = IsGroupRow(row);
    if (rowIsGroup && !newGroup) return row;
    if (!rowIsGroup && newGroup) {
      goOn(row);
      continue;
    }
    if (mode == 3 && !newGroup) {
      if (name.compare(GetItemText(row, kCellName)) < 0) return row;
      goOn(row);
      continue;
    }
    if (!newGroup && mode >= 1 && mode <= 3) {
      const CString rowCode = GetItemText(row, kCellKind);
      if (rowCode == QLatin1String("0") && kind.compare(QLatin1String("0")) > 0) return row;
      if (rowCode.compare(QLatin1String("0")) > 0 && kind == QLatin1String("0")) {
        goOn(row);
        continue;
      }
    }
    const int byOrder = order.compare(GetItemText(row, kCellOrder));
    if (byOrder < 0 || (byOrder == 0 && name.compare(GetItemText(row, kCellName)) < 0)) return row;
    goOn(row);
  }
  if (after >= 0) return after;
  if (lastSibling >= 0) return lastSibling + 1;
  if (parentRow < 0) {
    for (int row = 0; row < GetRowCount(); ++row) {
      if (IsGroupRow(row) && GetItemText(row, kCellId) == parentId) return row + 1;
    }
    return 0;
  }
  return parentRow + 1;
}

void CUTreeView::InsertUserRow(const User* user, int index) {
  const CString depth = QString::number(GetRowLevel(user->partId) + 1);
  AddTreeRow(this, index, {user->id, user->partId, user->info, user->nickname, user->status, user->order, depth,
                           user->tooltip, user->mobileStatus, user->phoneStatus, CString()});
}

void CUTreeView::showUser(User* user) {
  {
    GlobalLockScope global("CUTreeView::showUser", 2826);
    for (int row = 0; row < GetRowCount(); ++row) {
      if (GetItemText(row, kCellId) == user->id && GetItemText(row, kCellParent) == user->partId) return;
    }
  }
  InsertUserRow(user, GetInsertIndex(user->partId, user->order, user->status, user->info));
}

void CUTreeView::AddUserRows(const std::vector<User*>& users, int start) {
  int index = start;
  for (const User* user : users) InsertUserRow(user, index++);
}

void CUTreeView::CollectSortedGroupUsers(const CString& groupId, std::vector<User*>& out) {
  const int mode = GetOnlineTopMode();
  for (const auto& owned : users_) {
    User* user = owned.get();
    if (user->partId != groupId) continue;
    const bool offline = user->status == QLatin1String("0");
    if (mode == 2 && offline) continue;
    auto place = std::find_if(out.begin(), out.end(), [&](const User* other) {
      if (mode == 3) return user->info.compare(other->info) < 0;
      if ((mode == 1 || mode == 2) && !offline && other->status == QLatin1String("0")) return true;
      if ((mode == 1 || mode == 2) && offline && other->status != QLatin1String("0")) return false;
      const int byOrder = user->order.compare(other->order);
      return byOrder < 0 || (byOrder == 0 && user->info.compare(other->info) < 0);
    });
    out.insert(place, user);
  }
}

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
  if (groupId.isEmpty() && row >= 0 && row < GetRowCount()) groupId = GetItemText(row, kCellId);
  Visited visited;
  ExpandGroupOnce(row, groupId, visited);
}

void CUTreeView::ExpandGroupOnce(int, const CString& groupId, Visited& visited) {
  Part* group = FindGroup(groupId);
  if (group == nullptr || !visited.insert(groupId).second) return;
  std::vector<Part*> reopen;
  for (const auto& child : groups_) {
    if (child->parentId == groupId) {
      AddGroupRow(child.get());
      if (GroupExpanded(*child) != 0) reopen.push_back(child.get());
    } else if (!pendingSelection_.isEmpty()) {
      const int row = FindRowById(pendingSelection_);
      if (row >= 0 && IsGroupRow(row)) {
        ScrollToRow(row, FALSE);
        SelectRow(row);
        pendingSelection_.clear();
        Invalidate();
      }
    }
  }
  for (Part* child : reopen) ExpandGroupOnce(FindRowById(child->id), child->id, visited);
  std::vector<User*> members;
  CollectSortedGroupUsers(groupId, members);
  if (!members.empty()) {
    const User* first = members.front();
    AddUserRows(members, GetInsertIndex(first->partId, first->order, first->status, first->info));
  }
  GroupExpanded(*group) = 1;
  if (qv::SiteProfile().Get(&SiteProfileValues::treeLines) != 0) UpdateTreeLines(FindRowById(groupId));
  if (GroupLoaded(*group) != 0) {
    RequestRedraw(FALSE);
    return;
  }
  GroupLoaded(*group) = 1;
  strategy_->RequestGroupMembers(groupId);
}

bool CUTreeView::IsLastChildRow(int row) const {
  if (row < 0 || row >= GetRowCount()) return false;
  const CString parent = GetItemText(row, kCellParent);
  if (parent == QLatin1String("0")) return false;
  for (int later = row + 1; later < GetRowCount(); ++later) {
    if (GetItemText(later, kCellParent) == parent) return false;
  }
  return true;
}

// The row's own marker comes last; each level above it is read from the nearest row
// above at that depth, which is the row's ancestor there.
CString CUTreeView::TreeLineMarkers(int row) const {
  const int depth = std::max(0, GetItemText(row, kCellDepth).toInt());
  CStringArray markers;
  int at = row;
  for (int level = depth; level >= 0; --level) {
    while (at > 0 && GetItemText(at, kCellDepth).toInt() > level) --at;
    markers.push_front(IsLastChildRow(at) ? QStringLiteral("T") : QStringLiteral("F"));
  }
  return markers.join(QLatin1Char('&'));
}

void CUTreeView::UpdateTreeLines(int groupRow) {
  if (groupRow < 0 || groupRow >= GetRowCount()) return;
  const int depth = GetItemText(groupRow, kCellDepth).toInt();
  for (int row = groupRow + 1; row < GetRowCount() && GetItemText(row, kCellDepth).toInt() > depth; ++row) {
    SetItemText(row, kCellLines, TreeLineMarkers(row));
  }
}

void CUTreeView::UpdateAllTreeLines() {
  for (int row = 0; row < GetRowCount(); ++row) SetItemText(row, kCellLines, TreeLineMarkers(row));
}

void CUTreeView::RemoveGroupRows(int, const CString& groupId, int collapse) {
  Visited visited;
  RemoveGroupRowsOnce(groupId, collapse, visited);
}

void CUTreeView::RemoveGroupRowsOnce(const CString& groupId, int collapse, Visited& visited) {
  Part* group = FindGroup(groupId);
  if (group == nullptr || !visited.insert(groupId).second) return;
  for (const auto& user : users_) {
    if (user->partId == groupId) RemoveUserRow(user.get());
  }
  for (const auto& child : groups_) {
    if (child->parentId != groupId || visited.count(child->id) != 0) continue;
    const int row = FindRowById(child->id);
    if (row >= 0) removeItem(row);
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
    SetGroupChecked(id, value);
  } else if (User* user = FindUsers(id, nullptr, GetItemText(row, kCellParent))) {
    UserMarked(*user) = value;
  }
  RequestRedraw(FALSE);
}

void CUTreeView::SetGroupChecked(const CString& groupId, int value) {
  Visited visited;
  SetGroupCheckedOnce(groupId, value, visited);
}

void CUTreeView::SetGroupCheckedOnce(const CString& groupId, int value, Visited& visited) {
  if (!visited.insert(groupId).second) return;
  for (const auto& child : groups_) {
    if (child->parentId != groupId) continue;
    SetGroupCheckedOnce(child->id, value, visited);
    GroupMarked(*child) = value;
  }
  for (const auto& user : users_) {
    if (user->partId == groupId) UserMarked(*user) = value;
  }
}

void CUTreeView::GetCheckedItems(std::vector<Part*>& groups, std::vector<User*>& users) {
  if (ReadIniCached("TREE", "USE_TREE_CHECKBOX", "Client.ini", "[H]N") == QLatin1String("Y")) {
    for (const auto& group : groups_) {
      if (GroupMarked(*group) != 0 && GroupLoaded(*group) == 0) groups.push_back(group.get());
    }
    for (const auto& user : users_) {
      if (UserMarked(*user) != 0) users.push_back(user.get());
    }
    return;
  }
  if (!IsGroupRow(focusRow_)) return;
  Part* group = FindGroup(GetItemText(focusRow_, kCellId));
  if (group == nullptr) return;
  groups.push_back(group);
  OpenNoteToItems(CStringArray{group->id}, CStringArray{group->name}, CStringArray(), 0);
}

void CUTreeView::CopyItemsForPicker(std::vector<std::unique_ptr<Part>>& groups,
                                    std::vector<std::unique_ptr<User>>& users) const {
  auto outsideFolders = [](const CString& parentId) {
    return parentId != QLatin1String("-1") && parentId != QLatin1String("-3");
  };
  for (const auto& group : groups_) {
    if (!outsideFolders(group->parentId)) continue;
    auto copy = std::make_unique<Part>();
    copy->id = group->id;
    copy->parentId = group->parentId;
    copy->name = group->name;
    copy->order = group->order;
    copy->code = group->code;
    copy->tooltip = group->tooltip;
    copy->text11 = group->text11;
    GroupLoaded(*copy) = GroupLoaded(*group);
    groups.push_back(std::move(copy));
  }
  for (const auto& user : users_) {
    if (!outsideFolders(user->partId) || !user->info.contains(QLatin1Char('#'))) continue;
    auto copy = std::make_unique<User>(*user);
    UserMarked(*copy) = 0;
    users.push_back(std::move(copy));
  }
}

void CUTreeView::AddLinkedTree(CWnd* tree) { linkedTrees_.push_back(tree); }

void CUTreeView::RemoveLinkedTree(CWnd* tree) {
  linkedTrees_.erase(std::remove(linkedTrees_.begin(), linkedTrees_.end(), tree), linkedTrees_.end());
}

// ---- modes and sorting ----

void CUTreeView::SetUserShowType(int showType) {
  showType_ = showType;
  RequestRedraw(FALSE);
  ServerDatabaseStore().SetConfigValue("SHOW_TYPE", QString::number(showType));
  if (GetParent() != nullptr) {
    GetParent()->PostMessage(UM_TREE_SHOW_TYPE_CHANGED, reinterpret_cast<WPARAM>(this), 0);
  }
}

int CUTreeView::GetOnlineTopMode() {
  if (onlineTopMode_ < 0) {
    onlineTopMode_ = ServerDatabaseStore().GetConfigValue(kind_ + QStringLiteral("ONLINE_TOP")).toInt();
  }
  return onlineTopMode_;
}

void CUTreeView::SetOnlineTopMode(int mode, BOOL save) {
  onlineTopMode_ = mode;
  if (save) ServerDatabaseStore().SetConfigValue(kind_ + QStringLiteral("ONLINE_TOP"), QString::number(mode));
  if (kind_ == QLatin1String("group") || kind_ == QLatin1String("part")) {
    KillTimer(kTreeOnlineTopTimer);
    SetTimer(kTreeOnlineTopTimer, kTreeResortDelayMs, nullptr);
  } else {
    ApplySortOrder();
  }
}

void CUTreeView::ApplySortOrder() {
  const CString showType = ServerDatabaseStore().GetConfigValue("SHOW_TYPE");
  if (!showType.isEmpty()) showType_ = showType.toInt();
  ClearSelection();
  ClearAllItems(FALSE);
  std::vector<Part*> open;
  for (const auto& group : groups_) {
    if (group->parentId != kTopParent && FindGroup(group->parentId) != nullptr) continue;
    AddGroupRow(group.get());
    if (GroupExpanded(*group) != 0) open.push_back(group.get());
  }
  for (const auto& user : users_) {
    if (user->partId == kTopParent && (GetOnlineTopMode() != 2 || user->status != QLatin1String("0"))) {
      showUser(user.get());
    }
  }
  Visited visited;
  for (Part* group : open) ExpandGroupOnce(FindRowById(group->id), group->id, visited);
  RequestRedraw(FALSE);
}

CString CUTreeView::GetDefaultSortType() const {
  if (kind_ == QLatin1String("group")) {
    return ReadIniCached("TREE", "DEFAULT_SORT_TYPE_GROUP", "Client.ini", "SHOW_TREE_USER_DEFAULT");
  }
  if (kind_ == QLatin1String("part")) {
    return ReadIniCached("TREE", "DEFAULT_SORT_TYPE_PART", "Client.ini", "SHOW_TREE_USER_DEFAULT");
  }
  return QStringLiteral("SHOW_TREE_USER_DEFAULT");
}

// ---- selection ----

void CUTreeView::SelectRow(int row) {
  SelectSingleRow(row);
  focusRow_ = row;
}

void CUTreeView::ClearSelectionRecords() {
  selection_.clear();
}

void CUTreeView::ClearSelection() {
  CUListCtrl::ClearSelection();
  selection_.clear();
  selectedIds_.clear();
}

BOOL CUTreeView::AddToSelection(int row) {
  if (row < 0 || row >= GetRowCount() || !CUListCtrl::AddToSelection(row)) return FALSE;
  auto item = std::make_unique<TREE_ITEM>();
  item->id = GetItemText(row, kCellId);
  const int parentRow = GetParentRow(row);
  item->parentId = parentRow >= 0 ? GetItemText(parentRow, kCellId) : kTopParent;
  item->isUser = IsGroupRow(row) ? 0 : 1;
  selectedIds_.push_back(item->id);
  selection_.push_back(std::move(item));
  return TRUE;
}

BOOL CUTreeView::RemoveFromSelection(int row) {
  if (!CUListCtrl::RemoveFromSelection(row)) return FALSE;
  const CString id = GetItemText(row, kCellId);
  const int parentRow = GetParentRow(row);
  const CString parentId = parentRow >= 0 ? GetItemText(parentRow, kCellId) : kTopParent;
  auto found = std::find_if(selection_.begin(), selection_.end(), [&](const std::unique_ptr<TREE_ITEM>& item) {
    return item->id == id && item->parentId == parentId;
  });
  if (found != selection_.end()) selection_.erase(found);
  selectedIds_.removeOne(id);
  return TRUE;
}

bool CUTreeView::IsItemSelected(int row, const CString& id) {
  const auto has = [this](const auto& test) { return std::any_of(selection_.begin(), selection_.end(), test); };
  if (!id.isEmpty()) return has([&id](const std::unique_ptr<TREE_ITEM>& item) { return item->id == id; });
  if (row < 0 || row >= GetRowCount()) return false;
  const CString rowId = GetItemText(row, kCellId);
  const int parentRow = GetParentRow(row);
  const CString parentId = parentRow >= 0 ? GetItemText(parentRow, kCellId) : kTopParent;
  const int isUser = IsGroupRow(row) ? 0 : 1;
  return has([&](const std::unique_ptr<TREE_ITEM>& item) {
    return item->id == rowId && item->parentId == parentId && item->isUser == isUser;
  });
}

int CUTreeView::GetSelectionFlags() const { return strategy_ ? strategy_->GetSelectionFlags() : 0; }
