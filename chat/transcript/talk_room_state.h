#pragma once
// What the transcript knows of its room: the ids and texts it was bound to, the
// kind of room, the room's flags and the creation options, and whether the user
// may write in it. The rows never change these; the chat view sets them.
#include "platform/win_types.h"

struct TalkRoomState {
  CString id;
  CString memberIds;
  CString memberText;  // kept for the chat view
  CString name;
  CString extra;  // the room's further creation text
  bool isConference = false;
  BOOL canWrite = TRUE;
  // Off in the site's announcement room: only forward, "나에게" and "공지" stay.
  bool inputAllowed = true;
  bool active = true;
  int flags = 0;
  int optionBits = 0;
  bool hidePhoto = false;
  CString useReadCount = QStringLiteral("Y");

  bool IsReadOnly() const { return canWrite == FALSE; }
};
