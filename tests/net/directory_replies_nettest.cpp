// The organisation, presence, peer, room-notice and call-event replies over a real
// connection to the development server: a whole-tree load, presence passing between
// two users' sessions, relayed peer requests and away replies, room-notice results,
// and the call-event records reaching a stand-in for the telephony controller.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "net/call_events.h"
#include "net/chat_store_services.h"
#include "net/connection_services.h"
#include "net/directory_messages.h"
#include "net/directory_reply_state.h"
#include "net/net_messages.h"
#include "storage/store_messages.h"
#include "net/processor.h"
#include "net/server_database_commands.h"
#include "net/session_config_values.h"
#include "net/ssl_socket.h"
#include "peer_session.h"
#include "reply_recorder.h"
#include "sign_in_steps.h"
#include "storage/db_emulator.h"
#include "storage/storage_sandbox.h"
#include "support/devserver_process.h"
#include "support/text_file.h"

namespace {

using qvtest::WriteText;

// A chat window as the open-window list knows it.
class CChatStandIn : public CReplyRecorder, public IOpenFrame {
 public:
  explicit CChatStandIn(const CString& roomId)
      : CReplyRecorder({UM_ROOM_NOTICE_RESULT, UM_ROOM_NOTICE_DELETED}, {}), roomId_(roomId) {
    RegisterFrameWindow(this);
  }
  ~CChatStandIn() override { UnregisterFrameWindow(this); }
  HWND GetFrameHwnd() const override { return Hwnd(); }
  WORD GetWindowKind() const override { return WINDOW_KIND_TALK; }
  CStringArray GetWindowKeys() const override { return {roomId_}; }

 private:
  CString roomId_;
};

class DirectoryRepliesNetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CProcessor::GetInstance().ResetToStart();
    ResetSessionConfig();
    const QString dir = sandbox_.Path("server");
    qvtest::DevServerProcess::WriteSampleData(dir);
    ASSERT_NO_FATAL_FAILURE(WriteText(QDir(dir).filePath("departments.json"), R"({"departments": [
      {"id": "D100", "name": "경영지원팀", "parent": ""},
      {"id": "D110", "name": "인사팀", "parent": "D100"},
      {"id": "D120", "name": "재무팀", "parent": "D100"},
      {"id": "D200", "name": "개발팀", "parent": ""}]})"));
    ASSERT_TRUE(server_.Start(dir)) << server_.Error().toStdString();
    sandbox_.Installed("Client.ini", "SETTING", "CA_FILE", server_.CaFile());
    ClearIniValueCache();
    db_ = sandbox_.OpenCurrent();
    store_ = std::make_unique<CDBEmulator>(*db_);
    InstallConfigTableAccess(*store_);
    SetServerDatabaseStore(store_.get());
    InstallConnectionServices();
    InstallChatStoreServices(store_.get());
    CProcessor::GetInstance().SetMainWindow(main_.Hwnd());
    GETSINGLE(CMessengerMgr).SetMainWnd(main_.Hwnd());
    GETSINGLE(CMessengerMgr).SetNotificationsReady(true);
  }
  void TearDown() override {
    // Joins the receive thread: no frame reaches the store once it is gone.
    socket_.Shutdown();
    CProcessor::GetInstance().ResetToStart();
    GETSINGLE(CMessengerMgr).SetMainWnd(0);
    GETSINGLE(CMessengerMgr).SetNotificationsReady(false);
    SetServerDatabaseStore(nullptr);
    SetConfigTableAccess({});
    store_.reset();
    ResetSessionConfig();
  }

  void SignIn() {
    ASSERT_TRUE(qvtest::ConnectAndSignIn(socket_, main_, loginView_, server_));
    ASSERT_TRUE(main_.WaitFor([] { return GetMyName() == "김민수"; }));  // the own record follows
  }
  bool SignInPeer(CPeerSession& peer, const CString& id, const CString& password) {
    return peer.SignIn(server_.Host().toStdString(), server_.Port(), server_.CaFile().toStdString(), id, password);
  }
  std::vector<std::string> ServerReceived(const std::string& word) const {
    std::vector<std::string> lines;
    for (const std::string& line : server_.ReceivedLines()) {
      if (line.substr(0, line.find('\t')) == word) lines.push_back(line);
    }
    return lines;
  }
  CString StatusOf(const CString& id) const {
    const std::optional<User> user = store_->Directory().CopyUser(id);
    return user ? user->status : CString("none");
  }

  qvtest::StorageSandbox sandbox_;
  qvtest::DevServerProcess server_;
  std::unique_ptr<DatabaseInterface> db_;
  std::unique_ptr<CDBEmulator> store_;
  CReplyRecorder main_{{UM_ROOM_LIST_CHANGED}, {}};
  CReplyRecorder loginView_;
  CSSLSocket socket_;
};

