// CUTreeView: buddy-group editing from the keyboard. Each action works on the focus
// row: new sub-groups and top-level groups, renaming, deleting (after the confirm
// box) and adding users. Rows that are not editable groups are passed over silently.
#include "common/alert_box.h"
#include "common/group_name_asker.h"
#include "common/session_state.h"
#include "common/site_profile_values.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/user_ids_and_names.h"
#include "common/window_openers.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "net/processor.h"
#include "net/server_database_commands.h"
#include "org/buddy_group_ids.h"
#include "org/group_name_rules.h"
#include "org/tree_keyboard_actions.h"
#include "org/tree_view.h"
#include "storage/db_emulator.h"

namespace {

// The parent id that puts a group at the top level, written into the new record and sent to the
// server as it is.
const CString kTop = QStringLiteral("0");

CString ApplyCaption() { return CResourceMgr::GetInstance().GetString("ST_APPLY", QStringLiteral(u"적용")); }

// A name the user typed for a new or renamed group: not blank and without control
// characters, else the user is told why and nothing changes.
bool IsUsableGroupName(const CString& name, HWND owner) {
  // The checks run in turn and stop at the first refusal, so the user sees one alert even for a
  // name that fails both.
  if (!IsFilledGroupName(name)) {
    ShowAlertBox(QString::fromUtf16(kTopGroupNameBlank), owner);
    return false;
  }
  if (HasControlCharacter(name)) {
    ShowAlertBox(QString::fromUtf16(kGroupNameRefused), owner);
    return false;
  }
  return true;
}

}  // namespace

// The gate for adding sub-groups, renaming, deleting and adding users to a group. The range test
// stands before the calls that use the row, and the cells are read only once the row is known to
// be a group and not a room.
bool TreeKeyboardActions::IsEditableGroupRow(int row) const {
  if (!tree_.Lookups().IsTreeKind(1) || row < 0 || row >= tree_.GetRowCount() || !tree_.IsGroupRow(row) || tree_.IsRoomRow(row)) return false;
  const CString id = tree_.GetItemText(row, kCellId);
  const CString parentId = tree_.GetItemText(row, kCellParent);
  // The parent is tested as well as the group itself, so a group directly under a reserved one is
  // not editable either.
  if (IsReservedGroupId(id) || IsReservedGroupId(parentId)) return false;
  if (tree_.HasRootGroupChain(id, parentId) || !tree_.GetRootGroupId(id).isEmpty()) return false;
  return !tree_.HasReservedGroupChain(id, parentId);
}

void TreeKeyboardActions::AddSubGroupByKey() {
  const int row = selection_.focusRow;
  if (!IsEditableGroupRow(row)) return;
  const CString groupId = tree_.GetItemText(row, kCellId);
  GroupNameQuestion question{tree_.GetSafeHwnd(), QStringLiteral(u"하위 그룹 추가"), {}, CString(), ApplyCaption()};
  for (const auto& group : records_.groups) {
    if (group->parentId == groupId) question.takenNames.push_back(group->name);
  }
  CString name;
  if (!AskGroupName(question, name)) return;
  if (HasControlCharacter(name)) {
    ShowAlertBox(QString::fromUtf16(kGroupNameRefused), tree_.GetSafeHwnd());
    return;
  }
  // The parent is looked up after the dialog has closed; if the tree no longer holds it, the id
  // read beforehand is used.
  const Part* parent = tree_.FindGroup(groupId);
  ordering_.NewBuddyGroup(parent != nullptr ? parent->id : groupId, name);
}

