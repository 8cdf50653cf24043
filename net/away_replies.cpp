// "READY_CHAT", "READY_CHAT_RESPONSE", "REQUEST_ABSENT_MSG", "ABSENT_MSG_RESPONSE",
// "AbsentMsg", "WhisperStart", "SendMessageStart", the three room-notice results,
// "ResultSet" and "TTTalk".
#include "net/away_replies.h"

#include "common/command_field.h"
#include "common/json_helpers.h"
#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/site_code.h"
#include "common/text_convert.h"
#include "common/user_ids_and_names.h"
#include "common/wait_event.h"
#include "net/directory_reply_helpers.h"
#include "net/directory_reply_state.h"
#include "net/peer_messages.h"
#include "net/processor.h"
#include "net/window_post.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "storage/talk_record.h"

namespace {

CString Setting(const char* key) { return ReplyStore().GetConfigValue(key); }

// The away reply goes back to the asking chat window; the texts stay one field each.
void SendAwayReply(CProcessor& p, const CStringArray& args, const CString& text, bool site11) {
  // The SITE11 edition sends the text alone; elsewhere the name goes before it, as in "name : back
  // at 3". Each part is made fit for a command field separately.
  const CString replyText = site11 ? CommandFieldText(text) : CommandFieldText(GetMyName()) + " : " + CommandFieldText(text);
  // The order must match what OnReadyChatResponse reads: the asker's window number is echoed as
  // the first index after the addressee, then come the text and the replier's id.
  p.SendRelay("READY_CHAT_RESPONSE\t%s\t%s\t%s\t%s", CommandFieldText(args[1]), CommandFieldText(args[2]), replyText,
              GetMyUserId());
}

// Away or busy users answer a chat that starts with their reply text.
void OnReadyChat(CProcessor& p, const CStringArray& args) {
  if (args.size() != 3) return;
  const int status = GetMyStatus();
  const bool site11 = IsSite11Edition();
  CString text;
  if (status == 2) {
    // Outside the SITE11 edition status 2 is answered whenever a text is set; the SITE11 edition
    // also wants the check setting at "Y".
    if (!site11 || Setting("CheckShowMessageWhenAbsent") == "Y") text = Setting("ShowMessageWhenAbsent");
  } else if (status == 3) {
    if (!site11) {
      text = Setting("ShowMessageWhenOther");
    } else if (Setting("CheckShowMessageWhenOther") == "Y") {
      // In the SITE11 edition status 3 has its own check setting but sends the same text as status
      // 2.
      text = Setting("ShowMessageWhenAbsent");
    }
  }
  // Any other status leaves the text empty, and so nothing is sent.
  if (!text.isEmpty()) SendAwayReply(p, args, text, site11);
}

void OnReadyChatResponse(CProcessor&, const CStringArray& args) {
  if (args.size() != 4) return;
  const HWND window = WindowFromText(args[1]);
  // Only a chat window that is open now takes the reply.
  if (!IsOpenFrameHandle(window)) return;
  // The answer holds the replier's id first and the text second, the reverse of their order in the
  // command.
  qv::PostOwned(window, UM_AWAY_REPLY, std::make_unique<MemberReadyAnswer>(MemberReadyAnswer{args[3], args[2]}));
}

void OnRequestAbsentMessage(CProcessor& p, const CStringArray& args) {
  if (args.size() != 3) return;
  CString text;
  // The asker names the text it wants: "1" is the absent one, anything else the other. Unlike in
  // OnReadyChat, the own status is not looked at, and the check setting counts in every edition.
  if (args[2] == "1") {
    if (Setting("CheckShowMessageWhenAbsent") == "Y") text = Setting("ShowMessageWhenAbsent");
  } else if (Setting("CheckShowMessageWhenOther") == "Y") {
    text = Setting("ShowMessageWhenOther");
  }
  if (text.isEmpty()) return;
  // The asked-for kind goes back as the last field, because OnAbsentMessageResponse has nothing
  // else to tell it which of the two texts arrived.
  p.SendRelay("ABSENT_MSG_RESPONSE\t%s\t%s\t%s\t%s", CommandFieldText(args[1]), CommandFieldText(text), GetMyUserId(),
              CommandFieldText(args[2]));
}

void SetReplyText(const CString& userId, bool away, const CString& text) {
  User* user = ReplyDirectory().FindUser(userId);
  if (user == nullptr) return;
  // The change is made inside Update, with the flag choosing the member that is written. An
  // unknown user id was dropped above.
  ReplyDirectory().Update(user, [&](User& u) { (away ? u.awayMessage : u.busyMessage) = text; });
}

void OnAbsentMessageResponse(CProcessor&, const CStringArray& args) {
  if (args.size() != 4) return;
  SetReplyText(args[2], args[3] == "1", args[1]);
}

void OnAbsentMessages(CProcessor&, const CStringArray& args) {
  if (args.size() != 3) return;
  User* user = ReplyDirectory().FindUser(args[0]);
  if (user == nullptr) return;
  CString status;
  {
    // The status is copied in a scope of its own, so the read lock is gone before SetReplyText
    // updates the same directory.
    auto read = ReplyDirectory().ReadLock();
    status = user->status;
  }
  // The command brings both texts, but only the one that fits the user's present status is stored:
  // with status "2" args[1] is kept and args[2] ignored. Any other status stores neither.
  if (status == "2") SetReplyText(args[0], true, args[1]);
  if (status == "3") SetReplyText(args[0], false, args[2]);
}

void OnStart(CProcessor& p, const CStringArray& args, UINT message) {
  // Both start commands carry the same two fields; only the posted message tells a whisper from a
  // note.
  qv::PostOwned(p.MainWindow(), message, std::make_unique<UserIdsAndNames>(UserIdsAndNames{ArgAt(args, 0), ArgAt(args, 1)}));
}

void OnRoomNoticeResult(const CStringArray& args, bool deletion) {
  if (args.isEmpty()) return;
  const CString roomId = GetJsonString(args[0], "roomId");
  const HWND chat = roomId.isEmpty() ? 0 : FindTalkWindowHandle(roomId);
  // With no open window for the room the result is dropped, a failure included, so no alert
  // appears for a chat already closed.
  if (chat == 0) return;
  // Anything but exactly "true" is a failure ("TRUE" too).
  if (GetJsonString(args[0], "result") == "true") {
    PostOwnedText(chat, deletion ? UM_ROOM_NOTICE_DELETED : UM_ROOM_NOTICE_RESULT, args[0], 0);
    return;
  }
  ShowAlertBoxLater(deletion ? "공지 삭제에 실패하였습니다.\r\n공지 삭제를 다시 시도해 주세요."
                             : "공지등록에 실패하였습니다.\r\n공지 등록을 다시 시도해 주세요.",
                    chat);
}

void OnRoomNoticeInfo(CProcessor&, const CStringArray& args) {
  if (args.isEmpty()) return;
  const CString roomId = GetJsonString(args[0], "roomId");
  const HWND chat = roomId.isEmpty() ? 0 : FindTalkWindowHandle(roomId);
  // The same message as a successful registration, told apart by the last value: 1 here, 0 there.
  if (chat != 0) PostOwnedText(chat, UM_ROOM_NOTICE_RESULT, args[0], 1);
}

// The end of a team list is told once the store has written what came before it.
void WaitForStoreJobs() {
  CWaitEvent wait("Processsor ResultSet", 10, false);
  while (ReplyStore().IsComplexJobRunning()) wait.Wait(10);
}

void OnResultSet(CProcessor& p, const CStringArray& args) {
  DirectoryReplyState& state = DirectoryReplyState::Instance();
  // The command has two shapes: ten fields are one team line, and two fields whose first starts
  // with "TT" end the list. Other shapes are ignored.
  if (args.size() == 10) {
    // Every ten-field line is stored, but only those marked "T" are counted: three lines, two of
    // them "T", end in a count of 2.
    if (args[4] == "T") ++state.teamLineCount;
    ReplyStore().QueueInsertTeamTalk(args[8], args[3], args[5], args[6], args[9], GetOwnerId(), args[7], args[2], true);
    return;
  }
  if (args.size() != 2 || !args[0].startsWith("TT")) return;
  WaitForStoreJobs();
  const int count = state.teamLineCount;
  // Back to 0 so that the next list starts its own count.
  state.teamLineCount = 0;
  PostOwnedText(p.MainWindow(), UM_TEAM_LIST_END, args[0], count);
}

void OnTeamTalk(CProcessor& p, const CStringArray& args) {
  if (args.size() != 6) return;
  // The fields arrive in another order than the record's: room, talker id, name, content, chat id,
  // date. The record then belongs to the posted message.
  auto record = std::make_unique<TALK_RECORD>();
  record->chatId = args[4];
  record->talkerId = args[1];
  record->talkerName = args[2];
  record->talkDate = args[5];
  record->content = args[3];
  record->roomId = args[0];
  qv::PostOwned(p.MainWindow(), UM_TEAM_TALK_LINE, std::move(record));
}

}  // namespace

