#pragma once
// The department send restriction: down to the site's department depth limit, only
// the users listed in ADMIN_SEND_DEPT_USERS may send to a whole department.
#include "platform/win_types.h"

class DirectoryCache;

// The number of departments above the department in the cache (0 at the top); the
// walk ends at a department it has already passed, so a cycle of parents ends too.
int DepartmentDepth(const DirectoryCache& cache, const CString& departmentId);
// True when the limit is above 0, the department lies above it and the signed-in
// user is not listed.
bool IsDeptSendRefused(const DirectoryCache& cache, const CString& departmentId, int depthLimit);
