#pragma once
// The messages the meeting-room reservation window's main view and its room views
// accept (WM_USER = 0x400). Senders include this header.
#include "common/main_window_messages.h"
#include "platform/window/messages.h"

// To the main view (and through the frame): wParam a view index 1-5, lParam 0
// (the main window sends index 1 before it shows the window).
inline constexpr UINT UM_RESERVE_SHOW_VIEW = UM_RESERVATION_SHOWN;  // WM_USER+257
// The same from the lists, with a room: wParam a PostOwned CString room id, lParam
// the view index.
inline constexpr UINT UM_RESERVE_SHOW_ROOM = WM_USER + 869;
// To the main view: the search box asks for a search (wParam the box).
inline constexpr UINT UM_RESERVE_SEARCH = WM_USER + 260;
// To the main view: the room view's rooms are in (sent, no parameters).
inline constexpr UINT UM_RESOURCES_LOADED = WM_USER + 853;
// To the main view: wParam a PostOwned CString room id, lParam the form mode
// (0 new, 1 edit).
inline constexpr UINT UM_RESERVE_OPEN_FORM = WM_USER + 867;
// To a room view from its request worker: wParam a PostOwned ReserveRowBatch.
inline constexpr UINT UM_RESERVE_ROWS_READY = WM_USER + 854;
// To the reservation window: the server clock moved (the main window passes its
// UM_SERVER_TIME on).
inline constexpr UINT UM_RESERVE_CLOCK = WM_USER + 324;
