#pragma once
// Small helpers for the window tests: a window that records the messages it gets,
// and a wait that keeps the event loop running.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/window/window_api.h"
#include "support/kept_payloads.h"

namespace wndtest {

struct Received {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Records every message (keeping what it carries), then lets CWnd handle it as usual.
class RecordingWnd : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      received_.push_back({message, wParam, lParam});
    }
    if (keepsPayloads) qvtest::KeepRecordedPayloads(wParam, lParam);
    if (onMessage) {
      LRESULT result = 0;
      if (onMessage(message, wParam, lParam, &result)) return result;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<Received> Of(UINT message) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Received> out;
    for (const Received& r : received_) {
      if (r.message == message) out.push_back(r);
    }
    return out;
  }
  void Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    received_.clear();
  }
  // Returns true when it answered the message itself (result set).
  std::function<bool(UINT, WPARAM, LPARAM, LRESULT*)> onMessage;
  // A test takes the owned payloads from the records (Of) later; without, a payload
  // nobody takes is freed when its message ends in the default procedure.
  bool keepsPayloads = true;

  BOOL CreatePopup(const CString& className = QStringLiteral("QvTestWnd"), int width = 200, int height = 100) {
    return CreateEx(0, className, QStringLiteral("test"), WS_POPUP, CRect(10, 10, 10 + width, 10 + height), nullptr, 0);
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Received> received_;
};

inline bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  return true;
}

// At least one full pass runs, however late the thread gets the processor back.
inline void Spin(int ms) {
  QElapsedTimer timer;
  timer.start();
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  } while (timer.elapsed() < ms);
}

}  // namespace wndtest
