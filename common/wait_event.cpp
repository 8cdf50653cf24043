#include "common/wait_event.h"

#include <chrono>
#include <cmath>

namespace {

double MonotonicMilliseconds() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

CWaitEvent::CWaitEvent(const CString& label, int defaultTimeoutMs, bool manualReset)
    : label_(label), defaultTimeoutMs_(defaultTimeoutMs < 0 ? 0 : defaultTimeoutMs), manualReset_(manualReset) {}

void CWaitEvent::Wait(int timeoutMs) {
  if (timeoutMs < 0) timeoutMs = defaultTimeoutMs_;
  std::unique_lock lock(mutex_);
  changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return signalled_; });
  RecordWake();
  // Waking and resetting happen under one lock, so a signal given after this
  // point is kept for the next Wait.
  signalled_ = false;
}

void CWaitEvent::Signal() {
  {
    std::lock_guard lock(mutex_);
    signalled_ = true;
  }
  changed_.notify_all();
}

void CWaitEvent::RecordWake() {
  wakeCount_ += 1;
  const double now = MonotonicMilliseconds();
  if (lastWakeMs_ > 0) {
    const double interval = (now - lastWakeMs_) / 1000.0;
    if (shortestSeconds_ > interval) shortestSeconds_ = std::trunc(interval);
    if (interval > longestSeconds_) longestSeconds_ = std::trunc(interval);
    intervalSumSeconds_ += interval;
  } else {
    shortestSeconds_ = defaultTimeoutMs_;
    longestSeconds_ = defaultTimeoutMs_;
  }
  lastWakeMs_ = now;
}

double CWaitEvent::WakeCount() const {
  std::lock_guard lock(mutex_);
  return wakeCount_;
}

bool CWaitEvent::IsSignalled() const {
  std::lock_guard lock(mutex_);
  return signalled_;
}
