#pragma once
// The chat part of the peer client program: the commands that work the user's chat
// windows as the user would (open a room, type and send, pick an emoticon, reply, send
// and save a file, bring a window to the front, rename and move it), and the LINE
// reports of what the windows' transcripts show.
#include <QString>
#include <functional>
#include <map>
#include <utility>

#include "platform/win_types.h"

// Runs one chat command; false when the command is not one of them.
//   OPEN <ids> <names>            (joined by ","; answered "OPENED <room id>" or "OPEN FAILED")
//   SAY <room> <text>             EMOTICON <room> <name>      REPLY <room> <chat id> <text>
//   FILE <room> <path>            SAVE <room> <chat id>
//   ACTIVATE <room>               (answered "ACTIVATED <room>" once it is the active window)
//   RENAME <room> <name>          MOVE <room> <x> <y>
//   MENU <room> <command id>      (that item of the room menu the window's menu button opens)
//   ROOMNAME <room>               (answered "ROOMNAME <room> <the stored room name>")
//   ROWS <room>                   (answered "ROWS <room> <the transcript's chat ids in row
//                                  order, joined by ",">"; empty without an open window)
//   SHOT <path>                   (a picture of the whole screen; "SHOT DONE" or "SHOT FAILED")
// A room is a chat room or an open conference room. A command for a chat room without
// an open window opens the stored room first; one that cannot be carried out is
// answered "<COMMAND> FAILED".
bool RunPeerChatCommand(const QString& command);

// The rows of the open transcripts (chat and conference windows) added or changed
// since the last call, each as
// "<room> <chat id> <sender> <kind> <read count> <text>" (the font tag cut off).
class CTranscriptWatch {
 public:
  void Report(const std::function<void(const CString&)>& report);

 private:
  std::map<std::pair<CString, CString>, CString> shown_;
};
