#pragma once
// Opening a note window: the organisation's rules run first (the permission to
// send notes, the information barrier and the block list for a new note, the
// delegates of absent receivers, the receiver limit), an open reader of the same
// note is shown again instead of a second one, and otherwise the window factory
// makes the frame of the configured generation. Receivers missing from the
// directory cache can be asked of the server for the new window.
// User-interface thread.
#include "common/window_openers.h"

// The note window, or 0 when refused (the record keeps the lists as changed so far).
HWND OpenNoteWindowChecked(OPEN_MESSAGE_PARAM& request);

// The read-status window of a sent note (window kind 25) open for the key, or 0.
HWND FindReadReceiptWindow(const CString& noteKey);

// Queue the window for the user's record and ask the main window to request it.
void RequestUserInfo(const CString& userId, HWND window);
void RequestUserInfoList(const CStringArray& userIds, HWND window);
