#pragma once
// The messages the hot-key capture window sends to the hot-key settings window, which
// hands them to its list. lParam points at a HOT_KEY_EDIT that the sender keeps for
// the send (the receiver copies what it needs); wParam is 0.
//   UM_HOTKEY_CHANGE: the captured key text and code replace the shown key.
//   UM_HOTKEY_REMOVE: first "section/action" of another action, second the key text it loses.
//   UM_HOTKEY_ADD:    the captured key text and code are added to the action's keys.
#include "platform/win_types.h"

inline constexpr UINT UM_HOTKEY_CHANGE = WM_USER + 883;
inline constexpr UINT UM_HOTKEY_REMOVE = WM_USER + 884;
inline constexpr UINT UM_HOTKEY_ADD = WM_USER + 885;

struct HOT_KEY_EDIT {
  CString first;
  CString second;
};
