// Group actions and calls against the development server: a chat with groups that
// are not loaded asks for their members one request at a time and refuses a second
// start until they have arrived; loaded groups run at once; a common group started
// twice is asked for once; a wait whose reply never comes ends after ten seconds;
// a call from the tree reaches the telephony service with both extensions.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <memory>

#include "alerts/alert_window.h"
#include "common/alert_box.h"
#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/startup_switches.h"
#include "common/window_factory.h"
#include "net/connection_services.h"
#include "net/directory_messages.h"
#include "net/net_messages.h"
#include "net/pending_group_action.h"
#include "net/processor.h"
#include "net/reply_recorder.h"
#include "net/sign_in_steps.h"
#include "net/server_database_commands.h"
#include "net/session_config_values.h"
#include "net/ssl_socket.h"
#include "org/common_tree_view.h"
#include "org/tree_view.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "storage/storage_sandbox.h"
#include "storage/store_messages.h"
#include "support/devserver_process.h"
#include "support/event_pump.h"
#include "support/text_file.h"
#include "ui/skinned_test.h"

namespace {

using qvtest::WriteText;

// The users tab: a real window (trees are its children) that keeps what arrives and
// frees the heap texts of the load completions.
class RecordingTab : public CWnd {
 public:
  // The trees under test are made as children of this popup, so it must have a real window handle
  // from construction on; what they post to their parent then lands in WindowProc below.
  RecordingTab() {
    CreateEx(0, "QvGroupActionsTab", "", WS_POPUP, CRect(0, 0, 300, 600), nullptr, 0);
  }
  // The window goes while this object is still a RecordingTab, so a message sent during
  // destruction still finds the override and the vector it writes to.
  ~RecordingTab() override { DestroyWindow(); }
  HWND Hwnd() const { return GetSafeHwnd(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Numbers below WM_USER belong to the window system and need the default handling. Whatever is
    // at or above it is recorded and answered with 0, and never reaches CWnd.
    if (message < WM_USER) return CWnd::WindowProc(message, wParam, lParam);
    ReplyMessage m{message, wParam, lParam, {}, {}};
    // These numbers carry a heap CString in wParam. The text is taken over exactly once and kept
    // in m.w; the recorded wParam is then only a spent pointer and must not be read as one. For
    // other numbers m.w stays empty.
    if (message == UM_ORG_LOAD_DONE || message == UM_COMMON_LOAD_DONE || message == UM_AGENCY_LOAD_DONE ||
        message == UM_LOAD_SUB_ORGANIZATION) {
      m.w = qv::TakePostedValue<CString>(wParam);
    }
    messages.push_back(m);
    return 0;
  }
  std::vector<ReplyMessage> messages;
};

class TreeGroupActionsNetTest : public ::testing::Test {
 protected:
  // The processor and the session configuration are process-wide, so both are reset before each
  // test. The sample data is written here but the server is not started yet, which leaves Start
  // room to add its own files first.
  void SetUp() override {
    CProcessor::GetInstance().ResetToStart();
    ResetSessionConfig();
    dir_ = sandbox_.Path("server");
    qvtest::DevServerProcess::WriteSampleData(dir_);
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator(&CreatePlainAlertWindow);
  }
  void TearDown() override {
    for (IOpenFrame* box : OpenFrameWindows()) ::SendMessage(box->GetFrameHwnd(), WM_CLOSE, 0, 0);
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
    // The clock a test installs may capture one of its locals by reference, and that local is gone
    // once the body has ended. The clock has to be removed here before a later wait can ask it for
    // the time.
    PendingGroupAction::Instance().SetClockForTests({});
    Switches().useUc.store(0);
    trees_.clear();
    socket_.Shutdown();
    CProcessor::GetInstance().ResetToStart();
    GETSINGLE(CMessengerMgr).SetMainWnd(0);
    // The global pointer is cleared before the store it points to is destroyed; the other way
    // round, a late lookup would reach a dead object.
    SetServerDatabaseStore(nullptr);
    store_.reset();
    ResetSessionConfig();
  }

