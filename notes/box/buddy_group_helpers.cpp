#include "notes/box/buddy_group_helpers.h"

#include "storage/db_emulator.h"

void ListBuddyGroups(CStringArray& ids, CStringArray& names, int topOnly, int withGroupOne) {
  for (const Part* group : CDBEmulator::GetInstance().Directory().Folders()) {
    if (topOnly != 0 && group->parentId != QLatin1String("0")) continue;
    if (withGroupOne == 0 && group->id == QLatin1String("1")) continue;
    ids << group->id;
    names << group->name;
  }
}

int CountBuddyGroupMembers(const CString& groupKey) {
  const CString groupId = groupKey.mid(10);
  int count = 0;
  for (const User* member : CDBEmulator::GetInstance().Directory().FolderUsers())
    if (member->partId == groupId) ++count;
  return count;
}
