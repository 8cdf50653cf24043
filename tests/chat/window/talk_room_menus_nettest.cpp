// The room commands of a chat view against the development server, with a second
// signed-in user ("lee"): deleting a group room closes it for the members and tells
// them the user left (only the close when the site keeps the left room to itself),
// leaving keeps the row marked deleted without the own id and closes the window,
// rooms whose names hold "/" are deleted one by one; an invitation into a group room
// tells the members and into a one-to-one room opens a new group room; the barrier
// refuses a barred user, and a check the server does not answer in time; the room's
// notice keeps its folded state, the own registration is announced, a deletion waits
// for the server.
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <functional>
#include <json/json.h>

#include "alerts/alert_window.h"
#include "chat/chat_sign_in.h"
#include "chat/extras/chat_notice_preview.h"
#include "chat/rooms/room_delete.h"
#include "chat/window/talk_view_fixture.h"
#include "common/alert_box.h"
#include "common/json_helpers.h"
#include "common/message_markup.h"
#include "chat/window/talk_input_messages.h"
#include "common/messenger_mgr.h"
#include "common/site_code.h"
#include "common/text_convert.h"
#include "common/window_factory.h"
#include "common/window_openers.h"
#include "net/info_barrier_checks.h"
#include "net/peer_session.h"
#include "net/processor.h"
#include "net/session_config_values.h"
#include "net/session_window.h"
#include "net/ssl_socket.h"
#include "platform/window/owned_post.h"
#include "support/devserver_process.h"
#include "support/temp_dir.h"

namespace talkviewtest {
namespace {

// Signs kim in on a development server and, where needed, lee as a second peer, then runs room
// commands and follows their effect in the peer's lines, the server's received lines, the local
// store and the windows. Answers arrive through the event loop, so WaitUntil keeps it running
// while it polls, and PeerEvents polls the peer in the same way. To count what was sent, a test
// calls Settle first: its marker goes out after the records, so once the server has it, the
// earlier ones have arrived too.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
  QDeadlineTimer deadline(timeoutMs);
  do {
    if (done()) return true;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  } while (!deadline.hasExpired());
  // One last look after the deadline, so that what the final round of events brought still counts.
  return done();
}

// A chat frame that keeps the messages a leave sends it.
class RecordingFrame : public TestTalkFrame {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Both messages are recorded and kept from the base frame. Because WM_CLOSE goes no further,
    // the window and its view stay alive for the checks after a leave. The read-only message is
    // passed to the view by hand, which lets a test see the view's own state change.
    if (message == UM_TALK_ENTER_READ_ONLY || message == WM_CLOSE) {
      received.push_back(message);
      if (message == UM_TALK_ENTER_READ_ONLY) view.SendMessage(message, wParam, lParam);
      return 0;
    }
    return TestTalkFrame::WindowProc(message, wParam, lParam);
  }
  std::vector<UINT> received;
};