  // Returns void because the ASSERT macros need it, so a failure only leaves this method. Each
  // test wraps the call in ASSERT_NO_FATAL_FAILURE to stop as well.
  void Start() {
    ASSERT_NO_FATAL_FAILURE(WriteText(QDir(dir_).filePath("groups.json"), R"({"common": {"C100": {
      "group_list": [],
      "member_list": [{"id": "kim", "groupCode": "C100", "icon": "0", "info": "김민수#과장"}]}}})"));
    // The two placeholders are filled from the extensions of the people in the call: with lee on
    // 1002 called by kim on 1001, the path becomes /uc/call?called=1002&calling=1001, which the
    // telephony test looks for in the log.
    ASSERT_NO_FATAL_FAILURE(WriteText(QDir(dir_).filePath("settings.json"),
                                      R"({"config": {"CALLING_URL": "$HTTP/uc/call?called=<CALLED>&calling=<CALLING>"}})"));
    ASSERT_TRUE(server_.Start(dir_)) << server_.Error().toStdString();
    // The certificate file is only asked for after the server has started, and the cached ini
    // values are dropped so that the sign-in at the end of this method reads the new entry.
    sandbox_.Installed("Client.ini", "SETTING", "CA_FILE", server_.CaFile());
    ClearIniValueCache();
    db_ = sandbox_.OpenCurrent();
    store_ = std::make_unique<CDBEmulator>(*db_);
    SetServerDatabaseStore(store_.get());
    InstallConfigTableAccess(*store_);
    InstallConnectionServices();
    CProcessor::GetInstance().SetMainWindow(main_.Hwnd());
    GETSINGLE(CMessengerMgr).SetMainWnd(main_.Hwnd());
    ASSERT_TRUE(qvtest::ConnectAndSignIn(socket_, main_, loginView_, server_));
  }
  // A tree of the kind under the recording users tab, with groups (id, loaded).
  template <class Tree = CUTreeView>
  Tree& MakeTree(const CString& kind, std::initializer_list<std::pair<const char*, int>> groups) {
    // Ownership moves into trees_, but the tree itself stays where it is on the heap, so the
    // returned reference holds until TearDown clears the list. EXPECT is used since a method
    // returning a reference cannot use ASSERT.
    auto tree = std::make_unique<Tree>();
    Tree& made = *tree;
    EXPECT_TRUE(made.CreateTree(CRect(0, 0, 300, 600), &tab_, 1001, RGB(255, 255, 255), CString(), FALSE, kind,
                                CString(), kind));
    for (const auto& [id, loaded] : groups) made.AddGroup(id, "0", id, "00010", "", 0, loaded, FALSE);
    trees_.push_back(std::move(tree));
    return made;
  }
  // Nothing is consumed: each call filters the whole recording again, so counts add up over a
  // test. A size of 2 after the second start therefore includes the message of the first.
  std::vector<ReplyMessage> Posted(UINT message) const {
    std::vector<ReplyMessage> found;
    for (const ReplyMessage& m : tab_.messages) {
      if (m.message == message) found.push_back(m);
    }
    return found;
  }
  bool WaitNotice() {
    return qvtest::PumpUntil([&] { return FindAlertBox(QString::fromUtf16(kGroupActionWaitText), tab_.Hwnd()); });
  }

  qvtest::StorageSandbox sandbox_;
  qvtest::DevServerProcess server_;
  QString dir_;
  std::unique_ptr<DatabaseInterface> db_;
  std::unique_ptr<CDBEmulator> store_;
  CReplyRecorder main_{{UM_ROOM_LIST_CHANGED}, {}};
  CReplyRecorder loginView_;
  // Declared before trees_, so it is destroyed after them and the child trees never outlive their
  // parent window.
  RecordingTab tab_;
  CSSLSocket socket_;
  std::vector<std::unique_ptr<CUTreeView>> trees_;
};

TEST_F(TreeGroupActionsNetTest, AChatWithAnUnloadedGroupAsksOnceAndRefusesASecondStartUntilTheMembersCome) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CUTreeView& tree = MakeTree("part", {{"D100", 1}, {"D200", 0}});
  // 0 says that the start was accepted, not that it has run: D200 is still unloaded, so the action
  // waits for its members.
  EXPECT_EQ(tree.StartGroupsAction("D100,D200", CString(), "CHAT"), 0);
  EXPECT_TRUE(PendingGroupAction::Instance().IsWaiting());
  // D100 alone is loaded and could run at once. It is refused because the wait is shared by all
  // starts, not kept per group.
  EXPECT_EQ(tree.StartGroupsAction("D100", CString(), "CHAT"), kGroupActionRefused);
  EXPECT_TRUE(WaitNotice());
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !Posted(UM_ORG_LOAD_DONE).empty(); }, 10000));
  EXPECT_EQ(server_.CountReceived("SubOrganizationRequest\tD200"), 1u);
  EXPECT_EQ(server_.CountReceived("SubOrganizationRequest\tD100"), 0u) << "a loaded group is not asked for";
  const ReplyMessage done = Posted(UM_ORG_LOAD_DONE).front();
  EXPECT_EQ(done.w, "D100,D200");
  EXPECT_EQ(done.lParam, 2 | 1);  // a group action, without a second text
  EXPECT_FALSE(PendingGroupAction::Instance().IsWaiting());
  // Both are loaded now: the next start runs at once.
  EXPECT_EQ(tree.StartGroupsAction("D100,D200&group", "x", "CHAT"), 0);
  EXPECT_FALSE(PendingGroupAction::Instance().IsWaiting());
  // Two starts ran, the one completed by the load and this one; the refused start in between added
  // nothing.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return Posted(UM_GROUP_MEMBERS_CHAT).size() == 2; }));
  // 6 is 2 for a group action plus 4 for the marker. Bit 1 is missing because "x" was given as the
  // second text, whereas the first start had none and gave 2 | 1 = 3.
  EXPECT_EQ(Posted(UM_GROUP_MEMBERS_CHAT).back().lParam, 6) << "the marker adds the group bit";
  EXPECT_EQ(server_.CountReceived("SubOrganizationRequest\tD200"), 1u);
}

