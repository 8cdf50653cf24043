#pragma once
// The messages the video-conference tab takes from other parts of the client. The tab
// is found two ways, both set while it exists: RegisteredWindow::kVideoTab (the main
// window's copy-data intake) and GetVideoTabWindow() (the notification intake, the
// room list and the create form).
#include "platform/win_types.h"

// Sent by the main window for copy data 2048 from the video program: wParam the
// program's window, lParam a lent const CStringArray* (room code, room name, type
// code, record flag, then "id/name" entries), valid only during the call.
inline constexpr UINT UM_VIDEO_INVITE_REQUEST = WM_USER + 1024;
// Posted (qv::PostOwned, CString): a video room invitation was stored; the room code.
inline constexpr UINT UM_VIDEO_ROOM_CHANGED = WM_USER + 1062;
// Posted (qv::PostOwned, CString): this user started the video program for the room.
inline constexpr UINT UM_VIDEO_ROOM_JOIN = WM_USER + 1063;