// Each test gets its own server process and data folder, but the processor, the messenger manager
// and the site code are shared by the whole test program. TearDown therefore puts back what SetUp
// or a test body changed in them.
class TalkRoomMenusNetTest : public TalkViewTest {
 protected:
  void SetUp() override {
    TalkViewTest::SetUp();
    // The processor is a singleton and may still hold the state of the test before, so it is reset
    // before anything signs in, and again after the socket is shut down.
    CProcessor::GetInstance().ResetToStart();
    ClearInfoBarrierChecks();
    data_ = temp_.File("data");
    qvtest::DevServerProcess::WriteSampleData(data_);
    ASSERT_TRUE(server_.Start(data_, {"--file-port", "0"})) << server_.Error().toStdString();
    ExpectSkinMisses();
    // An assertion that fails inside the helper ends just the helper. The macro makes it end SetUp
    // as well, so the fixture does not go on without a session.
    ASSERT_NO_FATAL_FAILURE(chattest::SignInKim(server_, folders_, store_, mainWindow_, loginView_, socket_));
    GETSINGLE(CMessengerMgr).SetClientOnline(true);
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator(&CreatePlainAlertWindow);
    WindowOpeners openers;
    // Records the request and returns no window. A command that wants to open a room can be
    // checked by its arguments, without a second chat view.
    openers.openTalkWindow = [this](const TALK_WINDOW_REQUEST& r) {
      opened_.push_back(r);
      return HWND(0);
    };
    InstallWindowOpeners(openers);
  }
  void TearDown() override {
    // The opener holds a pointer to this fixture, so it is taken out before the fixture goes.
    InstallWindowOpeners(WindowOpeners());
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
    // The views go while the session and the store they work with are still there.
    frames_.clear();
    GETSINGLE(CMessengerMgr).SetClientOnline(false);
    SetSiteCode(CString());
    SetSite11Edition(false);
    socket_.Shutdown();
    CProcessor::GetInstance().ResetToStart();
    ClearInfoBarrierChecks();
    TalkViewTest::TearDown();
  }
  bool SignInPeer(CPeerSession& peer) {
    return peer.SignIn(server_.Host().toStdString(), server_.Port(), server_.CaFile().toStdString(), "lee", "pass5678");
  }
  // The processor sends in order, so everything sent before the marker has reached the server when
  // this returns. Each call takes a marker of its own, as a repeated one could be met by the
  // earlier line. A time-out is reported as a failure, but the calling test goes on.
  void Settle(const char* marker) {
    CProcessor::GetInstance().SendString(marker);
    ASSERT_TRUE(server_.WaitForReceived(marker, 10000));
  }
  // The room events the peer was sent for the room, in order, once `count` came.
  static std::vector<std::string> PeerEvents(CPeerSession& peer, const CString& roomId, std::size_t count) {
    // The list is rebuilt from all the peer's lines in each round, so a line is not counted twice.
    // On a time-out the events found so far are returned, and the caller's comparison shows what
    // is missing. More than count events may come back.
    std::vector<std::string> events;
    QDeadlineTimer deadline(10000);
    do {
      events.clear();
      for (const CString& line : peer.lines) {
        // The id is matched by its beginning: "GROUP_A1" would also match a line of "GROUP_A10".
        // Rooms used together in a test therefore need ids of which none begins another.
        if (!line.startsWith("NOTIFY\t") || !line.contains("\t" + roomId)) continue;
        for (const char* word : {"[ROOM_CLOSE]", "[ROOM_OUT]", "[ROOM_IN]", "[ROOM_NOTICE_REGIST]"})
          if (line.contains(QLatin1String(word))) events.push_back(word);
      }
      if (events.size() >= count) break;
      // Waits for a text that no line is expected to hold, which simply keeps the peer reading for
      // up to 50 ms.
      peer.WaitForLine("\x01", 50);
    } while (!deadline.hasExpired());
    return events;
  }
  // The NOTIFY records of the room that reached the server (their first lines).
  std::size_t SentRecords(const std::string& roomId) const {
    std::size_t n = 0;
    for (const std::string& line : server_.ReceivedLines()) {
      // The condition covers both tests: the line starts with NOTIFY and ends its first line with
      // the room id. The tab before and the line break after the id make this an exact match,
      // unlike the one in PeerEvents.
      n += line.rfind("NOTIFY\t", 0) == 0 && line.find("\t" + roomId + "\n") != std::string::npos ? 1 : 0;
    }
    return n;
  }
  // Sets top-level keys in one of the server's JSON files and keeps the others. A value that is
  // there already is replaced as a whole, arrays included, and a missing file starts as an empty
  // object. The barrier test calls this while the server is running.
  void MergeSettings(const char* file, const Json::Value& values) {
    const QString path = QDir(data_).filePath(file);
    Json::Value root(Json::objectValue);
    QFile in(path);
    if (in.open(QIODevice::ReadOnly)) ParseJsonBytes(in.readAll().toStdString(), root);
    in.close();
    for (const std::string& key : values.getMemberNames()) root[key] = values[key];
    // Truncated first, as the end of a longer old text would otherwise stay behind the new one.
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(QByteArray::fromStdString(WriteJsonCompactUtf8(root)));
  }
  // Opens a room in a RecordingFrame. The frame belongs to frames_, and the returned reference
  // stays good when that vector grows, because just the pointers move. EXPECT is used here since
  // ASSERT cannot stand in a function that returns a value.
  RecordingFrame& OpenRecorded(const CString& roomId, const CString& ids, const CString& names) {
    Room(roomId, ids, names);
    auto frame = std::make_unique<RecordingFrame>();
    EXPECT_TRUE(frame->Make(CRect(0, 0, 400, 700), roomId));
    EXPECT_TRUE(frame->view.SetRoomInfo(CRect(0, 0, 0, 0), frame.get(), 0, roomId, ids, names, CString(), 1, 1, 0, 0,
                                        0, 0));
    frame->view.MoveWindow(0, 0, 400, 700, TRUE);
    frame->ShowWindow(SW_SHOW);
    RecordingFrame& made = *frame;
    frames_.push_back(std::move(frame));
    return made;
  }
  // Answers the open confirm box with that text over the owner.
  void Answer(const CString& text, HWND owner, int button) {
    // The box is looked up by both its text and its owner, so a box with another text or over
    // another window is not the one answered.
    IOpenFrame* box = FindAlertBox(text, owner);
    ASSERT_NE(box, nullptr) << text.toStdString();
    ::SendMessage(box->GetFrameHwnd(), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(button), BN_CLICKED), 0);
  }

  qvtest::TempDir temp_;
  QString data_;
  qvtest::DevServerProcess server_;
  CSessionWindow mainWindow_;
  CSessionWindow loginView_;
  CSSLSocket socket_;
  std::vector<TALK_WINDOW_REQUEST> opened_;
};

