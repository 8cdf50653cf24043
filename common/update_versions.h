#pragma once
// The version rule shared by the client's update check and the start-up companion
// that applies the updates: both must agree on which listed step is newer, or the
// client would offer a restart for an update that is never applied.
#include "platform/win_types.h"

// Whether the listed entry is newer than the installed line (both "key TAB version"):
// versions of at least three dot-separated parts compared part by part from the
// first, the first difference deciding (a larger installed part means not newer; a
// missing part counts as 0). False when either side has fewer than three parts.
bool IsListedVersionNewer(const CString& installedLine, const CString& listedEntry);
