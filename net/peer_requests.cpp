// "REMOTECONTROL_REQUEST", "REMOTECONTROL_RESPONSE", "REMOTECONTROL_ACCEPT",
// "REMOTECONTROL_DECLINE", "REMOTECONTROL_CANCEL", the four "VIDEOCHAT_" words,
// "ADD_ME_REQUEST" with its two answers and "CONFERENCE_INVITE". The question and
// result messages are sent (the question window's handle comes back); the receive
// thread holds no lock while it waits.
#include "net/peer_requests.h"

#include <QRegularExpression>
#include <mutex>

#include "common/debug_log.h"

#include "common/command_field.h"
#include "common/id_list.h"
#include "common/main_window_messages.h"
#include "common/open_window_list.h"
#include "common/remote_control.h"
#include "common/session_state.h"
#include "common/site_code.h"
#include "common/text_resources.h"
#include "common/toast_notification.h"
#include "net/directory_reply_helpers.h"
#include "net/directory_reply_state.h"
#include "net/net_messages.h"
#include "net/peer_messages.h"
#include "net/processor.h"
#include "net/window_post.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "storage/note_targets.h"

namespace {

const CString kAccept = "수락";
const CString kDecline = "거절";

DirectoryReplyState& State() { return DirectoryReplyState::Instance(); }

using KeptWindows = std::map<CString, HWND> DirectoryReplyState::*;
constexpr KeptWindows kRemoteQuestions = &DirectoryReplyState::remoteRequestWindows;
constexpr KeptWindows kVideoQuestions = &DirectoryReplyState::videoRequestWindows;

// The kept question windows: the receive thread keeps and closes them, the main
// window forgets one when the user answered.
bool IsKept(KeptWindows kept, const CString& sender) {
  std::lock_guard<std::mutex> hold(State().peerLock);
  return (State().*kept).count(sender) != 0;
}

void Keep(KeptWindows kept, const CString& sender, HWND window) {
  std::lock_guard<std::mutex> hold(State().peerLock);
  (State().*kept)[sender] = window;
}

// The kept window, forgotten; 0 when none was kept.
HWND TakeKept(KeptWindows kept, const CString& sender, bool& found) {
  std::lock_guard<std::mutex> hold(State().peerLock);
  std::map<CString, HWND>& windows = State().*kept;
  auto it = windows.find(sender);
  found = it != windows.end();
  if (!found) return 0;
  const HWND window = it->second;
  windows.erase(it);
  return window;
}

bool DetailedFormat() { return IsSite11Edition() || State().Switches().detailedPeerRequests; }

HWND AskWithQuestion(HWND window, const CString& question, const CStringArray& record) {
  return static_cast<HWND>(
      SendMessage(window, UM_PEER_REQUEST, reinterpret_cast<WPARAM>(&question), reinterpret_cast<LPARAM>(&record)));
}

// The question is kept before it shows, and its window once the handle is back: the
// user may answer it (the main window forgets it then) before this thread runs on, and
// a question kept after its answer would be closed by the asker's next cancel, with a
// cancel notice to a user who had already answered.
void AskKept(KeptWindows kept, const CString& sender, HWND window, const CString& question, const CStringArray& record) {
  Keep(kept, sender, 0);
  const HWND asked = AskWithQuestion(window, question, record);
  std::lock_guard<std::mutex> hold(State().peerLock);
  auto it = (State().*kept).find(sender);
  if (it != (State().*kept).end()) it->second = asked;
}

void TellResult(HWND window, const CString& text, const CString& word = CString()) {
  SendMessage(window, UM_PEER_RESULT, reinterpret_cast<WPARAM>(&text), word.isEmpty() ? 0 : reinterpret_cast<LPARAM>(&word));
}

void Flash(HWND window) { PostPlain(window, UM_FLASH_WINDOW, 0, 0); }

// The automatic decline: the user's own name and position, each kept one field.
void SendAutomaticDecline(CProcessor& p, const char* word, const CString& senderId, bool remoteSupport) {
  const CString own = CommandFieldText(GetMyName()) + " " + CommandFieldText(GetMyPosition());
  p.SendString("RELAY_COMMAND\t" + CString(word) + "\t" + CommandFieldText(senderId) + "\t" + GetMyUserId() + "\t" +
               own + (remoteSupport ? "\tRESPONSE" : ""));
}

CString WithoutHashes(CString text) { return text.replace('#', ' '); }

void OnRemoteRequest(CProcessor& p, const CStringArray& args, const CString& word) {
  if (args.size() < 3) return;
  const bool support = word == "REMOTECONTROL_RESPONSE";
  const CString sender = StripIdSuffix(args[1]);
  if (!CanStartRemoteControl(false)) {
    SendAutomaticDecline(p, "REMOTECONTROL_DECLINE", args[1], support);
    return;
  }
  const HWND main = p.MainWindow();
  if (ReplyStore().GetUserRemoteControlAvailability(args[0]) == 0) {
    ShowAlertBoxLater("해당 사용자와 원격제어를 할 수 없습니다.", main);
    return;
  }
  CStringArray record;
  CString question;
  if (DetailedFormat()) {
    if (IsKept(kRemoteQuestions, sender)) return;  // already asked
    const CString roomId = args.size() > 3 ? args[3] : CString();
    record = {word, args[1], WithoutHashes(args[2]), roomId, kAccept, kDecline};
    question = FillNameAndPosition(
        support ? Text("ST_QUESTION_REMOTECONTROL_RESPONSE2",
                       u"요청자 : [USERNAME] [[USERPOSITION]]\t원격 지원 받기 요청이 있습니다.\n수락하시겠습니까?")
                : Text("ST_QUESTION_REMOTECONTROL_REQUEST2",
                       u"요청자 : [USERNAME] [[USERPOSITION]]\t원격제어 요청이 있습니다.\n수락하시겠습니까?"),
        args[2]);
    const HWND chat = roomId.isEmpty() ? 0 : FindTalkWindowHandle(roomId);
    if (chat != 0) {
      {
        std::lock_guard<std::mutex> hold(State().peerLock);
        State().pendingRemoteInChat[sender] = "Y";
      }
      Flash(chat);
      AskWithQuestion(chat, question, record);
      return;
    }
    Flash(main);
  } else {
    record = {word, sender, args[2], kAccept, kDecline};
    Flash(main);
    question = support ? Text("ST_QUESTION_REMOTECONTROL_RESPONSE",
                              u"[USERNAME] 님의 원격 지원 받기 요청이 도착했습니다.\n수락하시겠습니까?")
                       : Text("ST_QUESTION_REMOTECONTROL_REQUEST",
                              u"[USERNAME] 님으로부터 원격제어 요청이 도착했습니다.\n수락하시겠습니까?");
    question.replace("[USERNAME]", args[2]);
  }
  RunOnUiThread([main] {
    if (!IsWindowVisible(main)) return;
    ShowWindow(main, SW_RESTORE);
    SetForegroundWindow(main);
  });
  AskKept(kRemoteQuestions, sender, main, question, record);
}

// Closes the first open notice of the kind that `matches` accepts; false when none.
template <typename Matches>
bool CloseFirstNotice(Matches matches) {
  for (const OpenNotice& notice : OpenNoticeSnapshot()) {
    if (!matches(notice)) continue;
    SendMessage(notice.hwnd, WM_CLOSE, 0, 0);
    return true;
  }
  return false;
}

void OnRemoteAccept(CProcessor&, const CStringArray& args) {
  if (args.size() < 3) return;
  const CString sender = StripIdSuffix(args[1]);
  const bool support = args.size() > 3 && args[3] == "RESPONSE";
  const int kind = support ? TOAST_REMOTE_SUPPORT_SENT : TOAST_REMOTE_REQUEST_SENT;
  const bool detailed = DetailedFormat();
  const bool closed = CloseFirstNotice([&](const OpenNotice& n) {
    if (n.kind != kind) return false;
    if (StripIdSuffix(n.peerId) == sender) return true;
    return detailed && kind == TOAST_REMOTE_REQUEST_SENT && sender.contains('_') &&
           n.peerId == sender.left(sender.lastIndexOf('_'));
  });
  // Only an answer to a request this user sent starts the viewer.
  if (!closed) {
    DebugLog("REMOTECONTROL_ACCEPT from %s without a pending request; ignored\n", sender);
    return;
  }
  // The peer let this user in (its server runs) or will support this PC (its viewer runs).
  StartRemoteControl(sender, !support);
}

// The first open notice of the kind from the sender shows the decline (its cancel
// link goes); false when none.
bool CancelSendersNotice(int kind, const CString& sender, const CString& text) {
  for (const OpenNotice& notice : OpenNoticeSnapshot()) {
    if ((kind >= 0 && notice.kind != kind) || StripIdSuffix(notice.peerId) != sender) continue;
    if (notice.cancel) notice.cancel(text);
    return true;
  }
  return false;
}

void OnRemoteDecline(CProcessor& p, const CStringArray& args) {
  if (args.size() < 3) return;
  const CString sender = StripIdSuffix(args[1]);
  const bool support = args.size() > 4 && args[4] == "RESPONSE";
  CString text = support ? Text("ST_REMOTECONTROL_RESPONSE_DECLINE", u"[USERNAME]님이 원격 지원 받기를 거절하였습니다.")
                         : Text("ST_REMOTECONTROL_DECLINE", u"[USERNAME]님이 원격제어 요청을 거절하였습니다.");
  text.replace("[USERNAME]", args[2]);
  if (CancelSendersNotice(support ? TOAST_REMOTE_SUPPORT_SENT : TOAST_REMOTE_REQUEST_SENT, sender, text)) return;
  if (!IsSite11Edition()) {
    PostToastNotification(TOAST_REMOTE_REQUEST_SENT, text, "REMOTE_CANCEL", args[1], args[2], CString(), CString(), 0,
                          0, 0);
    return;
  }
  const CString notice = FillNameAndPosition(
      Text("ST_REMOTECONTROL_DECLINE2", u"요청자 : [USERNAME] [[USERPOSITION]]\t상대방이 원격제어 요청을\n거절하였습니다."),
      args[2]);
  const HWND chat = args.size() > 3 && !args[3].isEmpty() ? FindTalkWindowHandle(args[3]) : 0;
  TellResult(chat != 0 ? chat : p.MainWindow(), notice, "REMOTECONTROL_DECLINE");
}

// Closes the question kept for the sender; false when none was kept.
bool CloseKeptQuestion(KeptWindows kept, const CString& sender) {
  bool found = false;
  const HWND window = TakeKept(kept, sender, found);
  if (found) PostPlain(window, WM_CLOSE, 0, 0);
  return found;
}

void OnRemoteCancel(CProcessor& p, const CStringArray& args) {
  if (args.size() != 3) return;
  if (!CloseKeptQuestion(kRemoteQuestions, StripIdSuffix(args[1]))) return;
  if (!IsSite11Edition()) {
    TellResult(p.MainWindow(), Text("ST_REMOTECONTROL_CANCEL", u"상대방이 원격제어를 취소하였습니다."));
    return;
  }
  TellResult(p.MainWindow(),
             FillNameAndPosition("요청자 : [USERNAME] [[USERPOSITION]]\t상대방이 원격제어 요청을\n취소하였습니다.", args[2]),
             "REMOTECONTROL_CANCEL");
}

void OnVideoRequest(CProcessor& p, const CStringArray& args) {
  if (args.size() != 3) return;
  const DirectoryReplyServices services = State().Services();
  if (services.isVideoChatWindowOpen && services.isVideoChatWindowOpen()) {
    SendAutomaticDecline(p, "VIDEOCHAT_DECLINE", args[1], false);
    return;
  }
  const CStringArray record = {"VIDEOCHAT_REQUEST", args[1], args[2], kAccept, kDecline};
  Flash(p.MainWindow());
  CString question = Text("ST_QUESTION_VIDEOCHAT_REQUEST",
                          u"[USERNAME] 님으로부터 화상대화 요청이 도착했습니다.\n수락하시겠습니까?");
  question.replace("[USERNAME]", args[2]);
  AskKept(kVideoQuestions, StripIdSuffix(args[1]), p.MainWindow(), question, record);
}

void OnVideoAccept(CProcessor& p, const CStringArray& args) {
  if (args.size() != 3) return;
  const CString sender = StripIdSuffix(args[1]);
  CloseFirstNotice([&](const OpenNotice& n) {
    return n.kind == TOAST_VIDEO_REQUEST_SENT && StripIdSuffix(n.peerId) == sender;
  });
  // The main window opens or raises the one-to-one chat with the accepting user.
  qv::PostOwned(p.MainWindow(), UM_OPEN_ONE_TO_ONE, std::make_unique<UserIdsAndNames>(UserIdsAndNames{args[1], args[2]}));
}

void OnVideoDecline(CProcessor&, const CStringArray& args) {
  if (args.size() != 3) return;
  CString text = Text("ST_VIDEOCHAT_DECLINE", u"[USERNAME]님이 화상대화 요청을 거절하였습니다.");
  text.replace("[USERNAME]", args[2]);
  if (CancelSendersNotice(-1, StripIdSuffix(args[1]), text)) return;
  PostToastNotification(TOAST_VIDEO_REQUEST_SENT, text, "VIDEO_CANCEL", args[1], args[2], CString(), CString(), 0, 0, 0);
}

void OnVideoCancel(CProcessor& p, const CStringArray& args) {
  if (args.size() != 3) return;
  if (!CloseKeptQuestion(kVideoQuestions, StripIdSuffix(args[1]))) return;
  TellResult(p.MainWindow(), "상대방이 화상대화를 취소하였습니다.");
}

void OnAddMeRequest(CProcessor& p, const CStringArray& args) {
  if (args.size() != 3) return;
  const CStringArray record = {"ADD_ME_REQUEST", args[1], WithoutHashes(args[2]), kAccept, kDecline};
  Flash(p.MainWindow());
  const CString question =
      FillNameAndPosition("요청자 : [USERNAME] [[USERPOSITION]]\t그룹등록 요청이 있습니다.\n수락하시겠습니까?", args[2]);
  AskWithQuestion(p.MainWindow(), question, record);
}

void OnAddMeAnswer(CProcessor& p, const CStringArray& args, const CString& word) {
  if (args.size() != 3) return;
  const CString pattern = word == "ADD_ME_REQUEST_ACCEPT"
                              ? "대상자 : [USERNAME] [[USERPOSITION]]\t상대방이 그룹등록 요청을\n수락했습니다."
                              : "대상자 : [USERNAME] [[USERPOSITION]]\t상대방이 그룹등록 요청을\n거절했습니다.";
  TellResult(p.MainWindow(), FillNameAndPosition(pattern, args[2]), word);
}

void OnConferenceInvite(CProcessor& p, const CStringArray& args) {
  if (args.size() != 5) return;
  const CStringArray record = {"CONFERENCE_INVITE", args[1], args[2], args[3], args[4], kAccept, kDecline};
  const HWND main = p.MainWindow();
  RunOnUiThread([main] {
    if (!IsWindowVisible(main) || IsIconic(main)) PostPlain(main, UM_FLASH_WINDOW, 0, 0);
  });
  CString question = Text("ST_CONFERENCE_INVITE", u"[USERNAME] 님으로부터 [ROOMNAME] 회의실 초대를 받았습니다.");
  question.replace("[USERNAME]", args[2]);
  question.replace("[ROOMNAME]", args[4].section(QRegularExpression("[\r\n]"), 0, 0));
  AskWithQuestion(main, question, record);
}

}  // namespace