TEST_F(DirectoryRepliesNetTest, AWholeTreeLoadAsksForEachChildAndEndsAfterTheLastEnd) {
  ASSERT_NO_FATAL_FAILURE(SignIn());
  CReplyRecorder tree({UM_ORG_LOAD_DONE}, {});
  CProcessor& p = CProcessor::GetInstance();
  DirectoryReplyState::Instance().SetTargetText("D120");
  p.organizationRequestFlags = 2;
  p.RequestSubOrganization("D100", tree.Hwnd());
  ASSERT_TRUE(tree.WaitFor(UM_ORG_LOAD_DONE));
  tree.Pump(200);
  EXPECT_EQ(ServerReceived("SubOrganizationRequest"),
            (std::vector<std::string>{"SubOrganizationRequest\tD100", "SubOrganizationRequest\tD110",
                                      "SubOrganizationRequest\tD120"}));
  // The load is done at the third end: its message comes before that end's own.
  const std::vector<UINT> order = tree.Numbers();
  std::vector<UINT> ends;
  for (UINT m : order) {
    if (m == UM_ORG_END || m == UM_ORG_LOAD_DONE) ends.push_back(m);
  }
  EXPECT_EQ(ends, (std::vector<UINT>{UM_ORG_END, UM_ORG_END, UM_ORG_LOAD_DONE, UM_ORG_END}));
  EXPECT_EQ(tree.Of(UM_ORG_LOAD_DONE)[0].w, "D120");
  EXPECT_EQ(tree.Count(UM_ORG_PART), 2);
  EXPECT_NE(store_->Directory().FindPart("D110"), nullptr);
  EXPECT_EQ(store_->Directory().FindUserInMap("kim")->partId, "D100");
  EXPECT_EQ(p.organizationRequestFlags, 0);
}

TEST_F(DirectoryRepliesNetTest, OneClientsPresenceChangeReachesAnother) {
  ASSERT_NO_FATAL_FAILURE(SignIn());
  User lee;
  lee.id = "lee";
  lee.status = "0";
  lee.info = "이서연#대리";
  store_->Directory().PutUser(lee);
  {
    CPeerSession peer;
    ASSERT_TRUE(SignInPeer(peer, "lee", "pass5678"));
    EXPECT_TRUE(main_.WaitFor([&] { return StatusOf("lee") == "1"; }));  // the sign-in
    ASSERT_TRUE(peer.Send("ICN\tlee\t2"));
    EXPECT_TRUE(main_.WaitFor([&] { return StatusOf("lee") == "2"; }));
    // And the other way: this client's change reaches the peer.
    CProcessor::GetInstance().Send("ICN\t%s\t%d", GetMyUserId(), 3);
    EXPECT_TRUE(peer.WaitForLine("Icon\tkim\t3"));
  }
  // The end of lee's only session.
  EXPECT_TRUE(main_.WaitFor([&] { return StatusOf("lee") == "0"; }));
}

