// CSubUserView: the users picked in the tab's trees and result lists, kept in step in
// three places: each tree's and the visible result list's own marks, the selected-user
// column and the process-wide picked users. A pick or an unpick from one of them
// reaches the others; clearing empties all three; a plain click makes one user the
// only pick.
#include <algorithm>

#include "common/id_list.h"
#include "common/search_selection.h"
#include "common/session_state.h"
#include "common/site_values.h"
#include "common/user_display_names.h"
#include "common/user_ids_and_names.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"
#include "users/pickers/search_result_messages.h"
#include "users/sub_user_view.h"

namespace {

// The user's id and name as the result lists take them.
void SendPick(CWnd& list, UINT message, const CString& id, const CString& name) {
  qv::SendOwned(list.GetSafeHwnd(), message, std::make_unique<UserIdsAndNames>(UserIdsAndNames{id, name}));
}

}  // namespace

// UM_TREE_GROUP_PICKED / UM_SELECTED_USER_ADDED: "id\tname..." and the sender.
LRESULT CSubUserView::OnPickUser(WPARAM wParam, LPARAM) {
  const CStringArray fields = qv::TakePostedValue<CString>(wParam).split(QLatin1Char('\t'));
  if (fields.size() < 2) {
    Invalidate();
    return 0;
  }
  const CString& id = fields.at(0);
  if (selectedList_.FindUserRow(id) >= 0) return 0;
  for (CUTreeView* tree : {groupTree_.get(), partTree_.get()})
    qv::SendOwned(tree->GetSafeHwnd(), UM_SELECT_USER_ID, std::make_unique<CString>(id));
  SendPick(VisibleResultList(), UM_ADD_CHECKED_USER_TOO, id, fields.at(1));
  selectedList_.AddUser(id, FormatPositionField(fields.at(1), qv::SiteValues().Get(&SiteEditionValues::nameSeparator)),
                        TRUE);
  if (selectedList_.GetRowCount() <= 1) ShowSelectedColumn(false);
  // The first-generation result list keeps the picked users itself as it checks one.
  std::vector<SearchSelectedUser>& picked = SearchSelectedUsers();
  const bool listed = std::any_of(picked.begin(), picked.end(), [&id](const SearchSelectedUser& u) { return u.id == id; });
  if (!listed && !IsSameUserId(id, GetMyUserId())) {
    if (const User* user = CDBEmulator::GetInstance().FindUser(id)) picked.push_back({user->id, user->info});
  }
  Invalidate();
  return 0;
}

// UM_UNSELECT_USER: the id and the sender; every tree, the visible list and the
// column let him go.
LRESULT CSubUserView::OnUnpickUser(WPARAM wParam, LPARAM) {
  const CString id = qv::TakePostedValue<CString>(wParam);
  for (CUTreeView* tree : {partTree_.get(), groupTree_.get()}) {
    if (tree->GetSafeHwnd() != 0) {
      qv::SendOwned(tree->GetSafeHwnd(), UM_UNSELECT_USER, std::make_unique<CString>(id), reinterpret_cast<LPARAM>(this));
    }
  }
  CCheckedSearchList& list = VisibleResultList();
  if (list.GetSafeHwnd() != 0) qv::SendOwned(list.GetSafeHwnd(), UM_REMOVE_CHECKED_USER, std::make_unique<CString>(id));
  selectedList_.RemoveUser(id, TRUE);
  std::vector<SearchSelectedUser>& picked = SearchSelectedUsers();
  for (auto entry = picked.end(); entry != picked.begin();) {
    --entry;
    if (entry->id == id) entry = picked.erase(entry);
  }
  Invalidate();
  return 0;
}

// UM_CLEAR_TREE_SELECTION: wParam 1 (the main view's switch of tabs) leaves the trees'
// marks while the selected-user list is off.
LRESULT CSubUserView::OnClearSelection(WPARAM wParam, LPARAM) {
  selectedList_.ClearAllItems(TRUE);
  if (wParam != 1 || CUsersSearchRow::SelectedColumnEnabled()) {
    for (CUTreeView* tree : {partTree_.get(), groupTree_.get()}) {
      if (tree->GetSafeHwnd() != 0) tree->SendMessage(UM_CLEAR_TREE_SELECTION, 0, reinterpret_cast<LPARAM>(this));
    }
  }
  CCheckedSearchList& list = VisibleResultList();
  if (list.GetSafeHwnd() != 0) list.SendMessage(UM_CLEAR_CHECKED_USERS, 0, reinterpret_cast<LPARAM>(this));
  std::vector<SearchSelectedUser>().swap(SearchSelectedUsers());
  Invalidate();
  return 0;
}

// UM_TREE_GROUP_CLICKED (a plain click in a tree, or a key or click in a result
// list): "id\tname..." becomes the only pick. The result list marks him alone; the
// trees keep their own marks, as they take no such message.
LRESULT CSubUserView::OnSelectSingleUser(WPARAM wParam, LPARAM) {
  const CStringArray fields = qv::TakePostedValue<CString>(wParam).split(QLatin1Char('\t'));
  selectedList_.ClearAllItems(TRUE);
  if (fields.size() >= 2) {
    const CString& id = fields.at(0);
    selectedList_.AddUser(id, FormatPositionField(fields.at(1), qv::SiteValues().Get(&SiteEditionValues::nameSeparator)),
                          TRUE);
    std::vector<SearchSelectedUser>& picked = SearchSelectedUsers();
    picked.clear();
    // The first-generation result list adds the user it marks to the picked users itself.
    const User* user = CDBEmulator::GetInstance().FindUser(id);
    if (user != nullptr && secondGeneration_) picked.push_back({user->id, user->info});
    CCheckedSearchList& list = VisibleResultList();
    if (list.GetSafeHwnd() != 0) {
      qv::PostOwned(list.GetSafeHwnd(), UM_SET_CURRENT_USER,
                    std::make_unique<UserIdsAndNames>(UserIdsAndNames{id, fields.at(1)}));
    }
  }
  ShowSelectedColumn(false);
  return 0;
}
