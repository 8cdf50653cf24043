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
#include "org/tree_view.h"
#include "storage/db_emulator.h"

namespace {

const CString kTop = QStringLiteral("0");

CString ApplyCaption() { return CResourceMgr::GetInstance().GetString("ST_APPLY", QStringLiteral(u"적용")); }

// A name the user typed for a new or renamed group: not blank and without control
// characters, else the user is told why and nothing changes.
bool IsUsableGroupName(const CString& name, HWND owner) {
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

bool CUTreeView::IsEditableGroupRow(int row) const {
  if (!IsTreeKind(1) || row < 0 || row >= GetRowCount() || !IsGroupRow(row) || IsRoomRow(row)) return false;
  const CString id = GetItemText(row, kCellId);
  const CString parentId = GetItemText(row, kCellParent);
  if (IsReservedGroupId(id) || IsReservedGroupId(parentId)) return false;
  if (HasRootGroupChain(id, parentId) || !GetRootGroupId(id).isEmpty()) return false;
  return !HasReservedGroupChain(id, parentId);
}

void CUTreeView::AddSubGroupByKey() {
  const int row = selection_.focusRow;
  if (!IsEditableGroupRow(row)) return;
  const CString groupId = GetItemText(row, kCellId);
  GroupNameQuestion question{GetSafeHwnd(), QStringLiteral(u"하위 그룹 추가"), {}, CString(), ApplyCaption()};
  for (const auto& group : records_.groups) {
    if (group->parentId == groupId) question.takenNames.push_back(group->name);
  }
  CString name;
  if (!AskGroupName(question, name)) return;
  if (HasControlCharacter(name)) {
    ShowAlertBox(QString::fromUtf16(kGroupNameRefused), GetSafeHwnd());
    return;
  }
  const Part* parent = FindGroup(groupId);
  ordering_.NewBuddyGroup(parent != nullptr ? parent->id : groupId, name);
}

void CUTreeView::AddTopGroupByKey() {
  if (GetRowCount() == 0 || selection_.focusRow < 0 || selection_.focusRow >= GetRowCount() || !IsTreeKind(1)) return;
  GroupNameQuestion question{
      GetSafeHwnd(),
      CResourceMgr::GetInstance().GetString("ST_BUDDY_ADD_TOP_GROUP", QStringLiteral(u"최상위 그룹 추가")),
      {},
      CString(),
      ApplyCaption()};
  for (const auto& group : records_.groups) {
    if (group->parentId == kTop) question.takenNames.push_back(group->name);
  }
  CString name;
  if (!AskGroupName(question, name)) return;
  if (!IsUsableGroupName(name, GetSafeHwnd())) return;
  ordering_.NewBuddyGroup(kTop, name);
}

void CUTreeView::RenameGroupByKey() {
  const int row = selection_.focusRow;
  if (!IsEditableGroupRow(row)) return;
  const CString groupId = GetItemText(row, kCellId);
  const CString rowParent = GetItemText(row, kCellParent);
  GroupNameQuestion question{GetSafeHwnd(), QStringLiteral(u"그룹명 변경"), {}, GetItemText(row, kCellName),
                             ApplyCaption()};
  for (const auto& group : records_.groups) {
    if (group->parentId == rowParent) question.takenNames.push_back(group->name);
  }
  CString name;
  if (!AskGroupName(question, name)) return;
  if (!IsUsableGroupName(name, GetSafeHwnd())) return;
  // Rows may have come or gone while the dialog was open: the group is found again.
  const int renamed = FindRowById(groupId);
  if (renamed >= 0 && IsGroupRow(renamed)) SetItemText(renamed, kCellName, name);
  RequestRedraw(FALSE);
  DirectoryCache& cache = ServerDatabaseStore().Directory();
  Part* record = nullptr;
  for (Part* folder : cache.Folders()) {
    bool match = false;
    cache.Update(folder, [&](Part& f) {
      match = f.id == groupId;
      if (match) f.name = name;
    });
    if (match) record = folder;
  }
  CString parentId;
  if (record != nullptr) {
    auto read = cache.ReadLock();
    parentId = record->parentId;
  } else {
    // The store lacks the group: the tree's own copy names its parent, and no other
    // window is told (there is no record to hand them).
    Part* own = FindGroup(groupId);
    parentId = own != nullptr ? own->parentId : rowParent;
    if (own != nullptr) own->name = name;
  }
  if (record != nullptr) {
    if (const HWND buddyTree = RegisteredWindowHandle(RegisteredWindow::kBuddyTree)) {
      ::PostMessage(buddyTree, UM_GROUP_CHANGED, reinterpret_cast<WPARAM>(record), 0);
    }
  }
  CProcessor::GetInstance().Send("GroupMod\t%s\t%s\t%s\t%s", GetMyUserId(), groupId, parentId, name);
}

void CUTreeView::DeleteGroupByKey() {
  const int row = selection_.focusRow;
  if (!IsEditableGroupRow(row)) return;
  const CString text = CResourceMgr::GetInstance().GetString(
      "ST_DELETE_SUB_USER_MESSAGE", QStringLiteral(u"선택된 그룹의 하위 사용자가 모두 삭제됩니다.\n삭제하시겠습니까?"));
  // The answer finds the group by id and parent: rows may shift while the box is open.
  const CStringArray request{QStringLiteral("DELETEGROUP"), GetItemText(row, kCellId), GetItemText(row, kCellParent)};
  CWnd* parent = GetParent();
  ShowConfirmBox(text, parent != nullptr ? parent->GetSafeHwnd() : GetSafeHwnd(), request, GetSafeHwnd(), CString(),
                 CString());
}

void CUTreeView::AddUsersByKey() {
  const int row = selection_.focusRow;
  if (GetRowCount() == 0 || row < 0 || row >= GetRowCount() || IsRoomRow(row)) return;
  const CString id = GetItemText(row, kCellId);
  if (id == QLatin1String("1") || IsReservedGroupId(id)) return;
  const bool groupRow = IsGroupRow(row);
  if (IsTreeKind(1) && groupRow) {
    if (!IsEditableGroupRow(row)) return;
    later_.userGroup = id;
    OpenSelectUserWindow(CString(), 0, GetSafeHwnd());
    return;
  }
  if (groupRow) return;
  CStringArray names;
  for (const CString& selected : selection_.userIds()) {
    names.push_back(ServerDatabaseStore().GetUserName(selected, GetUserNameSeparator()));
  }
  if (selection_.userIds().isEmpty() && !IsTreeKind(1)) return;
  if (CWnd* parent = GetParent()) {
    qv::PostOwned(parent->GetSafeHwnd(), UM_TREE_ADD_USERS,
                  std::make_unique<UserIdsAndNames>(UserIdsAndNames{selection_.userIds().join(','), names.join(',')}));
  }
}

CString TreeRecordOrdering::NewGroupOrderKey(const CString& name) const {
  if (qv::SiteProfile().Get(&SiteProfileValues::groupOrderMode) != 2) return name;
  const Part* last = tree_.FindGroup(tree_.FindLastGroupByOrder(kTop));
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
  values.childrenLoaded = 1;
  Part* stored = cache.AddFolder(values);
  if (const HWND buddyTree = RegisteredWindowHandle(RegisteredWindow::kBuddyTree)) {
    ::PostMessage(buddyTree, UM_GROUP_ADDED, reinterpret_cast<WPARAM>(stored), 0);
  }
  CProcessor::GetInstance().Send("GroupAdd\t%s\t%s\t%s\t%s\t6", GetMyUserId(), values.id, parentId, name);
  tree_.RequestRedraw(FALSE);
  return stored;
}
