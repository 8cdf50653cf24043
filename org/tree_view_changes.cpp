// CUTreeView: the messages it handles (changed users and groups, added groups and
// users, presence, the small requests of its owner and of the main window) and its
// teardown.
#include <memory>

#include "common/critical_section.h"
#include "common/list_windows.h"
#include "common/site_code.h"
#include "common/text_convert.h"
#include "common/user_ids_and_names.h"
#include "common/window_factory.h"
#include "common/window_openers.h"
#include "net/directory_messages.h"
#include "org/buddy_group_ids.h"
#include "org/tree_action_messages.h"
#include "org/tree_strategy.h"
#include "org/tree_directory_changes.h"
#include "org/tree_small_requests.h"
#include "org/tree_view.h"
#include "platform/window/owned_post.h"
#include "ui/list/list_messages.h"
#include "net/server_database_commands.h"
#include "storage/db_emulator.h"

BEGIN_MESSAGE_MAP(CUTreeView, CUListCtrl)
  ON_WM_DESTROY()
  ON_WM_TIMER()
  QV_MSG_ENTRY(UM_USER_CHANGED, return self->changes_.OnChangeUser(wParam, lParam);)
  QV_MSG_ENTRY(UM_GROUP_ADDED, return self->changes_.OnGroupAdded(wParam, lParam);)
  QV_MSG_ENTRY(UM_GROUP_DELETED, return self->changes_.OnDelPart(wParam, lParam);)
  QV_MSG_ENTRY(UM_TREE_USER_ADDED, return self->changes_.OnTreeUserAdded(wParam, lParam);)
  QV_MSG_ENTRY(UM_CLEAR_TREE_SELECTION, return self->requests_.OnClearSelectionRequest(wParam, lParam);)
  QV_MSG_ENTRY(UM_GROUP_CHANGED, return self->changes_.OnModPart(wParam, lParam);)
  QV_MSG_ENTRY(UM_PHOTO_READY, return self->changes_.OnPhotoReady(wParam, lParam);)
  QV_MSG_ENTRY(UM_PHOTO_CHANGED, return self->changes_.OnPhotoChanged(wParam, lParam);)
  QV_MSG_ENTRY(UM_QUERY_NEXT_GROUP_ID, return self->requests_.OnQueryNextGroupId(wParam, lParam);)
  QV_MSG_ENTRY(UM_QUERY_UNIQUE_GROUP_NAME, return self->requests_.OnQueryUniqueGroupName(wParam, lParam);)
  QV_MSG_ENTRY(UM_SET_ONLINE_FIRST, return self->requests_.OnSetOnlineFirst(wParam, lParam);)
  QV_MSG_ENTRY(UM_OPEN_CHAT, return self->requests_.OnOpenChat(wParam, lParam);)
  QV_MSG_ENTRY(UM_HIDE_TREE_TOOLTIP, return self->requests_.OnHideTreeTooltip(wParam, lParam);)
  QV_MSG_ENTRY(UM_PRESENCE_CHANGED, return self->presence_.OnUserIcon(wParam, lParam);)
  QV_MSG_ENTRY(UM_NICKNAME_CHANGED, return self->presence_.OnUserNickname(wParam, lParam);)
  QV_MSG_ENTRY(UM_MOBILE_PRESENCE, return self->presence_.OnUserMobileIcon(wParam, lParam);)
  QV_MSG_ENTRY(UM_PICKED_USERS, return self->answers_.OnPickedUsers(wParam, lParam);)
  // A display setting of the trees changed (the advanced settings page).
  QV_MSG_ENTRY(UM_TREE_REDRAW, self->RequestRedraw(FALSE); return 0;)
  QV_MSG_ENTRY(UM_SHARE_GROUP, return self->answers_.OnShareGroup(wParam, lParam);)
  QV_MSG_ENTRY(UM_PEER_ANSWER, return self->answers_.OnConfirmAnswer(wParam, lParam);)
  QV_MSG_ENTRY(UM_MOVE_TO_GROUP, return self->answers_.OnMoveToGroup(wParam, lParam);)
  QV_MSG_ENTRY(UM_LIST_ROW_DRAG, return self->drops_.OnBeginDrag(wParam, lParam);)
  QV_MSG_ENTRY(UM_DROP_OVER, return self->drops_.OnDragOver(wParam, lParam);)
  QV_MSG_ENTRY(UM_DROP_DROP, return self->drops_.OnDrop(wParam, lParam);)
  // A row's right click opens the menu of the tree's kind.
  QV_MSG_ENTRY(UM_LIST_ROW_RCLICK, self->OnRowMenu(static_cast<int>(wParam), lParam); return 0;)
  ON_MESSAGE(UM_LIST_BELOW_RCLICK, &CUTreeView::OnSpaceMenu)
  QV_MSG_ENTRY(UM_USER_PUBLIC, return self->presence_.OnUserPublic(wParam, lParam);)
  QV_MSG_ENTRY(UM_UNSELECT_USER, return self->requests_.OnUnselectUser(wParam, lParam);)
  QV_MSG_ENTRY(UM_SELECT_USER_ID, return self->requests_.OnSelectUserId(wParam, lParam);)
  QV_MSG_ENTRY(UM_CLEAR_CHECK_MARKS, return self->changes_.OnClearCheckMarks(wParam, lParam);)
  QV_MSG_ENTRY(UM_RECOUNT_GROUPS, return self->changes_.OnRecountGroups(wParam, lParam);)
  // A buddy-group shortcut's note: the group's users with those of its sub-groups.
  QV_MSG_ENTRY(UM_TREE_COLLECT_GROUP_USERS, if (auto* users = reinterpret_cast<BUDDY_GROUP_USERS*>(wParam)) {
    self->CollectGroupUsers(users->groupId, users->ids, users->names, true, true);
  } return 0;)
  QV_MSG_ENTRY(UM_TOOLTIP_CLICKED, return self->requests_.OnTooltipClick(wParam, lParam);)
  QV_MSG_ENTRY(WM_SETCURSOR, return self->clicks_.OnSetCursor(CWnd::FromHandle(static_cast<HWND>(wParam)),
                                                               LOWORD(static_cast<WPARAM>(lParam)),
                                                               HIWORD(static_cast<WPARAM>(lParam)));)
  QV_MSG_ENTRY(UM_LIST_BUTTON_HOVER, self->CUListCtrl::OnButtonHover(wParam, lParam);
               return self->clicks_.OnClickPoint(wParam, lParam);)
  QV_MSG_ENTRY(UM_LIST_DOUBLE_CLICK, return self->clicks_.OnRowDoubleClick(wParam, lParam);)
  QV_MSG_ENTRY(UM_LIST_BUTTON_TEST, self->CUListCtrl::OnButtonTest(wParam, lParam);
               return self->clicks_.OnMouseHover(wParam, lParam);)
  QV_MSG_ENTRY(UM_NOTE_TO_SELECTION, self->keys_.NoteToFocusedItem(); return 0;)
  QV_MSG_ENTRY(UM_CHAT_WITH_SELECTION, self->keys_.ChatWithFocusedItem(); return 0;)
