/*
 * Fills the buddy editor's group tree from the local store's lists and carries out the group
 * changes its row menu offers. Selecting a row decides the target group that the editor window
 * later files users into. A menu command is checked against the row's offer, asks for a name where
 * one is needed, and is then applied to this tree, the DirectoryCache, the users tab's tree and
 * the server. Store records are shared, so their fields are read under the lists' lock, and
 * pointers posted to the other tree must stay valid after the call returns.
 */
#include "users/buddies/edit_buddy_tree.h"

#include <set>

#include "common/alert_box.h"
#include "common/group_name_asker.h"
#include "common/server_command.h"
#include "common/session_state.h"
#include "common/site_profile_values.h"
#include "common/text_resources.h"
#include "common/window_openers.h"
#include "org/buddy_group_ids.h"
#include "org/group_name_rules.h"
#include "platform/menu.h"
#include "platform/window/window_api.h"
#include "ui/skin/skin_menu.h"
#include "net/server_database_commands.h"
#include "org/tree_records.h"
#include "storage/db_emulator.h"

// Reads the entry without taking a lock, so pass a local copy, as LoadItems does, and not a record
// that is still shared. The group is a separate argument because the row goes where the caller
// says, whatever partId holds.
void AddBuddyEntryRow(CUTreeView& tree, const User& entry, const CString& groupId) {
  tree.AddUser(entry.id, groupId, entry.info, entry.order, entry.nickname, entry.status, entry.tooltip,
               entry.mobileStatus, entry.phoneStatus, entry.extra, CString(), CString());
}

void CEditBuddyTree::LoadItems() {
  const bool shared = qv::SiteProfile().Get(&SiteProfileValues::rootInPickers) != 0;
  DirectoryCache& lists = ServerDatabaseStore().Directory();
  std::vector<Part> groups;
  std::vector<User> entries;
  {
    // Folders and entries are copied while the lock is held, and the rows are built from the
    // copies after it is released. Filling the tree therefore neither holds up writers nor reads a
    // record that is changing.
    const std::vector<Part*> folders = lists.Folders();
    const std::vector<User*> members = lists.FolderUsers();
    auto read = lists.ReadLock();
    for (const Part* folder : folders) groups.push_back(*folder);
    for (const User* member : members) entries.push_back(*member);
  }
  for (const Part& group : groups) {
    if (group.id == QLatin1String("-1") || group.id == QLatin1String("-2")) continue;
    if (group.code == QLatin1String("7")) continue;
    if (group.code == QLatin1String("8") && !shared) continue;
    AddGroup(group.id, group.parentId, group.name, group.order, group.code, 1, 1, FALSE);
  }
  for (const User& entry : entries) AddBuddyEntryRow(*this, entry, entry.partId);
}

void CEditBuddyTree::SelectRow(int row) {
  // A negative row, meaning no selection, gives an empty kind and so clears the target. The target
  // is set before the base class selects, so code run by that selection already sees the new
  // value.
  const CString kind = row >= 0 ? GetItemText(row, kCellKind) : CString();
  const bool target = IsGroupRow(row) && (kind == QLatin1String("6") || kind == QLatin1String("8"));
  selectedGroupId_ = target ? GetItemText(row, kCellId) : CString();
  CUTreeView::SelectRow(row);
}

CStringArray CEditBuddyTree::GroupNamesUnder(const CString& parentId) const {
  CStringArray names;
  // Direct children only: a name used deeper down or under another parent is not in the result.
  for (const auto& group : GetGroupArray())
    if (group->parentId == parentId) names << group->name;
  return names;
}

void TellBuddyTree(UINT message, const void* record) {
  // Without a registered buddy tree nothing is posted. The message is read later and carries a
  // bare pointer, so the record must be the store's own and not a local one.
  if (const HWND tree = RegisteredWindowHandle(RegisteredWindow::kBuddyTree))
    ::PostMessage(tree, message, reinterpret_cast<WPARAM>(record), 0);
}

