#pragma once
// The chat-line record of NOTIFY and of the chat lists: the block list, the room-name
// change, the duplicate test with its deletion, the membership tests and the hand-off
// of the line to the main window.
#include "platform/win_types.h"

struct ChatLineRecord {
  CString key;          // field 0 of a NOTIFY record; empty for a list item
  CString senderField;  // lines: id, name, nickname
  CString date;
  CString content;
  CString roomField;    // lines: room id, member ids, member names, chat id, JSON with "RoomName"
  CString roomIdOverride;  // a list item's "channelCode": used in place of room line 0
  bool fromList = false;   // a list item: never acknowledged, always quiet
  bool alert = true;       // NOTIFY rather than SILENTNOTIFY
};

void HandleChatLineRecord(const ChatLineRecord& record);
