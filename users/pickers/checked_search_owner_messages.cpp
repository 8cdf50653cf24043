// CCheckedSearchList: the owner's check messages and the observer hub's changes that
// both generations answer alike (search_result_messages.h has their numbers); each
// generation adds a user, and writes a changed user's cells, its own way.
#include "users/pickers/checked_search_list.h"

#include "common/broadcaster.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"

void CCheckedSearchList::RemoveCheckedAt(int index) {
  if (index < 0) return;
  if (index < CheckedIds().size()) CheckedIds().removeAt(index);
  if (index < CheckedNames().size()) CheckedNames().removeAt(index);
  if (index < CheckedFlags().size()) CheckedFlags().removeAt(index);
}

LRESULT CCheckedSearchList::OnRemoveChecked(WPARAM id, LPARAM) {
  const CString removed = qv::TakePostedValue<CString>(id);
  for (int index = static_cast<int>(CheckedIds().size()) - 1; index >= 0; --index)
    if (CheckedIds()[index] == removed) RemoveCheckedAt(index);
  return 0;
}

LRESULT CCheckedSearchList::OnClearChecked(WPARAM, LPARAM) {
  ClearChecked();
  return 0;
}

LRESULT CCheckedSearchList::OnSetCurrentUser(WPARAM user, LPARAM) {
  ClearChecked();
  return OnAddChecked(user, 0);
}

LRESULT CCheckedSearchList::OnUserNick(WPARAM change, LPARAM) {
  qv::TakePosted<UserChange>(change);
  RequestRedraw(FALSE);
  return 0;
}

LRESULT CCheckedSearchList::OnUserIcon(WPARAM change, LPARAM) {
  const CString user = qv::TakePostedValue<UserChange>(change).id;
  for (int row = 0; row < GetRowCount(); ++row) {
    if (RowUserId(row) != user) continue;
    RequestRedraw(FALSE);
    break;
  }
  return 0;
}

LRESULT CCheckedSearchList::OnUserChanged(WPARAM wParam, LPARAM) {
  const User* user = reinterpret_cast<const User*>(wParam);
  if (user == nullptr) return 0;
  for (int row = 0; row < GetRowCount(); ++row)
    if (RowUserId(row) == user->id) TakeChangedUser(row, *user);
  RequestRedraw(FALSE);
  return 0;
}

LRESULT CCheckedSearchList::OnUserPublic(WPARAM change, LPARAM) {
  const CString id = qv::TakePostedValue<UserChange>(change).id;
  CDBEmulator& store = CDBEmulator::GetInstance();
  const User* user = store.FindUser(id);
  if (user == nullptr) return 0;
  CString tooltip;
  {
    auto read = store.Directory().ReadLock();
    tooltip = user->tooltip;
  }
  for (int row = 0; row < GetRowCount(); ++row)
    if (RowUserId(row) == id && GetItemText(row, PhonePresenceCell()) != QLatin1String("6"))
      SetItemText(row, TooltipCell(), tooltip);
  RequestRedraw(FALSE);
  return 0;
}
