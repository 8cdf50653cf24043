#pragma once
// TalkDrops: what files and desktop shortcuts dropped on the transcript turn into, as
// on the chat input box but with the transcript's own checks. It owns the steps of a
// drop: local files become attachment lines (after a confirm box unless the site
// skips it), user shortcuts invite their users into the room, department shortcuts
// invite a department, cloud shortcuts give cloud-file links, and office documents
// may become co-editing documents. It reads the room it is handed; every line to
// send goes to the chat view (the transcript's parent) as UM_SEND_TALK. It also takes
// the answers of the confirm boxes it and the line actions open, and hands a
// download to pass on to the line actions.
#include "chat/transcript/talk_line_actions.h"
#include "chat/transcript/talk_room_state.h"

class CUTalkView;

class TalkDrops {
 public:
  TalkDrops(CUTalkView& view, const TalkRoomState& room, TalkLineActions& actions)
      : view_(view), room_(room), actions_(actions) {}

  void Drop(CStringArray* paths);
  // The dropped paths of a "DROPEVENT" payload, checked and posted.
  void SendDroppedFiles(const CStringArray& payload);
  // The office documents of a "P_DROPEVENT" payload, sent as plain files.
  void SendCoeditFiles(const CString& json);
  // UM_PEER_ANSWER: a confirm box's answer and its owned payload (its kind first): a
  // download to pass on, dropped files, office documents sent as they are or plain,
  // or a call.
  LRESULT OnConfirmAnswer(WPARAM answer, LPARAM payload);

 private:
  bool InviteDroppedUsers(const CStringArray& ids, const CStringArray& names);
  CString DropSizeLimit() const;
  void PostAttachmentLine(const CString& path, qint64 length, const CString& second);

  CUTalkView& view_;
  const TalkRoomState& room_;
  TalkLineActions& actions_;
};
