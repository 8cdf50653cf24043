// The notes box's records against the development server: a sender added to a buddy
// group from the row menu (the server keeps the member), a chat under the
// information barrier asking the server first, and a result-mode delete-all told to
// the other devices only for the notes it deletes.
#include <QDate>
#include <QFile>

#include "common/messenger_mgr.h"
#include "common/startup_switches.h"
#include "common/text_resources.h"
#include "common/window_factory.h"
#include "net/processor.h"
#include "net/recording_window.h"
#include "net/signin_values.h"
#include "net/ssl_socket.h"
#include "notes/box/message_box_window.h"
#include "notes/note_fixture.h"
#include "notes/note_sign_in.h"
#include "org/rclick_menu_rules.h"
#include "platform/menu.h"
#include "platform/window/owned_post.h"
#include "storage/org_records.h"
#include "support/devserver_process.h"
#include "support/temp_dir.h"

namespace notetest {
namespace {

// Signs kim in to a development server started for each test and opens the real notes box window
// on top. Received and CountLines look at the lines the server got, while alerts are recorded in
// boxes_ instead of shown, so a test answers them itself.
class MessageBoxNetTest : public NoteUiTest {
 protected:
  void SetUp() override {
    NoteUiTest::SetUp();
    CProcessor::GetInstance().ResetToStart();
    data_ = temp_.File("data");
    // The sample data has to be in the folder before the server is started on it.
    qvtest::DevServerProcess::WriteSampleData(data_);
    ASSERT_TRUE(server_.Start(data_)) << server_.Error().toStdString();
    // The certificate path is asked of the started server, so it is written only now. The cache is
    // cleared afterwards so that sign-in reads the new value and not an older one.
    folders_.Installed("Client.ini", "SETTING", "CA_FILE", server_.CaFile());
    ClearIniValueCache();
    // A fatal failure inside the helper returns only from the helper; this wrapper makes SetUp
    // stop as well.
    ASSERT_NO_FATAL_FAILURE(notetest::SignInKim(server_, mainWindow_, loginView_, socket_));
    SetSignedInFlag(true);
    Switches().useMessageBox.store(1);
    CMessengerMgr::GetInstance().SetMainFunctionBits(1);
    // Keeps the parameters of each alert, including its replies, and opens no window.
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator([this](const ALERT_WINDOW_PARAM& p) -> IOpenFrame* {
      boxes_.push_back(p);
      return nullptr;
    });
  }
  void TearDown() override {
    // The window goes first, while the store, the socket and the alert recorder it may use are
    // still there.
    if (window_ != nullptr) window_->DestroyWindow();
    // The recorder captures this fixture, so it must not stay installed after the fixture is gone.
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
    CResourceMgr::GetInstance().SetTextModule(nullptr);
    store_->Directory().Clear();
    socket_.Shutdown();
    SetSignedInFlag(false);
    CMessengerMgr::GetInstance().SetMainFunctionBits(0);
    Switches().useMobile.store(0);
    Switches().useMessageBox.store(0);
    CProcessor::GetInstance().ResetToStart();
    NoteUiTest::TearDown();
  }
  template <typename Done>
  bool Pump(Done done, int timeoutMs = 10000) {
    return notetest::PumpSession(mainWindow_, done, timeoutMs);
  }
  // Returns once a folder is chosen and its list has rows. A test must therefore store a note that
  // the first folder shows before calling it, or the wait runs out.
  CMessageBoxView& Open() {
    window_ = new CMessageBoxWindow();
    EXPECT_TRUE(window_->CreateDefaultFrame(CRect(0, 0, 1300, 760)));
    window_->ShowWindow(SW_SHOW);
    CMessageBoxView& view = window_->View();
    EXPECT_TRUE(Pump([&view] { return view.CurrentFolder() != nullptr && view.CurrentList()->GetRowCount() > 0; }));
    return view;
  }
  void Select(CMessageBoxView& view, const CString& key) {
    int row = -1;
    ASSERT_TRUE(view.CurrentList()->FindRowByKey(key, &row));
    view.CurrentList()->SelectOnly(row);
  }
  // Waits for the line while the session keeps running. An absence cannot be shown this way;
  // CountLines is used for that after a line that is known to arrive.
  bool Received(const std::string& part) {
    return Pump([&] { return CountLines(part) > 0; });
  }
  // Counts lines and not occurrences, and does not wait: it sees what the server has received so
  // far.
  size_t CountLines(const std::string& part) const {
    size_t count = 0;
    for (const std::string& line : server_.ReceivedLines())
      if (line.find(part) != std::string::npos) ++count;
    return count;
  }
  // The info string holds fields joined by "#", and the whole string is expected again in the
  // UserAdd line.
  void PutUser(const CString& id, const CString& info, const CString& part) {
    User user;
    user.id = id;
    user.partId = part;
    user.info = info;
    store_->Directory().PutUser(user);
  }

