// Opening the existing database and reading one setting, each time in a fresh
// process (the program runs itself as the child), beside the same with bare SQLCipher
// calls. Both children pay the same process start, so the difference is ours.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstring>
#include <string>

#include "bench/child_process_cleanup.h"
#include "storage/database_interface.h"
#include "storage/database_key.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"

namespace {

// The parent creates the database once, then for every iteration forks and executes this same
// program with a mode flag and the database path. main recognises the flag and performs one read
// instead of running benchmarks. Only the exit code comes back: 0 means the setting was read, and
// anything else marks the benchmark as failed. Both globals must be set before the benchmarks
// start.
std::string g_self;
std::string g_dbPath;

int ChildWithStore(const char* path) {
  DatabaseInterface db(QString::fromUtf8(path), DatabaseInterface::OpenOptions{false, true});
  CDBEmulator store(db);
  // Success requires a value of exactly 18 characters, whereas the bare child only checks that the
  // row exists.
  return store.GetConfigValue("MIGRATION_INDEX").size() == 18 ? 0 : 1;
}

int ChildBare(const char* path) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path, &db) != SQLITE_OK) return 1;
  const std::string key = qv::kDefaultDatabaseKey;
  sqlite3_key(db, key.data(), static_cast<int>(key.size()));
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT sVALUE FROM tblConfig WHERE sKEY=?", -1, &statement, nullptr);
  sqlite3_bind_text(statement, 1, "MIGRATION_INDEX", -1, SQLITE_STATIC);
  const bool found = sqlite3_step(statement) == SQLITE_ROW;
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return found ? 0 : 1;
}

void RunChild(benchmark::State& state, const char* mode) {
  for (auto _ : state) {
    // Taken before the fork, because getpid in the child would return the child's own id.
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
      benchsupport::EndWithParent(parent);
      execl(g_self.c_str(), g_self.c_str(), mode, g_dbPath.c_str(), static_cast<char*>(nullptr));
      // Reached only if execl fails. _exit skips the exit handlers and stdio buffers inherited
      // from the parent, and 127 makes the parent report the failure.
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // WEXITSTATUS has meaning only after a normal exit, so a child killed by a signal is caught by
    // the first test.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("child failed");
  }
}

void BM_OpenAndReadSettingThroughStore(benchmark::State& state) { RunChild(state, "--child-store"); }
void BM_OpenAndReadSettingBareSqlcipher(benchmark::State& state) { RunChild(state, "--child-bare"); }

BENCHMARK(BM_OpenAndReadSettingThroughStore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndReadSettingBareSqlcipher)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Tested before benchmark::Initialize, so a child pays nothing for the library's setup.
  if (argc == 3 && std::strcmp(argv[1], "--child-store") == 0) return ChildWithStore(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "--child-bare") == 0) return ChildBare(argv[2]);
  g_self = argv[0];
  QTemporaryDir dir;
  g_dbPath = QDir(dir.path()).filePath("QuorvexChat.db").toStdString();
  {
    // The inner scope destroys this connection before the first child opens the file.
    DatabaseInterface db(QString::fromStdString(g_dbPath), DatabaseInterface::OpenOptions{false, false});
    UpgradeSchema(db);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
