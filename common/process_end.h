#pragma once
// Ending an outside program that does not close when asked, by the name of its
// program file. Only the user's own processes are looked at.
#include "platform/win_types.h"

namespace qv {

// The id of the first running process (in the system's listing order) whose program
// file name contains the name, compared without regard to case; 0 when none does.
qint64 OpenProcessByName(const CString& name);
// Ends that process at once; true when it was ended. An empty name or no match gives
// false. Only the first match is ended.
bool KillProcessByName(const CString& name);

}  // namespace qv
