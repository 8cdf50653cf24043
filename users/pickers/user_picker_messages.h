#pragma once
// The messages the user picker's frame accepts from other windows, and the answers
// the picker posts its opener (the opener's numbers: +66 and +309 mean other things
// to other windows).
#include "platform/win_types.h"
#include "platform/window/messages.h"

// The picks: an owned UserIdsAndNames, or an owned UserIdsForKey when the opener gave
// a key in place of the names.
inline constexpr UINT UM_USERS_PICKED = WM_USER + 66;
inline constexpr UINT UM_USERS_PICKED_KEYED = WM_USER + 309;

// wParam the new group-room rule: the chat view's 0 once its first line is sent lifts
// the three-user minimum of the invite picker it opened.
inline constexpr UINT UM_SET_GROUP_ROOM_RULE = WM_USER + 775;