TEST_F(DirectoryRepliesNetTest, PeerRequestsAndAwayRepliesAreRelayedBetweenSessions) {
  ASSERT_NO_FATAL_FAILURE(SignIn());
  CReplyRecorder question;
  main_.questionWindow = question.Hwnd();
  CPeerSession peer;
  ASSERT_TRUE(SignInPeer(peer, "lee", "pass5678"));

  ASSERT_TRUE(peer.Send("RELAY_COMMAND\tVIDEOCHAT_REQUEST\tkim\tlee\t이서연 대리"));
  ASSERT_TRUE(main_.WaitFor(UM_PEER_REQUEST));
  EXPECT_EQ(main_.Of(UM_PEER_REQUEST)[0].l, "VIDEOCHAT_REQUEST|lee|이서연 대리|수락|거절");
  ASSERT_TRUE(peer.Send("RELAY_COMMAND\tVIDEOCHAT_CANCEL\tkim\tlee\t이서연 대리"));
  EXPECT_TRUE(question.WaitFor(WM_CLOSE));

  // While a video chat is open a request is declined at once, with the own name.
  DirectoryReplyServices services;
  services.isVideoChatWindowOpen = [] { return true; };
  DirectoryReplyState::Instance().SetServices(services);
  SetMyName("김민수");
  SetMyPosition("과장");
  ASSERT_TRUE(peer.Send("RELAY_COMMAND\tVIDEOCHAT_REQUEST\tkim\tlee\t이서연 대리"));
  EXPECT_TRUE(peer.WaitForLine("VIDEOCHAT_DECLINE\tlee\tkim\t김민수 과장"));

  // Away: a chat that starts gets the away text, kept one field.
  store_->SetConfigValue("ShowMessageWhenAbsent", "자리\t비움");
  SetMyStatus(2);
  ASSERT_TRUE(peer.Send("RELAY_COMMAND\tREADY_CHAT\tkim\tlee\t777"));
  EXPECT_TRUE(peer.WaitForLine("READY_CHAT_RESPONSE\tlee\t777\t김민수 : 자리 비움\tkim"));
}

TEST_F(DirectoryRepliesNetTest, ReadyChatIsAnsweredOnlyWhileAwayOrBusy) {
  ASSERT_NO_FATAL_FAILURE(SignIn());
  CPeerSession peer;
  ASSERT_TRUE(SignInPeer(peer, "lee", "pass5678"));
  struct Case {
    const char* name;
    bool site11;
    int status;
    CString absent, other, checkAbsent, checkOther;
    CString reply;  // field 2 of the answer; empty: no answer
  };
  const std::vector<Case> cases = {
      {"away", false, 2, "자리 비움", "회의", "", "", "김민수 : 자리 비움"},
      {"away without a text", false, 2, "", "회의", "", "", ""},
      {"busy", false, 3, "자리 비움", "회의", "", "", "김민수 : 회의"},
      {"online", false, 1, "자리 비움", "회의", "", "", ""},
      {"SITE11 away, switched off", true, 2, "자리 비움", "회의", "N", "Y", ""},
      {"SITE11 away", true, 2, "자리 비움", "회의", "Y", "N", "자리 비움"},
      {"SITE11 busy: the away text", true, 3, "자리 비움", "회의", "N", "Y", "자리 비움"},
  };
  int fence = 0;
  for (const Case& c : cases) {
    SetSite11Edition(c.site11);
    store_->SetConfigValue("ShowMessageWhenAbsent", c.absent);
    store_->SetConfigValue("ShowMessageWhenOther", c.other);
    store_->SetConfigValue("CheckShowMessageWhenAbsent", c.checkAbsent);
    store_->SetConfigValue("CheckShowMessageWhenOther", c.checkOther);
    SetMyStatus(c.status);
    const CString key = QString::number(900 + fence);
    ASSERT_TRUE(peer.Send("RELAY_COMMAND\tREADY_CHAT\tkim\tlee\t" + key));
    // The client answers its lines in order: once it has answered the relayed
    // "getIcon" behind it, any away reply to this chat start has gone out.
    ASSERT_TRUE(peer.Send("RELAY_COMMAND\tgetIcon\tkim"));
    ++fence;
    ASSERT_TRUE(main_.WaitFor([&] { return static_cast<int>(ServerReceived("setIcon").size()) >= fence; })) << c.name;
    std::vector<std::string> replies;
    for (const std::string& line : ServerReceived("RELAY_COMMAND")) {
      if (line.rfind("RELAY_COMMAND\tREADY_CHAT_RESPONSE\tlee\t" + key.toStdString() + "\t", 0) == 0) {
        replies.push_back(line);
      }
    }
    if (c.reply.isEmpty()) {
      EXPECT_TRUE(replies.empty()) << c.name;
    } else {
      EXPECT_EQ(replies, std::vector<std::string>{"RELAY_COMMAND\tREADY_CHAT_RESPONSE\tlee\t" + key.toStdString() + "\t" +
                                                  c.reply.toStdString() + "\tkim"})
          << c.name;
    }
  }
  SetSite11Edition(false);
}

