// CUTreeCtrl: the messages it handles (what the organisation tree relays, presence,
// nicknames, photos, the list's clicks) and its teardown.
#include <memory>

#include "common/broadcaster.h"
#include "common/text_convert.h"
#include "org/picker_tree.h"
#include "org/tree_messages.h"
#include "org/tree_records.h"
#include "platform/window/owned_post.h"
#include "ui/list/list_messages.h"

// Keeps the picker tree in step with changes reported by window message, and routes the list's
// pointer messages to the click and hover handlers. Tree messages carry a record in wParam whose
// fields go to the add and remove calls; for additions lParam also decides who frees the record.
// Presence, mobile presence and nickname messages carry a posted UserChange instead and meet in
// ApplyUserValue, which writes both the rows and the user records. OnDestroy empties the records,
// pictures and hit areas and ends the broadcaster registration made by OnInitialUpdate.
BEGIN_MESSAGE_MAP(CUTreeCtrl, CUListCtrl)
  ON_WM_DESTROY()
  ON_MESSAGE(UM_TREE_PART_ADDED, &CUTreeCtrl::OnPartAdded)
  ON_MESSAGE(UM_TREE_USER_ADDED, &CUTreeCtrl::OnUserAdded)
  ON_MESSAGE(UM_TREE_GROUP_REMOVED, &CUTreeCtrl::OnGroupRemoved)
  ON_MESSAGE(UM_TREE_USER_REMOVED, &CUTreeCtrl::OnUserRemoved)
  ON_MESSAGE(UM_PRESENCE_CHANGED, &CUTreeCtrl::OnUserIcon)
  ON_MESSAGE(UM_MOBILE_PRESENCE, &CUTreeCtrl::OnUserMobileIcon)
  ON_MESSAGE(UM_NICKNAME_CHANGED, &CUTreeCtrl::OnUserNick)
  ON_MESSAGE(UM_PHOTO_READY, &CUTreeCtrl::OnPhotoReady)
  ON_MESSAGE(UM_LIST_BUTTON_HOVER, &CUTreeCtrl::OnClick)
  ON_MESSAGE(UM_LIST_BUTTON_TEST, &CUTreeCtrl::OnMouseHover)
  ON_MESSAGE(UM_LIST_DOUBLE_CLICK, &CUTreeCtrl::OnDoubleClick)
END_MESSAGE_MAP()

namespace {

// The hub's heap texts; an empty text travels as 0.
}  // namespace

// ---- what the organisation tree relays ----

LRESULT CUTreeCtrl::OnPartAdded(WPARAM wParam, LPARAM lParam) {
  auto* part = reinterpret_cast<Part*>(wParam);
  // Only a kLinkedTreeCopy record belongs to this handler and is freed on return; with another
  // lParam the record is left alone.
  const std::unique_ptr<Part> owned(lParam == kLinkedTreeCopy ? part : nullptr);
  if (part == nullptr) return 0;
  AddPart(part->id, part->parentId, part->name, part->order, part->code, part->tooltip, 0, GroupLoaded(*part));
  if (lParam != 0) RequestRedraw(FALSE);
  return 0;
}

LRESULT CUTreeCtrl::OnUserAdded(WPARAM wParam, LPARAM lParam) {
  const auto* user = reinterpret_cast<const User*>(wParam);
  const std::unique_ptr<const User> owned(lParam == kLinkedTreeCopy ? user : nullptr);
  if (user == nullptr) return 0;
  AddUser(user->id, user->partId, user->info, user->order, user->nickname, user->status, user->tooltip);
  // Under a collapsed part the new user has no row to show, so no redraw is asked for.
  if (lParam != 0 && IsPartExpanded(user->partId)) RequestRedraw(FALSE);
  return 0;
}

// wParam is a Part or User record: either begins with its id.
LRESULT CUTreeCtrl::OnGroupRemoved(WPARAM wParam, LPARAM lParam) {
  const auto* id = reinterpret_cast<const CString*>(wParam);
  if (id == nullptr) return 0;
  RemoveGroup(*id);
  if (lParam != 0) RequestRedraw(FALSE);
  return 0;
}

LRESULT CUTreeCtrl::OnUserRemoved(WPARAM wParam, LPARAM lParam) {
  const auto* user = reinterpret_cast<const User*>(wParam);
  if (user == nullptr) return 0;
  // FindUsers can return several records for one id, so the part id is needed to say which copy
  // goes.
  RemoveUser(user->id, user->partId, lParam != 0);
  return 0;
}

// ---- presence, mobile presence and nicknames ----

void CUTreeCtrl::ApplyUserValue(const CString& id, int cell, const CString& value) {
  const std::vector<User*> copies = FindUsers(id);
  bool changed = false;
  for (int row = 0; row < GetRowCount(); ++row) {
    // Group ids share this column, so a group with the same id must not receive a user's value.
    if (IsGroupRow(row) || GetItemText(row, kCellId) != id) continue;
    SetItemText(row, cell, value);
    // Needs both a written row and a known record. A user without a row just has the record
    // updated, with no redraw.
    changed = changed || !copies.empty();
  }
  for (User* user : copies) {
    if (cell == kCellKind) user->status = value;
    if (cell == kCellMobile) user->mobileStatus = value;
    if (cell == kCellText) user->nickname = value;
  }
  if (!changed) return;
  ApplyTreeSettings();
  RequestRedraw(FALSE);
}

LRESULT CUTreeCtrl::OnUserIcon(WPARAM wParam, LPARAM) {
  const UserChange change = qv::TakePostedValue<UserChange>(wParam);
  // A user row keeps its presence code in the cell where a group row keeps its kind.
  ApplyUserValue(change.id, kCellKind, change.text);
  return 0;
}

LRESULT CUTreeCtrl::OnUserMobileIcon(WPARAM wParam, LPARAM) {
  const UserChange change = qv::TakePostedValue<UserChange>(wParam);
  ApplyUserValue(change.id, kCellMobile, change.text);
  return 0;
}

LRESULT CUTreeCtrl::OnUserNick(WPARAM wParam, LPARAM) {
  const UserChange change = qv::TakePostedValue<UserChange>(wParam);
  ApplyUserValue(change.id, kCellText, change.text);
  return 0;
}

// ---- teardown ----

void CUTreeCtrl::OnDestroy() {
  CUListCtrl::OnDestroy();
  hitAreas_.clear();
  // PointInHitArea indexes hitAreas_ up to this count, so a count left standing would read past
  // the emptied vector.
  hitAreaCount_ = 0;
  users_.clear();
  memberCache_.clear();
  if (registered_) {
    GETSINGLE(CBroadCaster).UnregisterWindow(this);
    registered_ = FALSE;
  }
  {
    // photos_ is touched only under photoLock_; the inner block releases the lock before the rest
    // is torn down.
    std::lock_guard<std::mutex> hold(photoLock_);
    photos_.clear();
  }
  defaultPhoto_.reset();
  presencePictures_.clear();
  groupPictures_.clear();
  tickSprite_ = QImage();
  parts_.clear();
}
