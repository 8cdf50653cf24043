#pragma once
// The information barrier between the user and another user, as the local store
// knows it.
#include "platform/win_types.h"

// 1 when the barrier setting CHINESS_WALL is not "Y"; otherwise 1 only when the
// user's availability for the service kind (1 talk and remote control alike here,
// the chat input passes 3) equals the value that lets a user pass (2).
int IsChineseWallCleared(const CString& userId, int serviceKind, int passValue);