TEST_F(DirectoryRepliesNetTest, RoomNoticeResultsArrive) {
  ASSERT_NO_FATAL_FAILURE(SignIn());
  CChatStandIn chat("GROUP_r1");
  CProcessor& p = CProcessor::GetInstance();
  p.SendString(R"(RoomNotiRegist	{"roomId":"GROUP_r1","content":"공지"})");
  ASSERT_TRUE(chat.WaitFor(UM_ROOM_NOTICE_RESULT));
  EXPECT_EQ(chat.Of(UM_ROOM_NOTICE_RESULT)[0].lParam, 0);
  p.SendString(R"(RoomNotiInfo	{"roomId":"GROUP_r1"})");
  ASSERT_TRUE(chat.WaitFor([&] { return chat.Count(UM_ROOM_NOTICE_RESULT) == 2; }));
  const ReplyMessage info = chat.Of(UM_ROOM_NOTICE_RESULT)[1];
  EXPECT_EQ(info.lParam, 1);
  EXPECT_TRUE(info.w.contains("공지"));
  p.SendString(R"(RoomNotiDel	{"roomId":"GROUP_r1"})");
  EXPECT_TRUE(chat.WaitFor(UM_ROOM_NOTICE_DELETED));
}

TEST_F(DirectoryRepliesNetTest, CallEventRecordsReachTheTelephonyController) {
  QTemporaryDir runtime;
  ASSERT_TRUE(runtime.isValid());
  const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
  QProcess agent;
  agent.start(QStringLiteral(QV_TELEPHONY_AGENT_PATH), {QString(kTelephonyAgentWindow)});
  ASSERT_TRUE(agent.waitForStarted(10000));
  auto readLine = [&agent] {
    for (int i = 0; i < 100 && !agent.canReadLine(); ++i) agent.waitForReadyRead(100);
    return QString::fromUtf8(agent.readLine()).trimmed();
  };
  ASSERT_EQ(readLine(), "READY");
  ASSERT_NO_FATAL_FAILURE(SignIn());
  User lee;
  lee.id = "lee";
  lee.info = "이서연#대리";
  store_->Directory().PutUser(lee);

  ASSERT_TRUE(server_.Push("kim", "DELIVERED\\tL1\\tL2\\tC7\\tlee\\t3001\\t이서연\\t2"));
  EXPECT_EQ(readLine(), "GOT 2038 L1 L2 C7 lee 3001");
  ASSERT_TRUE(main_.WaitFor([&] { return !main_.toasts.empty(); }));
  EXPECT_EQ(main_.toasts[0].text, "이서연 님으로부터 걸려온 전화입니다.");
  ASSERT_TRUE(server_.Push("kim", "ESTABLISHED\\tL1\\tL2\\tC7"));
  EXPECT_EQ(readLine(), "GOT 2039 L1 L2 C7");  // the two fields it lacks are empty
  ASSERT_TRUE(server_.Push("kim", "CLEARED\\tL1\\tL2\\tC7"));
  EXPECT_EQ(readLine(), "GOT 2040 L1 L2 C7");
  agent.kill();
  agent.waitForFinished(5000);
  qputenv("XDG_RUNTIME_DIR", saved);
}

}  // namespace
