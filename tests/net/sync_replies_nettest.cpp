// The list replies replayed after sign-in and the server-database sync's batch, fed to
// a processor signed in to the development server.
#include <gtest/gtest.h>

#include <QFile>
#include <map>

#include "common/messenger_mgr.h"
#include "common/site_code.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/startup_switches.h"
#include "net/notify_fields.h"
#include "net/notify_intake.h"
#include "platform/window/owned_post.h"
#include "server_database_client.h"
#include "storage/note_messages.h"
#include "storage/note_store_values.h"
#include "storage/store_messages.h"
#include "storage/line_delivery.h"
#include "storage/store_neighbours.h"
#include "support/temp_dir.h"

namespace {

struct QueuedLine {
  CString chatId;
  CString roomId;
  int flag = 0;
};

// The main window's or the main view's place: counts what reaches it, freeing the room
// id a room change carries.
class CountingWindow : public CWnd {
 public:
  CountingWindow() { CreateEx(0, "QvCountingWindow", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }
  ~CountingWindow() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message < WM_USER) return CWnd::WindowProc(message, wParam, lParam);
    if (message == UM_ROOM_LIST_CHANGED) qv::TakePosted<CString>(wParam);
    ++counts[message];
    return 0;
  }
  std::map<UINT, int> counts;
};

class SyncRepliesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CProcessor::GetInstance().ResetToStart();
    Switches().useServerDatabase.store(0);
    data_ = temp_.File("data");
    qvtest::DevServerProcess::WriteSampleData(data_);
    ASSERT_TRUE(server_.Start(data_)) << server_.Error().toStdString();
    kim_ = std::make_unique<qvtest::ServerDatabaseClient>(server_);
    LineDeliveryService delivery;
    delivery.storeReceivedLine = [this](std::unique_ptr<TALK_RECORD> record, const CString&) {
      lines_.push_back({record->chatId, record->roomId, record->quiet});
      return true;
    };
    InstallLineDeliveryService(std::move(delivery));
    ASSERT_TRUE(kim_->SignIn("kim", "pass1234"));
    ASSERT_TRUE(server_.WaitForReceived("HI\tkim", 10000));
  }
  void TearDown() override {
    InstallLineDeliveryService({});
    kim_.reset();
    Switches().useServerDatabase.store(0);
    SetSite11Edition(false);
    CProcessor::GetInstance().ResetToStart();
  }

  // Handled as the receive thread would: the server's answers to what a fed line sends
  // wait until the whole line is handled.
  void Feed(const CString& line) {
    CProcessor& processor = CProcessor::GetInstance();
    processor.HoldIncomingLines();
    processor.ReceiveProcess(line);
    processor.ReleaseHeldLines();
  }
  CString Cell(const CString& sql) {
    CStringTable rows;
    kim_->Store().Database().Query(sql, rows);
    return rows.GetSize() > 0 ? rows.GetCell(0, 0) : CString("<none>");
  }
  int CountReceived(const std::string& line) {
    int n = 0;
    for (const std::string& received : server_.ReceivedLines()) n += received == line ? 1 : 0;
    return n;
  }
  bool InTransaction() { return sqlite3_get_autocommit(kim_->Store().Database().Connection().Handle()) == 0; }

  qvtest::TempDir temp_;
  QString data_;
  qvtest::DevServerProcess server_;
  std::unique_ptr<qvtest::ServerDatabaseClient> kim_;
  std::vector<QueuedLine> lines_;
};

TEST_F(SyncRepliesTest, TheChannelListRebuildsTheRoomsAndAsksForTheirLines) {
  CProcessor::GetInstance().firstSync = TRUE;
  Feed(R"(GetChannelListResponse	req	[{"channelCode":"GROUP_a","channelName":"기획","channelType":0,)"
       R"("channelMemberList":[{"userId":"kim","userInfo":"김민수"},{"userId":"lee"}]},)"
       R"({"channelCode":"GROUP_gone","channelName":"","channelType":-1,"channelMemberList":[]}, 7]	0)");
  EXPECT_EQ(Cell("SELECT sRoomName || '|' || sUserIds FROM tblChatRoomInfo WHERE sRoomId='GROUP_a'"), "기획|kim,lee");
  EXPECT_TRUE(Cell("SELECT sUserNames FROM tblChatRoomInfo WHERE sRoomId='GROUP_a'").contains("알 수 없음"));
  EXPECT_EQ(Cell("SELECT sDeleted FROM tblChatRoomInfo WHERE sRoomId='GROUP_gone'"), "Y");
  // The two requests leave one after the other: wait for both before counting.
  EXPECT_TRUE(server_.WaitForReceivedCount("GetChatList\t", 2, 30000));
  EXPECT_EQ(server_.CountReceived("GetChatList\t"), 2u)
      << "a deleted room's lines are asked for too; the item that is no object is skipped";

  // A chat list clears the first sync, so the next channel list asks only for unread lines.
  Feed("GetChatListResponse\treq\t[]\t0");
  EXPECT_FALSE(CProcessor::GetInstance().firstSync);
  Feed(R"(GetChannelListResponse	req	[{"channelCode":"GROUP_a","channelName":"","channelType":0,"channelMemberList":[]}]	0)");
  EXPECT_TRUE(server_.WaitForReceived("GetUnReadChatList\t", 10000));
}

