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
#include "org/tree_view.h"
#include "platform/window/owned_post.h"
#include "ui/list/list_messages.h"
#include "net/server_database_commands.h"
#include "storage/db_emulator.h"

BEGIN_MESSAGE_MAP(CUTreeView, CUListCtrl)
  ON_WM_DESTROY()
  ON_WM_TIMER()
  ON_MESSAGE(UM_USER_CHANGED, &CUTreeView::OnChangeUser)
  ON_MESSAGE(UM_GROUP_ADDED, &CUTreeView::OnGroupAdded)
  ON_MESSAGE(UM_GROUP_DELETED, &CUTreeView::OnDelPart)
  ON_MESSAGE(UM_TREE_USER_ADDED, &CUTreeView::OnTreeUserAdded)
  ON_MESSAGE(UM_CLEAR_TREE_SELECTION, &CUTreeView::OnClearSelectionRequest)
  ON_MESSAGE(UM_GROUP_CHANGED, &CUTreeView::OnModPart)
  ON_MESSAGE(UM_PHOTO_READY, &CUTreeView::OnPhotoReady)
  ON_MESSAGE(UM_PHOTO_CHANGED, &CUTreeView::OnPhotoChanged)
  ON_MESSAGE(UM_QUERY_NEXT_GROUP_ID, &CUTreeView::OnQueryNextGroupId)
  ON_MESSAGE(UM_QUERY_UNIQUE_GROUP_NAME, &CUTreeView::OnQueryUniqueGroupName)
  ON_MESSAGE(UM_SET_ONLINE_FIRST, &CUTreeView::OnSetOnlineFirst)
  ON_MESSAGE(UM_OPEN_CHAT, &CUTreeView::OnOpenChat)
  ON_MESSAGE(UM_HIDE_TREE_TOOLTIP, &CUTreeView::OnHideTreeTooltip)
  ON_MESSAGE(UM_PRESENCE_CHANGED, &CUTreeView::OnUserIcon)
  ON_MESSAGE(UM_NICKNAME_CHANGED, &CUTreeView::OnUserNickname)
  ON_MESSAGE(UM_MOBILE_PRESENCE, &CUTreeView::OnUserMobileIcon)
  ON_MESSAGE(UM_PICKED_USERS, &CUTreeView::OnPickedUsers)
  // A display setting of the trees changed (the advanced settings page).
  QV_MSG_ENTRY(UM_TREE_REDRAW, self->RequestRedraw(FALSE); return 0;)
  ON_MESSAGE(UM_SHARE_GROUP, &CUTreeView::OnShareGroup)
  ON_MESSAGE(UM_PEER_ANSWER, &CUTreeView::OnConfirmAnswer)
  ON_MESSAGE(UM_MOVE_TO_GROUP, &CUTreeView::OnMoveToGroup)
  ON_MESSAGE(UM_LIST_ROW_DRAG, &CUTreeView::OnBeginDrag)
  ON_MESSAGE(UM_DROP_OVER, &CUTreeView::OnDragOver)
  ON_MESSAGE(UM_DROP_DROP, &CUTreeView::OnDrop)
  // A row's right click opens the menu of the tree's kind.
  QV_MSG_ENTRY(UM_LIST_ROW_RCLICK, self->OnRowMenu(static_cast<int>(wParam), lParam); return 0;)
  ON_MESSAGE(UM_LIST_BELOW_RCLICK, &CUTreeView::OnSpaceMenu)
  ON_MESSAGE(UM_USER_PUBLIC, &CUTreeView::OnUserPublic)
  ON_MESSAGE(UM_UNSELECT_USER, &CUTreeView::OnUnselectUser)
  ON_MESSAGE(UM_SELECT_USER_ID, &CUTreeView::OnSelectUserId)
  ON_MESSAGE(UM_CLEAR_CHECK_MARKS, &CUTreeView::OnClearCheckMarks)
  ON_MESSAGE(UM_RECOUNT_GROUPS, &CUTreeView::OnRecountGroups)
  // A buddy-group shortcut's note: the group's users with those of its sub-groups.
  QV_MSG_ENTRY(UM_TREE_COLLECT_GROUP_USERS, if (auto* users = reinterpret_cast<BUDDY_GROUP_USERS*>(wParam)) {
    self->CollectGroupUsers(users->groupId, users->ids, users->names, true, true);
  } return 0;)
  ON_MESSAGE(UM_TOOLTIP_CLICKED, &CUTreeView::OnTooltipClick)
  ON_WM_SETCURSOR()
  ON_MESSAGE(UM_LIST_BUTTON_HOVER, &CUTreeView::OnClickPoint)
  ON_MESSAGE(UM_LIST_DOUBLE_CLICK, &CUTreeView::OnRowDoubleClick)
  ON_MESSAGE(UM_LIST_BUTTON_TEST, &CUTreeView::OnMouseHover)
  QV_MSG_ENTRY(UM_NOTE_TO_SELECTION, self->NoteToFocusedItem(); return 0;)
  QV_MSG_ENTRY(UM_CHAT_WITH_SELECTION, self->ChatWithFocusedItem(); return 0;)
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

