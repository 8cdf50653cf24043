/*
 * Climbs from a department to the top of the cached tree, counting the parents it finds, and
 * compares that depth with the limit before looking at the list of permitted senders.
 */
#include "storage/dept_send_rule.h"

#include <set>

#include "common/id_list.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "storage/directory_cache.h"

int DepartmentDepth(const DirectoryCache& cache, const CString& departmentId) {
  std::set<QString> visited{departmentId};
  int depth = 0;
  const Part* part = cache.FindPart(departmentId);
  while (part != nullptr) {
    CString parentId;
    {
      auto read = cache.ReadLock();
      // The parent id is copied under the lock because PutPart may overwrite this record in place.
      parentId = part->parentId;
    }
    // An empty parent or "0" marks the top. For a department under B, where B's parent is "0", the
    // result is 1.
    if (parentId.isEmpty() || parentId == QLatin1String("0") || !visited.insert(parentId).second) break;
    part = cache.FindPart(parentId);
    // A parent id that is missing from the cache is not counted and ends the walk.
    if (part != nullptr) ++depth;
  }
  return depth;
}

bool IsDeptSendRefused(const DirectoryCache& cache, const CString& departmentId, int depthLimit) {
  // With a limit of 2, depths 0 and 1 are restricted and depth 2 is free. A department the cache
  // does not know has depth 0, so it counts as restricted.
  if (depthLimit <= 0 || DepartmentDepth(cache, departmentId) >= depthLimit) return false;
  return !ListContainsEntry(ReadConfigTable(QStringLiteral("ADMIN_SEND_DEPT_USERS")), GetMyUserId(), QLatin1Char(','),
                            QLatin1Char('\\'));
}
