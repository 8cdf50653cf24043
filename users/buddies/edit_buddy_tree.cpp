#include "users/buddies/edit_buddy_tree.h"

#include "common/site_profile_values.h"
#include "net/server_database_commands.h"
#include "org/tree_records.h"
#include "storage/db_emulator.h"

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
  const CString kind = row >= 0 ? GetItemText(row, kCellKind) : CString();
  const bool target = IsGroupRow(row) && (kind == QLatin1String("6") || kind == QLatin1String("8"));
  selectedGroupId_ = target ? GetItemText(row, kCellId) : CString();
  CUTreeView::SelectRow(row);
}

CStringArray CEditBuddyTree::GroupNamesUnder(const CString& parentId) const {
  CStringArray names;
  for (const auto& group : GetGroupArray())
    if (group->parentId == parentId) names << group->name;
  return names;
}