LRESULT CUTreeView::OnChangeUser(WPARAM wParam, LPARAM) {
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
    for (int row = 0; row < GetRowCount(); ++row) {
      if (GetItemText(row, kCellKind) == QLatin1String("6") || GetItemText(row, kCellId) != values.id) continue;
      SetItemText(row, kCellMobile, values.mobileStatus);
      SetItemText(row, kCellExtra, phone);
      SetItemText(row, kCellText, values.nickname);
      SetItemText(row, kCellKind, values.status);
      SetItemText(row, kCellName, values.info);
      SetItemText(row, kCellTooltip, values.tooltip);
    }
  }
  RequestRedraw(FALSE);
  return 0;
}

LRESULT CUTreeView::OnGroupAdded(WPARAM wParam, LPARAM) {
  const Part* group = reinterpret_cast<const Part*>(wParam);
  if (group == nullptr) return 0;
  Part values;
  {
    auto read = ServerDatabaseStore().Directory().ReadLock();
    values = *group;
  }
  AddGroup(values.id, values.parentId, values.name, values.order, values.code, 0, 1, FALSE);
  KillTimer(kTreeResortTimer);
  SetTimer(kTreeResortTimer, kTreeResortDelayMs, nullptr);
  return 0;
}

// The group's whole sub-tree goes: its rows first, then the records of the group and
// of every group below it with their members, so no row is left whose parent is gone.
LRESULT CUTreeView::OnDelPart(WPARAM wParam, LPARAM) {
  const Part* deleted = reinterpret_cast<const Part*>(wParam);
  if (deleted == nullptr) return 0;
  const CString id = deleted->id;
  if (FindGroup(id) == nullptr) return 0;
  TreeRecordCopies::Visited gone;
  records_.CollectGroupAndDescendants(id, gone);
  {
    GlobalLockScope global("CUTreeView::OnDelPart", 0);
    RemoveGroupRows(-1, id, 1);
    const int row = FindRowById(id);
    if (row >= 0) removeItem(row);
  }
  ClearSelection();
  std::erase_if(records_.users, [&](const std::unique_ptr<User>& user) { return gone.count(user->partId) != 0; });
  std::erase_if(records_.groups, [&](const std::unique_ptr<Part>& group) { return gone.count(group->id) != 0; });
  RequestRedraw(FALSE);
  return 0;
}

LRESULT CUTreeView::OnTreeUserAdded(WPARAM wParam, LPARAM lParam) {
  const User* added = reinterpret_cast<const User*>(wParam);
  const std::unique_ptr<const User> owned(lParam == kLinkedTreeCopy ? added : nullptr);
  if (added == nullptr) return 0;
  User u;
  {
    auto read = ServerDatabaseStore().Directory().ReadLock();
    u = *added;
  }
  AddUser(u.id, u.partId, u.info, u.order, u.nickname, u.status, u.tooltip, u.mobileStatus, u.phoneStatus, u.extra,
          CString(), CString());
  RequestRedraw(FALSE);
  return 0;
}

LRESULT CUTreeView::OnClearSelectionRequest(WPARAM, LPARAM) {
  ClearSelection();
  RequestRedraw(FALSE);
  return 0;
}

LRESULT CUTreeView::OnModPart(WPARAM wParam, LPARAM) {
  const Part* changed = reinterpret_cast<const Part*>(wParam);
  if (changed == nullptr) return 0;
  {
    GlobalLockScope global("CUTreeView::OnModPart", 0);
    const int row = FindRowById(changed->id);
    if (row >= 0) {
      SetItemText(row, kCellParent, changed->parentId);
      SetItemText(row, kCellName, changed->name);
      SetItemText(row, kCellText, changed->text6);
      SetItemText(row, kCellOrder, changed->order);
      SetItemText(row, kCellDepth, QString::number(GetRowLevel(changed->parentId) + 1));
      RequestRedraw(FALSE);
    }
  }
  Part* own = FindGroup(changed->id);
  if (own != nullptr && own != changed) own->name = changed->name;
  return 0;
}

// ---- small requests ----

LRESULT CUTreeView::OnQueryNextGroupId(WPARAM wParam, LPARAM) {
  FillQueryBuffer(wParam, GetNextBuddyGroupId(*this, ServerDatabaseStore().Directory()));
  return 0;
}

LRESULT CUTreeView::OnQueryUniqueGroupName(WPARAM wParam, LPARAM lParam) {
  const CString* wanted = reinterpret_cast<const CString*>(lParam);
  FillQueryBuffer(wParam, MakeUniqueGroupName(wanted ? *wanted : CString(), ServerDatabaseStore().Directory()));
  return 0;
}

LRESULT CUTreeView::OnSetOnlineFirst(WPARAM wParam, LPARAM) {
  SetOnlineTopMode(wParam != 0 ? 2 : 0, TRUE);
  if (GetParent() != nullptr) {
    GetParent()->PostMessage(UM_TREE_SHOW_TYPE_CHANGED, reinterpret_cast<WPARAM>(this), 0);
  }
  return 0;
}

LRESULT CUTreeView::OnOpenChat(WPARAM wParam, LPARAM) {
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

LRESULT CUTreeView::OnHideTreeTooltip(WPARAM, LPARAM) {
  HideTooltip();
  if (tooltip_.GetSafeHwnd() != 0) tooltip_.HideTip();
  return 0;
}

// The tree's own timers first; every timer then goes on to the list.
void CUTreeView::OnTimer(UINT_PTR id) {
  OnTreeTimer(id);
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
