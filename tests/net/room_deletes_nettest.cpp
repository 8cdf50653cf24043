// The room deletes against the development server: the close and leave notices of
// deleting every room, and the mirrored deletes reaching the user's server database.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>

#include "common/startup_switches.h"
#include "net/store_notice_services.h"
#include "server_database_client.h"
#include "storage/room_info.h"
#include "storage/store_server_notices.h"
#include "support/recording_database_sender.h"
#include "support/temp_dir.h"

namespace {

class RoomDeletesNetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = temp_.File("data");
    qvtest::DevServerProcess::WriteSampleData(data_);
    ASSERT_TRUE(server_.Start(data_)) << server_.Error().toStdString();
    CRoomInfoMgr::GetInstance().RemoveAll();
  }
  void TearDown() override {
    SetStoreServerNotices({});
    CRoomInfoMgr::GetInstance().RemoveAll();
  }

  // One cell of kim's server database, read as the server keeps it.
  CString ServerCell(const char* sql) {
    sqlite3* db = nullptr;
    CString cell = "<error>";
    const QString path = QDir(data_).filePath("server_database/kim.db");
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* statement = nullptr;
      if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
        cell = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
      sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return cell;
  }

  // The server handles a session's lines in order: once it has seen this one, it has
  // applied every change before it.
  void WaitForTheServer(const char* marker) {
    CProcessor::GetInstance().SendString(CString("timeRequest\t") + marker);
    ASSERT_TRUE(server_.WaitForReceived(std::string("timeRequest\t") + marker, 10000));
  }

  static void MakeRoomsAndLines(CDBEmulator& store) {
    ASSERT_TRUE(store.InsertChatRoomInfo("kim_lee", "kim,lee", "김민수,이영희", "", "", true, true, "N"));
    ASSERT_TRUE(store.InsertChatRoomInfo("GROUP_team", "kim,lee,park", "김민수,이영희,박", "", "", true, true, "N"));
    ASSERT_TRUE(store.InsertChatRoomInfo("GROUP_gone", "kim,lee,park", "김민수,이영희,박", "", "", true, true, "N"));
    ASSERT_TRUE(store.InsertChatWithThread("lee_1", "kim_lee", "lee", "이영희", "", "20261201000000001", "old", "N",
                                           "Y", 1));
    ASSERT_TRUE(store.InsertChatWithThread("lee_2", "GROUP_team", "lee", "이영희", "", "20261219000000001", "new",
                                           "N", "Y", 1));
    ASSERT_TRUE(store.InsertChatWithThread("lee_3", "kim_lee", "lee", "이영희", "", "20261219000000002", "new", "N",
                                           "Y", 1));
    ASSERT_TRUE(store.InsertChatWithThread("lee_4", "GROUP_gone", "lee", "이영희", "", "20261219000000003", "new",
                                           "N", "Y", 1));
    // The user left this room on another device; its line came before.
    CRoomInfoMgr::GetInstance().FindRoom("GROUP_gone")->SetDeleted(TRUE);
  }

  qvtest::TempDir temp_;
  QString data_;
  qvtest::DevServerProcess server_;
};

TEST_F(RoomDeletesNetTest, DeletingEveryRoomTellsTheServerAndTheMirroredDeletesReachItsDatabase) {
  qvtest::MirrorSwitches switches(SDB_TALK);
  qvtest::ServerDatabaseClient a(server_);
  ASSERT_TRUE(a.SignIn());
  InstallStoreNoticeServices();
  ASSERT_NO_FATAL_FAILURE(MakeRoomsAndLines(a.Store()));
  ASSERT_NO_FATAL_FAILURE(WaitForTheServer("rooms made"));
  ASSERT_EQ(ServerCell("SELECT COUNT(*) FROM tblChatContent"), "4");
  ASSERT_EQ(ServerCell("SELECT COUNT(*) FROM tblChatRoomInfo"), "3");

  // The history before the day goes from the server's copy too.
  ASSERT_TRUE(a.Store().DeleteChatBeforeDate("20261210000000000"));
  ASSERT_NO_FATAL_FAILURE(WaitForTheServer("history deleted"));
  EXPECT_EQ(ServerCell("SELECT group_concat(sChatId) FROM (SELECT sChatId FROM tblChatContent ORDER BY 1)"),
            "lee_2,lee_3,lee_4");

  ASSERT_TRUE(a.Store().DeleteAllChatRooms());
  ASSERT_NO_FATAL_FAILURE(WaitForTheServer("rooms deleted"));
  EXPECT_EQ(ServerCell("SELECT COUNT(*) FROM tblChatContent"), "0");
  EXPECT_EQ(ServerCell("SELECT COUNT(*) FROM tblChatRoomInfo"), "0");

  // One close notice per listed room, a leave notice for the live group room only
  // (the one marked deleted is skipped); every notice id is the user's own.
  CStringArray notices;
  for (const std::string& line : server_.ReceivedLines()) {
    const CString text = QString::fromStdString(line);
    if (!text.startsWith("NOTIFY\t") || !(text.endsWith("[ROOM_CLOSE]") || text.endsWith("[ROOM_OUT]"))) continue;
    // The key, the owner, the labels and receivers, then the room id with the member
    // lists, the key again and the room JSON on lines of one field, the date, the tag.
    const CStringArray fields = text.split('\t');
    ASSERT_EQ(fields.size(), 9) << line;
    const CStringArray roomLines = fields[6].split('\n');
    ASSERT_GE(roomLines.size(), 5) << line;  // the JSON ends with its own line feed
    EXPECT_TRUE(fields[1].startsWith("kim_")) << line;
    EXPECT_EQ(fields[1], roomLines[3]) << line;
    EXPECT_EQ(fields[1], "kim_" + fields[7]) << line;
    notices << fields[8] + " " + roomLines[0];
  }
  notices.sort();
  EXPECT_EQ(notices, CStringArray({"[ROOM_CLOSE] GROUP_gone", "[ROOM_CLOSE] GROUP_team", "[ROOM_CLOSE] kim_lee",
                                   "[ROOM_OUT] GROUP_team"}));
}

}  // namespace
