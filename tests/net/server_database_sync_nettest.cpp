// Two clients of one user on one development server: what the first changes reaches
// the server database and, by the second's sync request, the second's store.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <atomic>

#include "common/startup_switches.h"
#include "server_database_client.h"
#include "storage/long_text_fetch.h"
#include "storage/server_database_mirror.h"
#include "storage/server_database_records.h"
#include "storage/statement_builders.h"
#include "support/recording_database_sender.h"
#include "support/temp_dir.h"

namespace {

constexpr int kChatContent = 3;
constexpr int kChatRoomInfo = 4;
constexpr int kMessage = 10;

enum class Mode { Positional, Json, Typed };

int SwitchesFor(Mode mode) {
  const int families = SDB_TALK | SDB_MESSAGE;
  switch (mode) {
    case Mode::Json: return families | SDB_JSON;
    case Mode::Typed: return families | SDB_TYPED_RECORD;
    default: return families;
  }
}

// Every column of the table, empty unless given.
ColumnValueMap Row(int table, const ColumnValueMap& given) {
  ColumnValueMap row;
  for (const TABLE_COLUMN& c : GetTableDefinition(table).columns) row[c.name] = given.count(c.name) ? given.at(c.name) : "";
  return row;
}

class ServerDatabaseSyncTest : public ::testing::Test {
 protected:
  void StartServer(const QString& settingsJson = "{}") {
    data_ = temp_.File("data");
    qvtest::DevServerProcess::WriteSampleData(data_);
    QFile settings(data_ + "/settings.json");
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(settingsJson.toUtf8());
    settings.close();
    ASSERT_TRUE(server_.Start(data_)) << server_.Error().toStdString();
  }

  // A store operation as the chat and note stores make it: insert, then mirror.
  static bool Insert(qvtest::ServerDatabaseClient& client, int table, const ColumnValueMap& given,
                     const TypedRecordSender& typed) {
    MirroredChange change;
    const int family = table == kMessage ? SDB_MESSAGE : SDB_TALK;
    if (!BuildInsertStatement(change.statement, change.request, table, Row(table, given), change.values)) return false;
    return ExecuteAndMirror(client.Db(), family, change, typed);
  }
  static bool Delete(qvtest::ServerDatabaseClient& client, int table, const StatementCondition& condition,
                     const TypedRecordSender& typed) {
    MirroredChange change;
    if (!BuildDeleteStatement(change.statement, change.request, table, condition, change.values)) return false;
    return ExecuteAndMirror(client.Db(), table == kMessage ? SDB_MESSAGE : SDB_TALK, change, typed);
  }

  // The first client's changes in the given mode.
  void MakeChanges(qvtest::ServerDatabaseClient& a) {
    DatabaseInterface& db = a.Db();
    ASSERT_TRUE(Insert(a, kChatRoomInfo,
                       {{"sRoomId", "kim_lee"}, {"sUserIds", "kim,lee"}, {"sUserNames", "김,이"},
                        {"sLastTalkDate", "202401010000000001"}, {"sOwnerId", "kim"}, {"cNotify", "Y"}},
                       [&db] { SendRoomInfoRecord(db, "kim_lee", "kim"); }));
    for (const char* id : {"c1", "c2"}) {
      ASSERT_TRUE(Insert(a, kChatContent,
                         {{"sChatId", id}, {"sRoomId", "kim_lee"}, {"sTalkerId", "kim"}, {"sTalkDate", "202401010000000001"},
                          {"sTalkerContent", QString("첫 줄\t탭\n둘째 줄 ") + id}, {"sOwnerId", "kim"}},
                         [&db, id] { SendChatRegisterRecord(db, id, "kim_lee", "kim"); }));
    }
    ASSERT_TRUE(Insert(a, kMessage,
                       {{"sMsgId", "m1"}, {"sSenderId", "lee"}, {"cIsSend", "N"}, {"sContent", "쪽지 본문"},
                        {"sReceivers", "kim\\김"}, {"sDate", "202401010000000002"}, {"sOwnerId", "kim"}},
                       [&db] { SendNoteRegisterRecord(db, "m1", "kim"); }));
    // A read mark.
    ASSERT_TRUE(db.Execute("INSERT INTO tblReadComplete (sRoomId, sUserId, sDate, sOwnerId) VALUES (?,?,?,?)",
                           {"kim_lee", "lee", "20240101000001", "kim"}));
    if (IsTypedRecordMode()) {
      SendRoomReadRecord("kim_lee", "lee", "kim", "20240101000001");
    } else {
      MirrorChange(SDB_TALK,
                   {"INSERT INTO tblReadComplete (sRoomId, sUserId, sDate, sOwnerId) VALUES (?,?,?,?)",
                    {"kim_lee", "lee", "20240101000001", "kim"},
                    [] {
                      Json::Value r;
                      r["querytype"] = 1;
                      r["tablename"] = "tblReadComplete";
                      for (auto [c, v] : {std::pair{"sDate", "20240101000001"}, {"sOwnerId", "kim"}, {"sRoomId", "kim_lee"},
                                          {"sUserId", "lee"}}) {
                        Json::Value p;
                        p["col"] = c;
                        p["data"] = v;
                        p["type"] = 2;
                        r["params"].append(p);
                      }
                      return r;
                    }()},
                   {});
    }
    // A delete: the second line goes again.
    ASSERT_TRUE(Delete(a, kChatContent, {"sChatId=? AND sOwnerId=?", {"c2", "kim"}},
                       [] { SendChatDeleteRecord("c2", "kim_lee", "kim"); }));
  }

