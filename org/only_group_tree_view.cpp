#include "org/only_group_tree_view.h"

#include "common/critical_section.h"
#include "common/session_state.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/window_factory.h"
#include "net/processor.h"
#include "net/server_database_commands.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"

BEGIN_MESSAGE_MAP(CUOnlyGroupTreeView, CUTreeView)
  ON_MESSAGE(UM_USER_CHANGED, &CUOnlyGroupTreeView::OnOnlyGroupUserChanged)
  ON_MESSAGE(UM_PEER_ANSWER, &CUOnlyGroupTreeView::OnOnlyGroupAnswer)
  ON_MESSAGE(UM_PRESENCE_CHANGED, &CUOnlyGroupTreeView::OnOnlyGroupPresence)
  ON_MESSAGE(UM_NICKNAME_CHANGED, &CUOnlyGroupTreeView::OnOnlyGroupNickname)
  ON_MESSAGE(UM_MOBILE_PRESENCE, &CUOnlyGroupTreeView::OnOnlyGroupMobile)
  ON_MESSAGE(UM_USER_PUBLIC_INFO, &CUOnlyGroupTreeView::OnOnlyGroupPublicInfo)
  ON_MESSAGE(WM_DESTROY, &CUOnlyGroupTreeView::OnOnlyGroupDestroy)
END_MESSAGE_MAP()

namespace {

// The eleven cells of a user's list row.
CStringArray UserListCells(const User& user) {
  const CString phone = IsSite11Edition()
                            ? user.phoneStatus + QLatin1Char(',') + user.phoneStatus2 + QLatin1Char(',') +
                                  user.phoneStatus3
                            : user.phoneStatus;
  return {user.id,      user.partId,       user.info, user.nickname, user.status, user.order,
          QStringLiteral("0"), user.tooltip, user.mobileStatus, phone, user.text11};
}

}  // namespace

CUOnlyGroupTreeView::~CUOnlyGroupTreeView() { DestroyWindow(); }

bool CUOnlyGroupTreeView::KeepsServerUserOrder() const {
  return qv::SiteProfile().Get(&SiteProfileValues::keepUserSortKey) != 0;
}

BOOL CUOnlyGroupTreeView::CreateWithUserList(const RECT& rect, CWnd* parent, UINT id, COLORREF backColour,
                                             const CString& fontValue, BOOL layoutFlag, const CString& name1,
                                             const CString& name2, const CString& kind, CTreeCompanionList* list) {
  list_ = list;
  if (list_ != nullptr) {
    list_->SetOwnerTree(this);
    list_->SetSelectionRecords(&GetSelectionRecords());
  }
  return CreateTree(rect, parent, id, backColour, fontValue, layoutFlag, name1, name2, kind);
}

int CUOnlyGroupTreeView::FindListInsertRow(const CString&, const CString& order, const CString& presence,
                                           const CString& text) const {
  if (list_ == nullptr) return 0;
  const int mode = const_cast<CUOnlyGroupTreeView*>(this)->GetOnlineTopMode();
  const int count = list_->GetRowCount();
  for (int row = 0; row < count; ++row) {
    const CString rowOrder = list_->GetItemText(row, kCellOrder);
    const CString rowText = list_->GetItemText(row, kCellName);
    const CString rowKind = list_->GetItemText(row, kCellKind);
    if (IsGroupKind(rowKind) && !IsGroupKind(presence)) return row;
    if (mode == 3) {
      if (text.compare(rowText) < 0) return row;
      continue;
    }
    if (mode == 1 || mode == 2) {
      if (rowKind == QLatin1String("0") && presence.compare(QLatin1String("0")) > 0) return row;
      if (rowKind.compare(QLatin1String("0")) > 0 && presence == QLatin1String("0")) continue;
    }
    const int byOrder = order.compare(rowOrder);
    if (byOrder < 0 || (byOrder == 0 && text.compare(rowText) < 0)) return row;
  }
  return count;
}