END_MESSAGE_MAP()

namespace {

void FillQueryBuffer(WPARAM buffer, const CString& text) {
  auto* out = reinterpret_cast<char16_t*>(buffer);
  if (out == nullptr) return;
  std::fill(out, out + kTreeQueryBufferChars, u'\0');
  const int length = std::min<int>(static_cast<int>(text.size()), kTreeQueryBufferChars - 1);
  std::copy(text.utf16(), text.utf16() + length, out);
}

}  // namespace

// ---- changes of users and groups ----

LRESULT TreeDirectoryChanges::OnChangeUser(WPARAM wParam, LPARAM) {
  const User* changed = reinterpret_cast<const User*>(wParam);
  if (changed == nullptr) return 0;
  User values;
  {
    // The record is the cache's: its fields are read under the cache's lock.
    auto read = ServerDatabaseStore().Directory().ReadLock();
    values = *changed;
  }
  for (const auto& user : records_.users) {
    if (user->id != values.id || user.get() == changed) continue;
    user->mobileStatus = values.mobileStatus;
    user->phoneStatus = values.phoneStatus;
    user->nickname = values.nickname;
    user->status = values.status;
    user->info = values.info;
    user->tooltip = values.tooltip;
  }
  const CString phone = IsSite11Edition()
                            ? values.phoneStatus + QLatin1Char(',') + values.phoneStatus2 + QLatin1Char(',') +
                                  values.phoneStatus3
                            : values.phoneStatus;
  {
    GlobalLockScope global("CUTreeView::OnChangeUser", 0);
    for (int row = 0; row < tree_.GetRowCount(); ++row) {
      if (tree_.GetItemText(row, kCellKind) == QLatin1String("6") || tree_.GetItemText(row, kCellId) != values.id) continue;
      tree_.SetItemText(row, kCellMobile, values.mobileStatus);
      tree_.SetItemText(row, kCellExtra, phone);
      tree_.SetItemText(row, kCellText, values.nickname);
      tree_.SetItemText(row, kCellKind, values.status);
      tree_.SetItemText(row, kCellName, values.info);
      tree_.SetItemText(row, kCellTooltip, values.tooltip);
    }
  }
  tree_.RequestRedraw(FALSE);
  return 0;
}

