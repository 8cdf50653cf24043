#pragma once
// TreePendingTargets: where the tree's later steps go. It owns the group that users
// picked later are added to, and the department path that opens by itself after
// sign-in or a search (kept for the tree; nothing reads them yet).
#include "platform/win_types.h"

struct TreePendingTargets {
  CString userGroup;
  bool pathOpening = false;
  CString pathDepartment;
};
