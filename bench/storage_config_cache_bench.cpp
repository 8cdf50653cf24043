// 10,000 reads of tblConfig values through the store's settings cache, beside the
// same reads as bare SQLCipher queries with one prepared statement.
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

// Both benchmarks read the same 200 tblConfig rows from one shared file, and one iteration is a
// batch of 10,000 reads, so the reported time is per batch. The first call to Shared builds the
// schema, fills the table in one transaction and only then creates the store. One benchmark asks
// that store; the other opens its own connection to the file.
constexpr int kReads = 10000;
constexpr int kKeys = 200;

struct Fixture {
  // Declaration order matters: path is derived from dir, and destruction runs backwards, so the
  // store goes before the database it refers to and the directory goes last.
  QTemporaryDir dir;
  QString path = QDir(dir.path()).filePath("QuorvexChat.db");
  std::unique_ptr<DatabaseInterface> db;
  std::unique_ptr<CDBEmulator> store;
  Fixture() {
    db = std::make_unique<DatabaseInterface>(path, DatabaseInterface::OpenOptions{false, false});
    UpgradeSchema(*db);
    db->BeginTransaction();
    for (int i = 0; i < kKeys; ++i) db->Execute("INSERT INTO tblConfig VALUES (?, ?)", {QString("KEY_%1").arg(i), "value"});
    db->EndTransaction();
    store = std::make_unique<CDBEmulator>(*db);
  }
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void BM_ConfigReadsThroughCache(benchmark::State& state) {
  Fixture& f = Shared();
  QStringList keys;
  for (int i = 0; i < kKeys; ++i) keys << QString("KEY_%1").arg(i);
  for (auto _ : state) {
    // Reads 0 and 200 both ask for KEY_0, so an iteration reads each key 50 times.
    for (int i = 0; i < kReads; ++i) benchmark::DoNotOptimize(f.store->GetConfigValue(keys[i % kKeys]));
  }
}

void BM_ConfigReadsBareSqlcipher(benchmark::State& state) {
  Fixture& f = Shared();
  sqlite3* db = nullptr;
  sqlite3_open(f.path.toUtf8().constData(), &db);
  const std::string key = qv::kDefaultDatabaseKey;
  // The key has to be set before the first statement touches the file.
  sqlite3_key(db, key.data(), static_cast<int>(key.size()));
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT sVALUE FROM tblConfig WHERE sKEY=?", -1, &statement, nullptr);
  std::vector<std::string> keys;
  for (int i = 0; i < kKeys; ++i) keys.push_back("KEY_" + std::to_string(i));
  for (auto _ : state) {
    for (int i = 0; i < kReads; ++i) {
      // SQLITE_STATIC makes SQLite keep the pointer without copying, which works because keys
      // outlives the statement.
      sqlite3_bind_text(statement, 1, keys[i % kKeys].c_str(), -1, SQLITE_STATIC);
      if (sqlite3_step(statement) == SQLITE_ROW)
        benchmark::DoNotOptimize(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))));
      // A stepped statement refuses new bindings until it is reset.
      sqlite3_reset(statement);
    }
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
}

BENCHMARK(BM_ConfigReadsThroughCache)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConfigReadsBareSqlcipher)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