void ForgetPeerQuestion(const CString& senderId, bool video) {
  const CString sender = StripIdSuffix(senderId);
  bool found = false;
  TakeKept(video ? kVideoQuestions : kRemoteQuestions, sender, found);
  if (video) return;
  std::lock_guard<std::mutex> hold(State().peerLock);
  State().pendingRemoteInChat.erase(sender);
}

HWND PeerQuestionWindow(const CString& senderId, bool video) {
  std::lock_guard<std::mutex> hold(State().peerLock);
  const std::map<CString, HWND>& windows = State().*(video ? kVideoQuestions : kRemoteQuestions);
  auto found = windows.find(StripIdSuffix(senderId));
  return found == windows.end() ? 0 : found->second;
}

void RegisterPeerRequestHandlers(CProcessor& p) {
  for (const char* word : {"REMOTECONTROL_REQUEST", "REMOTECONTROL_RESPONSE"}) {
    p.RegisterHandler(word, [word](CProcessor& q, const CStringArray& a) { OnRemoteRequest(q, a, word); });
  }
  p.RegisterHandler("REMOTECONTROL_ACCEPT", OnRemoteAccept);
  p.RegisterHandler("REMOTECONTROL_DECLINE", OnRemoteDecline);
  p.RegisterHandler("REMOTECONTROL_CANCEL", OnRemoteCancel);
  p.RegisterHandler("VIDEOCHAT_REQUEST", OnVideoRequest);
  p.RegisterHandler("VIDEOCHAT_ACCEPT", OnVideoAccept);
  p.RegisterHandler("VIDEOCHAT_DECLINE", OnVideoDecline);
  p.RegisterHandler("VIDEOCHAT_CANCEL", OnVideoCancel);
  p.RegisterHandler("ADD_ME_REQUEST", OnAddMeRequest);
  for (const char* word : {"ADD_ME_REQUEST_ACCEPT", "ADD_ME_REQUEST_DECLINE"}) {
    p.RegisterHandler(word, [word](CProcessor& q, const CStringArray& a) { OnAddMeAnswer(q, a, word); });
  }
  p.RegisterHandler("CONFERENCE_INVITE", OnConferenceInvite);
}
