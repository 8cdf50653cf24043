// 10,000 named jobs through the store's job thread, each storing one row, until the
// queue has drained; beside a plain job thread doing the same: the calling thread
// queues 10,000 named records (a name and three texts) under a mutex and wakes the
// worker with a condition variable, the worker takes each record, finds its handler by
// name and runs it, and the handler binds the three texts to one prepared statement
// and steps it with bare SQLCipher calls; the caller waits for the queue to drain.
// Both write inside one transaction. The CPU column is the whole process's: the
// inserts run on the worker, which the calling thread's own CPU time would leave out.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QTemporaryDir>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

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

// The floor's job thread: named records run one after the other on one worker.
class BareJobThread {
 public:
  using Handler = std::function<void(const std::vector<std::string>&)>;
  struct Job {
    std::string name;
    std::vector<std::string> arguments;
  };

  BareJobThread() : worker_([this] { Run(); }) {}
  ~BareJobThread() {
    {
      std::lock_guard<std::mutex> hold(lock_);
      stop_ = true;
    }
    wake_.notify_one();
    worker_.join();
  }
  void SetHandler(const std::string& name, Handler handler) {
    std::lock_guard<std::mutex> hold(lock_);
    handlers_[name] = std::move(handler);
  }
  void Push(std::string name, std::vector<std::string> arguments) {
    {
      std::lock_guard<std::mutex> hold(lock_);
      queue_.push_back(Job{std::move(name), std::move(arguments)});
      ++pending_;
    }
    wake_.notify_one();
  }
  void WaitUntilDrained() {
    std::unique_lock<std::mutex> hold(lock_);
    drained_.wait(hold, [this] { return pending_ == 0; });
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
      wake_.wait(hold, [this] { return stop_ || !queue_.empty(); });
      if (queue_.empty()) return;
      Job job = std::move(queue_.front());
      queue_.pop_front();
      const auto found = handlers_.find(job.name);
      hold.unlock();
      if (found != handlers_.end()) found->second(job.arguments);
      hold.lock();
      if (--pending_ == 0) drained_.notify_all();
    }
  }

  std::mutex lock_;
  std::condition_variable wake_;
  std::condition_variable drained_;
  std::deque<Job> queue_;
  std::unordered_map<std::string, Handler> handlers_;
  size_t pending_ = 0;
  bool stop_ = false;
  std::thread worker_;
};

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
    {
      BareJobThread jobs;
      jobs.SetHandler("SetRoomInfo", [statement](const std::vector<std::string>& a) {
        for (int i = 0; i < 3; ++i)
          sqlite3_bind_text(statement, i + 1, a[static_cast<size_t>(i)].c_str(), -1, SQLITE_STATIC);
        sqlite3_step(statement);
        sqlite3_reset(statement);
      });
      for (int i = 0; i < kJobs; ++i) jobs.Push("SetRoomInfo", {std::to_string(i), "1", "kim"});
      jobs.WaitUntilDrained();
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
