// Peer requests and away replies through the processor: the questions the main
// window or a chat window is asked, the kept question windows, the automatic
// declines, the answers' effect on open notices, and the away replies.
#include "common/open_window_list.h"
#include "common/site_code.h"
#include "net/peer_requests.h"
#include "reply_fixture.h"
#include "storage/note_targets.h"

namespace {

class CNoticeStandIn : public CReplyRecorder {
 public:
  CNoticeStandIn(int kind, const CString& peerId) {
    JoinOpenNoticeList({Hwnd(), kind, "key", peerId, [this](const NoteToast& t) { refills.push_back(t); },
                        [this](const CString& text) { cancels.push_back(text); }});
  }
  ~CNoticeStandIn() override { LeaveOpenNoticeList(Hwnd()); }
  std::vector<NoteToast> refills;
  std::vector<CString> cancels;  // a decline cancels the request's toast
};

// An open frame, as the chat windows register themselves.
class CFrameStandIn : public CReplyRecorder, public IOpenFrame {
 public:
  explicit CFrameStandIn(const CString& roomId)
      : CReplyRecorder({UM_AWAY_REPLY, UM_ROOM_NOTICE_RESULT, UM_ROOM_NOTICE_DELETED}, {UM_AWAY_REPLY}), roomId_(roomId) {
    RegisterFrameWindow(this);
  }
  ~CFrameStandIn() override { UnregisterFrameWindow(this); }
  HWND GetFrameHwnd() const override { return Hwnd(); }
  WORD GetWindowKind() const override { return WINDOW_KIND_TALK; }
  CStringArray GetWindowKeys() const override { return {roomId_}; }