  void ExpectSecondStoreHasTheChanges(qvtest::ServerDatabaseClient& b) {
    ASSERT_TRUE(b.PumpUntil([&] { return qvtest::QueryOne(b.Db(), "SELECT count(*) FROM tblMessage") == "1"; }));
    EXPECT_EQ(qvtest::QueryOne(b.Db(), "SELECT sUserIds || '|' || sUserNames FROM tblChatRoomInfo WHERE sRoomId='kim_lee'"),
              "kim,lee|김,이");
    EXPECT_EQ(qvtest::QueryOne(b.Db(), "SELECT group_concat(sChatId) FROM tblChatContent"), "c1");
    EXPECT_EQ(qvtest::QueryOne(b.Db(), "SELECT sTalkerContent FROM tblChatContent WHERE sChatId='c1'"),
              "첫 줄\t탭\n둘째 줄 c1");  // the TAB and the line break arrive as they were written
    EXPECT_EQ(qvtest::QueryOne(b.Db(), "SELECT sContent || '|' || sReceivers FROM tblMessage"), "쪽지 본문|kim\\김");
    EXPECT_EQ(qvtest::QueryOne(b.Db(), "SELECT sDate FROM tblReadComplete WHERE sUserId='lee'"), "20240101000001");
  }

  void RunBothClients(Mode mode) {
    qvtest::MirrorSwitches switches(SwitchesFor(mode));
    {
      qvtest::ServerDatabaseClient a(server_);
      ASSERT_TRUE(a.SignIn());
      ASSERT_NO_FATAL_FAILURE(MakeChanges(a));
      // The server handles a session's lines in order: once it has seen this one, it
      // has applied every change before it.
      CProcessor::GetInstance().SendString("timeRequest\tafter the changes");
      ASSERT_TRUE(server_.WaitForReceived("timeRequest\tafter the changes", 10000));
    }
    SetServerDatabaseFullReload(true);
    qvtest::ServerDatabaseClient b(server_);
    ASSERT_TRUE(b.SignIn());
    if (mode == Mode::Json) CProcessor::GetInstance().RequestServerDatabase();  // JSON sign-in sends HI first
    ExpectSecondStoreHasTheChanges(b);
  }

  qvtest::TempDir temp_;
  QString data_;
  qvtest::DevServerProcess server_;
};

TEST_F(ServerDatabaseSyncTest, PositionalStatementsReachTheSecondClient) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  RunBothClients(Mode::Positional);
  // The server log shows the exact commands.
  bool sawDelete = false;
  for (const std::string& line : server_.ReceivedLines()) {
    if (line.find("\tDELETE FROM tblChatContent  WHERE sChatId=? AND sOwnerId=?\t2\tc2\tkim") != std::string::npos)
      sawDelete = true;
  }
  EXPECT_TRUE(sawDelete);
}

TEST_F(ServerDatabaseSyncTest, JsonRequestsReachTheSecondClient) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  RunBothClients(Mode::Json);
}

TEST_F(ServerDatabaseSyncTest, TypedRecordsReachTheSecondClient) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  RunBothClients(Mode::Typed);
}