TEST_F(TreeGroupActionsNetTest, ACommonGroupStartedTwiceIsAskedForOnce) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CUCommonTreeView& tree = MakeTree<CUCommonTreeView>("common_group", {{"C100", 0}});
  // The part from "&" on is cut off before the request: both the server's count and the completion
  // text below name plain C100.
  EXPECT_EQ(tree.StartGroupAction("C100&more", CString(), "MESSAGE"), 0);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !Posted(UM_COMMON_LOAD_DONE).empty(); }, 10000));
  EXPECT_EQ(Posted(UM_COMMON_LOAD_DONE).front().w, "MESSAGE||C100");
  EXPECT_EQ(Posted(UM_COMMON_LOAD_DONE).front().lParam, 129);
  EXPECT_FALSE(PendingGroupAction::Instance().IsWaiting());
  EXPECT_EQ(tree.StartGroupAction("C100", "text", "MESSAGE"), 0);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return Posted(UM_COMMON_GROUP_ACTION).size() == 2; }))
      << "the completion and the direct post share the number";
  // 128 against 129 above: the low bit is set only when the second text is empty, and this start
  // passes "text".
  EXPECT_EQ(Posted(UM_COMMON_GROUP_ACTION).back().lParam, 128);
  EXPECT_EQ(server_.CountReceived("COMMON_GROUP\tC100"), 1u);
  EXPECT_EQ(tree.StartGroupAction(CString(), CString(), "MESSAGE"), kGroupActionRefused);
  // C999 was never added to this tree, so there is no row to act on and the start is refused, like
  // the one with an empty id.
  EXPECT_EQ(tree.StartGroupAction("C999", CString(), "MESSAGE"), kGroupActionRefused);
}

TEST_F(TreeGroupActionsNetTest, AWaitWhoseReplyNeverComesEndsAfterTenSecondsAndWithTheConnection) {
  ASSERT_NO_FATAL_FAILURE(Start());
  qint64 now = 1000;
  PendingGroupAction::Instance().SetClockForTests([&now] { return now; });
  // A100 is marked as loaded, so the refusal below can only come from the wait begun for A999.
  CUCommonTreeView& tree = MakeTree<CUCommonTreeView>("agency_group", {{"A100", 1}});
  PendingGroupAction::Instance().Begin("A999");  // a load whose reply was lost
  now += PendingGroupAction::kLimitMs - 1;
  EXPECT_EQ(tree.StartGroupAction("A100", CString(), "MESSAGE"), kGroupActionRefused);
  EXPECT_TRUE(WaitNotice());
  // The limit itself already counts as over: with ten seconds, a start after 9999 ms is refused
  // and one after 10000 ms runs.
  now += 1;
  EXPECT_EQ(tree.StartGroupAction("A100", CString(), "MESSAGE"), 0);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !Posted(UM_AGENCY_GROUP_ACTION).empty(); }));
  EXPECT_EQ(Posted(UM_AGENCY_GROUP_ACTION).front().w, "MESSAGE||A100");
  EXPECT_EQ(Posted(UM_AGENCY_GROUP_ACTION).front().lParam, 33);
  PendingGroupAction::Instance().Begin("A999");
  // The clock has not moved since Begin, so only the loss of the socket can have ended this second
  // wait.
  CProcessor::GetInstance().ForgetSocket(&socket_);  // the connection went
  EXPECT_FALSE(PendingGroupAction::Instance().IsWaiting());
}

TEST_F(TreeGroupActionsNetTest, ACallFromTheTreeReachesTheTelephonyServiceWithBothExtensions) {
  ASSERT_NO_FATAL_FAILURE(Start());
  Switches().useUc.store(1);
  // The fields of the info text are separated by "#", and the fourth is the extension: 1001 for
  // kim, who is the caller, and 1002 for lee.
  for (const auto& [id, info] : {std::pair<const char*, const char16_t*>{"kim", u"김민수#과장#경영#1001"},
                                 {"lee", u"이서연#대리#개발#1002"}}) {
    User user;
    user.id = id;
    user.partId = "D100";
    user.info = QString::fromUtf16(info);
    store_->Directory().PutUser(user);
  }
  CUTreeView& tree = MakeTree("part", {});
  tree.CallUser("lee");
  QFile log(QDir(dir_).filePath("http.log"));
  // The request is written to the log by another process, so the test waits until the file exists
  // and has content before it reads.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return log.exists() && log.size() > 0; }, 5000));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QByteArray text = log.readAll();
  EXPECT_TRUE(text.contains("/uc/call?called=1002&calling=1001")) << text.toStdString();
}

}  // namespace