LRESULT TreeDirectoryChanges::OnGroupAdded(WPARAM wParam, LPARAM) {
  const Part* group = reinterpret_cast<const Part*>(wParam);
  if (group == nullptr) return 0;
  Part values;
  {
    auto read = ServerDatabaseStore().Directory().ReadLock();
    values = *group;
  }
  tree_.AddGroup(values.id, values.parentId, values.name, values.order, values.code, 0, 1, FALSE);
  tree_.KillTimer(kTreeResortTimer);
  tree_.SetTimer(kTreeResortTimer, kTreeResortDelayMs, nullptr);
  return 0;
}

// The group's whole sub-tree goes: its rows first, then the records of the group and
// of every group below it with their members, so no row is left whose parent is gone.
LRESULT TreeDirectoryChanges::OnDelPart(WPARAM wParam, LPARAM) {
  const Part* deleted = reinterpret_cast<const Part*>(wParam);
  if (deleted == nullptr) return 0;
  const CString id = deleted->id;
  if (tree_.FindGroup(id) == nullptr) return 0;
  TreeRecordCopies::Visited gone;
  records_.CollectGroupAndDescendants(id, gone);
  {
    GlobalLockScope global("CUTreeView::OnDelPart", 0);
    tree_.RemoveGroupRows(-1, id, 1);
    const int row = tree_.FindRowById(id);
    if (row >= 0) tree_.removeItem(row);
  }
  tree_.ClearSelection();
  std::erase_if(records_.users, [&](const std::unique_ptr<User>& user) { return gone.count(user->partId) != 0; });
  std::erase_if(records_.groups, [&](const std::unique_ptr<Part>& group) { return gone.count(group->id) != 0; });
  tree_.RequestRedraw(FALSE);
  return 0;
}

LRESULT TreeDirectoryChanges::OnTreeUserAdded(WPARAM wParam, LPARAM lParam) {
  const User* added = reinterpret_cast<const User*>(wParam);
  const std::unique_ptr<const User> owned(lParam == kLinkedTreeCopy ? added : nullptr);
  if (added == nullptr) return 0;
  User u;
  {
    auto read = ServerDatabaseStore().Directory().ReadLock();
    u = *added;
  }
  tree_.AddUser(u.id, u.partId, u.info, u.order, u.nickname, u.status, u.tooltip, u.mobileStatus, u.phoneStatus, u.extra,
          CString(), CString());
  tree_.RequestRedraw(FALSE);
  return 0;
}

LRESULT TreeSmallRequests::OnClearSelectionRequest(WPARAM, LPARAM) {
  tree_.ClearSelection();
  tree_.RequestRedraw(FALSE);
  return 0;
}

