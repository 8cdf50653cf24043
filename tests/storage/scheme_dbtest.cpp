/*
 * Checks that a client database file is brought to the current schema version without losing rows
 * it should keep. Most tests replay the step list with BuildFileAtVersion to get an older file,
 * plant rows, run UpgradeSchema and read the outcome back through QueryOne, Columns and HasTable.
 * The planted rows act as witnesses: one that survives shows that no step emptying its table ran
 * again, one that is gone shows that such a step did run. The list order, the numbered table
 * definitions and the parsing of version texts are checked without a database.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "storage/scheme_steps.h"
#include "storage/scheme_version.h"
#include "storage/table_definition.h"
#include "storage_sandbox.h"

namespace {

using qvtest::QueryOne;

// A file as an older client left it: every step up to the version, then that version.
void BuildFileAtVersion(DatabaseInterface& db, int version) {
  // RunSchemeStep reaches the database only through this callback, which hands back the result of
  // each statement.
  const auto exec = [&db](const CString& sql) { return db.ExecuteSql(sql); };
  // The list is not sorted by version (38 stands before 33), so the loop filters every entry
  // instead of stopping at the first larger one. For version 35 it passes over 38 and still runs
  // 33.
  for (const SCHEME& step : GetSchemeList())
    if (step.version <= version) RunSchemeStep(step, exec);
  db.ExecuteSql(SchemeTableCreateStatement());
  // The version goes in as quoted text, so a test can later replace it with an empty or
  // non-numeric string.
  db.ExecuteSql(QStringLiteral("INSERT INTO TBL_SCHEME (VERSION) VALUES ('%1');").arg(version));
}

QStringList Columns(DatabaseInterface& db, const CString& table) {
  CStringTable info;
  db.Query("PRAGMA table_info(" + table + ");", info);
  QStringList names;
  for (int r = 0; r < info.GetSize(); ++r) names << info.GetCell(r, 1);
  return names;
}

// count(*) always yields one row, so a missing table reads "0" and not an empty result. The name
// is compared with its exact case, and an index of the same name does not count.
bool HasTable(DatabaseInterface& db, const CString& table) {
  return QueryOne(db, "SELECT count(*) FROM sqlite_master WHERE type='table' AND name='" + table + "'") == "1";
}

// The sandbox must stay declared before the database: db_ takes its path from it and is destroyed
// first, so the file is closed before the sandbox goes away.
class SchemeTest : public ::testing::Test {
 protected:
  qvtest::StorageSandbox sandbox_;
  DatabaseInterface db_{sandbox_.DbPath()};
};

TEST(SchemeListTest, HoldsEveryStepInRunOrder) {
  const auto& list = GetSchemeList();
  // The size fits the numbers 1 to 51 less the five absent ones checked below: 51 - 5 = 46.
  ASSERT_EQ(list.size(), 46u);
  std::vector<int> order;
  for (const SCHEME& step : list) order.push_back(step.version);
  // Gives the place of a version in the run order, or order.size() when it is absent, which is
  // what the check for missing numbers relies on. An absent 38 would get 46 and fail the
  // comparison with 33.
  const auto at = [&](int v) { return std::find(order.begin(), order.end(), v) - order.begin(); };
  EXPECT_LT(at(32), at(38));
  EXPECT_LT(at(38), at(33));
  for (int missing : {8, 31, 41, 43, 44}) EXPECT_EQ(at(missing), static_cast<long>(order.size())) << missing;
  EXPECT_EQ(order.back(), kCurrentSchemeVersion);
}

TEST_F(SchemeTest, NewFileReachesTheCurrentVersionWithMigrationMarkers) {
  ASSERT_TRUE(UpgradeSchema(db_));
  EXPECT_EQ(QueryOne(db_, "SELECT VERSION FROM TBL_SCHEME"), "51");
  // One row only: the upgrade must not leave a row for each version it passed through.
  EXPECT_EQ(QueryOne(db_, "SELECT count(*) FROM TBL_SCHEME"), "1");
  // The inner ORDER BY fixes the order in which the pairs are joined, so one comparison covers
  // keys and values and also proves that tblConfig holds nothing else.
  EXPECT_EQ(QueryOne(db_, "SELECT group_concat(sKEY || '=' || sVALUE) FROM (SELECT * FROM tblConfig ORDER BY sKEY)"),
            "MIGRATION_INDEX=202101010100000009,MIGRATION_READCOMPLETE=202101010100000009");
  // Every numbered table has the columns of its definition, in that order.
  for (int n = 0; n < kTableDefinitionCount; ++n) {
    const TABLE_DEFINITION def = GetTableDefinition(n);
    QStringList expected;
    for (const TABLE_COLUMN& c : def.columns) expected << c.name;
    QStringList actual = Columns(db_, def.name);
    // The definition of tblChatNotice does not list sComentCount although the upgraded table has
    // it, so it is taken out before comparing. For every other table an extra column is a failure.
    if (def.name == "tblChatNotice") actual.removeAll("sComentCount");
    EXPECT_EQ(actual, expected) << def.name.toStdString();
  }
  EXPECT_EQ(Columns(db_, "tblMCU").join(','),
            "roomId,roomName,roomType,creatorName,createTime,record,joinerCount,fileSize,sOwnerId");
  EXPECT_FALSE(HasTable(db_, "tblConfigTemp"));
  EXPECT_FALSE(HasTable(db_, "tblMessageReadTemp"));
  EXPECT_EQ(QueryOne(db_, "SELECT count(*) FROM sqlite_master WHERE name='ChatContentRoomTalkDateIndex'"), "1");
  EXPECT_EQ(QueryOne(db_, "SELECT count(*) FROM sqlite_master WHERE name='MessageOwnerReadIndex'"), "1");
  // tblConfig has its primary key after the rebuild.
  EXPECT_FALSE(db_.ExecuteSql("INSERT INTO tblConfig VALUES ('MIGRATION_INDEX', 'again');"));
}

// The file already carries the current number, so no step is due. The tblMyFolder row is there to
// be lost if an earlier step ran again.
TEST_F(SchemeTest, CurrentFileIsLeftAlone) {
  BuildFileAtVersion(db_, 51);
  ASSERT_TRUE(db_.ExecuteSql("INSERT INTO tblMyFolder VALUES ('f', '1', 'kim');"));
  ASSERT_TRUE(UpgradeSchema(db_));
  EXPECT_EQ(QueryOne(db_, "SELECT count(*) FROM tblMyFolder"), "1");
  EXPECT_EQ(QueryOne(db_, "SELECT VERSION FROM TBL_SCHEME"), "51");
}

// The room-time index is no schema step: a file at 51 (another client's, without the
// index, or one that has it) gains it at open and keeps 51; a file that an earlier
// build of this client left at 52 is read as 51 and written back as 51.
TEST(SchemeUpgradeTest, TheRoomTimeIndexIsMadeAtOpenAndTheVersionStays51) {
  // Both stored numbers are paired with and without an existing index, because the upgrade has to
  // create the index in one case and accept the one it finds in the other.
  const struct {
    int stored;
    bool alreadyIndexed;
  } cases[] = {{51, false}, {51, true}, {52, false}, {52, true}};
  for (const auto& c : cases) {
    const std::string label = std::to_string(c.stored) + (c.alreadyIndexed ? " indexed" : "");
    // Each case needs its own file, since the upgrade changes the version and the indexes of the
    // one it opens.
    qvtest::StorageSandbox sandbox;
    DatabaseInterface db(sandbox.DbPath());
    BuildFileAtVersion(db, c.stored);
    // The columns are named because the table has grown by version 51: it has sDeleted, for one,
    // so a bare list of ten values, as used on a version 8 file, would not fit.
    ASSERT_TRUE(db.ExecuteSql("INSERT INTO tblChatContent (sChatId, sRoomId, sTalkerId, sTalkerName, sTalkerNickName, "
                              "sTalkDate, sTalkerContent, sSendComplete, sUnReadUserIds, sOwnerId) "
                              "VALUES ('c1','r','t','n','nn','d','hi','Y','','kim');"));
    ASSERT_TRUE(db.ExecuteSql("INSERT INTO tblMyFolder VALUES ('f', '1', 'kim');"));
    if (c.alreadyIndexed) {
      ASSERT_TRUE(db.ExecuteSql("CREATE INDEX ChatContentRoomTalkDateIndex ON tblChatContent (sRoomId, sTalkDate)"));
    }
    // Read before the upgrade, so this checks how the stored number is interpreted, not what is
    // written back later.
    EXPECT_EQ(StoredSchemeVersion(ReadSchemeVersion(db).text), 51) << label;
    ASSERT_TRUE(UpgradeSchema(db));
    EXPECT_EQ(QueryOne(db, "SELECT count(*) FROM sqlite_master WHERE type='index' AND "
                           "name='ChatContentRoomTalkDateIndex'"),
              "1")
        << label;
    EXPECT_EQ(QueryOne(db, "SELECT sTalkerContent FROM tblChatContent"), "hi") << label;
    EXPECT_EQ(QueryOne(db, "SELECT count(*) FROM tblMyFolder"), "1") << label;  // no step ran again
    // group_concat joins all rows, so a second version row would show up as "51,51" or "52,51" and
    // fail.
    EXPECT_EQ(QueryOne(db, "SELECT group_concat(VERSION) FROM TBL_SCHEME"), "51") << label;
  }
}

// The list has no step 8, so this file holds the steps numbered below 8 under the stamp 8. The
// conference row is expected to be lost, because its table is made anew with cPrivate, while the
// chat line must survive and only gain sDeleted.
TEST_F(SchemeTest, UpgradeFromVersion8RecreatesTheConferenceTables) {
  BuildFileAtVersion(db_, 8);
  ASSERT_TRUE(db_.ExecuteSql("INSERT INTO tblConferenceRoom VALUES ('r','c','n','t','s','x','rcv','d','kim');"));
  ASSERT_TRUE(db_.ExecuteSql("INSERT INTO tblChatContent VALUES ('c1','r','t','n','nn','d','hi','Y','', 'kim');"));
  ASSERT_TRUE(UpgradeSchema(db_));
  EXPECT_EQ(QueryOne(db_, "SELECT count(*) FROM tblConferenceRoom"), "0");
  EXPECT_TRUE(Columns(db_, "tblConferenceRoom").contains("cPrivate"));
  EXPECT_EQ(QueryOne(db_, "SELECT sTalkerContent FROM tblChatContent"), "hi");
  EXPECT_TRUE(Columns(db_, "tblChatContent").contains("sDeleted"));
  EXPECT_EQ(QueryOne(db_, "SELECT VERSION FROM TBL_SCHEME"), "51");
}

// Version 30 lies before step 32, which rebuilds tblMessageRead with a primary key. The row
// planted in the unkeyed table must come through the copy with its reader name.
TEST_F(SchemeTest, UpgradeFromVersion30KeepsReadReceiptsThroughTheRebuild) {
  BuildFileAtVersion(db_, 30);
  ASSERT_TRUE(db_.ExecuteSql("INSERT INTO tblMessageRead VALUES ('m1','lee','202401010000000000','kim','Lee');"));
  ASSERT_TRUE(UpgradeSchema(db_));
  EXPECT_EQ(QueryOne(db_, "SELECT sUserName FROM tblMessageRead"), "Lee");
  EXPECT_TRUE(Columns(db_, "tblMessageReadNotify").contains("sNotify"));
  // The row repeats the note, reader and owner but has another date and name. Its refusal shows
  // that neither the date nor the name is part of the key.
  EXPECT_FALSE(db_.ExecuteSql("INSERT INTO tblMessageRead VALUES ('m1','lee','x','kim','L');"));  // now keyed
}

// Two witnesses with opposite outcomes: a step numbered above 35 empties tblTeamTalk, while
// tblMyFolder must keep its row.
TEST_F(SchemeTest, UpgradeFromVersion35DropsStoredTeamLines) {
  BuildFileAtVersion(db_, 35);
  ASSERT_TRUE(db_.ExecuteSql("INSERT INTO tblTeamTalk VALUES ('20240101000000000','t','a','A','hi','kim',1,'d');"));
  ASSERT_TRUE(db_.ExecuteSql("INSERT INTO tblMyFolder VALUES ('f', '1', 'kim');"));
  ASSERT_TRUE(UpgradeSchema(db_));
  EXPECT_EQ(QueryOne(db_, "SELECT count(*) FROM tblTeamTalk"), "0");
  EXPECT_EQ(QueryOne(db_, "SELECT count(*) FROM tblMyFolder"), "1");  // step 34 is not due
}

// A version that cannot be read as a number parses to 0, and taking that literally would make
// every step due, including those that empty or recreate tables. The upgrade must keep the rows of
// three such tables and still write 51.
TEST_F(SchemeTest, UnreliableVersionNeverRerunsDestructiveSteps) {
  // The null pointer stands for a version table without a row. The element type is spelled out
  // because a bare list mixing string literals and nullptr cannot be deduced.
  for (const char* stored : std::initializer_list<const char*>{"", "garbage", "0", nullptr}) {
    qvtest::StorageSandbox sandbox;
    DatabaseInterface db(sandbox.DbPath());
    BuildFileAtVersion(db, 51);
    ASSERT_TRUE(db.ExecuteSql("INSERT INTO tblMyFolder VALUES ('f', '1', 'kim');"));
    ASSERT_TRUE(db.ExecuteSql("INSERT INTO tblTeamTalk VALUES ('1','t','a','A','hi','kim',1,'d');"));
    ASSERT_TRUE(db.ExecuteSql("INSERT INTO tblConferenceRoom VALUES ('r','c','n','t','s','x','0','rcv','kim');"));
    if (stored)
      db.ExecuteSql(QStringLiteral("UPDATE TBL_SCHEME SET VERSION='%1'").arg(stored));
    else
      db.ExecuteSql("DELETE FROM TBL_SCHEME");  // a version table without its row
    ASSERT_TRUE(UpgradeSchema(db));
    const std::string label = stored ? stored : "(no row)";
    EXPECT_EQ(QueryOne(db, "SELECT count(*) FROM tblMyFolder"), "1") << label;
    EXPECT_EQ(QueryOne(db, "SELECT count(*) FROM tblTeamTalk"), "1") << label;
    EXPECT_EQ(QueryOne(db, "SELECT count(*) FROM tblConferenceRoom"), "1") << label;
    // Exactly one row must result, whether the bad value was replaced or there was no row to begin
    // with.
    EXPECT_EQ(QueryOne(db, "SELECT group_concat(VERSION) FROM TBL_SCHEME"), "51") << label;
  }
}

// Unlike an unreliable value, this is a read that fails: the version table exists but has no
// VERSION column. UpgradeSchema must return false, pass on SQLite's error text and leave the data
// as it was.
TEST_F(SchemeTest, FailedVersionReadStopsTheOpen) {
  BuildFileAtVersion(db_, 51);
  ASSERT_TRUE(db_.ExecuteSql("DROP TABLE TBL_SCHEME; CREATE TABLE TBL_SCHEME (OTHER TEXT);"));
  ASSERT_TRUE(db_.ExecuteSql("INSERT INTO tblMyFolder VALUES ('f', '1', 'kim');"));
  CString error;
  EXPECT_FALSE(UpgradeSchema(db_, &error));
  EXPECT_NE(error.indexOf("no such column"), -1) << error.toStdString();
  EXPECT_EQ(QueryOne(db_, "SELECT count(*) FROM tblMyFolder"), "1");
  EXPECT_EQ(ReadSchemeVersion(db_).state, SchemeVersionRead::State::Failed);
}

// At version 39 tblConfig still has no key, so the same sKEY can be stored twice. The rebuild
// comes later and has to settle duplicates instead of failing on them.
TEST_F(SchemeTest, DuplicateKeysOfOlderClientsDoNotStopTheRebuild) {
  BuildFileAtVersion(db_, 39);
  // The first tblConfig had no key: older clients wrote one key twice.
  ASSERT_TRUE(db_.ExecuteSql("INSERT INTO tblConfig VALUES ('A', '1'); INSERT INTO tblConfig VALUES ('A', '2');"));
  ASSERT_TRUE(UpgradeSchema(db_));
  // One row for A after the duplicates are merged, plus the two migration markers.
  EXPECT_EQ(QueryOne(db_, "SELECT count(*) FROM tblConfig"), "3");
  EXPECT_EQ(QueryOne(db_, "SELECT sVALUE FROM tblConfig WHERE sKEY='A'"), "2");  // the later row
  EXPECT_TRUE(QueryOne(db_, "SELECT sql FROM sqlite_master WHERE name='tblConfig'").contains("PRIMARY KEY"));
  // With the key in place a replace writes one row, not another duplicate.
  ASSERT_TRUE(db_.Execute("INSERT OR REPLACE INTO tblConfig (sKEY, sVALUE) VALUES ('A', '3');", {}));
  EXPECT_EQ(QueryOne(db_, "SELECT count(*) FROM tblConfig WHERE sKEY='A'"), "1");
  EXPECT_FALSE(HasTable(db_, "tblConfigTemp"));
  EXPECT_EQ(QueryOne(db_, "SELECT VERSION FROM TBL_SCHEME"), "51");
}

// A rebuild that fails for another reason (a row without an owner, which the keyed
// table refuses) keeps the rows, is remembered and runs again alone at the next start.
TEST_F(SchemeTest, AFailedRebuildKeepsTheRowsAndIsRetriedAtTheNextStart) {
  // Version 31 is just short of step 32, the rebuild that the row without an owner makes fail.
  BuildFileAtVersion(db_, 31);
  ASSERT_TRUE(db_.ExecuteSql(
      "INSERT INTO tblMessageRead (sMsgId, sUserId, sReadDate, sOwnerId) VALUES ('m1', 'lee', '1', 'kim');"
      "INSERT INTO tblMessageRead (sMsgId, sUserId, sReadDate, sOwnerId) VALUES ('m2', 'lee', '1', NULL);"));
  // The upgrade still reports success: a failed rebuild leaves the table unkeyed but does not keep
  // the client from opening its file.
  ASSERT_TRUE(UpgradeSchema(db_));
  EXPECT_EQ(QueryOne(db_, "SELECT VERSION FROM TBL_SCHEME"), "51");
  EXPECT_EQ(QueryOne(db_, "SELECT count(*) FROM tblMessageRead"), "2");
  EXPECT_FALSE(HasTable(db_, "tblMessageReadTemp"));
  EXPECT_FALSE(QueryOne(db_, "SELECT sql FROM sqlite_master WHERE name='tblMessageRead'").contains("PRIMARY KEY"));
  // The value is the number of the failed step. The file is already stamped 51, so by version
  // alone nothing would be due at the next start; this entry is what brings the rebuild back.
  EXPECT_EQ(QueryOne(db_, "SELECT sVALUE FROM tblConfig WHERE sKEY='SCHEME_REBUILD_PENDING'"), "32");
  EXPECT_TRUE(HasTable(db_, "tblReadComplete"));  // later steps still ran

  // The next start: still failing, still remembered; once the row is mended, rebuilt.
  ASSERT_TRUE(UpgradeSchema(db_));
  EXPECT_EQ(QueryOne(db_, "SELECT sVALUE FROM tblConfig WHERE sKEY='SCHEME_REBUILD_PENDING'"), "32");
  ASSERT_TRUE(db_.ExecuteSql("UPDATE tblMessageRead SET sOwnerId='kim' WHERE sOwnerId IS NULL;"));
  ASSERT_TRUE(UpgradeSchema(db_));
  EXPECT_TRUE(QueryOne(db_, "SELECT sql FROM sqlite_master WHERE name='tblMessageRead'").contains("PRIMARY KEY"));
  EXPECT_EQ(QueryOne(db_, "SELECT count(*) FROM tblMessageRead"), "2");
  EXPECT_EQ(QueryOne(db_, "SELECT count(*) FROM tblConfig WHERE sKEY='SCHEME_REBUILD_PENDING'"), "0");
  // The two migration markers remain, and the pending entry is gone.
  EXPECT_EQ(QueryOne(db_, "SELECT count(*) FROM tblConfig"), "2");  // nothing else touched
}

TEST(TableDefinitionTest, DefinitionsByNumber) {
  // Each expected text lists the columns as "name:kind" in definition order. Numbers without a
  // definition, 20 and -1 here, give an empty name and no columns instead of an error.
  const struct {
    int number;
    const char* name;
    const char* columns;
  } cases[] = {
      {15, "tblMyFolder", "sFolderId:2,sOrder:2,sOwnerId:2"},
      {17, "tblChatNotice",
       "sNoticeId:2,sRoomId:2,sRegistrantId:2,sRegistrantName:2,sNoticeDate:3,sNoticeContent:1,nState:4,sOwnerId:2"},
      {5, "tblConferenceContent",
       "sChatId:2,sRoomId:2,sTalkerId:2,sTalkerName:2,sTalkDate:2,sTalkContent:1,sOwnerId:2,sServerIdx:2,sDeleted:3"},
      {0, "TBL_SCHEME", "VERSION:2"},
      {20, "", ""},
      {-1, "", ""},
  };
  for (const auto& c : cases) {
    const TABLE_DEFINITION def = GetTableDefinition(c.number);
    QStringList columns;
    for (const TABLE_COLUMN& col : def.columns) {
      columns << col.name + ":" + QString::number(col.kind);
      EXPECT_TRUE(col.extra.isEmpty());
    }
    EXPECT_EQ(def.name, c.name) << c.number;
    EXPECT_EQ(columns.join(','), c.columns) << c.number;
  }
}

// ParseSchemeVersion reads leading digits and gives 0 when there are none, so "35abc" is 35 but
// "x35" is 0. StoredSchemeVersion then turns only 52 into 51; a higher number such as 53 stays as
// it is.
TEST(SchemeVersionTextTest, LeadingNumber) {
  EXPECT_EQ(ParseSchemeVersion("51"), 51);
  EXPECT_EQ(ParseSchemeVersion("52"), 52);
  EXPECT_EQ(StoredSchemeVersion("52"), 51);
  EXPECT_EQ(StoredSchemeVersion("53"), 53);
  EXPECT_EQ(ParseSchemeVersion("35abc"), 35);
  EXPECT_EQ(ParseSchemeVersion("x35"), 0);
  EXPECT_EQ(ParseSchemeVersion(""), 0);
}

}  // namespace