TEST_F(TalkRoomMenusNetTest, DeletingAGroupRoomClosesItAndLeavesItUnlessTheRoomWasLeftAlready) {
  CPeerSession peer;
  ASSERT_TRUE(SignInPeer(peer));
  const CString names = QStringLiteral(u"김민수,이서연");
  Room("GROUP_A1", "kim,lee", names);
  Room("GROUP_A2", "kim,lee", names);
  Room("kim_lee", "kim,lee", names);
  // The three lists run in parallel, split at "/": GROUP_A1 and kim_lee each take the part of the
  // members and of the names at their own place.
  DeleteRoom({"DELETEROOM", "GROUP_A1/kim_lee", "kim,lee/kim,lee", names + "/" + names});
  EXPECT_EQ(PeerEvents(peer, "GROUP_A1", 2), (std::vector<std::string>{"[ROOM_CLOSE]", "[ROOM_OUT]"}));
  Settle("MARK_DELETE_1");
  EXPECT_EQ(PeerEvents(peer, "kim_lee", 1), (std::vector<std::string>{"[ROOM_CLOSE]"})) << "a one-to-one room is only closed";
  // Counted after the marker, so a second record for the one-to-one room would have arrived by now
  // and would show up here.
  EXPECT_EQ(SentRecords("kim_lee"), 1u);
  EXPECT_EQ(CRoomInfoMgr::GetInstance().FindRoom("GROUP_A1"), nullptr);

  // USE_ROOM_OUT "N": a room left already is only closed.
  Client("TALK", "USE_ROOM_OUT", "N");
  // Marks the room as left already. Together with "N" this drops the [ROOM_OUT] record, so one
  // record is expected where GROUP_A1 had two events.
  ASSERT_TRUE(store_->SetRoomDeleted("GROUP_A2"));
  DeleteRoom({"DELETEROOM", "GROUP_A2", "kim,lee", names});
  Settle("MARK_DELETE_2");
  EXPECT_EQ(SentRecords("GROUP_A2"), 1u);
  EXPECT_EQ(PeerEvents(peer, "GROUP_A2", 1), (std::vector<std::string>{"[ROOM_CLOSE]"}));

  // In the badge mode the room's unread count goes first.
  SessionConfig().mobileOptions = kMobileOptionPushCount;
  Room("kim_park", "kim,park", QStringLiteral(u"김민수,박지훈"));
  DeleteRoom({"DELETEROOM", "kim_park", "kim,park", QStringLiteral(u"김민수,박지훈")});
  // The session settings are shared, so the badge mode is switched off again right after the one
  // call that needs it.
  SessionConfig().mobileOptions = 0;
  Settle("MARK_DELETE_3");
  std::vector<std::string> order;
  // The received lines are in order of arrival, so picking out the two kinds in one pass shows
  // which was sent first.
  for (const std::string& line : server_.ReceivedLines()) {
    if (line.rfind("BADGE_COUNT\tkim\t", 0) == 0) order.push_back("badge");
    if (line.rfind("NOTIFY\t", 0) == 0 && line.find("\tkim_park\n") != std::string::npos) order.push_back("close");
  }
  EXPECT_EQ(order, (std::vector<std::string>{"badge", "close"}));
}

