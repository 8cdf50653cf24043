// The read-complete migration and the history delete over a file of 100,000 lines in
// 1,000 rooms, each beside bare SQLCipher statements doing the same on the same file:
// - the migration through its worker's body, beside one INSERT OR REPLACE ... SELECT
//   per owner;
// - DeleteChatBeforeDate of the older half, beside the two DELETE statements.
// Each iteration works on a fresh copy of the file made once.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "common/session_state.h"
#include "storage/data_migrations.h"
#include "storage/database_interface.h"
#include "storage/database_key.h"
#include "storage/db_emulator.h"
#include "storage/room_info.h"
#include "storage/scheme_version.h"

namespace {

// History builds one database file on first use, and the four benchmarks time their work on copies
// of it, with copying, opening and closing kept in paused sections. The store's migration and
// delete run through DatabaseInterface, their counterparts through a raw connection from OpenBare.
// The expected row counts follow from the modulo patterns in the generated lines, so a change to
// kLines, kRooms or those patterns changes what both sides process.
constexpr int kLines = 100000;
constexpr int kRooms = 1000;
const char* const kCutOff = "20261219000050000";  // the older half of the lines

CString TalkDate(int i) { return QString("20261219%1").arg(i, 9, 10, QChar('0')); }
CString RoomId(int i) { return QString("GROUP_%1").arg(i % kRooms); }

std::unique_ptr<DatabaseInterface> OpenDatabase(const QString& path) {
  auto db = std::make_unique<DatabaseInterface>(path, DatabaseInterface::OpenOptions{false, false});
  UpgradeSchema(*db);
  return db;
}

// The file every iteration starts from: lines of two owners, one in ten still unread.
struct History {
  QTemporaryDir dir;
  QString path = QDir(dir.path()).filePath("history.db");
  History() {
    auto db = OpenDatabase(path);
    db->BeginTransaction();
    // A room's last date is that of its newest line: room 7 gets TalkDate(99007), and 99007 % 1000
    // is 7. All these dates lie after kCutOff.
    for (int r = 0; r < kRooms; ++r)
      db->Execute("INSERT INTO tblChatRoomInfo (sRoomId, sRoomName, sSkinPath, sPicturePath, cNotify, cAlwaysTop, "
                  "sUserIds, sUserNames, sLastTalkContent, sLastTalkDate, sUnReadCount, sOwnerId) VALUES (?, '', '', "
                  "'', 'Y', 'N', 'kim,lee,park', 'Kim,Lee,Park', 'x', ?, '0', 'kim')",
                  {RoomId(r), TalkDate(kLines - kRooms + r)});
    // Multiples of 50 belong to the second owner and are also multiples of 10, so they carry [kim]
    // as well. Since 1000 is divisible by both, a room's lines all share one owner and one unread
    // state.
    for (int i = 0; i < kLines; ++i)
      db->Execute("INSERT INTO tblChatContent (sChatId, sRoomId, sTalkerId, sTalkerName, sTalkerNickName, sTalkDate, "
                  "sTalkerContent, sSendComplete, sUnReadUserIds, sOwnerId) VALUES (?,?,?,?,?,?,?,?,?,?)",
                  {QString("lee_%1").arg(i), RoomId(i), "lee", "Lee", "", TalkDate(i), "a line of chat", "Y",
                   i % 10 == 0 ? "[kim][park]" : "[park]", i % 50 == 0 ? "kim@^^@2" : "kim"});
    // The local db is destroyed when the constructor returns, before a copy can be taken.
    // CopyOfFile copies the main file alone, so rows still sitting in a write-ahead log would be
    // left out.
    db->EndTransaction();
  }
};

History& File() {
  static History history;
  return history;
}

// A fresh copy of the file for one iteration.
QString CopyOfFile(const QTemporaryDir& dir) {
  const QString copy = QDir(dir.path()).filePath("copy.db");
  // QFile::copy does not overwrite, so the previous iteration's copy must be removed first;
  // otherwise the next run would start from already changed data.
  QFile::remove(copy);
  QFile::copy(File().path, copy);
  return copy;
}

sqlite3* OpenBare(const QString& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.toUtf8().constData(), &db);
  const std::string key = qv::kDefaultDatabaseKey;
  sqlite3_key(db, key.data(), static_cast<int>(key.size()));
  sqlite3_exec(db, "PRAGMA journal_mode = WAL;", nullptr, nullptr, nullptr);
  return db;
}

