#pragma once
// TalkDrops: what files and desktop shortcuts dropped on the transcript turn into, as
// on the chat input box but with the transcript's own checks. It owns the steps of a
// drop: local files become attachment lines (after a confirm box unless the site
// skips it), user shortcuts invite their users into the room, department shortcuts
// invite a department, cloud shortcuts give cloud-file links, and office documents
// may become co-editing documents. It reads the room it is handed; every line to
// send goes to the chat view (the transcript's parent) as UM_SEND_TALK.
#include "chat/transcript/talk_room_state.h"

class CUTalkView;

class TalkDrops {
 public:
  TalkDrops(CUTalkView& view, const TalkRoomState& room) : view_(view), room_(room) {}

  void Drop(CStringArray* paths);
  // The dropped paths of a "DROPEVENT" payload, checked and posted.
  void SendDroppedFiles(const CStringArray& payload);
  // The office documents of a "P_DROPEVENT" payload, sent as plain files.
  void SendCoeditFiles(const CString& json);

 private:
  bool InviteDroppedUsers(const CStringArray& ids, const CStringArray& names);
  CString DropSizeLimit() const;
  void PostAttachmentLine(const CString& path, qint64 length, const CString& second);

  CUTalkView& view_;
  const TalkRoomState& room_;
};
