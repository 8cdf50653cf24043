#pragma once
// What inviting into a chat room keeps: the conference's member limit, whether the
// selection replaces the members, and a selection past its checks that waits for the
// information barrier's answer.
#include "chat/window/talk_room_identity.h"
#include "platform/win_types.h"

class CWnd;

struct TalkInviteState {
  struct Pending {
    unsigned check = 0;  // the barrier check waited for; 0 none
    CString ids;
    CString names;
  };
  Pending pending;
  int conferenceLimit = 0;  // 0: none
  bool replaceMembers = false;

  // The limits of an invitation, count the members with the new users (a drop refuses
  // at the limit itself); a refusal is told over the owner, or the main window.
  bool LimitRefuses(const TalkRoomIdentity& room, int count, bool drag, CWnd* owner) const;
  // With the barrier on, a user the store marks unavailable for chats is refused.
  bool LocalBarrierRefuses(const CStringArray& ids, CWnd* owner) const;
};

// The information barrier is on (CHINESS_WALL).
bool TalkInviteBarrierOn();
