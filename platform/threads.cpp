#include "platform/threads.h"

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <ctime>
#include <mutex>

struct qv::WorkerThread::State {
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
};

namespace qv {
namespace {

void NameCurrentThread(const QString& name) {
  // The kernel keeps 15 bytes; cut whole characters so that the name stays valid UTF-8.
  QString shortened = name;
  while (shortened.toUtf8().size() > 15) shortened.chop(1);
  pthread_setname_np(pthread_self(), shortened.toUtf8().constData());
}

}  // namespace

WorkerThread::WorkerThread(WorkerThread&& other) noexcept
    : state_(std::move(other.state_)), thread_(std::move(other.thread_)) {}

WorkerThread& WorkerThread::operator=(WorkerThread&& other) noexcept {
  if (this != &other) {
    if (thread_.joinable()) thread_.join();
    state_ = std::move(other.state_);
    thread_ = std::move(other.thread_);
  }
  return *this;
}

WorkerThread::~WorkerThread() {
  if (thread_.joinable()) thread_.join();
}

bool WorkerThread::HasEnded() const { return WaitFor(0); }

bool WorkerThread::WaitFor(DWORD ms) const {
  if (!state_) return true;
  std::unique_lock lock(state_->mutex);
  return state_->ended.wait_for(lock, std::chrono::milliseconds(ms), [this] { return state_->done; });
}

void WorkerThread::Join() {
  if (thread_.joinable()) thread_.join();
}

void WorkerThread::Detach() {
  if (thread_.joinable()) thread_.detach();
}

WorkerThread StartWorker(const QString& name, std::function<void()> body) {
  WorkerThread worker;
  auto state = std::make_shared<WorkerThread::State>();
  try {
    worker.thread_ = std::thread([state, name, body = std::move(body)] {
      NameCurrentThread(name);
      body();
      std::lock_guard lock(state->mutex);
      state->done = true;
      state->ended.notify_all();
    });
  } catch (const std::system_error&) {
    return {};
  }
  worker.state_ = std::move(state);
  return worker;
}

DWORD CurrentThreadId() { return static_cast<DWORD>(::syscall(SYS_gettid)); }

int TimeZoneBiasMinutes() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<int>(-local.tm_gmtoff / 60);
}

}  // namespace qv

void Sleep(DWORD ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

ULONGLONG GetTickCount64() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<ULONGLONG>(now.tv_sec) * 1000u + static_cast<ULONGLONG>(now.tv_nsec) / 1000000u;
}

DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64()); }

namespace {

void FillSystemTime(const std::tm& parts, long nanoseconds, SYSTEMTIME* out) {
  out->wYear = static_cast<WORD>(parts.tm_year + 1900);
  out->wMonth = static_cast<WORD>(parts.tm_mon + 1);
  out->wDayOfWeek = static_cast<WORD>(parts.tm_wday);
  out->wDay = static_cast<WORD>(parts.tm_mday);
  out->wHour = static_cast<WORD>(parts.tm_hour);
  out->wMinute = static_cast<WORD>(parts.tm_min);
  out->wSecond = static_cast<WORD>(parts.tm_sec > 59 ? 59 : parts.tm_sec);  // no leap second on Windows
  out->wMilliseconds = static_cast<WORD>(nanoseconds / 1000000);
}

// The wall clock now, split into calendar parts by localtime_r or gmtime_r.
void FillCurrentTime(std::tm* (*split)(const std::time_t*, std::tm*), SYSTEMTIME* out) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm parts{};
  split(&now.tv_sec, &parts);
  FillSystemTime(parts, now.tv_nsec, out);
}

}  // namespace

void GetLocalTime(SYSTEMTIME* out) { FillCurrentTime(localtime_r, out); }

void GetSystemTime(SYSTEMTIME* out) { FillCurrentTime(gmtime_r, out); }
