#pragma once
// A message-only window that stands where the note tab, the alarm tab, the notes box
// or the main window would: it records what the note and alarm stores send it,
// copying change records and taking over (and freeing) heap texts as those windows do.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "common/text_convert.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/note_change_record.h"
#include "storage/note_messages.h"
#include "storage/store_messages.h"

namespace qvtest {

struct NoteNotice {
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  CString text;             // the heap text the message carried
  NoteChangeCopy record;    // WM_COPYDATA only
  bool onOwnThread = true;  // handled on the thread that made the window
};

class NoteRecordingWindow : public CWnd {
 public:
  NoteRecordingWindow() { CreateEx(0, "QvNoteRecordingWindow", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }
  ~NoteRecordingWindow() override { DestroyWindow(); }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    NoteNotice n{message, wParam, lParam, {}, {}, std::this_thread::get_id() == owner_};
    switch (message) {
      case WM_COPYDATA:
        ReadNoteChangeRecord(reinterpret_cast<const COPYDATASTRUCT*>(lParam), n.record);
        break;
      case UM_NOTE_LIST_CHANGED:
      case UM_NOTE_ROW_CHANGED:
        n.text = qv::TakePostedValue<CString>(lParam);
        break;
      case UM_FOLDER_COUNTS_CHANGED:
      case UM_ROOM_LIST_CHANGED:
        n.text = qv::TakePostedValue<CString>(wParam);
        break;
      default:
        if (message < WM_USER) return CWnd::WindowProc(message, wParam, lParam);
        if (handler_) return handler_(n);
    }
    std::lock_guard lock(mutex_);
    notices_.push_back(n);
    return 1;
  }

  // Messages this window does not know are handed to the test (team lines, toasts).
  void SetOtherHandler(std::function<LRESULT(NoteNotice&)> handler) { handler_ = std::move(handler); }
  void Record(const NoteNotice& n) {
    std::lock_guard lock(mutex_);
    notices_.push_back(n);
  }

  // Delivers posted messages.
  static void Pump() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }

  std::vector<NoteNotice> Notices() {
    Pump();
    std::lock_guard lock(mutex_);
    return notices_;
  }
  std::vector<NoteNotice> Of(UINT message) {
    std::vector<NoteNotice> out;
    for (const NoteNotice& n : Notices()) {
      if (n.message == message) out.push_back(n);
    }
    return out;
  }
  void Clear() {
    Pump();
    std::lock_guard lock(mutex_);
    notices_.clear();
  }

 private:
  std::thread::id owner_ = std::this_thread::get_id();
  std::function<LRESULT(NoteNotice&)> handler_;
  std::mutex mutex_;
  std::vector<NoteNotice> notices_;
};

}  // namespace qvtest
