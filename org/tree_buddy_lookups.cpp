// CUTreeView: the buddy-list lookups the editing, sharing and drag rules ask: the
// root a group hangs under, direct and indirect sub-groups, and the records a shared
// group is sent as. Server data may hold cycles of parents, so every walk keeps the
// groups it has been through.
#include <functional>

#include "org/tree_lookups.h"
#include "org/tree_view.h"
#include "storage/db_emulator.h"
#include "net/server_database_commands.h"

namespace {

const CString kTop = QStringLiteral("0");

// Fields are joined flat: a nested ShareRecord adds its fields to the outer record, so a user
// record has four fields followed by seven more.
CString ShareRecord(const CStringArray& fields) { return fields.join(QLatin1Char('\\')); }

}  // namespace

CString CUTreeView::GetRootGroupId(const CString& groupId) const {
  std::set<QString> visited;
  CString at = groupId;
  // The insert fails on a group already visited, which ends the walk on a cycle. The start group
  // is tested too, so a root returns itself; the top level, a missing parent and a cycle give an
  // empty string.
  while (!at.isEmpty() && at != kTop && visited.insert(at).second) {
    if (IsRootGroupId(at)) return at;
    const Part* group = FindGroup(at);
    if (group == nullptr) return CString();
    at = group->parentId;
  }
  return CString();
}

bool TreeLookups::IsDirectChild(const CString& groupId, const CString& parentId) const {
  const Part* group = tree_.FindGroup(groupId);
  return group != nullptr && group->parentId == parentId;
}

bool TreeLookups::IsInSubtree(const CString& groupId, const CString& rootId) const {
  // An id that is no group is looked up as a user, who may be listed in several groups: one copy
  // beneath rootId is enough, and copies only elsewhere give false.
  if (tree_.FindGroup(groupId) == nullptr) {
    std::vector<User*> copies;
    tree_.FindUsers(groupId, &copies);
    for (const User* user : copies) {
      if (IsInSubtree(user->partId, rootId)) return true;
    }
    if (!copies.empty()) return false;
  }
  std::set<QString> visited;
  CString at = groupId;
  while (!at.isEmpty() && visited.insert(at).second) {
    // Tested before the top level, so that rootId "0" can match. With 30 under 12 under "0", group
    // 30 counts as inside 30, 12 and "0" alike.
    if (at == rootId) return true;
    if (at == kTop) return false;
    const Part* group = tree_.FindGroup(at);
    if (group == nullptr) return false;
    at = group->parentId;
  }
  return false;
}

void TreeLookups::CollectSubtreeGroups(const CString& groupId, const CString& recordId, CStringArray& records) const {
  // Pairs each group with the id its members' records name as parent: recordId for the shared
  // group, the plain group id below it. The shared group's own record is the caller's to add.
  std::vector<std::pair<CString, CString>> listed{{groupId, recordId}};
  std::set<QString> visited{groupId};
  // Depth first, children in the order of the group array.
  std::function<void(const CString&, const CString&)> walk = [&](const CString& parent, const CString& parentRecord) {
    for (const auto& group : records_.groups) {
      if (group->parentId != parent || !visited.insert(group->id).second) continue;
      records.push_back(ShareRecord({group->id, parentRecord, group->name, QStringLiteral("G"),
                                     group->order + QLatin1Char('\\') + group->code}));
      listed.emplace_back(group->id, group->id);
      walk(group->id, group->id);
    }
  };
  walk(groupId, recordId);

  DirectoryCache& cache = ServerDatabaseStore().Directory();
  for (const auto& [listedGroup, listedRecord] : listed) {
    for (const auto& user : records_.users) {
      if (user->partId != listedGroup) continue;
      // Users whose cached entry sits in "HIDDEN" are left out; users the cache does not know are
      // still sent.
      if (const User* cached = cache.FindUser(user->id)) {
        auto read = cache.ReadLock();
        if (cached->partId == QLatin1String("HIDDEN")) continue;
      }
      records.push_back(ShareRecord({user->id, listedRecord, user->info, QStringLiteral("U"),
                                     ShareRecord({user->status, user->order, user->extra, user->nickname,
                                                  user->mobileStatus, user->phoneStatus, user->tooltip})}));
    }
  }
}
