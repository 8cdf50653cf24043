/*
 * Answers questions about buddy groups by scanning the directory cache's folders or folder entries
 * from start to end. The records are reached through pointers, so their fields are read only while
 * the read lock is held. Where more work follows the scan, the needed texts are copied out and the
 * lock is released first.
 */
#include "org/buddy_group_ids.h"

#include "common/json_helpers.h"
#include "org/tree_view.h"
#include "storage/directory_cache.h"

namespace {

// The leading decimal digits of the id; 0 when there are none.
long long LeadingNumber(const CString& id) {
  // "12ab" gives 12; "-1" gives 0, because the sign already ends the scan.
  long long value = 0;
  for (const QChar c : id) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
    value = value * 10 + (c.unicode() - '0');
  }
  return value;
}

bool AnyGroupNamed(const std::vector<CString>& names, const CString& candidate) {
  for (const CString& name : names) {
    if (name == candidate) return true;
  }
  return false;
}

}  // namespace

CString GetNextBuddyGroupId(const CUTreeView& tree, const DirectoryCache& directory) {
  long long next = 3;
  // The ids are copied so that the walks through the tree's group chains below run without the
  // directory lock.
  std::vector<std::pair<CString, CString>> groups;
  {
    const std::vector<Part*> folders = directory.Folders();
    auto read = directory.ReadLock();
    for (const Part* folder : folders) groups.emplace_back(folder->id, folder->parentId);
  }
  for (const auto& [id, parentId] : groups) {
    if (tree.HasRootGroupChain(id, parentId) || tree.HasReservedGroupChain(id, parentId)) continue;
    const long long n = LeadingNumber(id);
    // Gaps are not filled: ordinary ids "3" and "7" give 8, not 4.
    if (n >= next) next = n + 1;
  }
  return QString::number(next);
}

CString MakeUniqueGroupName(const CString& wanted, const DirectoryCache& directory) {
  std::vector<CString> names;
  {
    const std::vector<Part*> folders = directory.Folders();
    auto read = directory.ReadLock();
    for (const Part* folder : folders) names.push_back(folder->name);
  }
  CString candidate = wanted;
  // The number is added to the wanted name each time, not to the last candidate: with "Team" and
  // "Team(1)" taken, the result is "Team(2)".
  for (int n = 1; AnyGroupNamed(names, candidate); ++n) candidate = wanted + QString::asprintf("(%d)", n);
  return candidate;
}

CString FindLastOrderedGroup(const CString& scope, const DirectoryCache& directory) {
  CString best = QStringLiteral("00000");
  CString result;
  const std::vector<Part*> folders = directory.Folders();
  auto read = directory.ReadLock();
  for (const Part* folder : folders) {
    if (!scope.isEmpty() && folder->parentId != scope) continue;
    // Only a strictly greater key replaces the best, so the first of several groups with equal
    // keys wins.
    if (folder->order.compare(best, Qt::CaseSensitive) <= 0) continue;
    best = folder->order;
    result = folder->id;
  }
  return result;
}

bool IsBuddyInGroup(const CString& userId, const CString& groupId, const DirectoryCache& directory) {
  const std::vector<User*> entries = directory.FolderUsers();
  auto read = directory.ReadLock();
  for (const User* entry : entries)
    if (entry->id == userId && entry->partId == groupId) return true;
  return false;
}

CString CommonGroupMemberJson(const CString& groupId, const CString& userId) {
  Json::Value member(Json::objectValue);
  member["groupId"] = groupId.toStdString();
  member["userId"] = userId.toStdString();
  CString text = WriteJsonCompact(member);
  // JSON escapes line breaks inside the ids, so this removes only those the writer put around the
  // values.
  text.remove(QLatin1Char('\n'));
  text.remove(QLatin1Char('\r'));
  return text;
}
