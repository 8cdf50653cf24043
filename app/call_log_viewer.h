#pragma once
// The call-log viewer, an outside program kept in the program folder's RingLedger
// folder: started for a user and a first tab where it is installed; elsewhere the
// request is logged as not available.
#include "platform/win_types.h"

CString CallLogViewerPath();
// False when the viewer is not installed or did not start.
bool StartCallLogViewer(const CString& userId, const CString& firstTab, int actionAtUser);