void BM_ReadCompleteMigration(benchmark::State& state) {
  File();
  QTemporaryDir dir;
  for (auto _ : state) {
    state.PauseTiming();
    auto db = OpenDatabase(CopyOfFile(dir));
    state.ResumeTiming();
    CReadCompleteMigration migration(*db);
    // Fetching the total falls inside the timed section, so its cost belongs to this result.
    benchmark::DoNotOptimize(migration.GetTotal());
    migration.Run(0, nullptr);
    state.PauseTiming();
    db.reset();
    state.ResumeTiming();
  }
}

void BM_ReadCompleteBareInsertSelect(benchmark::State& state) {
  File();
  QTemporaryDir dir;
  for (auto _ : state) {
    state.PauseTiming();
    sqlite3* db = OpenBare(CopyOfFile(dir));
    state.ResumeTiming();
    sqlite3_stmt* owners = nullptr;
    sqlite3_prepare_v2(db, "SELECT sOwnerId FROM tblChatContent GROUP BY sOwnerId", -1, &owners, nullptr);
    std::vector<std::string> ids;
    while (sqlite3_step(owners) == SQLITE_ROW) ids.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(owners, 0)));
    // The owner list is read to its end and its statement finalized before the inserts start, so
    // no read cursor stays open across the writes.
    sqlite3_finalize(owners);
    for (const std::string& id : ids) {
      const std::string sql = "INSERT OR REPLACE INTO tblReadComplete (sRoomId, sUserId, sOwnerId, sDate) SELECT "
                              "sRoomId, '" + id + "', '" + id + "', MAX(sTalkDate) FROM tblChatContent WHERE "
                              "sOwnerId='" + id + "' AND sUnReadUserIds NOT LIKE '%[" + id + "]%' GROUP BY sRoomId";
      // Without a surrounding BEGIN, each owner's insert commits by itself. For kim the select
      // yields 900 rooms, as rooms divisible by 10 hold only lines unread by kim; for kim@^^@2 it
      // yields 20, because the pattern [kim@^^@2] does not match [kim].
      sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    state.PauseTiming();
    sqlite3_close(db);
    state.ResumeTiming();
  }
}

void BM_DeleteChatBeforeDate(benchmark::State& state) {
  File();
  SetMyUserId("kim");
  // Both owners in the file are listed, matching the owner condition in the bare statements.
  SetMyOwnerIds({"kim", "kim@^^@2"});
  QTemporaryDir dir;
  for (auto _ : state) {
    state.PauseTiming();
    auto db = OpenDatabase(CopyOfFile(dir));
    // The room manager is a process-wide singleton, so it is emptied before a new store is built
    // on the fresh copy; rooms left from the previous iteration would otherwise remain in it.
    CRoomInfoMgr::GetInstance().RemoveAll();
    auto store = std::make_unique<CDBEmulator>(*db);
    state.ResumeTiming();
    benchmark::DoNotOptimize(store->DeleteChatBeforeDate(kCutOff));
    state.PauseTiming();
    // The store was built on a reference to the database, so it has to go first.
    store.reset();
    db.reset();
    state.ResumeTiming();
  }
}

void BM_DeleteBeforeDateBareStatements(benchmark::State& state) {
  File();
  QTemporaryDir dir;
  for (auto _ : state) {
    state.PauseTiming();
    sqlite3* db = OpenBare(CopyOfFile(dir));
    state.ResumeTiming();
    sqlite3_exec(db,
                 "DELETE FROM tblChatContent WHERE sTalkDate<=20261219000050000 AND (sOwnerId='kim' OR "
                 "sOwnerId='kim@^^@2'); DELETE FROM tblChatRoomInfo WHERE sLastTalkDate<=20261219000050000 AND "
                 "(sOwnerId='kim' OR sOwnerId='kim@^^@2');",
                 nullptr, nullptr, nullptr);
    state.PauseTiming();
    sqlite3_close(db);
    state.ResumeTiming();
  }
}

}  // namespace

// A fixed count stops the library from choosing one by timed work alone, which would ignore the
// file copy made for each iteration.
BENCHMARK(BM_ReadCompleteMigration)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReadCompleteBareInsertSelect)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DeleteChatBeforeDate)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DeleteBeforeDateBareStatements)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