 private:
  CString roomId_;
};

class PeerRequestsTest : public ReplyTest {
 protected:
  void TearDown() override {
    SetSite11Edition(false);
    ReplyTest::TearDown();
  }
  void Detailed() {
    DirectoryReplySwitches switches;
    switches.detailedPeerRequests = true;
    DirectoryReplyState::Instance().SetSwitches(switches);
  }
  CReplyRecorder question_;
};

TEST_F(PeerRequestsTest, QuestionRecordsEndInTheTwoButtonLabels) {
  main_.questionWindow = question_.Hwnd();
  struct Case {
    CString line;
    CString question, record;
  };
  const std::vector<Case> cases = {
      {"REMOTECONTROL_REQUEST\tkim\tlee@^^@2\t이서연 대리",
       "이서연 대리 님으로부터 원격제어 요청이 도착했습니다.\n수락하시겠습니까?",
       "REMOTECONTROL_REQUEST|lee|이서연 대리|수락|거절"},
      {"VIDEOCHAT_REQUEST\tkim\tpark\t박지훈 사원", "박지훈 사원 님으로부터 화상대화 요청이 도착했습니다.\n수락하시겠습니까?",
       "VIDEOCHAT_REQUEST|park|박지훈 사원|수락|거절"},
      {"ADD_ME_REQUEST\tkim\tchoi\t최#사원", "요청자 : 최 [사원]\t그룹등록 요청이 있습니다.\n수락하시겠습니까?",
       "ADD_ME_REQUEST|choi|최 사원|수락|거절"},
      {"CONFERENCE_INVITE\tkim\tlee\t이서연\tR1\t주간 회의\n둘째 줄", "이서연 님으로부터 주간 회의 회의실 초대를 받았습니다.",
       "CONFERENCE_INVITE|lee|이서연|R1|주간 회의\n둘째 줄|수락|거절"},
  };
  for (const Case& c : cases) {
    main_.Clear();
    Receive(c.line);
    const auto asked = main_.Of(UM_PEER_REQUEST);
    ASSERT_EQ(asked.size(), 1u) << c.line.toStdString();
    EXPECT_EQ(asked[0].w, c.question);
    EXPECT_EQ(asked[0].l, c.record);
  }
  EXPECT_EQ(PeerQuestionWindow("lee", false), question_.Hwnd());
  EXPECT_EQ(PeerQuestionWindow("park", true), question_.Hwnd());
  // Lines of other sizes ask nothing.
  main_.Clear();
  for (const CString line : {"VIDEOCHAT_REQUEST\tkim\tpark", "CONFERENCE_INVITE\tkim\tlee\t이서연\tR1",
                             "ADD_ME_REQUEST\tkim\tchoi\t최\tx", "REMOTECONTROL_REQUEST\tkim\tlee"}) {
    Receive(line);
  }
  EXPECT_EQ(main_.Count(UM_PEER_REQUEST), 0);
}

TEST_F(PeerRequestsTest, ACancelClosesTheKeptQuestionOnce) {
  main_.questionWindow = question_.Hwnd();
  Receive("VIDEOCHAT_REQUEST\tkim\tpark\t박지훈 사원");
  Receive("VIDEOCHAT_CANCEL\tkim\tpark\t박지훈 사원");
  Receive("VIDEOCHAT_CANCEL\tkim\tpark\t박지훈 사원");  // nothing kept any more: nothing
  EXPECT_EQ(question_.Count(WM_CLOSE), 1);
  ASSERT_EQ(main_.Count(UM_PEER_RESULT), 1);
  EXPECT_EQ(main_.Of(UM_PEER_RESULT)[0].w, "상대방이 화상대화를 취소하였습니다.");
  EXPECT_EQ(PeerQuestionWindow("park", true), 0);

  Receive("REMOTECONTROL_REQUEST\tkim\tlee\t이서연 대리");
  ForgetPeerQuestion("lee", false);  // the user answered
  Receive("REMOTECONTROL_CANCEL\tkim\tlee\t이서연 대리");
  EXPECT_EQ(question_.Count(WM_CLOSE), 1);
  // An answered video question leaves the same sender's remote-control question kept.
  Receive("REMOTECONTROL_REQUEST\tkim\tpark\t박지훈 사원");
  Receive("VIDEOCHAT_REQUEST\tkim\tpark\t박지훈 사원");
  ForgetPeerQuestion("park", true);
  EXPECT_EQ(PeerQuestionWindow("park", true), 0);
  EXPECT_EQ(PeerQuestionWindow("park", false), question_.Hwnd());
}

// The user answers as the question shows, before its window's handle is back with the
// thread that asked: the asker's cancel on hearing the answer then finds no question
// to close and tells the user nothing.
TEST_F(PeerRequestsTest, AQuestionAnsweredBeforeItsWindowIsKeptIsNotCancelled) {
  main_.questionWindow = question_.Hwnd();
  main_.onMessage = [](const ReplyMessage& m) {
    if (m.message == UM_PEER_REQUEST) ForgetPeerQuestion(m.l.section('|', 1, 1), m.l.startsWith("VIDEOCHAT"));
  };
  for (const CString word : {"REMOTECONTROL", "VIDEOCHAT"}) {
    SCOPED_TRACE(word.toStdString());
    main_.Clear();
    Receive(word + "_REQUEST\tkim\tlee\t이서연 대리");
    ASSERT_EQ(main_.Count(UM_PEER_REQUEST), 1);
    Receive(word + "_CANCEL\tkim\tlee\t이서연 대리");
    EXPECT_EQ(main_.Count(UM_PEER_RESULT), 0);
  }
  EXPECT_EQ(PeerQuestionWindow("lee", false), 0);
  EXPECT_EQ(PeerQuestionWindow("lee", true), 0);
}

TEST_F(PeerRequestsTest, TheDetailedFormatShowsARemoteRequestOnceAndInItsRoom) {
  Detailed();
  main_.questionWindow = question_.Hwnd();
  Receive("REMOTECONTROL_REQUEST\tkim\tlee\t이서연#대리");
  Receive("REMOTECONTROL_REQUEST\tkim\tlee\t이서연#대리");  // already asked: no second question
  ASSERT_EQ(main_.Count(UM_PEER_REQUEST), 1);
  EXPECT_EQ(main_.Of(UM_PEER_REQUEST)[0].w, "요청자 : 이서연 [대리]\t원격제어 요청이 있습니다.\n수락하시겠습니까?");
  EXPECT_EQ(main_.Of(UM_PEER_REQUEST)[0].l, "REMOTECONTROL_REQUEST|lee|이서연 대리||수락|거절");

  CFrameStandIn room("ROOM1");
  Receive("REMOTECONTROL_RESPONSE\tkim\tpark\t박지훈\tROOM1");
  ASSERT_EQ(room.Count(UM_PEER_REQUEST), 1);
  EXPECT_EQ(room.Of(UM_PEER_REQUEST)[0].w, "요청자 : 박지훈 \t원격 지원 받기 요청이 있습니다.\n수락하시겠습니까?");
  EXPECT_EQ(room.Count(UM_FLASH_WINDOW), 1);
  EXPECT_EQ(main_.Count(UM_PEER_REQUEST), 1);
}

TEST_F(PeerRequestsTest, ARequestThatCannotBeServedIsAnsweredWithoutAQuestion) {
  User* me = PutUser("kim", "김민수#과장");
  me->remoteAvailability = 0;
  Receive("REMOTECONTROL_REQUEST\tkim\tlee\t이서연 대리");
  EXPECT_EQ(main_.Count(UM_PEER_REQUEST), 0);
  bool video = true;
  DirectoryReplyServices services;
  services.isVideoChatWindowOpen = [&] { return video; };
  DirectoryReplyState::Instance().SetServices(services);
  Receive("VIDEOCHAT_REQUEST\tkim\tpark\t박지훈 사원");
  EXPECT_EQ(main_.Count(UM_PEER_REQUEST), 0);
}

TEST_F(PeerRequestsTest, AnswersUpdateOrCloseTheSendersNotices) {
  CNoticeStandIn sent(TOAST_REMOTE_REQUEST_SENT, "lee");
  Receive("REMOTECONTROL_DECLINE\tkim\tlee@^^@3\t이서연");
  ASSERT_EQ(sent.cancels.size(), 1u);  // the suffix does not hide the sender
  EXPECT_EQ(sent.cancels[0], "이서연님이 원격제어 요청을 거절하였습니다.");
  EXPECT_TRUE(sent.refills.empty());
  EXPECT_TRUE(main_.toasts.empty());

  Receive("REMOTECONTROL_DECLINE\tkim\tpark\t박지훈\t\tRESPONSE");  // no notice of park: a toast
  ASSERT_EQ(main_.toasts.size(), 1u);
  EXPECT_EQ(main_.toasts[0].text, "박지훈님이 원격 지원 받기를 거절하였습니다.");
  EXPECT_EQ(main_.toasts[0].key, "REMOTE_CANCEL");

  CNoticeStandIn video(TOAST_VIDEO_REQUEST_SENT, "park");
  Receive("VIDEOCHAT_ACCEPT\tkim\tpark\t박지훈");
  EXPECT_EQ(video.Count(WM_CLOSE), 1);
  ASSERT_EQ(main_.Count(UM_OPEN_ONE_TO_ONE), 1);
  EXPECT_EQ(main_.Of(UM_OPEN_ONE_TO_ONE)[0].w, "park");
  EXPECT_EQ(main_.Of(UM_OPEN_ONE_TO_ONE)[0].l, "박지훈");
}

TEST_F(PeerRequestsTest, AnAcceptWithNoPendingRequestStartsNothing) {
  // No viewer program is set, so a start would only be logged; what matters is
  // that the notice walk found nothing to close and so nothing was attempted.
  CNoticeStandIn other(TOAST_REMOTE_REQUEST_SENT, "park");
  Receive("REMOTECONTROL_ACCEPT\tkim\tlee\t이서연");
  EXPECT_EQ(other.Count(WM_CLOSE), 0);
  Receive("REMOTECONTROL_ACCEPT\tkim\tpark\t박지훈\tRESPONSE");  // support answers close kind 23 only
  EXPECT_EQ(other.Count(WM_CLOSE), 0);
  Receive("REMOTECONTROL_ACCEPT\tkim\tpark\t박지훈");
  EXPECT_EQ(other.Count(WM_CLOSE), 1);
}

TEST_F(PeerRequestsTest, GroupRegistrationAnswersAreToldWithTheirWord) {
  Receive("ADD_ME_REQUEST_ACCEPT\tkim\tlee\t이서연#대리");
  Receive("ADD_ME_REQUEST_DECLINE\tkim\tlee\t이서연");
  const auto results = main_.Of(UM_PEER_RESULT);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].w, "대상자 : 이서연 [대리]\t상대방이 그룹등록 요청을\n수락했습니다.");
  EXPECT_EQ(results[0].l, "ADD_ME_REQUEST_ACCEPT");
  EXPECT_EQ(results[1].w, "대상자 : 이서연 \t상대방이 그룹등록 요청을\n거절했습니다.");
}

