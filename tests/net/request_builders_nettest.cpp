// The commands the client sends, as the development server received them, byte for
// byte; the server's answers to the requests; the acknowledgement that marks a chat
// line sent; team-channel lines coming back to the channel's members.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>
#include <mutex>
#include <set>

#include "common/identifiers.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/startup_switches.h"
#include "net/chat_store_services.h"
#include "net/connection_services.h"
#include "net/outgoing_note.h"
#include "net/processor.h"
#include "net/server_database_commands.h"
#include "net/session_config_values.h"
#include "net/signin_values.h"
#include "net/ssl_socket.h"
#include "session_window.h"
#include "storage/db_emulator.h"
#include "storage/storage_sandbox.h"
#include "support/devserver_process.h"
#include "support/text_file.h"

namespace {

using qvtest::WriteText;

// Runs the client's request functions against a real development server process and checks both
// directions: the exact lines the server logged, and the answers that come back through the
// processor. The fixture writes the server's data, starts it, and connects the processor to a
// private store; each test then signs in as kim before it sends anything. Answers are collected by
// handlers registered for their words, and tests wait by pumping the main window until the
// expected state appears. Processor, session values and options are shared by the whole process,
// so setup and teardown put them back.
std::string Std(const CString& text) { return text.toUtf8().toStdString(); }

// Without a tab, find returns npos and substr gives the whole line, so a bare word such as
// "PosListRequest" is its own word.
std::string WordOf(const std::string& line) { return line.substr(0, line.find('\t')); }

// Holds the server, the store and the signed-in client for one test. Its helpers use ASSERT
// macros, which only leave the helper itself, so callers wrap them in ASSERT_NO_FATAL_FAILURE to
// stop the test too.
class RequestBuildersNetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CProcessor::GetInstance().ResetToStart();
    ResetSessionConfig();
    const QString dir = sandbox_.Path("server");
    // The sample data supplies the users and departments; the files written after it add what the
    // expected answers below depend on, and all are in place before the server starts.
    qvtest::DevServerProcess::WriteSampleData(dir);
    // This barrier stands between kim and park. As kim, a check of "lee" gives true, "lee,park"
    // gives false, and the list "lee,park,ghost" is reduced to lee.
    ASSERT_NO_FATAL_FAILURE(WriteText(QDir(dir).filePath("barriers.json"), R"({"barriers": [["kim", "park"]]})"));
    ASSERT_NO_FATAL_FAILURE(WriteText(QDir(dir).filePath("folders.json"),
                                      R"({"kim": [{"id": "F1", "parent": "0", "code": "F1", "name": "친구",
                                                   "order": "1", "members": ["lee"]}]})"));
    ASSERT_NO_FATAL_FAILURE(WriteText(QDir(dir).filePath("groups.json"),
                                      R"({"common": {"G1": {"group_list": [{"id": "G1", "title": "동호회"}],
                                                            "member_list": []}}})"));
    // D200 lists only P2, so the request for its positions returns one entry, while the general
    // request returns P1 and P2.
    ASSERT_NO_FATAL_FAILURE(WriteText(QDir(dir).filePath("positions.json"),
                                      R"({"positions": [{"code": "P1", "name": "과장"}, {"code": "P2", "name": "대리"}],
                                          "departments": {"D200": [{"code": "P2", "name": "대리"}]}})"));
    // With a limit of 2, the empty search returns kim and lee and then SearchMaxCount instead of
    // the third user.
    ASSERT_NO_FATAL_FAILURE(WriteText(QDir(dir).filePath("settings.json"), R"({"search_limit": 2})"));
    ASSERT_TRUE(server_.Start(dir)) << server_.Error().toStdString();
    // The certificate path is asked of the started server. The cached ini values are dropped
    // afterwards so that the connection reads this entry and not an older one.
    sandbox_.Installed("Client.ini", "SETTING", "CA_FILE", server_.CaFile());
    ClearIniValueCache();

    db_ = sandbox_.OpenCurrent();
    store_ = std::make_unique<CDBEmulator>(*db_);
    InstallConfigTableAccess(*store_);
    SetServerDatabaseStore(store_.get());
    // Names in outgoing lines are looked up here: "김민수#과장#경영지원팀" becomes "김민수 과장". An id missing
    // from this list, such as "nobody", gives an empty piece.
    for (const auto& [id, info] : std::vector<std::pair<CString, CString>>{
             {"kim", "김민수#과장#경영지원팀"}, {"lee", "이서연#대리#개발팀"}, {"park", "박지훈#사원#개발팀"}}) {
      User user;
      user.id = id;
      user.info = info;
      store_->Directory().PutUser(user);
    }
    InstallConnectionServices();
    InstallChatStoreServices(store_.get());
    CProcessor::GetInstance().SetMainWindow(mainWindow_.GetSafeHwnd());
  }

  // The order matters: the connection ends first, then the processor is reset and the shared store
  // pointer cleared, and only then is the store freed. Freed earlier, it could still be reached
  // through that pointer.
  void TearDown() override {
    // Joins the receive thread: no frame reaches the store once it is gone.
    socket_.Shutdown();
    CProcessor::GetInstance().ResetToStart();
    SetServerDatabaseStore(nullptr);
    SetConfigTableAccess({});
    store_.reset();
    ResetSessionConfig();
    // These two are process-wide as well. A leftover addressReport would make the next sign-in
    // send an extra SetMyInfo line and upset the line count of the builder test.
    Switches().useMobile = 0;
    SetSignInSiteOptions({});
  }

  // Each step waits for the message that confirms the one before: connected, then logged in. The
  // name values are set last, so the expected lines rest on these texts and not on what the
  // sign-in replies left in the session.
  void SignIn() {
    socket_.Connect(server_.Host(), server_.Port(), mainWindow_.GetSafeHwnd());
    ASSERT_TRUE(mainWindow_.WaitFor(UM_SOCKET_CONNECTED));
    SetMyUserId("kim");
    SetLoginPassword("pass1234");
    CProcessor::GetInstance().SendLogin(&socket_, loginView_.GetSafeHwnd(), 0);
    ASSERT_TRUE(mainWindow_.WaitFor(UM_LOGGED_IN, 15000));
    SetMyName("김민수");
    SetMyPosition("과장");
    SetMyDeptName("경영지원팀");
    SetMyNickname("민수");
    SetMyNameRecord("김민수#과장#경영지원팀");
  }

  // Lines the server received with one of these words, in order.
  std::vector<std::string> ReceivedWith(const std::set<std::string>& words) const {
    // Sign-in and other traffic is left out by its word. A listed word that was sent once too
    // often stays in, so the caller sees it as an extra line.
    std::vector<std::string> lines;
    for (const std::string& line : server_.ReceivedLines()) {
      if (words.count(WordOf(line)) != 0) lines.push_back(line);
    }
    return lines;
  }

  // Records the answers whose handlers belong to the directory and presence replies.
  void RecordAnswers(const std::vector<const char*>& words) {
    // A registered handler wins over the built-in handling, so these answers are only recorded.
    // The arguments are joined with tabs again; a bare word such as "PosListEnd" gets no trailing
    // tab.
    for (const char* word : words) {
      CProcessor::GetInstance().RegisterHandler(word, [this, word](CProcessor&, const CStringArray& args) {
        // Handlers can run on the receive thread while the test reads the list, so both sides take
        // this lock.
        std::lock_guard<std::mutex> hold(answersLock_);
        answers_.push_back(CString(word) + (args.isEmpty() ? CString() : "\t" + args.join('\t')));
      });
    }
  }

  std::vector<CString> Answers() {
    // A copy is returned, so the caller can index and compare it while more answers arrive.
    std::lock_guard<std::mutex> hold(answersLock_);
    return answers_;
  }

  bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
    QDeadlineTimer deadline(timeoutMs);
    // The condition is tested before the deadline, so a state that is reached in the last round
    // still counts as success.
    while (!done()) {
      if (deadline.hasExpired()) return false;
      mainWindow_.Pump(20);
    }
    return true;
  }

  qvtest::StorageSandbox sandbox_;
  qvtest::DevServerProcess server_;
  // The store is built on this database and is declared after it, so it is also destroyed before
  // it.
  std::unique_ptr<DatabaseInterface> db_;
  std::unique_ptr<CDBEmulator> store_;
  CSessionWindow mainWindow_;
  CSessionWindow loginView_;
  CSSLSocket socket_;
  std::mutex answersLock_;
  std::vector<CString> answers_;
};