void TreeKeyboardActions::AddTopGroupByKey() {
  // The focus row only decides whether the action runs; the new group goes under "0" wherever the
  // focus is.
  if (tree_.GetRowCount() == 0 || selection_.focusRow < 0 || selection_.focusRow >= tree_.GetRowCount() || !tree_.Lookups().IsTreeKind(1)) return;
  GroupNameQuestion question{
      tree_.GetSafeHwnd(),
      CResourceMgr::GetInstance().GetString("ST_BUDDY_ADD_TOP_GROUP", QStringLiteral(u"최상위 그룹 추가")),
      {},
      CString(),
      ApplyCaption()};
  for (const auto& group : records_.groups) {
    if (group->parentId == kTop) question.takenNames.push_back(group->name);
  }
  CString name;
  if (!AskGroupName(question, name)) return;
  if (!IsUsableGroupName(name, tree_.GetSafeHwnd())) return;
  ordering_.NewBuddyGroup(kTop, name);
}

// Carries a new name through in a fixed order: the row, the cached record, the buddy tree, then
// the server. The menu's rename calls this too, with its own row placed in focusRow for the length
// of the call.
void TreeKeyboardActions::RenameGroupByKey() {
  const int row = selection_.focusRow;
  if (!IsEditableGroupRow(row)) return;
  const CString groupId = tree_.GetItemText(row, kCellId);
  const CString rowParent = tree_.GetItemText(row, kCellParent);
  GroupNameQuestion question{tree_.GetSafeHwnd(), QStringLiteral(u"그룹명 변경"), {}, tree_.GetItemText(row, kCellName),
                             ApplyCaption()};
  for (const auto& group : records_.groups) {
    if (group->parentId == rowParent) question.takenNames.push_back(group->name);
  }
  CString name;
  if (!AskGroupName(question, name)) return;
  if (!IsUsableGroupName(name, tree_.GetSafeHwnd())) return;
  // Rows may have come or gone while the dialog was open: the group is found again.
  const int renamed = tree_.FindRowById(groupId);
  // The search goes by id alone, so the row is checked to be a group before its name is
  // overwritten.
  if (renamed >= 0 && tree_.IsGroupRow(renamed)) tree_.SetItemText(renamed, kCellName, name);
  tree_.RequestRedraw(FALSE);
  DirectoryCache& cache = ServerDatabaseStore().Directory();
  Part* record = nullptr;
  for (Part* folder : cache.Folders()) {
    bool match = false;
    // The id is compared and the name set within one Update call, so the record's fields are not
    // read outside it. The loop runs on after a match; if several records carried the id, all
    // would be renamed and the last one kept.
    cache.Update(folder, [&](Part& f) {
      match = f.id == groupId;
      if (match) f.name = name;
    });
    if (match) record = folder;
  }
  CString parentId;
  if (record != nullptr) {
    // The guard lasts to the end of this branch; the parent id is copied out so that the posting
    // and sending below run without it.
    auto read = cache.ReadLock();
    parentId = record->parentId;
  } else {
    // The store lacks the group: the tree's own copy names its parent, and no other
    // window is told (there is no record to hand them).
    Part* own = tree_.FindGroup(groupId);
    // If the tree has no copy either, the parent read from the row before the dialog opened is the
    // last resort.
    parentId = own != nullptr ? own->parentId : rowParent;
    if (own != nullptr) own->name = name;
  }
  if (record != nullptr) {
    if (const HWND buddyTree = RegisteredWindowHandle(RegisteredWindow::kBuddyTree)) {
      ::PostMessage(buddyTree, UM_GROUP_CHANGED, reinterpret_cast<WPARAM>(record), 0);
    }
  }
  // The fields are user, group, parent and name: renaming top-level group 12 to Sales sends
  // "GroupMod\tu7\t12\t0\tSales" for user u7. The local changes are already made by then and do
  // not wait for a reply.
  CProcessor::GetInstance().Send("GroupMod\t%s\t%s\t%s\t%s", GetMyUserId(), groupId, parentId, name);
}

