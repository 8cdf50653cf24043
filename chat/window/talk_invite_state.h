#pragma once
// What inviting into a chat room keeps: the conference's member limit, whether the
// selection replaces the members, and a selection past its checks that waits for the
// information barrier's answer.
#include "platform/win_types.h"

struct TalkInviteState {
  struct Pending {
    unsigned check = 0;  // the barrier check waited for; 0 none
    CString ids;
    CString names;
  };
  Pending pending;
  int conferenceLimit = 0;  // 0: none
  bool replaceMembers = false;
};