// The report after "Passport" and the address inside it are two switches.
TEST_F(RequestBuildersNetTest, TheReportAfterPassportCarriesTheAddressOnlyWhenAsked) {
  // Only the report is switched on, so the line is sent with "null" in place of an address. The
  // option must be set before the sign-in, because the report belongs to that exchange.
  SignInSiteOptions site;
  site.addressReport = true;
  SetSignInSiteOptions(site);
  ASSERT_NO_FATAL_FAILURE(SignIn());
  EXPECT_TRUE(server_.WaitForReceived("SetMyInfo\tnull\n", 10000));
}

// Sends every request first and compares afterwards, all in one sequence, so a missing, extra or
// reordered line is noticed as well as a wrong one.
TEST_F(RequestBuildersNetTest, EveryBuilderSendsItsExactLine) {
  ASSERT_NO_FATAL_FAILURE(SignIn());
  CProcessor& p = CProcessor::GetInstance();
  ASSERT_TRUE(store_->InsertChatRoomInfo("GROUP_dev", "kim,lee", "김민수 과장,이서연 대리", "", "", true, true, "N"));
  // The original room name is what the NOTIFY lines carry in their RoomName field, unless the text
  // itself brings a new one: "[ROOM_NAME]=a=b" is cut at the first "=" and gives "a=b".
  ASSERT_TRUE(db_->Execute("UPDATE tblChatRoomInfo SET sOriginalRoomName=? WHERE sRoomId=?", {"개발 방", "GROUP_dev"}));
  // This handle is only a number that travels as text; it shows up as the last field of the
  // requests that carry a window.
  const HWND window = 4242;
  struct Case {
    const char* name;
    std::function<void()> call;
    CString line;
  };
  // Key, own id, name with position, and nickname. Rows that differ here spell the head out: read
  // receipts leave the nickname empty, and the room-closed line has the name without the position.
  const CString notifyHead = "NOTIFY\tk1\tkim\t김민수 과장\t민수\t";
  // A row is a call and the line it must cause. A row without a call stands for the second line of
  // the call above it, as with USERINFO followed by AddObserver. An empty line means the call must
  // send nothing.
  const std::vector<Case> cases = {
      {"without the address: null", [&] { p.SendMyInfo(); }, "SetMyInfo\tnull\n"},
      {"with the address",
       [&] {
         // The option is set back within the row, so later rows run with the defaults. The address
         // is asked of the same function the client side offers, which keeps the row independent
         // of the machine.
         SignInSiteOptions site;
         site.addressInMyInfo = true;
         SetSignInSiteOptions(site);
         p.SendMyInfo();
         SetSignInSiteOptions({});
       },
       "SetMyInfo\t{\"ip\":\"" + GetLocalIpAddress() + "\"}\n"},
      {"barrier check", [&] { p.RequestChineseWallAvailable("lee,park"); }, "ChineseWallAvailable\tlee,park"},
      {"barrier first", [&] { p.RequestChineseWallAvailableFirst("lee,park"); }, "ChineseWallAvailableFirst\tlee,park"},
      {"departments: empty list, own form feed", [&] { p.RequestPartAvailable({}, window); },
       "PartAvailableRequest\tkim\t\t4242\f"},
      {"departments", [&] { p.RequestPartAvailable({"D100", "D200"}, window); },
       "PartAvailableRequest\tkim\tD100,D200\t4242\f"},
      {"agency group", [&] { p.RequestAgencyGroup("A1", window, "key"); }, "AGENCY_GROUP\tA1"},
      {"common group", [&] { p.RequestCommonGroup("G1", window, ""); }, "COMMON_GROUP\tG1"},
      {"folders", [&] { p.RequestMyFolder(window); }, "MyFolderRequest\tkim"},
      {"sub-organisation", [&] { p.RequestSubOrganization("D200", window); }, "SubOrganizationRequest\tD200"},
      {"positions", [&] { p.RequestPositionList(); }, "PosListRequest"},
      {"department positions", [&] { p.RequestPartPositions(window, "tree", "D200"); }, "RequestPartPositions\ttree\tD200"},
      {"search words lose TAB and form feed", [&] { p.RequestSearch("0", "a\tb\fc", window); },
       "SearchRequestForPC\t0\tabc\t4242"},
      {"complex search keeps each value one field", [&] { p.RequestComplexSearch({"이", "x\ty", "a\r\nb"}, window); },
       "SearchComplex\t이\tx y\ta<BR>b\t4242"},
      {"unified search", [&] { p.RequestUnifiedSearch("{\"unifiedKeyword\":\"이\",\"hWnd\":\"4242\"}\n"); },
       "UNIFIED_SEARCH\t{\"unifiedKeyword\":\"이\",\"hWnd\":\"4242\"}\n"},
      {"user information", [&] { p.RequestUserInfo({"lee", "park"}); }, "USERINFO\tlee\tpark"},
      {"", {}, "AddObserver\tlee\tpark"},
      {"no ids: the bare words", [&] { p.RequestUserInfo({}); }, "USERINFO"},
      {"", {}, "AddObserver"},
      {"delegate text stays one field", [&] { p.SetProxyReceiver("kim", "lee\tpark", "1"); },
       "SetProxyReceiver\tkim\tlee park\t1"},
      {"chat line: base name, tab to blank, form feed dropped",
       [&] { p.SendRoomNotify("k1", "kim,lee", "김민수 과장,이서연 대리", "GROUP_dev", "20261219100000000", "a\tb\fc"); },
       notifyHead + "kim,lee\tGROUP_dev\nkim,lee\n김민수 과장,이서연 대리\nk1\n{\"RoomName\":\"개발 방\"}\n\t20261219100000000\ta bc"},
      {"room name split at its first =",
       [&] { p.SendRoomNotify("k1", "kim,lee", "n", "GROUP_dev", "d", "[ROOM_NAME]=a=b"); },
       notifyHead + "kim,lee\tGROUP_dev\nkim,lee\nn\nk1\n{\"RoomName\":\"a=b\"}\n\td\t[ROOM_NAME]"},
      {"a room name without = is not sent", [&] { p.SendRoomNotify("k2", "kim", "n", "GROUP_dev", "d", "[ROOM_NAME]"); },
       ""},
      {"read receipt without the own id",
       [&] { p.SendRoomNotify("k3", "lee,park", "x,y", "lee_park", "d", "[READ_COMPLETE]"); },
       "NOTIFY\tk3\tkim\t\t\tlee,park\tlee_park\n\n\nk3\n\td\t[READ_COMPLETE]"},
      {"read receipt with the own suffixed id",
       [&] {
         // The own id is found in the receiver list with its suffix, so the name is filled in; in
         // the row above kim is not a receiver and the name stays empty. The plain id is restored
         // for the rows that follow.
         SetMyUserId("kim@^^@2");
         p.SendRoomNotify("k4", "kim@^^@2,lee", "", "kim_lee", "d", "[READ_COMPLETE]");
         SetMyUserId("kim");
       },
       "NOTIFY\tk4\tkim@^^@2\t김민수 과장\t\tkim@^^@2,lee\tkim_lee\n\n\nk4\n\td\t[READ_COMPLETE]"},
      {"members rebuilt from the room id, unknown piece left empty",
       [&] { p.SendRoomNotify("k5", "lee,kim,nobody", "x", "lee_nobody_kim", "d", "t"); },
       "NOTIFY\tk5\tkim\t김민수 과장\t민수\tlee,,kim\tlee_nobody_kim\nlee,,kim\n이서연 대리,,김민수 과장\nk5\n"
       "{\"RoomName\":\"\"}\n\td\tt"},
      {"room closed", [&] { p.SendRoomClose("k6", "GROUP_dev", "kim,lee", "a,b", "d"); },
       "NOTIFY\tk6\tkim\t김민수\t민수\tkim,lee\tGROUP_dev\nkim,lee\na,b\nk6\n{\"RoomName\":\"개발 방\"}\n\td\t[ROOM_CLOSE]"},
      {"note: both line groups, marks, rich text",
       [&] {
         // Importance puts [E] before the subject and hidden receivers put [H] before their list.
         // The text block is sent twice, and only the second copy ends with {RTF} and the rich
         // text, in which "\tab" has become "{tab}".
         OutgoingNote note;
         note.deliveryIds = "lee";
         note.subject = "회의\t안내";
         note.noteId = "N1";
         note.pictureName = "default.png";
         note.receivers = "lee\\이서연";
         note.body = "a\tb\fc";
         note.richText = "{\\rtf1 x\\tab y}";
         note.important = true;
         note.hideReceivers = true;
         p.SendMessageFromPc(note);
       },
       "MESSAGEFROMPC\tlee\tkim\t김민수 과장\t경영지원팀\t[E]회의 안내\tN1\ndefault.png\n\n[H]lee\\이서연\na bc\t"
       "N1\ndefault.png\n\n[H]lee\\이서연\na bc{RTF}{\\rtf1 x{tab} y}"},
      {"a mark further in still gets a leading one",
       [&] {
         // Only a mark at the very start counts as present: "re: [E]" becomes "[E]re: [E]", while
         // "[H]lee" stays as it is. A reserved note has its own command word and its time as the
         // first field, and without rich text no {RTF} is added.
         OutgoingNote note;
         note.subject = "re: [E]";
         note.receivers = "[H]lee";
         note.important = true;
         note.hideReceivers = true;
         note.reserved = true;
         note.reservedTime = "20261220090000";
         p.SendMessageFromPc(note);
       },
       "RESERVED_MESSAGEFROMPC\t20261220090000\t\tkim\t김민수 과장\t경영지원팀\t[E]re: [E]\t\n\n\n[H]lee\n\t\n\n\n[H]lee\n"},
      {"recall", [&] { p.SendCollectUnread("N1", "lee", "20261219100000"); },
       "MESSAGEFROMPC\tlee\tkim\t김민수 과장\t경영지원팀\tN1\t20261219100000\t[COLOECT_UNREAD]"},
      {"read", [&] { p.SendMessageRead("lee", "N1"); }, "MESSAGE_READ\tlee\tkim\t김민수 과장\t경영지원팀\t\tN1\n\n\n\n"},
      {"delete", [&] { p.SendDeleteMessage("kim", "N1"); },
       "[DELETE_MESSAGE]\tkim\tkim\t김민수 과장\t경영지원팀\tN1\tN1\n\n\n\n"},
      {"alarms name the own id", [&] { p.SendDeleteAllAlarms("someone", "ALL"); },
       "[DELETE_ALARM_ALL]\tkim\tkim\t김민수 과장\t경영지원팀\t\tALL\n\n\n\n"},
      {"no badge without the push-count option", [&] { p.RequestBadgeCount("3"); }, ""},
      {"badge with it",
       [&] {
         // Until this option is set, the same badge request sends nothing, as the row before
         // shows. The alarm line names kim although "x" was passed in.
         SessionConfig().mobileOptions = kMobileOptionPushCount;
         p.RequestBadgeCount("3");
         p.SendAlarmRead("x", "A1");
       },
       "BADGE_COUNT\tkim\t3"},
      {"", {}, "[ALARM_READ]\tkim\tkim\t김민수 과장\t경영지원팀\t\tA1\n\n\n\n"},
      {"join", [&] { p.RequestTeamJoin("AT1", "A", "kim", "김민수"); }, "TTJoin\tAT1\tA\tkim\t김민수"},
      {"leave", [&] { p.RequestTeamOut("AT1", "A"); }, "TTOut\tAT1\tA"},
      {"team line: the id without its device, tab to blank",
       [&] {
         // Team lines drop everything from the "@^^@" on, so the sender field reads "kim".
         SetMyUserId("kim@^^@pc2");
         p.SendTeamTalk("L1", "TT1", "김민수", "a\tb\fc", "0");
         SetMyUserId("kim");
       },
       "TTTalk\tL1\tTT1\tkim\t김민수\ta bc\t0"},
      {"three fields without an index", [&] { p.RequestTeamTalk("TT1", "T", "x", ""); }, "TTRequest\tTT1\tT\tx"},
      {"four with one", [&] { p.RequestTeamTalk("TT1", "T", "x", "7"); }, "TTRequest\tTT1\tT\tx\t7"},
  };
  std::vector<std::string> expected;
  std::set<std::string> words;
  for (const Case& c : cases) {
    // Rows run in table order over one connection, and the received lines are compared in that
    // same order.
    if (c.call) c.call();
    // A row with no expected line still has an effect: had its call sent a NOTIFY or BADGE_COUNT,
    // other rows put that word in the set, and the count below would be too high.
    if (c.line.isEmpty()) continue;
    expected.push_back(Std(c.line));
    words.insert(WordOf(Std(c.line)));
  }
  p.SendString("timeRequest\tend");  // the last line: everything before it has arrived
  ASSERT_TRUE(server_.WaitForReceived("timeRequest\tend", 10000));
  const std::vector<std::string> received = ReceivedWith(words);
  // Equal sizes are required before the loop, which indexes both lists.
  ASSERT_EQ(received.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(received[i], expected[i]) << "line " << i;
}

// Compares the server's full answers to each request, so it depends on the data files written in
// SetUp. The handlers are registered after the sign-in, so its replies are not part of the record.
TEST_F(RequestBuildersNetTest, EachRequestIsAnswered) {
  ASSERT_NO_FATAL_FAILURE(SignIn());
  RecordAnswers({"ChineseWallTrueOrFalse", "ChineseWallPossibleIds", "PartAvailableResponse", "Part", "User",
                 "OrganizationEnd", "MyFolder", "MyFolderEnd", "COMMON_GROUP", "PosList", "PosListEnd",
                 "PartPositions", "SearchResult", "SearchMaxCount", "SearchEnd", "PartSearchResult", "PartSearchEnd",
                 "UNIFIED_SEARCH", "SetProxyReceiver"});
  CProcessor& p = CProcessor::GetInstance();
  // The server sends this number back as the last field of the search answers, which ties an
  // answer to the window that asked.
  const HWND window = 77;
  struct Case {
    std::function<void()> call;
    std::vector<CString> answers;
  };
  // The same user record appears in the organisation, search and user information answers, so it
  // is written once.
  const CString lee = "lee\tD200\t0\t이서연#대리#개발팀#######1002\t1002\t\t\t\t0\t";
  // The rows share the server's state, so their order matters. The delegate rows near the end
  // change kim's record: after "ghost", "back", "0" the last request shows "ghost#back#0" inside
  // it.
  const std::vector<Case> cases = {
      {[&] { p.RequestChineseWallAvailable("lee"); }, {"ChineseWallTrueOrFalse\ttrue"}},
      {[&] { p.RequestChineseWallAvailable("lee,park"); }, {"ChineseWallTrueOrFalse\tfalse"}},
      {[&] { p.RequestChineseWallAvailableFirst("lee,park,ghost"); }, {"ChineseWallPossibleIds\tlee\t이서연"}},
      {[&] { p.RequestPartAvailable({"D200"}, window); }, {"PartAvailableResponse\tkim\t\t2\t77"}},
      {[&] { p.RequestSubOrganization("D200", window); },
       {"User\t" + lee, "User\tpark\tD200\t0\t박지훈#사원#개발팀#######1003\t1003\t\t\t\t0\t", "OrganizationEnd\tD200"}},
      {[&] { p.RequestSubOrganization("0", window); },
       {"Part\tD100\t0\t경영지원팀\t1\tD100", "Part\tD200\t0\t개발팀\t2\tD200", "OrganizationEnd\t0"}},
      {[&] { p.RequestMyFolder(window); },
       {"MyFolder\tF1\t0\tF1\t친구\t1", "MyFolder\tlee\tF1\t0\t이서연#대리#개발팀#######1002\t1002\t\t\t\t0\t", "MyFolderEnd"}},
      {[&] { p.RequestCommonGroup("G1", window, ""); },
       {"COMMON_GROUP\t{\"group_list\":[{\"id\":\"G1\",\"title\":\"동호회\"}],\"member_list\":[]}"}},
      {[&] { p.RequestPositionList(); }, {"PosList\tP1\t과장", "PosList\tP2\t대리", "PosListEnd"}},
      {[&] { p.RequestPartPositions(window, "tree", "D200"); }, {"PartPositions\ttree\tD200\t개발팀\t대리\tP2"}},
      {[&] { p.RequestSearch("0", "이서", window); }, {"SearchResult\t" + lee + "\t이서\t77", "SearchEnd\t1\t77"}},
      {[&] { p.RequestSearch("0", "", window); },  // past the limit of two
       {"SearchResult\tkim\tD100\t1\t김민수#과장#경영지원팀#######1001\t1001\t\t\t\t0\t\t\t77", "SearchResult\t" + lee + "\t\t77",
        "SearchMaxCount\t2\t77", "SearchEnd\t2\t77"}},
      {[&] { p.RequestSearch("1", "개발", window); }, {"PartSearchResult\tD200\t\t개발팀\t77", "PartSearchEnd\t1\t77"}},
      {[&] { p.RequestComplexSearch({"partnameall=개발팀", "position=사원"}, window); },
       {"SearchResult\tpark\tD200\t0\t박지훈#사원#개발팀#######1003\t1003\t\t\t\t0\t\tpartnameall=개발팀&position=사원\t77",
        "SearchEnd\t1\t77"}},
      {[&] { p.RequestUserInfo({"lee", "ghost"}); }, {"User\t" + lee}},
      {[&] { p.SetProxyReceiver("lee", "kim", "1"); },
       {"SetProxyReceiver\tSUCCESS\tkim\t김민수#과장#경영지원팀#######1001#lee#kim#1"}},
      {[&] { p.SetProxyReceiver("ghost", "away", "1"); }, {"SetProxyReceiver\tFAIL\tghost\t"}},
      {[&] { p.SetProxyReceiver("ghost", "back", "0"); },
       {"SetProxyReceiver\tSUCCESS\tkim\t김민수#과장#경영지원팀#######1001#ghost#back#0"}},
      {[&] { p.RequestUserInfo({"kim"}); },
       {"User\tkim\tD100\t1\t김민수#과장#경영지원팀#######1001#ghost#back#0\t1001\t\t\t\t0\t"}},
  };
  for (const Case& c : cases) {
    // Answers pile up over all rows, so the count before the call marks where this row's own
    // answers start.
    const std::size_t before = Answers().size();
    c.call();
    // The failure text reads the first expected answer, so every row must list at least one.
    ASSERT_TRUE(PumpUntil([&] { return Answers().size() >= before + c.answers.size(); }))
        << c.answers.front().toStdString() << " / last: " << (Answers().empty() ? "" : Answers().back().toStdString());
    mainWindow_.Pump(100);  // nothing more arrives
    const std::vector<CString> all = Answers();
    EXPECT_EQ(std::vector<CString>(all.begin() + before, all.end()), c.answers);
  }
  const std::size_t before = Answers().size();
  p.RequestUnifiedSearch("{\"unifiedKeyword\":\"park\",\"hWnd\":\"77\"}\n");
  ASSERT_TRUE(PumpUntil([&] { return Answers().size() > before; }));
  // Only the start of the JSON is compared: the window number comes back and the first item is
  // park. The tab between the item's fields arrives escaped.
  EXPECT_TRUE(Answers().back().startsWith("UNIFIED_SEARCH\t{\"hWnd\":\"77\",\"list\":[{\"item\":\"park\\t"));
}

// Follows one chat line from the store to the server and back; the shared id "chat-1" links the
// stored row to the line that is sent.
TEST_F(RequestBuildersNetTest, TheAcknowledgementMarksTheStoredLineSent) {
  ASSERT_NO_FATAL_FAILURE(SignIn());
  ASSERT_TRUE(store_->InsertChatRoomInfo("kim_lee", "kim,lee", "김민수 과장,이서연 대리", "", "", true, true, "N"));
  store_->QueueInsertChat("chat-1", "kim_lee", "kim", "김민수", "민수", "20261219100000000", "안녕", true, false, true);
  const CString sql = "SELECT sSendComplete FROM tblChatContent WHERE sChatId='chat-1'";
  // The row has to be unsent at this point, or the "Y" below would prove nothing about the
  // acknowledgement.
  ASSERT_EQ(qvtest::QueryOne(*db_, sql), "N");
  CProcessor::GetInstance().SendRoomNotify("chat-1", "kim,lee", "김민수 과장,이서연 대리", "kim_lee", "20261219100000000",
                                           "안녕");
  // The change comes from the server's reply, so the row is queried again after each round of
  // pumping until it turns to "Y" or the time is up.
  EXPECT_TRUE(PumpUntil([&] { return qvtest::QueryOne(*db_, sql) == "Y"; }));
}

TEST_F(RequestBuildersNetTest, TeamLinesReturnToTheChannelsMembers) {
  ASSERT_NO_FATAL_FAILURE(SignIn());
  RecordAnswers({"TTTalk", "ResultSet"});
  CProcessor& p = CProcessor::GetInstance();
  // This line takes server index 1. As kim has not joined yet, the first answer recorded must be
  // L1.
  p.SendTeamTalk("L0", "TT9", "김민수", "before joining", "0");  // kept, but not sent back
  p.RequestTeamJoin("TT9", "T", "kim", "김민수");
  p.SendTeamTalk("L1", "TT9", "김민수", "hello\tteam", "0");
  ASSERT_TRUE(PumpUntil([&] { return !Answers().empty(); }));
  const CStringArray line = Answers().front().split('\t');
  // The word and six fields: channel, sender, name, text, line id and a time. The tab in the text
  // was sent as a blank.
  ASSERT_EQ(line.size(), 7);
  EXPECT_EQ(line.mid(0, 6), (CStringArray{"TTTalk", "TT9", "kim", "김민수", "hello team", "L1"}));
  // The time is the server's own, so just its length of 17 characters is checked, the same length
  // as "20261219100000000".
  EXPECT_EQ(line[6].size(), 17);

  p.RequestTeamTalk("TT9", "T", "x", "1");  // the lines after server index 1
  // Three answers in all: the team line from before and two ResultSet lines for this request.
  ASSERT_TRUE(PumpUntil([&] { return Answers().size() >= 3; }));
  const std::vector<CString> answers = Answers();
  const CStringArray set = answers[1].split('\t');
  ASSERT_EQ(set.size(), 11);
  // Asking after index 1 skips L0, so the row returned is L1 with index 2.
  EXPECT_EQ(set[3], "2");
  EXPECT_EQ(set[9], "L1");
  EXPECT_EQ(answers[2], "ResultSet\tTTLISTTT9\t1");
}

}  // namespace
