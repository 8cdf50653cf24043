#pragma once
// One chat line on its way from the protocol handlers and the local store through
// the main window's queue to the chat, transcript and team views. Whoever receives
// the record owns it.
#include "platform/win_types.h"

struct TALK_RECORD {
  CString chatId;            // text 1
  CString talkerId;          // text 2
  CString talkerName;        // text 3
  CString talkerNickName;    // text 4
  CString unreadUsers;       // text 5: "[id]" per member who has not read the line
  CString roomMemberNames;   // text 6: the room's member names, comma-separated
  CString talkDate;          // text 7
  CString content;           // text 8
  CString roomId;            // text 9
  CString roomName;          // text 10: the room's own name; empty or "0" when it has none
  // A line nothing announces (no toast, no flash): a received line of the
  // stored-delivery batch or the room list, or one without an alert (SILENTNOTIFY).
  // Such a line is stored on the caller's thread and its room changes go without a
  // notice; the store's record of it carries the mark back.
  bool quiet = false;
  CString originalFileName;  // text 11
  // The download a preview waits for, when one does: kConferencePreviewMark or
  // the team line mark, so that the download's end tells its line from an upload's.
  CString previewMark;
};