// The names must match the commands exactly as they arrive. The lambdas add what the plain handler
// signature has no room for: the message to post or the deletion flag.
void RegisterAwayReplyHandlers(CProcessor& p) {
  p.RegisterHandler("READY_CHAT", OnReadyChat);
  p.RegisterHandler("READY_CHAT_RESPONSE", OnReadyChatResponse);
  p.RegisterHandler("REQUEST_ABSENT_MSG", OnRequestAbsentMessage);
  p.RegisterHandler("ABSENT_MSG_RESPONSE", OnAbsentMessageResponse);
  p.RegisterHandler("AbsentMsg", OnAbsentMessages);
  p.RegisterHandler("WhisperStart", [](CProcessor& q, const CStringArray& a) { OnStart(q, a, UM_START_WHISPER); });
  p.RegisterHandler("SendMessageStart", [](CProcessor& q, const CStringArray& a) { OnStart(q, a, UM_START_NOTE); });
  p.RegisterHandler("RoomNotiRegistResult", [](CProcessor&, const CStringArray& a) { OnRoomNoticeResult(a, false); });
  p.RegisterHandler("RoomNotiDelResult", [](CProcessor&, const CStringArray& a) { OnRoomNoticeResult(a, true); });
  p.RegisterHandler("RoomNotiInfoResult", OnRoomNoticeInfo);
  p.RegisterHandler("ResultSet", OnResultSet);
  p.RegisterHandler("TTTalk", OnTeamTalk);
}
