#pragma once
// A job whose work reads the database as it is when the job runs (a recount): asked
// for again while one is still waiting, it is not queued twice; asked for inside a
// transaction, it is queued once the transaction has ended, so that a batch of
// changes in one transaction is followed by one job that sees all of them.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class DatabaseInterface;

class CCoalescedJob {
 public:
  // queue puts the job on its thread; false when that thread takes no more jobs.
  CCoalescedJob(DatabaseInterface& db, std::function<bool()> queue);
  ~CCoalescedJob();

  void Request();
  // The job has begun its work: a request from now on queues another one.
  void Started();
  // Requests still waiting for a transaction's end queue nothing any more.
  void Detach();

 private:
  struct State {
    std::mutex lock;
    std::function<bool()> queue;  // under lock
    std::atomic<bool> waiting{false};
  };
  DatabaseInterface& db_;
  std::shared_ptr<State> state_;
};