  qvtest::TempDir temp_;
  QString data_;
  qvtest::DevServerProcess server_;
  CRecordingWindow mainWindow_;
  CRecordingWindow loginView_;
  CSSLSocket socket_;
  // Stays null until Open is called, which TearDown checks before destroying it.
  CMessageBoxWindow* window_ = nullptr;
  std::vector<ALERT_WINDOW_PARAM> boxes_;
};

TEST_F(MessageBoxNetTest, ASenderAddedToABuddyGroupIsSentAndKeptByTheServer) {
  const QString path = folders_.ProgramDir() + "ResourceDll.ini";
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // A single rule for received notes, so the row menu built from it below must hold exactly one
  // item.
  file.write("[RClickMenu MESSAGE_LIST_RECEIVE]\r\nrule=0x10|그룹에추가||1|32927|0|AddUserToGroup|\r\n");
  file.close();
  CResourceMgr::GetInstance().SetTextModule(LoadTextModuleFile(path));
  SetRClickRuleChecks(&CRClickMenuRules::GetInstance());
  QFile groups(data_ + "/folders.json");
  ASSERT_TRUE(groups.open(QIODevice::WriteOnly));
  // The group starts without members on the server's side, so finding lee there later shows that
  // the server added it. The same G7 is put in the local directory as well.
  groups.write(R"({"kim": [{"id": "G7", "name": "협력사", "parent": "0", "members": []}]})");
  groups.close();
  Part group;
  group.id = "G7";
  group.parentId = "0";
  group.name = "협력사";
  store_->Directory().AddFolder(group);
  PutUser("lee", "이서연#대리#개발팀#0200001", "D200");
  StoreNote("r1", false, "202612240900000001");
  CMessageBoxView& view = Open();
  Select(view, "r1");
  CMenu menu;
  menu.CreatePopupMenu();
  RClickSubMenus subs;
  view.BuildRowMenu(menu, subs);
  ASSERT_EQ(menu.GetMenuItemCount(), 1);
  view.RunRowCommand(80000);
  EXPECT_TRUE(Received("UserAdd\tkim\tlee\tG7\t이서연#대리#개발팀#0200001\t0"));
  // The received line alone does not show that the member was kept, so the server's file is opened
  // again on each pass until it names lee.
  EXPECT_TRUE(Pump([this] {
    QFile kept(data_ + "/folders.json");
    return kept.open(QIODevice::ReadOnly) && kept.readAll().contains("\"lee\"");
  }));
}

TEST_F(MessageBoxNetTest, AChatUnderTheBarrierAsksTheServerFirst) {
  QFile barriers(data_ + "/barriers.json");
  ASSERT_TRUE(barriers.open(QIODevice::WriteOnly));
  // The pair blocks department D100 from the user lee, who is the sender of the selected note.
  barriers.write(R"({"barriers": [["D100", "lee"]]})");
  barriers.close();
  qv::SiteProfile().With([](SiteProfileValues& p) { p.noteInformationBarrier = 1; });
  store_->SetConfigValue("CHINESS_WALL", "Y");
  std::vector<CString> chats;
  WindowOpeners openers;
  // Records a room that would be opened, so an empty list after the request shows that none was.
  openers.openTalkWithUsers = [&chats](const CString& ids, const CString&, int) {
    chats.push_back(ids);
    return HWND(0);
  };
  InstallWindowOpeners(openers);
  StoreNote("r1", false, "202612240900000001");
  CMessageBoxView& view = Open();
  Select(view, "r1");
  view.RunRowCommand(32802);
  EXPECT_TRUE(Received("ChineseWallAvailableFirst\tlee"));
  EXPECT_TRUE(chats.empty()) << "no room opens before the answer";
}

TEST_F(MessageBoxNetTest, AResultModeDeleteAllTellsTheOtherDevicesOnlyOfUnbookmarkedNotes) {
  // One chained assignment switches on both settings. ResultMode is checked after the search,
  // before anything is deleted.
  qv::SiteProfile().With([](SiteProfileValues& p) { p.noteBoxSearchTypeBox = p.noteBoxDateRange = 1; });
  Switches().useMobile.store(1);
  const CString today = QDate::currentDate().toString("yyyyMMdd");
  StoreNote("n1", false, today + "0900000001");
  StoreNote("n2", false, today + "0900000002");
  // Of two otherwise similar notes only n2 is bookmarked, so it is the one that delete-all must
  // keep.
  ASSERT_TRUE(store_->SetMessageBookmark("n2", 1));
  CMessageBoxView& view = Open();
  view.Search(QStringLiteral(u"본문"));
  ASSERT_TRUE(Pump([&view] { return view.CurrentList()->GetRowCount() == 2; }));
  ASSERT_TRUE(view.ResultMode());
  view.RunMoreCommand(1001);
  ASSERT_FALSE(boxes_.empty());
  // Gives the answer the alert would have sent: 1 with the recorded box's own replies. The view
  // takes ownership of the array.
  qv::SendOwnedInLParam(view.GetSafeHwnd(), UM_PEER_ANSWER, 1, std::make_unique<CStringArray>(boxes_.back().replies));
  // The rows go newest first, so a report of n2 would come before that of n1.
  EXPECT_TRUE(Received("n1"));
  // One report for two listed notes: the deleted n1 is told to the other devices.
  EXPECT_EQ(CountLines("[DELETE_MESSAGE]"), 1u);
  EXPECT_EQ(CountLines("n2"), 0u) << "the kept note is not reported";
  EXPECT_EQ(Stored("SELECT group_concat(sMsgId) FROM tblMessage"), "n2");
}

TEST_F(MessageBoxNetTest, ARecallAsksTheOtherReceiversButNotTheUser) {
  // The user is one of the receivers here, next to lee, who is the one to be asked.
  StoreNote("s1", true, "202612240900000001", "kim\\김철수/lee\\이서연");
  // Open waits for rows in the first folder, and this received note provides them; the sent note
  // is reached by changing folder afterwards.
  StoreNote("r1", false, "202612240900000002");
  CMessageBoxView& view = Open();
  view.ChooseFolder(view.Tree().FindFolder("SendMessage"), view.Tree().FindFolder("Message"));
  ASSERT_TRUE(Pump([&view] { return view.CurrentList()->GetRowCount() == 1; }));
  Select(view, "s1");
  view.RunRowCommand(32924);
  // The recall travels as an ordinary note line from kim to lee; the next check finds the recalled
  // id and the recall marker in it.
  EXPECT_TRUE(Received("MESSAGEFROMPC\tlee\tkim\t"));
  EXPECT_TRUE(Received("\ts1\t\t[COLOECT_UNREAD]"));
}

}  // namespace
}  // namespace notetest
