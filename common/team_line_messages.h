#pragma once
// What the main window hands the team tab and the broadcast-channel windows: stored
// team lines (UM_NEW_TEAM_TALK for "T" ids, UM_NEW_BROADCAST_TALK for "A" ids, both in
// storage/note_messages.h, wParam the owned TALK_RECORD whose room id is the team id),
// deleted lines and the end of a team list. A channel window
// is an open frame of WINDOW_KIND_TRIBUNE whose first key is its channel id.
#include "platform/win_types.h"

// wParam an owned CString, the deleted line's chat id, lParam 0.
inline constexpr UINT UM_TEAM_LINE_DELETED = WM_USER + 513;
// Sent: wParam the ResultSet text (lent for the call), lParam the line count.
inline constexpr UINT UM_TEAM_RESULT_SET = WM_USER + 598;
// To the main window: raise or create the second broadcast-channel window.
inline constexpr UINT UM_OPEN_TRIBUNE = WM_USER + 656;
