#pragma once
// The window messages of the server-database sync (wParam 0, lParam 0 unless said).
#include "platform/win_types.h"

// Posted to the chat window of a room whose lines the sync has delivered, or whose
// name a NOTIFY record has changed: it reopens itself with the room as it now is.
inline constexpr UINT UM_CHAT_SYNC_DONE = WM_USER + 145;
// Sent to the main window when the sync has delivered every note.
inline constexpr UINT UM_NOTE_SYNC_DONE = WM_USER + 900;
// Sent to the main window when the sync has ended: the room tab reloads its list.
inline constexpr UINT UM_SDB_ROOMS_SYNCED = WM_USER + 901;
// Posted to an open chat window when a long text of one of its lines has arrived.
inline constexpr UINT UM_RELOAD_TALK = WM_USER + 368;