CString BuddyEditorOrderKey(const CString& name, const DirectoryCache& directory) {
  if (qv::SiteProfile().Get(&SiteProfileValues::groupOrderMode) != 2) return name;
  const CString last = FindLastOrderedGroup("0", directory);
  if (last.isEmpty()) return name;
  const Part* group = directory.FindMyFolder(last);
  if (group == nullptr) return name;
  auto read = directory.ReadLock();
  // A last key of "41" gives "42". A key that is no number reads as 0, so the new one is "1".
  return QString::number(group->order.toLongLong() + 1);
}

bool AskUsableGroupName(HWND over, const CString& title, const CStringArray& taken, const CString& initial,
                        CString& name) {
  GroupNameQuestion question;
  question.parent = over;
  question.title = title;
  question.takenNames = taken;
  question.initialText = initial;
  question.okCaption = Text("ST_APPLY", u"적용");
  if (!AskGroupName(question, name)) return false;
  // Names are sent to the server in tab-separated commands, where a tab inside a name would shift
  // the fields after it. On refusal the name argument still holds the refused text, so callers
  // must use it only after true.
  if (!HasControlCharacter(name)) return true;
  ShowAlertBox(QString::fromUtf16(kGroupNameRefused), over);
  return false;
}

std::vector<UINT> CEditBuddyTree::RowMenuCommands(int row) const {
  // A row outside the tree offers nothing, which also makes RunRowCommand do nothing for it.
  if (row < 0 || row >= GetRowCount() || !IsGroupRow(row)) return {};
  const CString id = GetItemText(row, kCellId);
  std::vector<UINT> commands{kAddSubGroup, kRenameGroup};
  if (id != QLatin1String("9999") && !HasRootGroupChain(id, GetItemText(row, kCellParent))) commands.push_back(kDeleteGroup);
  return commands;
}

// The menu opens at the cursor, where the row was clicked.
void CEditBuddyTree::OnRowMenu(int row, LPARAM) {
  const std::vector<UINT> commands = RowMenuCommands(row);
  if (commands.empty()) return;
  CMenu menu;
  menu.CreatePopupMenu();
  const CString captions[] = {QStringLiteral(u"하위 그룹 추가"), QStringLiteral(u"그룹명 변경"), QStringLiteral(u"그룹 삭제")};
  // The caption index is the command's distance from kAddSubGroup: kDeleteGroup is 1003 - 1001 =
  // 2, the third text. The enum values must stay consecutive and in the order of the captions.
  for (UINT command : commands) menu.AppendMenu(MF_STRING, command, captions[command - kAddSubGroup]);
  const UINT chosen = TrackSkinnedPopupMenu(&menu, this, 0, 0, -1, CString(), CString(), 0, 0);
  // Zero means the menu was closed without a choice.
  if (chosen != 0) RunRowCommand(chosen, row);
}

void CEditBuddyTree::RunRowCommand(UINT command, int row) {
  // The offer is worked out again for the row, so a command the menu withholds, such as deleting
  // "9999", is not run when called directly.
  const std::vector<UINT> offered = RowMenuCommands(row);
  if (std::find(offered.begin(), offered.end(), command) == offered.end()) return;
  const CString id = GetItemText(row, kCellId);
  const CString parentId = GetItemText(row, kCellParent);
  if (command == kAddSubGroup) AddSubGroup(id, parentId);
  if (command == kRenameGroup) RenameGroup(id, parentId, GetItemText(row, kCellName));
  if (command == kDeleteGroup) DeleteGroupEverywhere(id);
}

