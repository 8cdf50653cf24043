#pragma once
// The messages the user picker's frame accepts from other windows.
#include "platform/win_types.h"
#include "platform/window/messages.h"

// wParam the new group-room rule: the chat view's 0 once its first line is sent lifts
// the three-user minimum of the invite picker it opened.
inline constexpr UINT UM_SET_GROUP_ROOM_RULE = WM_USER + 775;
