#pragma once
// A message-only window standing in for the main window and the main view: it records
// what the session's handlers post and send to it, and frees the heap texts as the
// real receivers do.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include "net/directory_messages.h"
#include "net/net_messages.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/store_messages.h"

struct SessionMessage {
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  CString text;  // the heap text in wParam, when the message carries one
};

class CSessionWindow : public CWnd {
 public:
  CSessionWindow() { CreateEx(0, "QvSessionWindow", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }
  ~CSessionWindow() override { DestroyWindow(); }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message < WM_USER) return CWnd::WindowProc(message, wParam, lParam);
    SessionMessage m{message, wParam, lParam, {}};
    if (message == UM_ROOM_LIST_CHANGED) m.text = qv::TakePostedValue<CString>(wParam);
    if (message == UM_GROUPWARE_HOME && wParam != 0) m.text = qv::TakePostedValue<CString>(wParam);
    if (message == UM_INFO_BARRIER_IDS) m.text = qv::TakePostedValue<UserIdsAndNames>(wParam).ids;
    messages.push_back(m);
    return 0;
  }

  void Pump(int ms = 50) {
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      QThread::msleep(2);
    }
  }

  bool WaitFor(UINT message, int timeoutMs = 10000) {
    QDeadlineTimer deadline(timeoutMs);
    do {
      if (Count(message) > 0) return true;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      QThread::msleep(5);
    } while (!deadline.hasExpired());
    return false;
  }

  int Count(UINT message) const {
    int n = 0;
    for (const SessionMessage& m : messages) n += m.message == message ? 1 : 0;
    return n;
  }

  std::vector<SessionMessage> messages;
};