TEST_F(SyncRepliesTest, ListedChatLinesAndNotesAreStoredQuietlyWithoutAcknowledgement) {
  const CString message =
      "lee\\n이영희\\n영희\\t20261219100000000\\tCHAT\\t목록의 줄\\tGROUP_other\\nkim,lee\\n김민수,이영희\\nlisted\\n{}";
  Feed("GetUnReadChatListResponse\treq\t[{\"channelCode\":\"GROUP_a\",\"message\":\"" + message +
       "\"},{\"channelCode\":\"GROUP_a\",\"message\":\"lee\"}]\t0");
  ASSERT_EQ(lines_.size(), 1u) << "the malformed item is skipped, the other handled";
  EXPECT_EQ(lines_[0].roomId, "GROUP_a") << "stored under channelCode";
  EXPECT_EQ(lines_[0].flag, 1);

  const CString note =
      "lee\\n이영희\\n개발팀\\t20261219100000000\\t목록 쪽지\\tlisted_note\\n\\n\\nkim\\\\김민수\\n본문\\t[MESSAGE]";
  Feed("GetNoteListResponse\treq\t[{\"message\":\"" + note + "\"},{\"message\":\"" + note + "\"}]\t0");
  EXPECT_EQ(Cell("SELECT COUNT(*) FROM tblMessage WHERE sMsgId='listed_note'"), "1");
  Feed("NOTIFY\tsentinel\t-\t-\t-");
  ASSERT_TRUE(server_.WaitForReceived("SUCCESS\tsentinel", 10000));
  EXPECT_EQ(CountReceived("SUCCESS\tlisted"), 0);
  EXPECT_EQ(CountReceived("SUCCESS\tlisted_note"), 0);
}

TEST_F(SyncRepliesTest, EveryListedNotificationIsAcknowledgedWithItsOwnEvent) {
  Feed(R"(GetNotiListResponse	req	[{"invokeId":"e1","notiCode":"a1"},{"invokeId":"e2","notiCode":"a2"},)"
       R"({"invokeId":"e3","notiCode":"a3"}]	0)");
  Feed(R"(GetNotiListResponse	req	[{"invokeId":"e4","notiCode":"a4"}]	1)");
  for (const char* id : {"e1", "e2", "e3"}) EXPECT_TRUE(server_.WaitForReceived(std::string("EventSuccess\t") + id, 10000));
  EXPECT_EQ(Cell("SELECT COUNT(*) FROM tblAlarm WHERE sMsgId IN ('a1','a2','a3','a4')"), "3");
}

TEST_F(SyncRepliesTest, ABatchCommitsBeforeItsRecordsAreAcknowledged) {
  Feed("RESERVED_START");
  EXPECT_TRUE(IsReservedSyncActive());
  EXPECT_TRUE(InTransaction());
  Feed("NOTIFY\tbatch_alarm\t결재\t20261219100000000\t제목\t내용\thttp://x");
  Feed("NOTIFY\tsentinel\t-\t-\t-");
  EXPECT_EQ(CountReceived("SUCCESS\tbatch_alarm"), 0);
  Feed("RESERVED_END");
  EXPECT_FALSE(IsReservedSyncActive());
  EXPECT_FALSE(InTransaction());
  EXPECT_TRUE(server_.WaitForReceived("SUCCESS\tbatch_alarm", 10000));
  EXPECT_TRUE(server_.WaitForReceived("SUCCESS\tsentinel", 10000));
}