void CUOnlyGroupTreeView::showUser(User* user) {
  if (user == nullptr || list_ == nullptr || user->partId != currentGroup_) return;
  GlobalLockScope global("CUOnlyGroupTreeView::showUser", 0);
  for (int row = 0; row < list_->GetRowCount(); ++row) {
    if (list_->GetItemText(row, kCellId) == user->id && list_->GetItemText(row, kCellParent) == user->partId) return;
  }
  const CStringArray cells = UserListCells(*user);
  std::vector<const char16_t*> texts;
  for (const CString& cell : cells) texts.push_back(reinterpret_cast<const char16_t*>(cell.utf16()));
  list_->AddRowTexts(FindListInsertRow(user->partId, user->order, user->status, user->info), texts);
}

void CUOnlyGroupTreeView::InsertUserRows(const std::vector<User*>& users) {
  if (list_ == nullptr) return;
  list_->ClearSelection();
  list_->ClearAllItems(FALSE);
  for (User* user : users) {
    const CStringArray cells = UserListCells(*user);
    std::vector<const char16_t*> texts;
    for (const CString& cell : cells) texts.push_back(reinterpret_cast<const char16_t*>(cell.utf16()));
    list_->AddRowTexts(list_->GetRowCount(), texts);
  }
}

// The group's users sorted once in the list's order and appended together: placing
// each by a walk over the rows already there made a large department quadratic.
void CUOnlyGroupTreeView::ShowCurrentGroupUsers(bool tellLinkedTrees) {
  std::vector<User*> users;
  CollectSortedGroupUsers(currentGroup_, users);
  if (list_ != nullptr) {
    GlobalLockScope global("CUOnlyGroupTreeView::ShowCurrentGroupUsers", 0);
    for (const User* user : users) list_->AddRowCells(list_->GetRowCount(), UserListCells(*user));
  }
  if (!tellLinkedTrees) return;
  for (const User* user : users) PostToLinkedTrees(*user);
}

// The list again from the current group's copies; the group row stays as it is.
void CUOnlyGroupTreeView::RefreshUserList() {
  if (list_ == nullptr || currentGroupRow_ < 0) return;
  list_->ClearSelection();
  list_->ClearAllItems(FALSE);
  ShowCurrentGroupUsers(false);
  list_->RequestRedraw(FALSE);
}

BOOL CUOnlyGroupTreeView::OnSelecting(int row, LPARAM second) {
  if (row != static_cast<int>(second) || row < 0 || row >= GetRowCount()) return FALSE;
  if (list_ != nullptr) {
    list_->ClearSelection();
    list_->ClearAllItems(FALSE);
  }
  currentGroup_ = GetItemText(row, kCellId);
  currentGroupRow_ = row;
  ShowCurrentGroupUsers(true);
  if (list_ != nullptr) {
    list_->RequestRedraw(FALSE);
    list_->ScrollToTop();
  }
  return CUTreeView::OnSelecting(row, second);
}

void CUOnlyGroupTreeView::SetOnlineTopMode(int mode, BOOL force) {
  const CString key = GetTreeKind() + QStringLiteral("ONLINE_TOP");
  const int stored = ServerDatabaseStore().GetConfigValue(key).toInt();
  const int kept = mode == 0 || mode == 1 || mode == 3 ? mode : 2;
  ServerDatabaseStore().SetConfigValue(key, QString::number(kept));
  // The list beside the tree is refilled now, in the order made current at once.
  CUTreeView::SetOnlineTopMode(mode, FALSE);
  KillTimer(kTreeOnlineTopTimer);
  ApplyShowType();
  if (currentGroupRow_ >= 0 && (mode != stored || force || mode == 1) && list_ != nullptr) {
    list_->ClearAllItems(FALSE);
    ShowCurrentGroupUsers(false);
    list_->RequestRedraw(FALSE);
  }
  if (qv::SiteProfile().Get(&SiteProfileValues::treeLines) != 0) UpdateAllTreeLines();
}

void CUOnlyGroupTreeView::RequestRedraw(BOOL now) {
  if (list_ != nullptr && list_->GetSafeHwnd() != 0) list_->RequestRedraw(now);
  CUTreeView::RequestRedraw(now);
}

void CUOnlyGroupTreeView::ClearSelection() {
  CUTreeView::ClearSelection();
  CUTreeView::RequestRedraw(FALSE);
}

