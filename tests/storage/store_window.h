#pragma once
// A message-only window standing in for the main window, the room tab and the note
// views: it records what the stores post and frees the heap texts as the real
// receivers do.
#include <QCoreApplication>
#include <QThread>
#include <ostream>
#include <vector>

#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/note_messages.h"
#include "storage/store_messages.h"

// Readable texts in test failures.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

struct PostedMessage {
  UINT message = 0;
  CString first;   // wParam text, or the number
  CString second;  // lParam text, or the number
};

class CStoreWindow : public CWnd {
 public:
  CStoreWindow() { CreateEx(0, "QvStoreWindow", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }
  ~CStoreWindow() override {
    Pump();
    DestroyWindow();
  }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message < WM_USER) return CWnd::WindowProc(message, wParam, lParam);
    PostedMessage m{message, Number(wParam), Number(lParam)};
    if (message == UM_ROOM_LIST_CHANGED) {
      m.first = qv::TakePostedValue<CString>(wParam);
    } else if (message == UM_READ_MARK) {
      const ReadMarkNotice notice = qv::TakePostedValue<ReadMarkNotice>(wParam);
      m.first = notice.roomAndUser;
      m.second = notice.upToTimeKey;
    } else if (message == UM_MEMBER_READ) {
      const MemberReadNotice notice = qv::TakePostedValue<MemberReadNotice>(wParam);
      m.first = notice.userId;
      m.second = notice.roomId;
    }
    messages.push_back(m);
    return 0;
  }

  // Delivers what was posted so far.
  void Pump() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }

  std::vector<PostedMessage> Take() {
    Pump();
    std::vector<PostedMessage> out;
    out.swap(messages);
    return out;
  }

  HWND Handle() const { return GetSafeHwnd(); }
  std::vector<PostedMessage> messages;

 private:
  static CString Number(quintptr v) { return QString::number(v); }
};