TEST_F(ServerDatabaseSyncTest, LongTextsComeAfterTheRowsAndADroppedAnswerIsAskedForAgain) {
  // Cells longer than 20 characters travel as keys; the server leaves the first
  // long-text request unanswered.
  ASSERT_NO_FATAL_FAILURE(StartServer("{\"sdb_clob_chars\": 20, \"sdb_drop_clob\": 1}"));
  qvtest::MirrorSwitches switches(SwitchesFor(Mode::Json));
  const CString note = QString("긴 쪽지 본문입니다. ").repeated(20);
  const CString line = QString("긴 대화\t내용 ").repeated(20);
  {
    qvtest::ServerDatabaseClient a(server_);
    ASSERT_TRUE(a.SignIn());
    ASSERT_TRUE(Insert(a, kMessage, {{"sMsgId", "m1"}, {"cIsSend", "N"}, {"sContent", note}, {"sOwnerId", "kim"}}, {}));
    ASSERT_TRUE(Insert(a, kChatContent,
                       {{"sChatId", "c1"}, {"sRoomId", "kim_lee"}, {"sTalkDate", "202401010000000001"},
                        {"sTalkerContent", line}, {"sOwnerId", "kim"}},
                       {}));
    CProcessor::GetInstance().SendString("timeRequest\tafter the changes");
    ASSERT_TRUE(server_.WaitForReceived("timeRequest\tafter the changes", 10000));
  }
  SetServerDatabaseFullReload(true);
  qvtest::ServerDatabaseClient b(server_);
  // What the completion handler does with the version: the next request starts there.
  std::atomic<int> completed{0};
  CProcessor::GetInstance().RegisterHandler("SDBCOMPLETE", [&](CProcessor&, const CStringArray& args) {
    if (args.size() == 1 && args[0].size() == 18) ServerDatabaseStore().SaveDatabaseVersion(args[0]);
    ++completed;
  });
  b.Setting("SETTING", "SDB_CLOB_TIMEOUT_MS", "500");
  ASSERT_TRUE(b.SignIn());
  CProcessor::GetInstance().RequestServerDatabase();
  ASSERT_TRUE(b.PumpUntil([&] { return completed.load() == 1; }));
  EXPECT_EQ(qvtest::QueryOne(b.Db(), "SELECT count(*) FROM tblChatContent"), "1");
  EXPECT_TRUE(qvtest::QueryOne(b.Db(), "SELECT sContent FROM tblMessage").startsWith("[$CLOBKEY$]"));
  EXPECT_EQ(b.Store().GetConfigValue(ClobCompleteSettingKey()), "N");

  // The completion handler starts the fetch; the note's answer is dropped and times out,
  // the chat line's text arrives.
  CSDBMgr::GetInstance().StartFetch();
  auto text = [&](const char* sql) { return qvtest::QueryOne(b.Db(), sql); };
  ASSERT_TRUE(b.PumpUntil([&] { return text("SELECT sTalkerContent FROM tblChatContent") == line; }));
  EXPECT_TRUE(text("SELECT sContent FROM tblMessage").startsWith("[$CLOBKEY$]"));
  EXPECT_EQ(b.Store().GetConfigValue(ClobCompleteSettingKey()), "N");  // one text is still missing

  // The next request sweeps the cells that still hold keys.
  CProcessor::GetInstance().RequestServerDatabase();
  ASSERT_TRUE(b.PumpUntil([&] { return completed.load() == 2; }));
  CSDBMgr::GetInstance().StartFetch();
  ASSERT_TRUE(b.PumpUntil([&] { return text("SELECT sContent FROM tblMessage") == note; }));
  ASSERT_TRUE(b.PumpUntil([&] { return b.Store().GetConfigValue(ClobCompleteSettingKey()) == "Y"; }));
  EXPECT_TRUE(server_.WaitForReceived("SDBGETCLOB\t[$CLOBKEY$]tblMessage:", 1000));
}

TEST_F(ServerDatabaseSyncTest, ALostConnectionForgetsTheLongTextItWaitedFor) {
  ASSERT_NO_FATAL_FAILURE(StartServer("{\"sdb_drop_clob\": 1}"));
  qvtest::ServerDatabaseClient a(server_);
  ASSERT_TRUE(a.SignIn());
  CSDBMgr& fetch = CSDBMgr::GetInstance();
  fetch.SetStore(&a.Store());
  fetch.PushFirstQueue({"tblMessage", "m1", "sContent", "[$CLOBKEY$]tblMessage:m1", "N"});
  fetch.StartFetch();
  ASSERT_TRUE(server_.WaitForReceived("SDBGETCLOB\t[$CLOBKEY$]tblMessage:m1", 10000));
  EXPECT_EQ(fetch.PendingCount(), 1u);  // the server leaves it unanswered
  server_.Stop();
  EXPECT_TRUE(a.PumpUntil([&] { return fetch.PendingCount() == 0 && !fetch.IsWaiting(); }));
  fetch.ClearQueues();
  fetch.SetStore(nullptr);
}

}  // namespace