TEST_F(PeerRequestsTest, AwayRepliesGoOnlyWhileAwayOrBusyAndOnlyToOpenWindows) {
  CFrameStandIn chat("ROOM2");
  const CString key = QString::number(chat.Hwnd());
  Receive("READY_CHAT_RESPONSE\tkim\t" + key + "\t이서연 : 자리 비움\tlee");
  Receive("READY_CHAT_RESPONSE\tkim\t12345\t이서연 : 자리 비움\tlee");  // no such window: dropped
  ASSERT_EQ(chat.Count(UM_AWAY_REPLY), 1);
  EXPECT_EQ(chat.Of(UM_AWAY_REPLY)[0].w, "lee");
  EXPECT_EQ(chat.Of(UM_AWAY_REPLY)[0].l, "이서연 : 자리 비움");

  User* lee = PutUser("lee", "이서연#대리", "2");
  Receive("ABSENT_MSG_RESPONSE\tkim\t회의 중\tlee\t1");
  Receive("ABSENT_MSG_RESPONSE\tkim\t바쁨\tlee\t2");
  EXPECT_EQ(lee->awayMessage, "회의 중");
  EXPECT_EQ(lee->busyMessage, "바쁨");
  Receive("AbsentMsg\tlee\t점심\t외근");
  EXPECT_EQ(lee->awayMessage, "점심");  // away: only the away text
  EXPECT_EQ(lee->busyMessage, "바쁨");
  lee->status = "1";
  Receive("AbsentMsg\tlee\tx\ty");
  EXPECT_EQ(lee->awayMessage, "점심");
}

