#pragma once
// What the lower layers ask of a room's open chat window (installed as window openers
// at start): its room kind, and users invited into it.
#include "platform/win_types.h"

// The room kind of the chat window open on the room; -1 when none is open.
int OpenRoomKindOf(const CString& roomId);
// The users (comma-separated ids and names) join the room's open chat window; false
// when no chat window of the room is open.
bool InviteIntoOpenRoomWindow(const CString& roomId, const CString& ids, const CString& names);
