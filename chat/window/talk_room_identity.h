#pragma once
// The room a chat view shows: its id, its members as the opener passed them, the names
// and title texts built from them, and the room's option flags. Set when the view is
// given its room; the pending-first-line, read-only and may-invite flags change later.
#include "platform/win_types.h"

struct TalkRoomIdentity {
  CString id;
  CString memberIds;    // comma-separated; an entry may carry the "@^^@" suffix
  CString memberNames;  // parallel to the ids
  CString passedName;   // the room name the opener knew
  CString storedName;   // the room's stored name
  CString memberKey;    // the other members' ids joined with "&"
  CString title;
  CString memberText;  // SITE11: the member names joined with ", "
  CString countText;   // SITE11: "(n)" or a blank
  BOOL conference = FALSE;
  BOOL nameBarWanted = FALSE;
  int kind = 0;  // the room-kind bits
  BOOL pendingFirstLine = FALSE;
  BOOL readOnly = FALSE;
  BOOL mayInvite = TRUE;
};