TEST_F(PeerRequestsTest, RoomNoticeResultsNeedExactlyTrue) {
  CFrameStandIn chat("ROOM3");
  Receive(R"(RoomNotiRegistResult	{"roomId":"ROOM3","result":"true"})");
  Receive(R"(RoomNotiDelResult	{"roomId":"ROOM3","result":"true"})");
  Receive(R"(RoomNotiDelResult	{"roomId":"ROOM3","result":"TRUE"})");  // a failure: a notice box, no message
  Receive(R"(RoomNotiInfoResult	{"roomId":"ROOM3","notice":"x"})");
  Receive(R"(RoomNotiRegistResult	{"roomId":"ELSEWHERE","result":"true"})");
  ASSERT_EQ(chat.Count(UM_ROOM_NOTICE_RESULT), 2);
  EXPECT_EQ(chat.Of(UM_ROOM_NOTICE_RESULT)[0].lParam, 0);
  EXPECT_EQ(chat.Of(UM_ROOM_NOTICE_RESULT)[1].lParam, 1);
  EXPECT_EQ(chat.Count(UM_ROOM_NOTICE_DELETED), 1);
}

TEST_F(PeerRequestsTest, ChatAndNoteStartsAndTeamLines) {
  Receive("WhisperStart\tlee\t이서연");
  Receive("SendMessageStart\tpark\t박지훈");
  Receive("WhisperStart\tlee");  // the missing name is reported and the line dropped
  ASSERT_EQ(main_.Count(UM_START_WHISPER), 1);
  EXPECT_EQ(main_.Of(UM_START_WHISPER)[0].l, "이서연");
  EXPECT_EQ(main_.Of(UM_START_NOTE)[0].w, "park");

  Receive("ResultSet\tTTLINE\t0\t7\tCH1\tT\tlee\t이서연\t20261219100000000\tK1\t안녕");
  Receive("ResultSet\tTTLINE\t0\t8\tCH1\tN\tlee\t이서연\t20261219100001000\tK2\t또");
  Receive("ResultSet\tTTLISTCH1\t2");
  ASSERT_EQ(main_.Count(UM_TEAM_LIST_END), 1);
  EXPECT_EQ(main_.Of(UM_TEAM_LIST_END)[0].w, "TTLISTCH1");
  EXPECT_EQ(main_.Of(UM_TEAM_LIST_END)[0].lParam, 1);
  Receive("ResultSet\tTTLISTCH1\t0");
  EXPECT_EQ(main_.Of(UM_TEAM_LIST_END)[1].lParam, 0);  // the counter starts again
  CStringTable rows;
  ASSERT_TRUE(db_->Query("SELECT sContent FROM tblTeamTalk WHERE sTeamId='CH1'", rows));
  EXPECT_EQ(rows.GetSize(), 2);

  std::vector<TALK_RECORD> lines;
  main_.onMessage = [&](const ReplyMessage& m) {
    if (m.message != UM_TEAM_TALK_LINE) return;
    auto* record = reinterpret_cast<TALK_RECORD*>(m.wParam);
    lines.push_back(*record);
    delete record;
    delete[] reinterpret_cast<char16_t*>(m.lParam);
  };
  Receive("TTTalk\tCH1\tlee\t이서연\t안녕\tK3\t20261219100002000");
  Receive("TTTalk\tCH1\tlee\t이서연\t안녕\tK3");  // five fields: ignored
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].chatId, "K3");
  EXPECT_EQ(lines[0].content, "안녕");
  EXPECT_EQ(lines[0].roomId, "CH1");
  EXPECT_EQ(lines[0].talkDate, "20261219100002000");
}

}  // namespace
