#pragma once
// What UM_NOTIFY_NEW_TALK carries to a chat window, its chat view and its transcript,
// always as an owned payload (qv::PostOwned / qv::SendOwned, then qv::TakePosted).
#include "platform/win_types.h"
#include "storage/talk_record.h"

struct ChatLineNotice {
  TALK_RECORD line;
  // A stored line's delivery marker (the permission letter, then the room id), the
  // room id of a conference line, or empty.
  CString marker;
};
