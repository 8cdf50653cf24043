#include "storage/db_emulator.h"

#include <gtest/gtest.h>

#include <QDate>

#include "common/server_command.h"
#include "common/settings_reader.h"
#include "common/startup_switches.h"
#include "storage/database_version_run.h"
#include "storage_sandbox.h"

namespace {

using qvtest::QueryOne;

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = sandbox_.OpenCurrent();
    store_ = std::make_unique<CDBEmulator>(*db_);
  }
  void TearDown() override {
    store_.reset();
    ClearLegacyConfigKeys();
    SetConfigTableAccess({});
  }
  // A second connection to the same file, as another program would write it.
  void WriteBehindTheCache(const CString& sql) {
    DatabaseInterface other(sandbox_.DbPath(), DatabaseInterface::OpenOptions{false, false});
    ASSERT_TRUE(other.ExecuteSql(sql));
  }
  // Counts rows written to tblConfig from now on.
  void CountConfigWrites() {
    ASSERT_TRUE(db_->ExecuteSql("CREATE TABLE writes (n INT); INSERT INTO writes VALUES (0);"
                                "CREATE TRIGGER counted AFTER INSERT ON tblConfig BEGIN UPDATE writes SET n = n + 1; END;"));
  }

  qvtest::StorageSandbox sandbox_;
  std::unique_ptr<DatabaseInterface> db_;
  std::unique_ptr<CDBEmulator> store_;
};

TEST_F(StoreTest, ConfigValuesComeFromTheCacheLoadedOnFirstUse) {
  EXPECT_EQ(store_->GetConfigValue("MIGRATION_INDEX"), "202101010100000009");
  EXPECT_EQ(store_->GetConfigValue("ABSENT", true), "[NULL]");
  EXPECT_EQ(store_->GetConfigValue("ABSENT"), "");
  WriteBehindTheCache("INSERT INTO tblConfig VALUES ('LATE', 'x');");
  EXPECT_EQ(store_->GetConfigValue("LATE", true), "[NULL]");  // loaded once
}

TEST_F(StoreTest, AnEmptyTableIsLoadedOnceAndAResetForgetsWhatWasRead) {
  ASSERT_TRUE(store_->ClearConfigTable());
  EXPECT_EQ(store_->GetConfigValue("MIGRATION_INDEX"), "") << "the reset is what reads see";
  WriteBehindTheCache("INSERT INTO tblConfig VALUES ('LATE', 'x');");
  EXPECT_EQ(store_->GetConfigValue("LATE", true), "[NULL]") << "an empty table is not read again for every key";
  EXPECT_TRUE(store_->SetConfigValue("TALK/FONT", "굴림"));
  EXPECT_EQ(store_->GetConfigValue("TALK/FONT"), QStringLiteral(u"굴림"));
}

TEST_F(StoreTest, SetConfigValueReplacesAndSkipsUnchangedValues) {
  CountConfigWrites();
  EXPECT_TRUE(store_->SetConfigValue("TALK/FONT", "굴림"));
  EXPECT_FALSE(store_->SetConfigValue("TALK/FONT", "굴림"));  // same value: nothing written
  EXPECT_EQ(QueryOne(*db_, "SELECT n FROM writes"), "1");
  EXPECT_TRUE(store_->SetConfigValue("TALK/FONT", ""));  // an empty value is a value
  EXPECT_EQ(QueryOne(*db_, "SELECT quote(sVALUE) FROM tblConfig WHERE sKEY='TALK/FONT'"), "''");

  // A row the cache has not seen (written after the cache loaded) is replaced, not
  // refused on its key.
  WriteBehindTheCache("INSERT INTO tblConfig VALUES ('OTHER', 'old');");
  EXPECT_TRUE(store_->SetConfigValue("OTHER", "new"));
  EXPECT_EQ(QueryOne(*db_, "SELECT group_concat(sVALUE) FROM tblConfig WHERE sKEY='OTHER'"), "new");
  EXPECT_EQ(store_->GetConfigValue("OTHER"), "new");
}