int CUOnlyGroupTreeView::DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width,
                                 int bottom, BOOL selected, BOOL hover, BOOL noBackgroundPicture) {
  return CUTreeView::DrawRow(graphics, dc, row, left, top, width, bottom, selected || row == currentGroupRow_, hover,
                             noBackgroundPicture);
}

LRESULT CUOnlyGroupTreeView::OnOnlyGroupUserChanged(WPARAM wParam, LPARAM lParam) {
  OnChangeUser(wParam, lParam);
  if (list_ != nullptr && wParam != 0) list_->PostMessage(UM_USER_CHANGED, wParam, lParam);
  return 0;
}

// The notices reach the list first, as a copy it takes; the tree then shows them.
void CUOnlyGroupTreeView::PassToList(UINT message, const UserChange& change) {
  if (list_ != nullptr) qv::SendOwned(list_->GetSafeHwnd(), message, std::make_unique<UserChange>(change));
}

LRESULT CUOnlyGroupTreeView::OnOnlyGroupPresence(WPARAM wParam, LPARAM) {
  const UserChange change = qv::TakePostedValue<UserChange>(wParam);
  PassToList(UM_PRESENCE_CHANGED, change);
  ShowUserIcon(change);
  return 0;
}

LRESULT CUOnlyGroupTreeView::OnOnlyGroupNickname(WPARAM wParam, LPARAM) {
  const UserChange change = qv::TakePostedValue<UserChange>(wParam);
  PassToList(UM_NICKNAME_CHANGED, change);
  ShowUserNickname(change);
  return 0;
}

LRESULT CUOnlyGroupTreeView::OnOnlyGroupMobile(WPARAM wParam, LPARAM) {
  const UserChange change = qv::TakePostedValue<UserChange>(wParam);
  PassToList(UM_MOBILE_PRESENCE, change);
  ShowUserMobileIcon(change);
  return 0;
}

LRESULT CUOnlyGroupTreeView::OnOnlyGroupPublicInfo(WPARAM wParam, LPARAM) {
  PassToList(UM_USER_PUBLIC_INFO, qv::TakePostedValue<UserChange>(wParam));
  return 0;
}

void CUOnlyGroupTreeView::DeleteMemberPairs(const CString& pairs) {
  DirectoryCache& cache = ServerDatabaseStore().Directory();
  for (const CString& piece : pairs.split(QLatin1Char(','))) {
    const int slash = piece.indexOf(QLatin1Char('/'));
    if (slash < 0) continue;
    const CString groupId = piece.left(slash);
    const CString userId = piece.mid(slash + 1);
    RemoveUser(userId, groupId, FALSE);
    // This list's delete names the member the same way for every group, the common one too.
    CProcessor::GetInstance().Send("UserDel\t%s\t%s\t%s", GetMyUserId(), userId, groupId);
    for (User* entry : cache.FolderUsers()) {
      bool match = false;
      {
        auto read = cache.ReadLock();
        match = entry->id == userId && entry->partId == groupId;
      }
      if (match) {
        cache.RemoveFolderUser(entry);
        break;
      }
    }
    CUTreeView::RequestRedraw(FALSE);
    RefreshUserList();
  }
}

// A "no" is dropped unread; the list is taken (and freed) either way.
LRESULT CUOnlyGroupTreeView::OnOnlyGroupAnswer(WPARAM wParam, LPARAM lParam) {
  const std::unique_ptr<CStringArray> request = qv::TakePosted<CStringArray>(lParam);
  if (wParam != 1 || request == nullptr) return 0;
  if (request->size() == 2 && request->front() == QLatin1String("DELETEUSER")) {
    DeleteMemberPairs(request->at(1));
    return 0;
  }
  ApplyConfirmAnswer(wParam, *request);
  return 0;
}

LRESULT CUOnlyGroupTreeView::OnOnlyGroupDestroy(WPARAM, LPARAM) {
  if (list_ != nullptr) list_->SetOwnerTree(nullptr);
  list_ = nullptr;
  OnDestroy();
  return 0;
}
