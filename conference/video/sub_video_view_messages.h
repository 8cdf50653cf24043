#pragma once
// The messages the video tab takes besides those of common/video_tab_messages.h.
#include "platform/win_types.h"

// The user picker's answer: wParam and lParam heap texts (ids and names by ",").
inline constexpr UINT UM_VIDEO_USERS_PICKED = WM_USER + 66;
// The room list deleted rooms: page 1 again.
inline constexpr UINT UM_VIDEO_ROOMS_DELETED = WM_USER + 560;
// Posted from the synchroniser's thread, or by the create-room form once it stored a
// new room: the stored rooms changed; page 1 again.
inline constexpr UINT UM_VIDEO_RELOAD_ROOMS = WM_USER + 1907;
// From other parts of the client: hide, show (wParam 1) or hide (0), and place again
// the create button. (WM_USER + 53, UM_PAGE_RESET, stops the synchroniser and
// forgets the public rooms.)
inline constexpr UINT UM_VIDEO_HIDE_CREATE_BUTTON = WM_USER + 102;
inline constexpr UINT UM_VIDEO_SHOW_CREATE_BUTTON = WM_USER + 658;
inline constexpr UINT UM_VIDEO_PLACE_CREATE_BUTTON = WM_USER + 295;
