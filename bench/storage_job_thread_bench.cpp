// 10,000 named jobs through the store's job thread, each storing one row, until the
// queue has drained; beside the same 10,000 rows stored with bare SQLCipher calls on
// the calling thread. Both write inside one transaction. The CPU column is the whole
// process's: the client's inserts run on the job thread, which the calling thread's
// own CPU time would leave out.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "storage/database_interface.h"
#include "storage/database_key.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"

namespace {

constexpr int kJobs = 10000;

void BM_NamedJobsThroughJobThread(benchmark::State& state) {
  QTemporaryDir dir;
  DatabaseInterface db(QDir(dir.path()).filePath("jobs.db"), DatabaseInterface::OpenOptions{false, false});
  UpgradeSchema(db);
  for (auto _ : state) {
    db.ExecuteSql("DELETE FROM tblMyFolder;");
    db.BeginTransaction();
    {
      CDBEmulator store(db);
      store.SetComplexJobHandler("SetRoomInfo", [&db](const CStringArray& a) {
        db.Execute("INSERT INTO tblMyFolder (sFolderId, sOrder, sOwnerId) VALUES (?,?,?)", a);
      });
      for (int i = 0; i < kJobs; ++i) store.QueueSetRoomInfo(QString::number(i), "1", "kim");
    }  // the store's end waits for the queue to drain
    db.EndTransaction();
  }
}

void BM_SameRowsBareSqlcipher(benchmark::State& state) {
  QTemporaryDir dir;
  {
    DatabaseInterface db(QDir(dir.path()).filePath("bare.db"), DatabaseInterface::OpenOptions{false, false});
    UpgradeSchema(db);
  }
  sqlite3* db = nullptr;
  sqlite3_open(QDir(dir.path()).filePath("bare.db").toUtf8().constData(), &db);
  const std::string key = qv::kDefaultDatabaseKey;
  sqlite3_key(db, key.data(), static_cast<int>(key.size()));
  sqlite3_exec(db, "PRAGMA synchronous = FULL; PRAGMA journal_mode = WAL;", nullptr, nullptr, nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO tblMyFolder (sFolderId, sOrder, sOwnerId) VALUES (?,?,?)", -1, &statement,
                     nullptr);
  for (auto _ : state) {
    sqlite3_exec(db, "DELETE FROM tblMyFolder; BEGIN IMMEDIATE TRANSACTION;", nullptr, nullptr, nullptr);
    for (int i = 0; i < kJobs; ++i) {
      const std::string id = std::to_string(i);
      sqlite3_bind_text(statement, 1, id.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(statement, 2, "1", -1, SQLITE_STATIC);
      sqlite3_bind_text(statement, 3, "kim", -1, SQLITE_STATIC);
      sqlite3_step(statement);
      sqlite3_reset(statement);
    }
    sqlite3_exec(db, "END TRANSACTION;", nullptr, nullptr, nullptr);
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
}

BENCHMARK(BM_NamedJobsThroughJobThread)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SameRowsBareSqlcipher)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
