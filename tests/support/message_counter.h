#pragma once
// A message-only window that counts one message posted or sent to it, standing in for
// the window a worker or a service reports to.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include "platform/window/wnd.h"

namespace qvtest {

class CMessageCounter : public CWnd {
 public:
  explicit CMessageCounter(UINT message) : message_(message) {
    CreateEx(0, "QvMessageCounter", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0);
  }
  // A pop-up at `rect` in place of the message-only window, for an owner that takes
  // child windows.
  CMessageCounter(UINT message, const CRect& rect) : message_(message) {
    CreateEx(0, QStringLiteral("QvMessageCounter"), QString(), WS_POPUP | WS_VISIBLE, rect, nullptr, 0);
  }
  ~CMessageCounter() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == message_) ++count;
    return CWnd::WindowProc(message, wParam, lParam);
  }
  // Runs the event loop until the count reaches `expected` or the time is up.
  bool WaitForCount(int expected, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (count < expected && !deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      QThread::msleep(2);
    }
    return count >= expected;
  }

  int count = 0;

 private:
  UINT message_;
};

}  // namespace qvtest