TEST_F(StoreTest, FailedConfigWriteLeavesTheCacheAsItWas) {
  ASSERT_TRUE(store_->SetConfigValue("LOCKED", "before"));
  ASSERT_TRUE(db_->ExecuteSql("CREATE TRIGGER refuse BEFORE INSERT ON tblConfig WHEN NEW.sKEY = 'LOCKED' "
                              "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
  EXPECT_FALSE(store_->SetConfigValue("LOCKED", "after"));
  EXPECT_EQ(store_->GetConfigValue("LOCKED"), "before");
  EXPECT_EQ(QueryOne(*db_, "SELECT sVALUE FROM tblConfig WHERE sKEY='LOCKED'"), "before");
}

TEST_F(StoreTest, LegacyKeysAreStoredEncodedUnderTheirOtherName) {
  const CString storedName = Base64EncodeText("LAST_LOGIN_ID");
  SetLegacyConfigKey("LAST_LOGIN_ID", storedName);
  ASSERT_TRUE(db_->ExecuteSql("INSERT INTO tblConfig VALUES ('LAST_LOGIN_ID', 'plain');"));
  EXPECT_TRUE(store_->SetConfigValue("LAST_LOGIN_ID", "kim"));
  EXPECT_EQ(QueryOne(*db_, "SELECT count(*) FROM tblConfig WHERE sKEY='LAST_LOGIN_ID'"), "0");
  EXPECT_EQ(QueryOne(*db_, "SELECT sVALUE FROM tblConfig WHERE sKEY='" + storedName + "'"), Base64EncodeText("kim"));
  EXPECT_EQ(store_->GetConfigValue("LAST_LOGIN_ID"), "kim");
  store_ = std::make_unique<CDBEmulator>(*db_);  // a fresh cache decodes the stored row
  EXPECT_EQ(store_->GetConfigValue("LAST_LOGIN_ID"), "kim");
}

TEST_F(StoreTest, SettingsReadersReachTheTableThroughTheStore) {
  InstallConfigTableAccess(*store_);
  WriteSetting("TALK", "USE_ENTER", "Y");
  EXPECT_EQ(QueryOne(*db_, "SELECT sVALUE FROM tblConfig WHERE sKEY='TALK/USE_ENTER'"), "Y");
  EXPECT_EQ(ReadSetting("TALK", "USE_ENTER", "", "N"), "Y");
  EXPECT_EQ(ReadSetting("TALK", "MISSING", "", "dflt"), "dflt");
}

TEST_F(StoreTest, BlockListKeepsOtherUsersOnlyForTheOwner) {
  EXPECT_FALSE(store_->InsertBlockUser("T", {"lee", "park"}, {"Lee"}));  // a name short
  EXPECT_TRUE(store_->InsertBlockUser("T", {"lee", "kim@^^@2", "pa'rk"}, {"이", "Kim", "Park"}));
  ASSERT_TRUE(db_->ExecuteSql("INSERT INTO tblBlockUser VALUES ('T', 'choi', 'Choi', 'someone');"));
  CStringTable rows;
  ASSERT_TRUE(store_->SelectBlockUsers("T", rows));
  ASSERT_EQ(rows.GetSize(), 2);
  EXPECT_EQ(rows.GetCell(0, 1), "이");
  EXPECT_EQ(rows.GetCell(1, 0), "pa'rk");
  ASSERT_TRUE(store_->SelectBlockUsers("M", rows));
  EXPECT_EQ(rows.GetSize(), 0);

  EXPECT_FALSE(store_->IsBlockedUser("T", "lee"));  // block menu off by default
  sandbox_.Installed("Client.ini", "CLIENT", "USE_BLOCK_MENU", "Y");
  ClearIniValueCache();
  EXPECT_TRUE(store_->IsBlockedUser("T", "lee"));
  EXPECT_TRUE(store_->IsBlockedUser("T", "pa'rk"));
  EXPECT_FALSE(store_->IsBlockedUser("M", "lee"));
  EXPECT_FALSE(store_->IsBlockedUser("T", "choi"));  // another owner's row
  EXPECT_FALSE(store_->IsBlockedUser("T", "kim"));
}

TEST_F(StoreTest, NicknamesAndFolderOrder) {
  ClearCustomNicknames();
  ASSERT_TRUE(store_->SaveCustomNickname("lee", "이대리"));
  ASSERT_TRUE(store_->SaveCustomNickname("lee", "이과장"));
  EXPECT_EQ(GetCustomNickname("lee"), "이과장");
  CStringTable rows;
  ASSERT_TRUE(store_->SelectCustomNicknames(rows));
  ASSERT_EQ(rows.GetSize(), 1);
  EXPECT_EQ(rows.GetCell(0, 1), "이과장");

  for (const char* id : {"a", "b'c", "d"}) ASSERT_TRUE(store_->SaveMyFolder(id, "0"));
  EXPECT_TRUE(store_->SaveMyFolderOrder({"a", "b'c"}, {"2", "1"}));
  EXPECT_EQ(QueryOne(*db_, "SELECT group_concat(sFolderId || '=' || sOrder) FROM "
                           "(SELECT * FROM tblMyFolder ORDER BY sFolderId)"),
            "a=2,b'c=1,d=0");
  EXPECT_FALSE(store_->SaveMyFolderOrder({}, {}));
  EXPECT_FALSE(store_->SaveMyFolderOrder({"a"}, {}));
}

class RecordingSink : public IServerCommandSink {
 public:
  bool SendString(const CString& command) override {
    sent << command;
    return true;
  }
  QStringList sent;
};

TEST_F(StoreTest, SyncVersionFallsBackThirtyDaysAndMirrorsInTheTypedRecordMode) {
  const CString fallback = store_->GetDatabaseVersion();
  EXPECT_EQ(fallback.size(), 18);
  EXPECT_EQ(fallback.left(8), QDate::currentDate().addDays(-30).toString("yyyyMMdd"));

  RecordingSink sink;
  SetServerCommandSink(&sink);
  Switches().useServerDatabase = SDB_TALK;
  ASSERT_TRUE(store_->SaveDatabaseVersion("202405170930120001"));
  EXPECT_TRUE(sink.sent.isEmpty());
  Switches().useServerDatabase = SDB_TALK | SDB_TYPED_RECORD;
  ASSERT_TRUE(store_->SaveDatabaseVersion("202405170930120002"));
  Switches().useServerDatabase = 0;
  SetServerCommandSink(nullptr);
  EXPECT_EQ(sink.sent,
            QStringList{"SDBUPDATEC\tSET_DATABASE_VERSION\t{\"sOwnerId\":\"kim\",\"sVersion\":\"202405170930120002\"}\n"});
  EXPECT_EQ(store_->GetDatabaseVersion(), "202405170930120002");

  // Two rows for the user's ids say nothing certain: the fallback again.
  SetMyOwnerIds({"kim", "kim@^^@2"});
  ASSERT_TRUE(db_->ExecuteSql("INSERT INTO tblDatabaseVersion VALUES ('kim@^^@2', '202401010000000000');"));
  EXPECT_EQ(store_->GetDatabaseVersion().left(8), QDate::currentDate().addDays(-30).toString("yyyyMMdd"));
}

// A batch's run stores only the last stamp, at its (outermost) close; typed records
// still store and send every stamp at once.
TEST_F(StoreTest, AVersionRunStoresTheLastStampWhenItCloses) {
  const CString thirtyDaysAgo = QDate::currentDate().addDays(-30).toString("yyyyMMdd");
  RecordingSink sink;
  SetServerCommandSink(&sink);
  Switches().useServerDatabase = SDB_TALK;
  {
    DatabaseVersionRun outer;
    ASSERT_TRUE(store_->SaveDatabaseVersion("202405170930120001"));
    {
      DatabaseVersionRun inner;
      ASSERT_TRUE(store_->SaveDatabaseVersion("202405170930120002"));
    }
    EXPECT_EQ(store_->GetDatabaseVersion().left(8), thirtyDaysAgo);  // nothing stored yet
    ASSERT_TRUE(store_->SaveDatabaseVersion("202405170930120003"));
  }
  EXPECT_EQ(store_->GetDatabaseVersion(), "202405170930120003");
  {
    Switches().useServerDatabase = SDB_TALK | SDB_TYPED_RECORD;
    DatabaseVersionRun run;
    ASSERT_TRUE(store_->SaveDatabaseVersion("202405170930120004"));
    EXPECT_EQ(store_->GetDatabaseVersion(), "202405170930120004");
  }
  Switches().useServerDatabase = 0;
  SetServerCommandSink(nullptr);
  EXPECT_EQ(sink.sent.size(), 1);
  EXPECT_EQ(store_->GetDatabaseVersion(), "202405170930120004");
}

TEST_F(StoreTest, OwnIdInList) {
  const struct {
    const char* list;
    bool found;
  } cases[] = {{"lee,kim,park", true}, {"lee,kim@^^@3", true}, {"kimm,lee", false}, {"", false}, {"KIM", false}};
  for (const auto& c : cases) EXPECT_EQ(store_->IsMyIdInList(c.list), c.found) << c.list;
}

TEST_F(StoreTest, CallEventMapKeepsPlainMembersUnderUpperCaseNames) {
  store_->LoadCallEventMap(R"({"call_id":"7","Call_Id":"x","n":5,"list":[1],"obj":{"a":1},"none":null})");
  EXPECT_EQ(store_->GetCallEventField("CALL_ID"), "7");  // "call_id" sorts after "Call_Id" and wins
  EXPECT_EQ(store_->GetCallEventField("N"), "5");
  EXPECT_EQ(store_->GetCallEventField("LIST"), "");
  EXPECT_EQ(store_->GetCallEventField("OBJ"), "");
  store_->LoadCallEventMap("not json");
  EXPECT_EQ(store_->GetCallEventField("CALL_ID"), "");
}

TEST_F(StoreTest, SyncMarksAreKeptOnlyByTheEditionThatUsesThem) {
  store_->StampNoteSyncMark();
  EXPECT_EQ(QueryOne(*db_, "SELECT count(*) FROM tblConfig WHERE sKEY LIKE 'kim_%'"), "0");
  SetKeepsSyncMarks(true);
  store_->StampNoteSyncMark();
  store_->StampTalkSyncMark();
  SetKeepsSyncMarks(false);
  EXPECT_EQ(QueryOne(*db_, "SELECT length(sVALUE) FROM tblConfig WHERE sKEY='kim_NOTE_DATE'"), "18");
  EXPECT_EQ(store_->GetTalkSyncMark().size(), 18);
}

TEST_F(StoreTest, QueuedJobsRunBeforeTheStoreGoesAway) {
  std::atomic<int> ran{0};
  store_->SetComplexJobHandler("ResetUnReadMessageCount", [&](const CStringArray&) { ++ran; });
  for (int i = 0; i < 100; ++i) store_->PushComplexJob("ResetUnReadMessageCount", {});
  store_.reset();
  EXPECT_EQ(ran.load(), 100);
}

std::unique_ptr<User> MakeUser(const char* id, std::int16_t talk, std::int16_t message, std::int32_t remote) {
  auto user = std::make_unique<User>();
  user->id = id;
  user->talkAvailability = talk;
  user->messageAvailability = message;
  user->remoteAvailability = remote;
  user->infoPublic = 1;
  return user;
}

TEST_F(StoreTest, AvailabilityComesFromTheIdMapThenTheBuddyList) {
  DirectoryCache& cache = store_->Directory();
  cache.PutUser(MakeUser("kim", 1, 0, 0x10000));
  cache.PutUser(MakeUser("lee", 0, 1, 1));
  cache.AddBuddy(MakeUser("lee", 5, 5, 5));  // the map wins
  cache.AddBuddy(MakeUser("park", 3, 4, 0x20007));

  const struct {
    const char* id;
    int talk, message, remote;
  } cases[] = {{"", 1, 0, 0}, {"kim", 1, 0, 0}, {"lee", 0, 1, 1}, {"park", 3, 4, 7}, {"nobody", 2, 2, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(store_->GetUserTalkAvailability(c.id), c.talk) << c.id;
    EXPECT_EQ(store_->GetUserMessageAvailability(c.id), c.message) << c.id;
    EXPECT_EQ(store_->GetUserRemoteControlAvailability(c.id), c.remote) << c.id;
  }
  EXPECT_TRUE(store_->AllUsersHaveAvailability({}, 1, 0));
  EXPECT_TRUE(store_->AllUsersHaveAvailability({"nobody", "nobody"}, 2, 2));
  EXPECT_FALSE(store_->AllUsersHaveAvailability({"lee", "kim"}, 1, 0));
  EXPECT_TRUE(store_->AllUsersHaveAvailability({"lee", "kim"}, 3, 99));

  EXPECT_EQ(store_->GetUserInfoPublic("nobody"), 1);  // the switch is off
  sandbox_.Installed("Client.ini", "TREE", "USE_USER_INFO_PUBLIC", "Y");
  ClearIniValueCache();
  EXPECT_EQ(store_->GetUserInfoPublic(""), 1);
  EXPECT_EQ(store_->GetUserInfoPublic("nobody"), 0);

  int roomListCleared = 0, foldersCleared = 0;
  SetDirectoryClearSteps([&] { ++roomListCleared; }, [&] { ++foldersCleared; });
  store_->ClearDirectoryCache();
  SetDirectoryClearSteps(nullptr, nullptr);
  EXPECT_EQ(roomListCleared + foldersCleared, 2);
  EXPECT_EQ(cache.UserCount() + cache.BuddyCount(), 0u);
  EXPECT_EQ(store_->GetUserTalkAvailability("park"), 2);
}

}  // namespace
