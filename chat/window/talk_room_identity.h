#pragma once
// The room a chat view shows: its id, its members as the opener passed them, the names
// and title texts built from them, and the room's option flags. Set when the view is
// given its room; the pending-first-line, read-only and may-invite flags change later.
#include "platform/win_types.h"

// The room-kind bits the opener passes.
inline constexpr int TALK_ROOM_KIND_LARGE_GROUP = 2;  // no read receipts to members, the larger member limit
inline constexpr int TALK_ROOM_KIND_CANNOT_LEAVE = 8;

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

  // A large-group room, or one whose id marks it so, sends its read receipts to the
  // user alone.
  bool SendsReceiptsToSelfOnly() const;
  // The user's entry in the member list, as the list writes it.
  CString OwnMemberEntry() const;
  // The members without the user name only the user: a room with oneself.
  bool IsRoomWithOneself() const;
  // The title, member text and count from the members, the names and the users'
  // records by the presentation method; the member key from the members.
  void BuildTitle();
  void BuildMemberKey();
};
