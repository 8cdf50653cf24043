#pragma once
// The chat view of each open room registers here as the window its room's stored lines
// go to, so that the main window's worker posts a line straight to the view that shows
// it, without its frame passing it on. Lookups are for any thread; a view registers on
// the interface thread once it has its handle and withdraws when it goes.
#include "platform/win_types.h"

void RegisterRoomLineReceiver(const CString& roomId, HWND view);
// Withdraws the room's registration only while it is still this view's.
void UnregisterRoomLineReceiver(const CString& roomId, HWND view);
// The room's registered view, or 0.
HWND FindRoomLineReceiver(const CString& roomId);
