#pragma once
// The wake-up object on which a worker thread sleeps between rounds of work. The
// owner makes one on its stack, publishes its address to its producers, and loops:
// do the queued work, then Wait. A producer that queues work calls Signal. A
// signal that arrives while the owner is working is kept until the next Wait,
// which then returns at once; any number of signals before a Wait wake it once.
#include <condition_variable>
#include <mutex>

#include "platform/win_types.h"

class CWaitEvent {
 public:
  // `label` names the owning thread (diagnostics only); a negative time-out given to
  // Wait means `defaultTimeoutMs`. A manual-reset event behaves the same for its one
  // waiter: Wait leaves it unsignalled either way.
  CWaitEvent(const CString& label, int defaultTimeoutMs, bool manualReset);
  CWaitEvent(const CWaitEvent&) = delete;
  CWaitEvent& operator=(const CWaitEvent&) = delete;
  ~CWaitEvent() = default;

  // Returns when the event is signalled or after timeoutMs (negative: the default
  // time-out); either way the event is unsignalled afterwards.
  void Wait(int timeoutMs);
  void WaitDefault() { Wait(-1); }
  void Signal();

  const CString& Label() const { return label_; }
  bool IsManualReset() const { return manualReset_; }
  // Wake-up statistics, for diagnostics.
  double WakeCount() const;
  bool IsSignalled() const;

 private:
  void RecordWake();

  const CString label_;
  const int defaultTimeoutMs_;
  const bool manualReset_;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool signalled_ = false;

  double lastWakeMs_ = -1.0;
  double shortestSeconds_ = -1.0;
  double longestSeconds_ = -1.0;
  double wakeCount_ = 0;
  double intervalSumSeconds_ = 0;
};