// However many notes a batch brings, the main view hears of them once and the main
// window reloads every list once, when the batch ends.
TEST_F(SyncRepliesTest, ABatchOfNotesIsAnnouncedOnceWhenItEnds) {
  CountingWindow mainWindow;
  CountingWindow mainView;
  const HWND oldMain = GETSINGLE(CMessengerMgr).GetMainWnd();
  GETSINGLE(CMessengerMgr).SetMainWnd(mainWindow.GetSafeHwnd());
  CProcessor::GetInstance().SetMainView(mainView.GetSafeHwnd());
  constexpr int kNotes = 300;
  Feed("RESERVED_START");
  for (int i = 0; i < kNotes; ++i) {
    const CString key = QStringLiteral("batch_note_%1").arg(i);
    Feed("NOTIFY\t" + key + "\tlee<BR>이영희<BR>개발팀\t20261219100000000\t제목\t" + key +
         "<BR><BR><BR>kim\\김민수<BR>본문\t[MESSAGE]");
  }
  Feed("RESERVED_END");
  ASSERT_TRUE(kim_->PumpUntil([&] { return mainWindow.counts[UM_REFRESH_ALL] > 0; }));
  // Posted after everything the batch posted: once it is in, nothing else is on its way.
  mainWindow.PostMessage(WM_USER + 1, 0, 0);
  mainView.PostMessage(WM_USER + 1, 0, 0);
  ASSERT_TRUE(kim_->PumpUntil([&] { return mainWindow.counts[WM_USER + 1] > 0 && mainView.counts[WM_USER + 1] > 0; }));
  EXPECT_EQ(Cell("SELECT COUNT(*) FROM tblMessage WHERE sMsgId LIKE 'batch_note_%'"), QString::number(kNotes));
  EXPECT_EQ(mainWindow.counts[UM_REFRESH_ALL], 1);
  EXPECT_EQ(mainView.counts[UM_STORED_NOTE_RECEIVED], 1);
  CProcessor::GetInstance().SetMainView(0);
  GETSINGLE(CMessengerMgr).SetMainWnd(oldMain);
}

TEST_F(SyncRepliesTest, TheCompletionStoresOnlyAnEighteenCharacterVersionAndSaysHi) {
  const int hellos = CountReceived("HI\tkim\tPC\tNoC2dm");
  Feed("SDBCOMPLETE\t2026121910000000001");  // 19 characters: kept out
  Feed("SDBCOMPLETE\t202612191000000001");
  EXPECT_EQ(kim_->Store().GetDatabaseVersion(), "202612191000000001");
  Feed("SDBCOMPLETE\t1234");
  EXPECT_EQ(kim_->Store().GetDatabaseVersion(), "202612191000000001");
  ASSERT_TRUE(kim_->PumpUntil([&] { return CountReceived("HI\tkim\tPC\tNoC2dm") == hellos + 3; }));
}

TEST_F(SyncRepliesTest, InJsonModeTheCompletionStartsTheLongTextFetchInsteadOfHi) {
  Switches().useServerDatabase.store(SDB_TALK | SDB_JSON);
  const int hellos = CountReceived("HI\tkim\tPC\tNoC2dm");
  Feed("SDBCOMPLETE\t202612191000000002");
  Feed("NOTIFY\tsentinel\t-\t-\t-");
  ASSERT_TRUE(server_.WaitForReceived("SUCCESS\tsentinel", 10000));
  EXPECT_EQ(CountReceived("HI\tkim\tPC\tNoC2dm"), hellos);
}

TEST_F(SyncRepliesTest, InSite11TheBatchStaysOpenUntilTheCompletion) {
  SetSite11Edition(true);
  Feed("RESERVED_START");
  Feed("NOTIFY\tsite11_alarm\t결재\t20261219100000000\t제목\t내용\thttp://x");
  Feed("RESERVED_END");
  EXPECT_TRUE(IsReservedSyncActive());
  EXPECT_TRUE(InTransaction());
  EXPECT_TRUE(server_.WaitForReceived("SDBREQUEST\tkim", 10000)) << "it asks again";
  const int hellos = CountReceived("HI\tkim\tPC\tNoC2dm");
  Feed("SDBCOMPLETE\t202612191000000003");
  EXPECT_FALSE(IsReservedSyncActive());
  EXPECT_FALSE(InTransaction());
  EXPECT_TRUE(server_.WaitForReceived("SUCCESS\tsite11_alarm", 10000));
  EXPECT_EQ(CountReceived("HI\tkim\tPC\tNoC2dm"), hellos);
}

TEST_F(SyncRepliesTest, ACutBatchKeepsWhatArrivedAcknowledgesNothingAndStoresNoVersion) {
  ASSERT_TRUE(kim_->Store().SaveDatabaseVersion("202601010000000000"));
  Feed("RESERVED_START");
  Feed("NOTIFY\tcut_alarm\t결재\t20261219100000000\t제목\t내용\thttp://x");
  server_.Stop();
  ASSERT_TRUE(kim_->PumpUntil([] { return !IsReservedSyncActive(); }));
  EXPECT_FALSE(InTransaction()) << "what arrived is committed";
  EXPECT_EQ(Cell("SELECT COUNT(*) FROM tblAlarm WHERE sMsgId='cut_alarm'"), "1");
  EXPECT_EQ(kim_->Store().GetDatabaseVersion(), "202601010000000000");
  EXPECT_EQ(CountReceived("SUCCESS\tcut_alarm"), 0);
}

}  // namespace
