// CUTreeView: presence, mobile presence, nicknames and public information from the
// observer hub, and the user order ("<kind>ONLINE_TOP") they are sorted by.
//
// The hub's thread waits in SendMessage until the tree has handled a change. Rows are
// scanned and their cells replaced under the global lock; rows are added or removed,
// spoken and redrawn only after it is released. A burst of changes restarts the
// tree's 100 ms timers, so an online-first tree re-sorts once after the last change.
#include "common/critical_section.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/text_convert.h"
#include "net/directory_messages.h"
#include "net/server_database_commands.h"
#include "org/tree_presence.h"
#include "org/tree_view.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"

namespace {

const CString kGroupRowKind = QStringLiteral("6");
const CString kOffline = QStringLiteral("0");

// The handlers here treat exactly the rows of kind "6" as group rows.
bool IsUserRowOf(const CUTreeView& tree, int row, const CString& userId) {
  return tree.GetItemText(row, kCellKind) != kGroupRowKind && tree.GetItemText(row, kCellId) == userId;
}

CString StoredShowTypeText(int type) {
  if (type == 0 || type == 1 || type == 3) return QString::number(type);
  return QStringLiteral("2");
}

int ShowTypeOfDefaultName(const CString& name) {
  if (name == QLatin1String("SHOW_TREE_USER_ONLY_ONLINE")) return 2;
  if (name == QLatin1String("SHOW_TREE_USER_ONLINE_TOP")) return 1;
  if (name == QLatin1String("SHOW_TREE_USER_METHOD_ASCENDING")) return 3;
  return 0;
}

}  // namespace

// ---- the hub's messages ----

LRESULT TreePresence::OnUserIcon(WPARAM wParam, LPARAM) {
  ShowUserIcon(qv::TakePostedValue<UserChange>(wParam));
  return 0;
}

LRESULT TreePresence::OnUserMobileIcon(WPARAM wParam, LPARAM) {
  ShowUserMobileIcon(qv::TakePostedValue<UserChange>(wParam));
  return 0;
}

LRESULT TreePresence::OnUserNickname(WPARAM wParam, LPARAM) {
  ShowUserNickname(qv::TakePostedValue<UserChange>(wParam));
  return 0;
}

void TreePresence::ShowUserIcon(const UserChange& change) {
  const CString& id = change.id;
  const CString& code = change.text;
  if (tree_.GetOnlineTopMode() == 2) {
    SetIcon(id, code);
    return;
  }
  bool shown = false;
  {
    GlobalLockScope global("CUTreeView::OnUserIcon", 8306);
    for (int row = 0; row < tree_.GetRowCount() && !shown; ++row) shown = IsUserRowOf(tree_, row, id);
  }
  if (shown) {
    SetIcon(id, code);
    return;
  }
  // No row: the copies keep the code for the row a later opening adds.
  for (const auto& user : records_.users) {
    if (user->id == id) user->status = code;
  }
}

void TreePresence::ShowUserMobileIcon(const UserChange& change) {
  const CString& id = change.id;
  const CString& code = change.text;
  CString groupId;
  for (const auto& user : records_.users) {
    if (user->id == id) groupId = user->partId;
  }
  bool shown = false;
  {
    GlobalLockScope global("CUTreeView::OnUserMobileIcon", 8363);
    for (int row = 0; row < tree_.GetRowCount() && !shown; ++row) {
      shown = IsUserRowOf(tree_, row, id) || (!groupId.isEmpty() && tree_.GetItemText(row, kCellId) == groupId);
    }
  }
  if (shown) {
    SetMobileIcon(id, code);
    tree_.RequestRedraw(FALSE);
    return;
  }
  for (const auto& user : records_.users) {
    if (user->id == id) user->mobileStatus = code;
  }
}

void TreePresence::ShowUserNickname(const UserChange& change) { SetNickname(change.id, change.text); }

// The hub names the user by id; the tooltip is the one the store rebuilt from the
// new flag before the change was queued.
LRESULT TreePresence::OnUserPublic(WPARAM wParam, LPARAM) {
  const CString id = qv::TakePostedValue<UserChange>(wParam).id;
  CString tooltip;
  bool known = false;
  if (!id.isEmpty()) {
    DirectoryCache& cache = ServerDatabaseStore().Directory();
    if (const User* record = cache.FindUser(id)) {
      auto read = cache.ReadLock();
      tooltip = record->tooltip;
      known = true;
    }
  }
  if (known) {
    GlobalLockScope global("CUTreeView::OnUserPublic", 8431);
    for (int row = 0; row < tree_.GetRowCount(); ++row) {
      if (IsUserRowOf(tree_, row, id)) tree_.SetItemText(row, kCellTooltip, tooltip);
    }
  }
  tree_.RequestRedraw(FALSE);
  return 0;
}

// ---- applying a change ----

void TreePresence::SetIcon(const CString& userId, const CString& code) {
  int first = -1;
  {
    GlobalLockScope global("CUTreeView::SetIcon", 8086);
    for (int row = 0; row < tree_.GetRowCount(); ++row) {
      if (!IsUserRowOf(tree_, row, userId)) continue;
      tree_.SetItemText(row, kCellKind, code);
      if (first < 0) first = row;
    }
  }
  if (first >= 0) tree_.SpeakRow(first);
  std::vector<User*> copies;
  for (const auto& user : records_.users) {
    if (user->id != userId) continue;
    user->status = code;
    copies.push_back(user.get());
  }
  if (tree_.GetOnlineTopMode() == 2) {
    for (User* user : copies) {
      if (code != kOffline) {
        if (tree_.FindGroup(user->partId) != nullptr && tree_.IsGroupExpanded(user->partId)) tree_.showUser(user);
      } else {
        tree_.RemoveUserRow(user);
      }
    }
  }
  tree_.RestartTimer(kTreeResortTimer);
  tree_.RequestRedraw(FALSE);
}