TEST_F(TalkRoomMenusNetTest, RoomsWhoseNamesHoldASlashAreDeletedOneByOneWithTheNamesDecoded) {
  CPeerSession peer;
  ASSERT_TRUE(SignInPeer(peer));
  Room("GROUP_S1", "kim,lee", QStringLiteral(u"김민수,이서연/A"));
  Room("GROUP_S2", "kim,park", QStringLiteral(u"김민수,박지훈/B"));
  // Each name list is escaped before the lists are joined. The "/" between them is then the one
  // plain slash left, and "이서연/A" cannot be split into two rooms.
  const CString joined = EscapeReservedChars(QStringLiteral(u"김민수,이서연/A"), 15, true) + "/" +
                         EscapeReservedChars(QStringLiteral(u"김민수,박지훈/B"), 15, true);
  DeleteRoom({"DELETEROOM", "GROUP_S1/GROUP_S2", "kim,lee/kim,park", joined});
  Settle("MARK_SLASH");
  // Two records for each group room, the close and the leave, so neither room was skipped or taken
  // together with the other.
  EXPECT_EQ(SentRecords("GROUP_S1"), 2u);
  EXPECT_EQ(SentRecords("GROUP_S2"), 2u);
  // lee belongs to GROUP_S1 and not to GROUP_S2, so the peer's side can be checked for the first
  // room alone.
  ASSERT_EQ(PeerEvents(peer, "GROUP_S1", 2).size(), 2u);
  bool decoded = false;
  for (const CString& line : peer.lines)
    decoded = decoded || (line.contains("GROUP_S1") && line.contains(QStringLiteral(u"김민수,이서연/A")));
  EXPECT_TRUE(decoded) << "the escaped slash reaches the members as a slash";
  EXPECT_EQ(CRoomInfoMgr::GetInstance().FindRoom("GROUP_S2"), nullptr);
}

TEST_F(TalkRoomMenusNetTest, LeavingKeepsTheRowMarkedWithoutTheOwnIdAndClosesTheWindow) {
  CPeerSession peer;
  ASSERT_TRUE(SignInPeer(peer));
  RecordingFrame& frame = OpenRecorded("GROUP_L1", "kim,lee,park", QStringLiteral(u"김민수,이서연,박지훈"));
  Room("kim_kim", "kim,kim", QStringLiteral(u"김민수,김민수"));
  // Here the rooms are separated by "||", not by the "/" of DeleteRoom.
  LeaveRoom({"OUTROOM", "GROUP_L1||kim_kim", "kim,lee,park||kim,kim", QStringLiteral(u"김민수,이서연,박지훈||김민수,김민수")});
  ASSERT_TRUE(WaitUntil([&] { return frame.received.size() >= 2; }));
  // Read-only comes before the close, so the view no longer takes input for a room that has been
  // left by the time its window goes.
  EXPECT_EQ(frame.received, (std::vector<UINT>{UM_TALK_ENTER_READ_ONLY, static_cast<UINT>(WM_CLOSE)}));
  EXPECT_TRUE(frame.view.Room().readOnly);
  const CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom("GROUP_L1");
  ASSERT_NE(room, nullptr);
  EXPECT_TRUE(room->IsDeleted());
  // The own id and the own name leave their lists together. Both lists were in the same order, so
  // lee still matches 이서연 and park matches 박지훈.
  EXPECT_EQ(room->GetUserIds(), "lee,park");
  EXPECT_EQ(room->GetUserNames(), QStringLiteral(u"이서연,박지훈"));
  const CRoomInfo* own = CRoomInfoMgr::GetInstance().FindRoom("kim_kim");
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->GetUserIds(), "kim,kim") << "the own two-entry room keeps its members";
  EXPECT_EQ(PeerEvents(peer, "GROUP_L1", 1), (std::vector<std::string>{"[ROOM_OUT]"}));
}

