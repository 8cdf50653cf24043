#pragma once
// The checks every way of sending a file from the chat input shares: the file
// switch, the size limit of the room kind, the information barrier between the
// user and the room's members, and the texts and boxes of their refusals.
#include <cstdint>

#include "platform/win_types.h"

class CWnd;

// "CHAT", "CONFERENCE", "MESSAGE", "TRIBUNE", "TEAM" for the room kinds 1-5, else "".
CString TalkRoomKindName(int roomKind);

// USE_ADD_FILE: the settings table, else Client.ini [CLIENT]; only "N" turns it off.
bool TalkFilesAllowed();

// The size limit in megabytes as the settings give it, and in bytes (-1: none).
struct TalkSizeLimit {
  CString text;
  std::int64_t bytes = -1;
  bool Exceeded(std::int64_t length) const { return bytes >= 0 && length > bytes; }
};
// One edition keys the limit by room kind; the others read MAX_FILE_CHAT, else
// MAX_FILE. An empty limit is 1024 MB, except in the edition with the pending
// attachment list, where it means none; a limit of 0 or less is none.
TalkSizeLimit TalkFileSizeLimit(int roomKind);
CString TalkFileTooLargeText(const CString& fileName, const CString& limitText);
// A file sent to a chat from outside: true when it may go (a missing file counts as
// empty); false after telling the user, over the main window, that it is too big.
bool CheckTalkFileSizeWithNotice(const CString& path);

// With CHINESS_WALL "Y": true when a member other than the user may not receive
// files (service availability other than 2). The user's own id is never tested.
bool TalkBarrierBlocksFiles(const CStringArray& memberIds);
CString TalkBarrierText();
CString TalkNoPermissionText();

// The message box of the chat input's errors: error icon, APP_NAME caption.
void ShowTalkErrorBox(CWnd* owner, const CString& text);

// "ATTACH://<length>/<path>".
CString TalkFileLine(std::int64_t length, const CString& path);
