#pragma once
// The messages that tell a view a modal window of its own opened or closed (WM_USER =
// 0x400); the owner-drawn list answers them too.
#include "platform/window/messages.h"

inline constexpr UINT UM_ENTER_MODAL_STATE = WM_USER + 919;
inline constexpr UINT UM_LEAVE_MODAL_STATE = WM_USER + 920;
