#pragma once
// The block-list filter before a chat ("T") or a note ("M"): the blocked users go,
// and when nobody is left the user is told (in a box over the main window).
#include "platform/win_types.h"

// ids and names are ","-separated at the same positions; the own id is skipped. The
// kept ones are appended to the outputs. 1 when a blocked user was dropped, else 0;
// 0 with the notice when nobody is left.
int CheckMessengerTargets(const CString& ids, const CString& names, CString& outIds, CString& outNames,
                          const CString& type);
// The same on lists, except that the own id stays.
int CheckMessengerTargetArrays(const CStringArray& ids, const CStringArray& names, CStringArray& outIds,
                               CStringArray& outNames, const CString& type);
