#pragma once
// What the search result lists do with their checked users, for the hot keys, the
// row menu and dragging out: a chat or a note with them, their detail windows, and
// the desktop shortcuts (one per user, started by the QuorvexUser forwarder) that a
// drag out of the list carries.
#include "platform/win_types.h"

class COleDataSource;

// Each user's cached name, " " for one the cache does not hold.
CStringArray CachedNamesOf(const CStringArray& ids);
// OpenTalkWithUsers with the ids and their cached names, each joined by ",".
void TalkWithUsers(const CStringArray& ids);
// A note to write (so that the barrier is checked) to the users; `option` holds the
// request's NOTE_OPEN_* bits (0 for none).
void WriteNoteToUsers(const CStringArray& ids, int option);
// The name a user's shortcut carries: the cached name with its position, the
// characters a file name may not hold, "=" and the site's argument separator made
// blanks.
CString UserShortcutName(const CString& id);
// What joins a shortcut's arguments: the site's separator ("&", "^" in SITE11).
CString ShortcutArgumentSeparator();
// The shortcuts of the users in the data source (files and the program's line
// marker); false when none was made, so that no drag starts.
bool MakeUserShortcutDragData(const CStringArray& ids, COleDataSource& data);

// Blocks (kind "T" chats, "M" notes) the users, or unblocks the one user already
// blocked for the kind; the user himself and those already blocked are left out.
void BlockOrUnblockUsers(const CString& kind, const CStringArray& ids);
// The request for remote control of the user (or for remote support from him): the
// refusals for oneself, an offline user and the information barrier, else the
// question whose answer goes to the main window, which sends the request.
void AskForRemoteControl(bool control, const CString& id);