void CEditBuddyTree::AddSubGroup(const CString& groupId, const CString& parentId) {
  CString name;
  if (!AskUsableGroupName(GetSafeHwnd(), QStringLiteral(u"하위 그룹 추가"), GroupNamesUnder(parentId), CString(), name))
    return;
  DirectoryCache& lists = ServerDatabaseStore().Directory();
  // The id is drawn from the tree and the store together before the group is added to either, and
  // the same id then goes to the tree, the store and the server.
  const CString id = GetNextBuddyGroupId(*this, lists);
  AddGroup(id, groupId, name, name, CString(), 1, 1, FALSE);
  RequestRedraw(FALSE);
  Part group;
  group.id = id;
  group.parentId = groupId;
  group.name = name;
  group.order = BuddyEditorOrderKey(name, lists);
  group.childrenLoaded = 1;
  // The pointer AddFolder returns is the one posted, since the local group is gone when this
  // method returns.
  const Part* added = lists.AddFolder(group);
  TellBuddyTree(UM_GROUP_ADDED, added);
  SendServerCommand("GroupAdd\t" + GetMyUserId() + "\t" + id + "\t" + groupId + "\t" + name + "\t6");
}

// The group's own name is among the taken ones: confirming it unchanged is refused.
void CEditBuddyTree::RenameGroup(const CString& groupId, const CString& parentId, const CString& current) {
  CString name;
  if (!AskUsableGroupName(GetSafeHwnd(), QStringLiteral(u"그룹명 변경"), GroupNamesUnder(parentId), current, name)) return;
  const int row = FindRowById(groupId);
  if (row >= 0 && IsGroupRow(row)) SetItemText(row, kCellName, name);
  // GroupNamesUnder reads the group array and not the row cells, so the name has to change here
  // too for the next duplicate check to see it.
  if (Part* own = FindGroup(groupId)) own->name = name;
  RequestRedraw(FALSE);
  DirectoryCache& lists = ServerDatabaseStore().Directory();
  Part* record = nullptr;
  for (Part* folder : lists.Folders()) {
    bool match = false;
    // Comparing the id and writing the name happen in one Update call, so no other change can come
    // between the two.
    lists.Update(folder, [&](Part& f) {
      match = f.id == groupId;
      if (match) f.name = name;
    });
    if (match) record = folder;
  }
  if (record == nullptr) return;
  CString storedParent;
  {
    auto read = lists.ReadLock();
    storedParent = record->parentId;
  }
  TellBuddyTree(UM_GROUP_CHANGED, record);
  SendServerCommand("GroupMod\t" + GetMyUserId() + "\t" + groupId + "\t" + storedParent + "\t" + name);
}

void CEditBuddyTree::DeleteGroupEverywhere(const CString& groupId) {
  DirectoryCache& lists = ServerDatabaseStore().Directory();
  const Part* record = lists.FindMyFolder(groupId);
  if (record == nullptr) return;
  // The parent id is copied under the lock for the command to the server, while the record is
  // still in the lists.
  CString storedParent;
  {
    auto read = lists.ReadLock();
    storedParent = record->parentId;
  }
  SendServerCommand("GroupDel\t" + GetMyUserId() + "\t" + groupId + "\t" + storedParent);
  TellBuddyTree(UM_GROUP_DELETED, record);
  CStringArray below;
  // Collected while the tree still has the group, since the sub-groups are found through it.
  // Deleting "12" with a sub-group "15" makes the set {12, 15}, and an entry whose partId is "15"
  // goes too.
  CollectSubGroups(groupId, below);
  std::set<CString> gone(below.begin(), below.end());
  gone.insert(groupId);
  // The records stay allocated: the buddy tree reads the posted one later.
  for (Part* folder : lists.Folders()) {
    bool match = false;
    {
      // The read lock covers only the comparison and is given back before RemoveFolder, which
      // changes the lists that the lock guards.
      auto read = lists.ReadLock();
      match = gone.count(folder->id) != 0;
    }
    if (match) lists.RemoveFolder(folder);
  }
  for (User* entry : lists.FolderUsers()) {
    bool match = false;
    {
      auto read = lists.ReadLock();
      match = gone.count(entry->partId) != 0;
    }
    if (match) lists.RemoveFolderUser(entry);
  }
  RemoveGroupRows(-1, groupId, 1);
  DeleteGroup(groupId, FALSE, TRUE);
  // The selected target may be a sub-group that went with its parent. Keeping its id would let the
  // editor file users into a group that no longer exists.
  if (gone.count(selectedGroupId_) != 0) selectedGroupId_.clear();
}
