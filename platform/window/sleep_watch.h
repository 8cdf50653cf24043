#pragma once
// The machine going to sleep and waking, as the main window hears of it: logind's
// PrepareForSleep signal (org.freedesktop.login1.Manager, system bus) becomes the
// power broadcast the window handles, PBT_APMSUSPEND before the sleep and
// PBT_APMRESUMESUSPEND after it. Without a system bus (containers, tests) nothing is
// heard and nothing else changes.
#include <memory>

#include "platform/win_types.h"

class QObject;

namespace qv {

constexpr WPARAM PBT_APMSUSPEND = 4;
constexpr WPARAM PBT_APMRESUMESUSPEND = 7;

class CSleepWatcher {
 public:
  explicit CSleepWatcher(HWND target);
  ~CSleepWatcher();
  CSleepWatcher(const CSleepWatcher&) = delete;
  CSleepWatcher& operator=(const CSleepWatcher&) = delete;

  // True when the signal is subscribed on a connected system bus.
  bool IsListening() const { return listening_; }
  HWND Target() const { return target_; }

  // The signal's handler. logind: true just before the sleep, false after the wake-up.
  void OnPrepareForSleep(bool sleeping);

 private:
  HWND target_;
  bool listening_ = false;
  std::unique_ptr<QObject> receiver_;  // the bus's slot, which calls OnPrepareForSleep
};

// Starts the one watcher of the process for the window (a second call moves it).
// User-interface thread.
void WatchSleep(HWND target);
// Ends it when it serves that window.
void StopWatchingSleep(HWND target);
// The running watcher, or null.
CSleepWatcher* ActiveSleepWatcher();

}  // namespace qv