LRESULT TreeDirectoryChanges::OnModPart(WPARAM wParam, LPARAM) {
  const Part* changed = reinterpret_cast<const Part*>(wParam);
  if (changed == nullptr) return 0;
  {
    GlobalLockScope global("CUTreeView::OnModPart", 0);
    const int row = tree_.FindRowById(changed->id);
    if (row >= 0) {
      tree_.SetItemText(row, kCellParent, changed->parentId);
      tree_.SetItemText(row, kCellName, changed->name);
      tree_.SetItemText(row, kCellText, changed->text6);
      tree_.SetItemText(row, kCellOrder, changed->order);
      tree_.SetItemText(row, kCellDepth, QString::number(tree_.Lookups().GetRowLevel(changed->parentId) + 1));
      tree_.RequestRedraw(FALSE);
    }
  }
  Part* own = tree_.FindGroup(changed->id);
  if (own != nullptr && own != changed) own->name = changed->name;
  return 0;
}

// ---- small requests ----

LRESULT TreeSmallRequests::OnQueryNextGroupId(WPARAM wParam, LPARAM) {
  FillQueryBuffer(wParam, GetNextBuddyGroupId(tree_, ServerDatabaseStore().Directory()));
  return 0;
}

LRESULT TreeSmallRequests::OnQueryUniqueGroupName(WPARAM wParam, LPARAM lParam) {
  const CString* wanted = reinterpret_cast<const CString*>(lParam);
  FillQueryBuffer(wParam, MakeUniqueGroupName(wanted ? *wanted : CString(), ServerDatabaseStore().Directory()));
  return 0;
}

LRESULT TreeSmallRequests::OnSetOnlineFirst(WPARAM wParam, LPARAM) {
  tree_.SetOnlineTopMode(wParam != 0 ? 2 : 0, TRUE);
  if (tree_.GetParent() != nullptr) {
    tree_.GetParent()->PostMessage(UM_TREE_SHOW_TYPE_CHANGED, reinterpret_cast<WPARAM>(&tree_), 0);
  }
  return 0;
}

LRESULT TreeSmallRequests::OnOpenChat(WPARAM wParam, LPARAM) {
  const UserIdsAndNames users = qv::TakePostedValue<UserIdsAndNames>(wParam);
  const CString& ids = users.ids;
  const CString& names = users.names;
  const CStringArray pieces = ids.split(QLatin1Char('|'));
  if (pieces.size() < 2) {
    OpenTalkWithUsers(ids, names);
    return 0;
  }
  TALK_WINDOW_REQUEST request;
  request.roomId = pieces[0];
  request.memberIds = pieces[1];
  request.memberNames = names;
  OpenTalkWindow(request);
  return 0;
}

LRESULT TreeSmallRequests::OnHideTreeTooltip(WPARAM, LPARAM) {
  tree_.HideTooltip();
  if (tree_.GetTreeTooltip().GetSafeHwnd() != 0) tree_.GetTreeTooltip().HideTip();
  return 0;
}

// The tree's own timers first; every timer then goes on to the list.
void CUTreeView::OnTimer(UINT_PTR id) {
  switch (id) {
    case kTreeAutoScrollTimer:
      drops_.ScrollWhileDragging();
      break;
    case kTreeOnlineTopTimer:
      KillTimer(id);
      ApplyShowType();
      break;
    case kTreeResortTimer:
      KillTimer(id);
      ApplySortOrder();
      break;
    case kTreeRedrawTimer:
      KillTimer(id);
      RequestRedraw(FALSE);
      break;
    default:
      break;
  }
  CUListCtrl::OnTimer(id);
}

// ---- teardown ----

void CUTreeView::OnDestroy() {
  CUListCtrl::OnDestroy();
  strategy_.reset();
  records_.users.clear();
  selection_.Clear();
  UnregisterListWindow(GetSafeHwnd());
  if (registered_) GETSINGLE(CBroadCaster).UnregisterWindow(this);
  registered_ = FALSE;
  photos_.Release();
  look_.ReleasePictures();
  hits_.ClearPlainAreas();
  records_.groups.clear();
  if (tooltip_.GetSafeHwnd() != 0) tooltip_.DestroyWindow();
}
