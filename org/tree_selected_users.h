#pragma once
// The users selected in the process's trees, one copy per selected user row in the
// order of selection: a tree adds the first copy of a user it selects and empties
// the list when its selection is cleared. User-interface thread only.
#include <vector>

#include "storage/org_records.h"

std::vector<User>& TreeSelectedUsers();
