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

// The longest chat line taken in, in UTF-16 units of its content. A client sends at
// most 2,047 typed characters in a line; with its markup (a font, a quoted reply,
// emoticon codes, an attachment link) a line of any client stays far below this. The
// connection's own frame limit (16 MiB, Client.ini [SETTING] MAX_FRAME_BYTES) bounds a
// whole enciphered command and still lets a line of about ten million characters
// through, which the store and the transcript would hold whole, several times over.
constexpr qsizetype kMaxChatLineUnits = 64 * 1024;

// A line longer than kMaxChatLineUnits is acknowledged (so that it does not come
// again) and dropped before anything else is done with it.
void HandleChatLineRecord(const ChatLineRecord& record);
