// The one-time data migrations over a real file: which run, what the read-complete
// migration writes per owner, and the markers that keep them from running twice.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "storage/data_migrations.h"
#include "storage/db_emulator.h"
#include "storage_sandbox.h"

namespace qvtest {
namespace {

// Stands where the progress window would, recording what the worker tells it.
class RecordingProgress : public IMigrationProgress {
 public:
  HWND GetProgressHwnd() const override { return 0; }
  void SetTitle(const CString& title) override { titles << title; }
  void SetTotal(int value) override { total = value; }
  void AddDone(int units) override { done += units; }
  void Finish() override { ++finishes; }
  CStringArray titles;
  int total = 0, done = 0, finishes = 0;
};

class DataMigrationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db = sandbox.OpenCurrent();
    // A file from before the migrations: no markers yet.
    ASSERT_TRUE(db->ExecuteSql("DELETE FROM tblConfig WHERE sKey IN ('MIGRATION_INDEX', 'MIGRATION_READCOMPLETE')"));
  }
  void Line(const char* chat, const char* room, const char* owner, const char* date, const char* unread) {
    ASSERT_TRUE(db->Execute("INSERT INTO tblChatContent (sChatId, sRoomId, sTalkerId, sTalkerName, sTalkerNickName, "
                            "sTalkDate, sTalkerContent, sSendComplete, sUnReadUserIds, sOwnerId) VALUES (?, ?, 'x', "
                            "'X', '', ?, 'c', 'Y', ?, ?)",
                            {chat, room, date, unread, owner}));
  }
  CString Marks() {
    return QueryOne(*db, "SELECT ifnull(group_concat(m), '') FROM (SELECT sOwnerId || ':' || sRoomId || '=' || sDate "
                         "AS m FROM tblReadComplete ORDER BY m)");
  }

  StorageSandbox sandbox;
  std::unique_ptr<DatabaseInterface> db;
};

TEST_F(DataMigrationsTest, BothMarkersSetLeaveNothingToRun) {
  CDBEmulator store(*db);
  ASSERT_TRUE(store.SetConfigValue("MIGRATION_INDEX", "202101010100000009"));
  ASSERT_TRUE(store.SetConfigValue("MIGRATION_READCOMPLETE", "202101010100000009"));
  CDataMigrationList list(*db);
  EXPECT_FALSE(list.DropDoneMigrations(store));
  EXPECT_TRUE(list.IsEmpty());
}

TEST_F(DataMigrationsTest, TheReadMarksComeFromEachOwnersNewestReadLinePerRoom) {
  Line("1", "R1", "kim", "20261201000000001", "");
  Line("2", "R1", "kim", "20261202000000001", "[kim]");    // kim has not read the newest
  Line("3", "R2", "kim", "20261203000000001", "[kim][lee]");  // every line unread: no mark
  Line("4", "R1", "lee", "20261204000000001", "[kim]");
  Line("5", "R3", "o'neil", "20261205000000001", "");
  ASSERT_TRUE(db->ExecuteSql("INSERT INTO tblReadComplete (sRoomId, sUserId, sOwnerId, sDate) VALUES ('R1', 'kim', "
                             "'kim', '1')"));
  CDBEmulator store(*db);
  ASSERT_TRUE(store.SetConfigValue("MIGRATION_INDEX", "202101010100000009"));
  CDataMigrationList list(*db);
  ASSERT_TRUE(list.DropDoneMigrations(store));
  ASSERT_EQ(list.Count(), 1u);
  RecordingProgress progress;
  list.SetWindow(&progress);
  list.RunAll();
  EXPECT_EQ(progress.total, 3);
  EXPECT_EQ(progress.done, 3);
  EXPECT_EQ(progress.finishes, 1);
  EXPECT_EQ(progress.titles, CStringArray({QStringLiteral(u"대화기능 개선 중")}));
  EXPECT_EQ(Marks(), "kim:R1=20261201000000001,lee:R1=20261204000000001,o'neil:R3=20261205000000001");
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_FALSE(list.IsRunning());
}

TEST_F(DataMigrationsTest, TheIndexesAreBuiltOnceAndTheMarkersStoredAfterTheStart) {
  CDBEmulator store(*db);
  CDataMigrationList list(*db);
  ASSERT_TRUE(list.DropDoneMigrations(store));
  EXPECT_EQ(list.Count(), 2u);
  // A dated copy is made while the read-complete migration is still to run.
  const CString copy = CopyDatabaseBeforeMigrations(*db, store);
  EXPECT_TRUE(QFileInfo::exists(copy)) << copy.toStdString();
  MarkDataMigrationsStarted(store, list);
  EXPECT_EQ(store.GetConfigValue("MIGRATION_INDEX").size(), 18);
  EXPECT_EQ(store.GetConfigValue("MIGRATION_READCOMPLETE").size(), 18);
  EXPECT_EQ(CopyDatabaseBeforeMigrations(*db, store), "");

  RecordingProgress progress;
  list.SetWindow(&progress);
  list.RunAll();
  EXPECT_EQ(progress.total, 30);  // no owners in the file: the read-complete total is 0
  EXPECT_EQ(QueryOne(*db, "SELECT COUNT(*) FROM sqlite_master WHERE type='index' AND name IN "
                          "('ChatContentOwnerIndex', 'MessageOwnerIndex', 'TalkDateIndex')"),
            "3");
  // Run again over the built indexes: their statements fail and nothing else happens.
  CDataMigrationList again(*db);
  again.SetWindow(&progress);
  again.RunAll();
  EXPECT_EQ(progress.finishes, 2);
}

}  // namespace
}  // namespace qvtest
