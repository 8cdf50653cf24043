#pragma once
// The main window's request to pop up a room's chat window.
#include "platform/win_types.h"

// Sent to the main window (it waits until handled): wParam the room id, an owned
// CString (qv::SendOwned).
constexpr UINT UM_POPUP_ROOM_WINDOW = WM_USER + 806;

// Opens (or raises) the room's chat window as a pop-up of the main window; nothing
// opens in lock mode or for a room the room list does not know.
void PopUpRoomWindow(const CString& roomId);
