#pragma once
// A message-only window that records the messages the connection and the processor
// give it, as the login view and the main window would receive them. Heap texts are
// taken over and freed as their receivers do.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <optional>
#include <vector>

#include "net/net_messages.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"

struct RecordedMessage {
  UINT message = 0;
  WPARAM wParam = 0;
  CString text;  // the heap text or the sent id, when the message carries one
};

class CRecordingWindow : public CWnd {
 public:
  CRecordingWindow() { CreateEx(0, "QvRecordingWindow", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }
  ~CRecordingWindow() override { DestroyWindow(); }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    RecordedMessage r{message, wParam, {}};
    if (message == UM_LOGIN_RESULT || message == UM_PASSWORD_CHANGE_RESULT) {
      r.text = qv::TakePostedValue<CString>(lParam);
    } else if (message == UM_LOGIN_ID) {
      r.text = *reinterpret_cast<const CString*>(wParam);
    } else if (message == UM_MULTI_USER) {
      r.text = reinterpret_cast<const CStringArray*>(lParam)->join(",");
    } else if (message < WM_USER) {
      return CWnd::WindowProc(message, wParam, lParam);
    }
    messages.push_back(r);
    return 0;
  }

  // Pumps the event loop until a message with this number has arrived.
  std::optional<RecordedMessage> WaitFor(UINT message, int timeoutMs = 10000) {
    QDeadlineTimer deadline(timeoutMs);
    do {
      for (const RecordedMessage& r : messages) {
        if (r.message == message) return r;
      }
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      QThread::msleep(5);
    } while (!deadline.hasExpired());
    return std::nullopt;
  }

  int Count(UINT message) const {
    int n = 0;
    for (const RecordedMessage& r : messages) n += r.message == message ? 1 : 0;
    return n;
  }

  std::vector<RecordedMessage> messages;
};
