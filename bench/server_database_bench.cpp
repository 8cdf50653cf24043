// The server-database mirror against its bare floors, in one run:
//  - 10,000 changes through the update thread to the development server (each applied
//    locally, mirrored as a positional "SDBUPDATEC" and applied in the server database),
//    beside the same 10,000 statements run bare on a local file, in transactions of the
//    update thread's batch size;
//  - 100,000 server rows taken into the store in batches, beside bare inserts of the
//    same rows in one transaction;
//  - 1,000 long texts fetched one at a time ("SDBGETCLOB" / "SDBCLOB"), beside 1,000 bare
//    round trips of a one-line command on the same connection.
// Run from the build tree (it finds bin/quorvex-devserver beside bench/, or QV_DEVSERVER).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "bench/dev_server_bench_support.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/startup_switches.h"
#include "common/string_table.h"
#include "net/connection_services.h"
#include "net/processor.h"
#include "net/server_database_commands.h"
#include "net/ssl_socket.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/long_text_fetch.h"
#include "storage/scheme_version.h"
#include "storage/server_row_intake.h"
#include "storage/sqlite_wrapper.h"

namespace {

constexpr int kChanges = 10000;
constexpr int kChangesPerTransaction = 500;  // the update thread's batch
constexpr int kRows = 100000;
constexpr int kTexts = 1000;

using benchsupport::WriteFile;

template <typename Done>
bool WaitUntil(Done done, int timeoutMs = 600000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// One development server and one signed-in client for the whole run.
struct World {
  QTemporaryDir dir;
  QProcess process;
  QString host;
  int port = 0;
  std::unique_ptr<DatabaseInterface> db;
  std::unique_ptr<CDBEmulator> store;
  CSSLSocket socket;
  std::atomic<int> answers{0};
  std::atomic<bool> signedIn{false};

  bool Start() {
    const QString data = dir.filePath("data");
    QDir().mkpath(data);
    WriteFile(data + "/departments.json", benchsupport::kOneDepartment);
    WriteFile(data + "/users.json", benchsupport::kBenchUser);
    WriteFile(data + "/settings.json", R"({"sdb_clob_chars": 10})");
    if (!benchsupport::StartDevServer(process, data, host, port)) return false;
    benchsupport::MakeProgramFolder(dir.path(), data + "/ca.pem");
    qputenv("XDG_DATA_HOME", dir.filePath("local").toUtf8());
    ClearIniValueCache();

    db = std::make_unique<DatabaseInterface>(dir.filePath("client.db"));
    UpgradeSchema(*db);
    store = std::make_unique<CDBEmulator>(*db);
    SetServerDatabaseStore(store.get());
    CSDBMgr::GetInstance().SetStore(store.get());
    InstallServerDatabaseSender();
    InstallConnectionServices();  // long-text requests go out as plain commands
    CProcessor& processor = CProcessor::GetInstance();
    processor.RegisterHandler("nowTime", [this](CProcessor&, const CStringArray&) { answers.fetch_add(1); });
    processor.RegisterHandler("SDBCLOB", [this](CProcessor&, const CStringArray& args) {
      CSDBMgr::GetInstance().OnClobReceived(args.value(0), args.value(1));
      answers.fetch_add(1);
    });
    processor.RegisterHandler("CONFIG_END", [this](CProcessor& p, const CStringArray&) {
      p.MarkPostLoginStarted();
      signedIn.store(true);
    });
    socket.Connect(host, port, 0);
    if (!WaitUntil([&] { return socket.IsConnected(); }, 10000)) return false;
    SetMyUserId("bench");
    SetMyOwnerIds({"bench"});
    SetLoginPassword("pw");
    processor.SendLogin(&socket, 0, 0);
    return WaitUntil([&] { return signedIn.load(); }, 10000);
  }
  ~World() {
    socket.Shutdown();
    CSDBMgr::GetInstance().Shutdown();
    CSDBMgr::GetInstance().SetStore(nullptr);
    SetServerDatabaseStore(nullptr);
    store.reset();
    db.reset();
    process.terminate();
    process.waitForFinished(5000);
  }
  // A line the server answers after every earlier line of this session was handled.
  void WaitForServer() {
    answers.store(0);
    socket.QueueSend("timeRequest");
    WaitUntil([&] { return answers.load() >= 1; });
  }
};

// Made at first use and ended by main, before the process's other singletons go.
std::unique_ptr<World> g_world;

World& TheWorld() {
  if (!g_world) {
    g_world = std::make_unique<World>();
    if (!g_world->Start()) std::fprintf(stderr, "the development server or the sign-in did not start\n");
  }
  return *g_world;
}

void EmptyChatLines(DatabaseInterface& db) { db.ExecuteSql("DELETE FROM tblChatContent;"); }

const char kInsertLine[] =
    "INSERT OR REPLACE INTO tblChatContent (sOwnerId, sChatId, sRoomId, sTalkerId, sTalkerName, sTalkerNickName, "
    "sTalkDate, sTalkerContent, sSendComplete, sUnReadUserIds) VALUES (?,?,?,?,?,?,?,?,?,?)";

CStringArray LineValues(int i) {
  return {"bench", QString("c%1").arg(i), "bench_lee", "lee", "이", "", QString("2024010100%1").arg(i, 8, 10, QChar('0')),
          "보낸 줄 본문", "Y", ""};
}

void BM_ChangesThroughTheUpdateThreadToTheServer(benchmark::State& state) {
  World& w = TheWorld();
  if (!w.signedIn) return state.SkipWithError("no signed-in client");
  Switches().useServerDatabase.store(SDB_TALK);
  int round = 0;
  for (auto _ : state) {
    for (int i = 0; i < kChanges; ++i)
      w.db->PushUpdate(kInsertLine, LineValues(round * kChanges + i), Json::Value(), Json::Value());
    WaitUntil([&] { return w.db->PendingUpdates() == 0; });
    w.WaitForServer();
    ++round;
  }
  state.SetItemsProcessed(state.iterations() * kChanges);
}

// The floor: the same statements applied bare, in transactions of as many changes as
// the update thread applies in one.
void BM_BareStatements(benchmark::State& state) {
  QTemporaryDir dir;
  DatabaseInterface db(dir.filePath("bare.db"), DatabaseInterface::OpenOptions{false, false});
  UpgradeSchema(db);
  int round = 0;
  for (auto _ : state) {
    for (int i = 0; i < kChanges; ++i) {
      if (i % kChangesPerTransaction == 0) db.BeginTransaction();
      db.Execute(kInsertLine, LineValues(round * kChanges + i));
      if (i % kChangesPerTransaction == kChangesPerTransaction - 1 || i == kChanges - 1) db.EndTransaction();
    }
    ++round;
  }
  state.SetItemsProcessed(state.iterations() * kChanges);
}

std::vector<CStringArray> ServerRows() {
  std::vector<CStringArray> rows;
  rows.reserve(kRows);
  for (int i = 0; i < kRows; ++i) {
    CStringArray row = LineValues(i);
    row.removeFirst();  // no owner id in batches
    row << "" << "N";   // sOriginalFileName, sDeleted
    rows.push_back(row);
  }
  return rows;
}

void BM_ServerRowsTakenIn(benchmark::State& state) {
  World& w = TheWorld();
  Switches().useServerDatabase.store(SDB_TALK);
  const ServerRowBatches batches{{"tblChatContent", ServerRows()}};
  for (auto _ : state) {
    state.PauseTiming();
    EmptyChatLines(*w.db);
    state.ResumeTiming();
    w.db->BeginTransaction();
    w.store->StoreServerRows(batches);
    w.db->EndTransaction();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
  CStringTable count;
  w.db->Query("SELECT count(*) FROM tblChatContent;", count);
  state.counters["rows_stored"] = count.GetCell(0, 0).toDouble();
}

// The floor: one prepared statement of SQLite's own interface, the same rows as UTF-8
// bound and stepped in one transaction.
void BM_BareInsertsInOneTransaction(benchmark::State& state) {
  QTemporaryDir dir;
  DatabaseInterface db(dir.filePath("bare.db"), DatabaseInterface::OpenOptions{false, false});
  UpgradeSchema(db);
  std::vector<std::vector<QByteArray>> rows;
  for (const CStringArray& row : ServerRows()) {
    std::vector<QByteArray> values{QByteArray("bench")};
    for (int c = 0; c < 9; ++c) values.push_back(row[c].toUtf8());
    rows.push_back(std::move(values));
  }
  sqlite3* handle = db.Connection().Handle();
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(handle, kInsertLine, -1, &insert, nullptr);
  for (auto _ : state) {
    state.PauseTiming();
    EmptyChatLines(db);
    state.ResumeTiming();
    sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr);
    for (const std::vector<QByteArray>& row : rows) {
      for (size_t c = 0; c < row.size(); ++c)
        sqlite3_bind_text(insert, static_cast<int>(c + 1), row[c].constData(), static_cast<int>(row[c].size()),
                          SQLITE_STATIC);
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
  }
  sqlite3_finalize(insert);
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_LongTextsFetched(benchmark::State& state) {
  World& w = TheWorld();
  Switches().useServerDatabase.store(SDB_TALK);
  // The server database holds at least 1,000 chat lines (rows 1 to 1,000 are asked for
  // by their long-text keys; their texts are longer than the server's limit).
  for (int i = 0; i < kTexts; ++i) w.db->PushUpdate(kInsertLine, LineValues(900000 + i), Json::Value(), Json::Value());
  WaitUntil([&] { return w.db->PendingUpdates() == 0; });
  w.WaitForServer();
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < kTexts; ++i)
      CSDBMgr::GetInstance().PushFirstQueue({"tblChatContent", QString("c%1").arg(i), "sTalkerContent",
                                             QString("[$CLOBKEY$]tblChatContent:%1:sTalkerContent").arg(i + 1), "",
                                             kLastOrderKey});
    w.answers.store(0);
    state.ResumeTiming();
    CSDBMgr::GetInstance().StartFetch();
    WaitUntil([&] { return w.answers.load() >= kTexts; });
  }
  state.SetItemsProcessed(state.iterations() * kTexts);
}

void BM_BareRoundTrips(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) {
    for (int i = 0; i < kTexts; ++i) {
      const int before = w.answers.load();
      w.socket.QueueSend("timeRequest");
      WaitUntil([&] { return w.answers.load() > before; });
    }
  }
  state.SetItemsProcessed(state.iterations() * kTexts);
}

BENCHMARK(BM_ChangesThroughTheUpdateThreadToTheServer)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_BareStatements)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ServerRowsTakenIn)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_BareInsertsInOneTransaction)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_LongTextsFetched)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_BareRoundTrips)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_world.reset();
  return 0;
}