TEST_F(TalkRoomMenusNetTest, AnInvitationGrowsAGroupRoomAndTurnsAOneToOneRoomIntoANewGroupRoom) {
  CPeerSession peer;
  ASSERT_TRUE(SignInPeer(peer));
  Room("GROUP_I1", "kim,lee", QStringLiteral(u"김민수,이서연"));
  CTalkView& group = Open("GROUP_I1", "kim,lee", QStringLiteral(u"김민수,이서연"));
  // Only members selected: nothing is sent.
  EXPECT_EQ(group.Inviting().AddSelectedUsers("kim,lee", QStringLiteral(u"김민수,이서연")), 0);
  // The result is 0 here as well as when nothing was sent, so it cannot tell the two apart; the
  // peer's lines and the member list do.
  EXPECT_EQ(group.Inviting().AddSelectedUsers("kim,lee,park", QStringLiteral(u"김민수,이서연,박지훈")), 0);
  // The peer reads for 50 ms at a time, and between those looks WaitUntil runs the client's own
  // events, which the invitation may need to go out.
  ASSERT_TRUE(WaitUntil([&] { return peer.WaitForLine("NOTIFY\tkim_", 50); }));
  bool told = false;
  for (const CString& line : peer.lines) told = told || (line.contains("[ROOM_IN]") && line.contains("kim,lee,park"));
  EXPECT_TRUE(told);
  EXPECT_EQ(group.GetMemberIds(), "kim,lee,park");
  EXPECT_EQ(PeerEvents(peer, "GROUP_I1", 1), (std::vector<std::string>{"[ROOM_IN]"}));

  CTalkView& pair = Open("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  EXPECT_EQ(pair.Inviting().AddSelectedUsers("park", QStringLiteral(u"박지훈")), 0);
  // One opened room in all: the group invitation above grew its room in place, and just the
  // one-to-one room asked for a new window.
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_TRUE(opened_[0].roomId.startsWith("GROUP_"));
  // kim and lee from the old room and park from the selection, although "park" was the only id
  // passed.
  EXPECT_EQ(opened_[0].memberIds.split(',').size(), 3);
  EXPECT_EQ(pair.GetMemberIds(), "kim,lee") << "the one-to-one room stays as it was";

  // A conference room invites through the server and keeps its lists.
  CTalkView& conference = Open("CONF_1", "kim", QStringLiteral(u"김민수"), 400, 700, 0, 1);
  // kim is in the room already, so the invitation is expected for lee alone. The member list must
  // not grow, as a conference room keeps its lists.
  EXPECT_EQ(conference.Inviting().AddSelectedUsers("kim,lee", QStringLiteral(u"김민수,이서연")), 0);
  ASSERT_TRUE(peer.WaitForLine("CONFERENCE_INVITE\tlee\tkim\t"));
  bool invited = false;
  for (const CString& line : peer.lines) invited = invited || (line.startsWith("CONFERENCE_INVITE") && line.contains("\tCONF_1\t"));
  EXPECT_TRUE(invited);
  EXPECT_EQ(conference.GetMemberIds(), "kim");
}

TEST_F(TalkRoomMenusNetTest, TheBarrierRefusesABarredUserAndAnUnansweredCheckWithoutBlocking) {
  SetSiteCode("SITE11");
  SetSite11Edition(true);
  store_->SetConfigValue("CHINESS_WALL", "Y");
  // Builds {"barriers": [["kim", "park"]]}, a list of pairs that may not talk to each other.
  Json::Value barriers(Json::arrayValue);
  Json::Value pair(Json::arrayValue);
  pair.append("kim");
  pair.append("park");
  barriers.append(pair);
  Json::Value file(Json::objectValue);
  file["barriers"] = barriers;
  ASSERT_NO_FATAL_FAILURE(MergeSettings("barriers.json", file));
  const CString refusal = QStringLiteral(u"해당 부서의 사용자를 초대할 수 없습니다.");
  Room("GROUP_B1", "kim,lee", QStringLiteral(u"김민수,이서연"));
  CTalkView& view = Open("GROUP_B1", "kim,lee", QStringLiteral(u"김민수,이서연"));
  const HWND frame = FrameOf(view).GetSafeHwnd();

  EXPECT_EQ(view.Inviting().AddSelectedUsers("kim,lee,park", QStringLiteral(u"김민수,이서연,박지훈")), 0);
  // The refusal comes with the server's answer, after AddSelectedUsers has returned, so the box
  // has to be waited for.
  ASSERT_TRUE(WaitUntil([&] { return FindAlertBox(refusal, frame) != nullptr; }));
  EXPECT_EQ(view.GetMemberIds(), "kim,lee");

  // The server holds the answer back: the view goes on, and after the time-out the
  // check is refused; the late answer changes nothing.
  Answer(refusal, frame, IDOK);
  Json::Value delay(Json::objectValue);
  // The answer is held back for 12 seconds, longer than the client waits for it.
  delay["barrier_answer_delay_ms"] = 12000;
  ASSERT_NO_FATAL_FAILURE(MergeSettings("settings.json", delay));
  // With no barrier left, the server's real answer would let park in. A refusal can therefore come
  // only from the time-out, not from an answer. The first box was closed above, so it cannot be
  // found again in its place.
  file["barriers"] = Json::Value(Json::arrayValue);
  ASSERT_NO_FATAL_FAILURE(MergeSettings("barriers.json", file));
  EXPECT_EQ(view.Inviting().AddSelectedUsers("kim,lee,park", QStringLiteral(u"김민수,이서연,박지훈")), 0);
  // A number other than 0 marks a check that is still open. It has to be back at 0 once the
  // refusal is shown, so that a late answer finds no invitation to complete.
  EXPECT_NE(view.Inviting().pending.check, 0u);
  CStringArray ids;
  view.SendMessage(UM_GET_MEMBER_IDS, reinterpret_cast<WPARAM>(&ids), 0);
  EXPECT_EQ(ids, CStringArray({"kim", "lee"})) << "the window answers while it waits";
  ASSERT_TRUE(WaitUntil([&] { return FindAlertBox(refusal, frame) != nullptr; }, 15000));
  EXPECT_EQ(view.Inviting().pending.check, 0u);
  // Both checks have reached the server, so the second answer is really on its way and not just
  // never asked for.
  ASSERT_TRUE(WaitUntil([&] { return server_.WaitForReceivedCount("ChineseWallAvailable", 2, 10); }));
  // Events keep running for four more seconds, to give the delayed answer time to come in before
  // the member list is looked at.
  QDeadlineTimer late(4000);
  while (!late.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(view.GetMemberIds(), "kim,lee") << "the late answer reaches no invitation";
}

TEST_F(TalkRoomMenusNetTest, NoticesKeepTheirStateAnnounceTheOwnRegistrationAndWaitForTheDeletion) {
  CPeerSession peer;
  ASSERT_TRUE(SignInPeer(peer));
  Room("GROUP_N1", "kim,lee", QStringLiteral(u"김민수,이서연"));
  CTalkView& view = Open("GROUP_N1", "kim,lee", QStringLiteral(u"김민수,이서연"));
  ASSERT_TRUE(store_->InsertChatNotice("lee_20240101090000", "GROUP_N1", "lee", QStringLiteral(u"이서연"), "20240101090000",
                                       QStringLiteral(u"회의는 3시")));
  // The state is stored before the registration message arrives. The banner has to take it from
  // the row instead of unfolding for a notice it was just told about.
  ASSERT_TRUE(store_->UpdateChatNotice("GROUP_N1", "lee_20240101090000", "nState", "3"));
  const CString info = R"({"roomId":"GROUP_N1","noticeId":"lee_20240101090000","notice_content":"회의는 3시",)"
                       R"("notice_register_Id":"lee","notice_register_Name":"이서연"})";
  qv::SendOwned(view.GetSafeHwnd(), UM_NOTICE_REGISTERED, std::make_unique<CString>(info), 1);
  ASSERT_NE(view.NoticeBanner(), nullptr);
  EXPECT_EQ(view.NoticeBanner()->GetState(), CChatNoticePreView::kFolded) << "a stored notice stays folded";
  EXPECT_FALSE(view.NoticeBanner()->IsLineShown());

  // The own registration: the system line first, then the row and the record.
  const CString own = R"({"roomId":"GROUP_N1","noticeId":"kim_20240102100000","notice_content":"새 공지"})";
  qv::SendOwned(view.GetSafeHwnd(), UM_NOTICE_REGISTERED, std::make_unique<CString>(own));
  EXPECT_TRUE(view.NoticeBanner()->IsLineShown());
  // The system line is looked for in the stored contents: column 1 holds the sender %system% and
  // column 5 the text. It may be written later, so the query is repeated until the line is there.
  ASSERT_TRUE(WaitUntil([&] {
    CStringTable rows;
    store_->SelectChatContents("GROUP_N1", rows, 0, 0, CString(), CString(), false, true);
    for (int r = 0; r < rows.GetSize(); ++r)
      if (rows.GetCell(r, 1) == "%system%" &&
          rows.GetCell(r, 5) == QStringLiteral(u"김민수님의 공지가 등록되었습니다. 대화창을 다시 열어주세요."))
        return true;
    return false;
  }));
  CStringTable stored;
  EXPECT_TRUE(store_->GetChatNotice(stored, "GROUP_N1", "kim_20240102100000"));
  EXPECT_EQ(stored.GetSize(), 1);
  EXPECT_EQ(PeerEvents(peer, "GROUP_N1", 1), (std::vector<std::string>{"[ROOM_NOTICE_REGIST]"}));

  // The deletion is asked; the row stays until the answer (none here: no such notice
  // was registered with the server, so its answer is a failure).
  const CString ask = R"({"roomId":"GROUP_N1","noticeId":"kim_20240102100000"})";
  qv::SendOwned(view.GetSafeHwnd(), UM_DELETE_NOTICE, std::make_unique<CString>(ask));
  // The order of the two JSON keys is not fixed, so either form will do. The second wait is short
  // because a line in that form would have arrived during the first one.
  ASSERT_TRUE(server_.WaitForReceived("RoomNotiDel\t{\"noticeId\":\"kim_20240102100000\",\"roomId\":\"GROUP_N1\"}", 10000) ||
              server_.WaitForReceived("RoomNotiDel\t{\"roomId\":\"GROUP_N1\",\"noticeId\":\"kim_20240102100000\"}", 10));
  // The table still holds the row from the query before. It is emptied so that the count below
  // comes from the new query.
  stored.Clear();
  EXPECT_TRUE(store_->GetChatNotice(stored, "GROUP_N1", "kim_20240102100000"));
  EXPECT_EQ(stored.GetSize(), 1) << "nothing is deleted before the server answers";
  // The answer: the row and the banner go; a second answer changes nothing.
  qv::SendOwned(view.GetSafeHwnd(), UM_NOTICE_DELETED, std::make_unique<CString>(ask));
  stored.Clear();
  store_->GetChatNotice(stored, "GROUP_N1", "kim_20240102100000");
  // With the answer the row goes from the store and the banner is hidden, where the request alone
  // had changed neither the row nor its count.
  EXPECT_EQ(stored.GetSize(), 0);
  EXPECT_EQ(view.NoticeBanner()->GetState(), CChatNoticePreView::kHidden);
}

}  // namespace
}  // namespace talkviewtest