void TreeKeyboardActions::DeleteGroupByKey() {
  const int row = selection_.focusRow;
  if (!IsEditableGroupRow(row)) return;
  const CString text = CResourceMgr::GetInstance().GetString(
      "ST_DELETE_SUB_USER_MESSAGE", QStringLiteral(u"선택된 그룹의 하위 사용자가 모두 삭제됩니다.\n삭제하시겠습니까?"));
  // The answer finds the group by id and parent: rows may shift while the box is open.
  const CStringArray request{QStringLiteral("DELETEGROUP"), tree_.GetItemText(row, kCellId), tree_.GetItemText(row, kCellParent)};
  CWnd* parent = tree_.GetParent();
  // The box belongs to the parent window, but its answer goes to the tree, which does the
  // deleting.
  ShowConfirmBox(text, parent != nullptr ? parent->GetSafeHwnd() : tree_.GetSafeHwnd(), request, tree_.GetSafeHwnd(), CString(),
                 CString());
}

// Does one of two things: on an editable group of a kind 1 tree it lets the user pick people for
// that group; on a user row it hands the selected users to the parent window.
void TreeKeyboardActions::AddUsersByKey() {
  const int row = selection_.focusRow;
  if (tree_.GetRowCount() == 0 || row < 0 || row >= tree_.GetRowCount() || tree_.IsRoomRow(row)) return;
  const CString id = tree_.GetItemText(row, kCellId);
  if (id == QLatin1String("1") || IsReservedGroupId(id)) return;
  const bool groupRow = tree_.IsGroupRow(row);
  if (tree_.Lookups().IsTreeKind(1) && groupRow) {
    if (!IsEditableGroupRow(row)) return;
    // Stored before the window opens, since the picked users come back later and the window is not
    // told the group.
    later_.userGroup = id;
    OpenSelectUserWindow(CString(), 0, tree_.GetSafeHwnd());
    return;
  }
  // Group rows in trees of other kinds end here; what follows works on selected users.
  if (groupRow) return;
  CStringArray names;
  // The names are looked up in the order of the ids, so both joined lists line up.
  for (const CString& selected : selection_.userIds()) {
    names.push_back(ServerDatabaseStore().GetUserName(selected, GetUserNameSeparator()));
  }
  // Only a kind 1 tree goes on with nothing selected; its parent then receives two empty strings.
  if (selection_.userIds().isEmpty() && !tree_.Lookups().IsTreeKind(1)) return;
  if (CWnd* parent = tree_.GetParent()) {
    qv::PostOwned(parent->GetSafeHwnd(), UM_TREE_ADD_USERS,
                  std::make_unique<UserIdsAndNames>(UserIdsAndNames{selection_.userIds().join(','), names.join(',')}));
  }
}

// In mode 2 the key is a number, one above that of the last top-level group: "7" gives "8", and an
// order that is no number reads as 0 and gives "1". In other modes, or with no such group, the
// name itself is the key.
CString TreeRecordOrdering::NewGroupOrderKey(const CString& name) const {
  if (qv::SiteProfile().Get(&SiteProfileValues::groupOrderMode) != 2) return name;
  const Part* last = tree_.FindGroup(tree_.Lookups().FindLastGroupByOrder(kTop));
  return last != nullptr ? QString::number(last->order.toInt() + 1) : name;
}

// The cache keeps the record; the buddy tree gets its own copy from it.
Part* TreeRecordOrdering::NewBuddyGroup(const CString& parentId, const CString& name) {
  DirectoryCache& cache = ServerDatabaseStore().Directory();
  Part values;
  values.id = GetNextBuddyGroupId(tree_, cache);
  values.parentId = parentId;
  values.name = name;
  values.order = NewGroupOrderKey(name);
  // A group just created has no children to fetch, so it is marked as loaded.
  values.childrenLoaded = 1;
  // The stored record's address is what gets posted, not that of the local values, which are gone
  // before the message is handled.
  Part* stored = cache.AddFolder(values);
  if (const HWND buddyTree = RegisteredWindowHandle(RegisteredWindow::kBuddyTree)) {
    ::PostMessage(buddyTree, UM_GROUP_ADDED, reinterpret_cast<WPARAM>(stored), 0);
  }
  CProcessor::GetInstance().Send("GroupAdd\t%s\t%s\t%s\t%s\t6", GetMyUserId(), values.id, parentId, name);
  tree_.RequestRedraw(FALSE);
  return stored;
}