// Every copy takes the code, so that a second group of the user opened later shows it.
void TreePresence::SetMobileIcon(const CString& userId, const CString& code) {
  bool changed = false;
  for (int row = 0; row < tree_.GetRowCount(); ++row) {
    if (!IsUserRowOf(tree_, row, userId)) continue;
    tree_.SetItemText(row, kCellMobile, code);
    changed = true;
  }
  for (const auto& user : records_.users) {
    if (user->id == userId) user->mobileStatus = code;
  }
  if (changed) tree_.RestartTimer(kTreeResortTimer);
}

void TreePresence::SetNickname(const CString& userId, const CString& nickname) {
  bool changed = false;
  {
    GlobalLockScope global("CUTreeView::SetNickname", 8261);
    for (int row = 0; row < tree_.GetRowCount(); ++row) {
      if (!IsUserRowOf(tree_, row, userId)) continue;
      tree_.SetItemText(row, kCellText, nickname);
      changed = true;
    }
  }
  for (const auto& user : records_.users) {
    if (user->id == userId) user->nickname = nickname;
  }
  if (changed) tree_.RequestRedraw(FALSE);
}

// ---- the user order ----

void CUTreeView::RestartTimer(UINT_PTR id) {
  KillTimer(id);
  SetTimer(id, kTreeResortDelayMs, nullptr);
}

CString TreeOrderModes::ReadTreeConfig(const CString& key) {
  const CString value = ServerDatabaseStore().GetConfigValue(key);
  Remember(key, value);
  return value;
}

void TreeOrderModes::SaveTreeConfig(const CString& key, const CString& value) {
  if (Holds(key, value)) return;
  ServerDatabaseStore().SetConfigValue(key, value);
  Remember(key, value);
}

int CUTreeView::GetOnlineTopMode() {
  if (order_.onlineTopMode < 0) order_.onlineTopMode = order_.ReadTreeConfig(kind_ + QStringLiteral("ONLINE_TOP")).toInt();
  return order_.onlineTopMode;
}

// The chart and the buddy list apply the order 100 ms after the last request; the
// other kinds at once. Without `save` the caller has stored the order itself.
void CUTreeView::SetOnlineTopMode(int mode, BOOL save) {
  order_.pendingShowType = mode;
  order_.pendingSave = save;
  order_.choiceWaiting = true;
  if (kind_ == QLatin1String("group") || kind_ == QLatin1String("part")) {
    RestartTimer(kTreeOnlineTopTimer);
  } else {
    ApplyShowType();
  }
}

void CUTreeView::ApplyShowType() {
  order_.choiceWaiting = false;
  order_.onlineTopMode = order_.pendingShowType < 0 ? 0 : order_.pendingShowType;
  const CString key = kind_ + QStringLiteral("ONLINE_TOP");
  const CString stored = order_.ReadTreeConfig(key);
  if (order_.pendingSave) order_.SaveTreeConfig(key, StoredShowTypeText(order_.onlineTopMode));
  if (order_.onlineTopMode != stored.toInt() || order_.onlineTopMode == 1) {
    std::vector<Part*> open;
    for (const auto& group : records_.groups) {
      if (GroupExpanded(*group) != 0) open.push_back(group.get());
    }
    for (Part* group : open) {
      int row = -1;
      for (int at = 0; at < GetRowCount() && row < 0; ++at) {
        if (IsGroupRow(at) && GetItemText(at, kCellId) == group->id) row = at;
      }
      if (row < 0) continue;
      RemoveGroupRows(row, group->id, 0);
      ExpandGroup(row, group->id);
    }
  }
  if (rowBuilding_.TreeLinesOn()) UpdateAllTreeLines();
  RequestRedraw(FALSE);
}

// Reloads the display mode ("SHOW_TYPE") and the user order, the site's default order
// where none is stored, and applies the order.
void CUTreeView::ApplySortOrder() {
  const CString showType = ServerDatabaseStore().GetConfigValue("SHOW_TYPE");
  if (!showType.isEmpty()) order_.showType = showType.toInt();
  // A choice still waiting is newer than what is stored; its own timer applies it and
  // rebuilds the open groups, which is all this reload would do.
  if (order_.choiceWaiting) return;
  const CString stored = order_.ReadTreeConfig(kind_ + QStringLiteral("ONLINE_TOP"));
  int type = 0;
  if (!stored.isEmpty()) {
    type = stored == QLatin1String("2") ? 2 : stored == QLatin1String("1") ? 1 : stored == QLatin1String("3") ? 3 : 0;
  } else {
    type = ShowTypeOfDefaultName(TreeOrderModes::GetDefaultSortType(kind_));
  }
  SetOnlineTopMode(type, TRUE);
  order_.choiceWaiting = false;  // the stored order again, not a choice
}

void CUTreeView::RequestShowTypeReload(BOOL now) {
  if (now) {
    ApplySortOrder();
    return;
  }
  RestartTimer(kTreeResortTimer);
}

CString TreeOrderModes::GetDefaultSortType(const CString& kind) {
  if (kind == QLatin1String("group")) {
    return ReadIniCached("TREE", "DEFAULT_SORT_TYPE_GROUP", "Client.ini", "SHOW_TREE_USER_DEFAULT");
  }
  if (kind == QLatin1String("part")) {
    return ReadIniCached("TREE", "DEFAULT_SORT_TYPE_PART", "Client.ini", "SHOW_TREE_USER_DEFAULT");
  }
  return QStringLiteral("SHOW_TREE_USER_DEFAULT");
}
