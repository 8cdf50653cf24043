#pragma once
// Worker threads, sleeping and clocks.
// Workers get their inputs before they run: the body is a callable that owns copies
// of everything it needs (capture by value), so nothing can reach it half-set, as
// with the "create suspended, fill in, resume" pattern the client uses.
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

#include "platform/win_types.h"

using ULONGLONG = std::uint64_t;

namespace qv {

// A started worker. Join() waits for the end; WaitFor() waits at most ms
// milliseconds and tells whether the worker has ended. Destroying a handle that
// was neither joined nor detached waits for the worker, so a worker never outlives
// the data its owner gave it by accident; Detach() lets it run on alone.
class WorkerThread {
 public:
  WorkerThread() = default;
  WorkerThread(WorkerThread&&) noexcept;
  WorkerThread& operator=(WorkerThread&&) noexcept;
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;
  ~WorkerThread();

  bool IsStarted() const { return thread_.joinable(); }
  bool HasEnded() const;
  bool WaitFor(DWORD ms) const;
  void Join();
  void Detach();

 private:
  friend WorkerThread StartWorker(const QString& name, std::function<void()> body);
  struct State;
  std::shared_ptr<State> state_;
  std::thread thread_;
};

// Starts body on a new thread named name (the first 15 bytes show in debuggers and
// ps). Returns a handle that is not started when the thread cannot be created.
WorkerThread StartWorker(const QString& name, std::function<void()> body);

// The calling thread's id, unique among the live threads of the system.
DWORD CurrentThreadId();

// Minutes to add to local time to get UTC (the Windows bias: -540 at UTC+9),
// for the current moment, daylight saving included.
int TimeZoneBiasMinutes();

}  // namespace qv

void Sleep(DWORD ms);

// Milliseconds of a monotonic clock (not changed by setting the wall clock); never wraps.
ULONGLONG GetTickCount64();
// The same cut to 32 bits; it wraps after 49.7 days as on Windows.
DWORD GetTickCount();

struct SYSTEMTIME {
  WORD wYear = 0;
  WORD wMonth = 0;      // 1-12
  WORD wDayOfWeek = 0;  // 0 = Sunday
  WORD wDay = 0;        // 1-31
  WORD wHour = 0;
  WORD wMinute = 0;
  WORD wSecond = 0;
  WORD wMilliseconds = 0;
};

void GetLocalTime(SYSTEMTIME* out);
void GetSystemTime(SYSTEMTIME* out);  // UTC
