#pragma once
// The local store's job thread: long operations (storing a received chat line, a
// fetched long text, read marks up to a date, recounts) are queued as named jobs
// with text arguments and run one after the other in queue order on one worker.
#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/win_types.h"

class CWaitEvent;

struct DATABASE_COMPLEX_PROCESS {
  CString name;
  CStringArray arguments;
};

// The operation that carries out one kind of job; installed by the store part that
// owns the operation. It may raise a std::exception, which is reported per job.
using ComplexJobHandler = std::function<void(const CStringArray& arguments)>;

class CComplexJobThread {
 public:
  static constexpr int kWaitMs = 1000;

  // stopRequested is the connection's shared stop flag; the thread ends once it is
  // set and the queue is empty.
  explicit CComplexJobThread(std::function<bool()> stopRequested);
  CComplexJobThread(const CComplexJobThread&) = delete;
  CComplexJobThread& operator=(const CComplexJobThread&) = delete;
  // Stops intake, lets the queue drain and joins the thread: no queued job is lost.
  ~CComplexJobThread();

  // The number of arguments a job of that name needs; -1 for a name the program
  // does not queue (such a job is dropped without effect).
  static int RequiredArguments(const CString& jobName);

  void SetHandler(const CString& jobName, ComplexJobHandler handler);
  // Jobs of that name waiting one behind the other run as one run between begin and
  // end (a transaction); end runs only when begin said true.
  void SetRunBrackets(const CString& jobName, std::function<bool()> begin, std::function<void()> end);
  // False once intake has stopped.
  bool Push(const CString& jobName, const CStringArray& arguments);
  void Stop();
  // Jobs queued or taken and not yet finished.
  size_t Pending() const;
  bool IsRunningJob() const { return runningJob_.load(); }

 private:
  void Run();
  using Batch = std::vector<std::unique_ptr<DATABASE_COMPLEX_PROCESS>>;
  void RunBatch(Batch& batch);
  size_t StretchEnd(Batch& batch, size_t first);
  void RunJob(const DATABASE_COMPLEX_PROCESS& job, int required, const ComplexJobHandler& handler);
  struct RunBrackets {
    std::function<bool()> begin;
    std::function<void()> end;
  };
  // The worker takes what is queued, up to this many jobs at once: a run's commit, and
  // the disk flush that comes with it, is paid once for the whole burst.
  static constexpr size_t kLongestRun = 100000;

  std::function<bool()> stopRequested_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> runningJob_{false};
  mutable std::mutex lock_;
  std::deque<std::unique_ptr<DATABASE_COMPLEX_PROCESS>> queue_;
  // Jobs taken off the queue and not yet finished, so that Pending() has no gap
  // between taking a job and running it.
  size_t taken_ = 0;
  bool intakeClosed_ = false;
  CWaitEvent* wakeEvent_ = nullptr;
  std::map<QString, ComplexJobHandler> handlers_;
  std::map<QString, RunBrackets> brackets_;
  std::thread thread_;
};
