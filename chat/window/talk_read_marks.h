#pragma once
// The read receipts of a chat room: the mark ids of lines that came while the room was
// not in front, whether the opening's receipts went out, and the rules by which a
// receipt goes to the members, to the user alone or nowhere (the read-complete level
// and the room's kind), and is stored.
#include "chat/window/talk_room_identity.h"
#include "platform/win_types.h"

struct TALK_RECORD;

struct TalkReadMarks {
  CStringArray pending;
  bool openingDone = false;

  // A line from another member: read now when the room is in front, else its mark
  // waits for the room's next activation.
  void ReadIncomingLine(const TalkRoomIdentity& room, const TALK_RECORD& line, bool inFront, bool maySend);
  // The room was opened: its unread count goes, and the receipt of its unread lines.
  void SendOnOpen(const TalkRoomIdentity& room, bool maySend);
  void SendReceipt(const TalkRoomIdentity& room, const CString& markId, const CString& date, bool toSelf) const;
  void StoreReadMark(const TalkRoomIdentity& room, const CString& markId) const;
};
