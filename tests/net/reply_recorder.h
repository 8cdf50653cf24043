#pragma once
// Stand-ins for the windows the organisation, presence, search, call and peer replies
// reach: each records what arrives and frees the heap texts as the real receiver
// does. A window is told which messages carry heap texts in wParam or lParam (the
// same number means other things in other windows); question messages are answered
// with a chosen handle; toasts asked of the main window are recorded by kind.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <functional>
#include <set>
#include <vector>

#include "common/main_window_messages.h"
#include "common/toast_notification.h"
#include "net/directory_messages.h"
#include "net/net_messages.h"
#include "net/notify_fields.h"
#include "net/peer_messages.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/store_messages.h"

struct ReplyMessage {
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  CString w;  // the heap or sent text in wParam
  CString l;  // the heap or sent text in lParam ("|"-joined for a question record)
};

struct RecordedToast {
  WORD kind = 0;
  CString text, key, peerId, peerName;
};

class CReplyRecorder : public CWnd {
 public:
  explicit CReplyRecorder(std::set<UINT> heapW = {}, std::set<UINT> heapL = {}, const char* className = "QvReplyRecorder")
      : heapW_(std::move(heapW)), heapL_(std::move(heapL)) {
    CreateEx(0, className, "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0);
  }
  ~CReplyRecorder() override { DestroyWindow(); }
  HWND Hwnd() const { return GetSafeHwnd(); }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message < WM_USER && message != WM_CLOSE) return CWnd::WindowProc(message, wParam, lParam);
    ReplyMessage m{message, wParam, lParam, {}, {}};
    if (message == UM_SHOW_TOAST) {
      auto* record = reinterpret_cast<NOTICE_RECORD*>(wParam);
      toasts.push_back({record->kind, record->a, record->b, record->c, record->d});
      delete record;
      return 0;
    }
    if (message == UM_PEER_REQUEST) {
      m.w = *reinterpret_cast<const CString*>(wParam);
      m.l = reinterpret_cast<const CStringArray*>(lParam)->join("|");
      if (onMessage) onMessage(m);
      messages.push_back(m);
      return static_cast<LRESULT>(questionWindow);
    }
    if (message == UM_PEER_RESULT) {
      m.w = *reinterpret_cast<const CString*>(wParam);
      if (lParam != 0) m.l = *reinterpret_cast<const CString*>(lParam);
      messages.push_back(m);
      return 0;
    }
    if (heapW_.count(message) != 0 && wParam != 0 && TakeOwnedPair(message, wParam, m)) {
      if (onMessage) onMessage(m);
      messages.push_back(m);
      return 0;
    }
    if (heapW_.count(message) != 0 && wParam != 0) m.w = IsOwnedTextMessage(message) ? qv::TakePostedValue<CString>(wParam) : Take(wParam);
    if (heapL_.count(message) != 0 && lParam != 0)
      m.l = IsOwnedLParamTextMessage(message) ? qv::TakePostedValue<CString>(lParam) : Take(lParam);
    if (onMessage) onMessage(m);
    messages.push_back(m);
    return 0;
  }

  // The messages whose lParam text travels as an owned post (qv::PostOwnedInLParam).
  static bool IsOwnedLParamTextMessage(UINT message) {
    return message == UM_SEARCH_USER || message == UM_SEARCH_END || message == UM_SEARCH_MAX_COUNT;
  }
  // The messages whose two texts travel as one owned record: its texts go to w and l.
  static bool TakeOwnedPair(UINT message, WPARAM wParam, ReplyMessage& m) {
    if (message == UM_AWAY_REPLY) {
      const MemberReadyAnswer answer = qv::TakePostedValue<MemberReadyAnswer>(wParam);
      m.w = answer.userId;
      m.l = answer.text;
      return true;
    }
    if (message == UM_PART_POSITIONS) {
      const PartPositionsReady ready = qv::TakePostedValue<PartPositionsReady>(wParam);
      m.w = ready.key;
      m.l = ready.kind;
      return true;
    }
    if (message == UM_INFO_BARRIER_IDS || message == UM_START_NOTE || message == UM_START_WHISPER ||
        message == UM_OPEN_ONE_TO_ONE) {
      const UserIdsAndNames users = qv::TakePostedValue<UserIdsAndNames>(wParam);
      m.w = users.ids;
      m.l = users.names;
      return true;
    }
    return false;
  }

  // The messages whose wParam text travels as an owned post (qv::PostOwned).
  static bool IsOwnedTextMessage(UINT message) {
    return message == UM_ROOM_LIST_CHANGED || message == UM_NOTICE_TEXT || message == UM_ORG_LOAD_DONE ||
           message == UM_AGENCY_LOAD_DONE || message == UM_COMMON_LOAD_DONE || message == UM_PART_NAME ||
           message == UM_TEAM_LIST_END || message == UM_ROOM_NOTICE_RESULT || message == UM_ROOM_NOTICE_DELETED ||
           message == UM_PART_AVAILABLE || message == UM_TOAST_ADD_ALARM || message == UM_TOAST_REMOVE_ALARM;
  }

  static CString Take(WPARAM text) {
    auto* heap = reinterpret_cast<char16_t*>(text);
    CString copy = QString::fromUtf16(heap);
    delete[] heap;
    return copy;
  }

  static void Pump(int ms = 30) {
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      QThread::msleep(2);
    }
  }

  bool WaitFor(const std::function<bool()>& done, int timeoutMs = 10000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
      if (deadline.hasExpired()) return false;
      Pump(20);
    }
    return true;
  }
  bool WaitFor(UINT message, int timeoutMs = 10000) {
    return WaitFor([&] { return Count(message) > 0; }, timeoutMs);
  }

  int Count(UINT message) const {
    int n = 0;
    for (const ReplyMessage& m : messages) n += m.message == message ? 1 : 0;
    return n;
  }
  std::vector<ReplyMessage> Of(UINT message) const {
    std::vector<ReplyMessage> found;
    for (const ReplyMessage& m : messages) {
      if (m.message == message) found.push_back(m);
    }
    return found;
  }
  std::vector<UINT> Numbers() const {
    std::vector<UINT> numbers;
    for (const ReplyMessage& m : messages) numbers.push_back(m.message);
    return numbers;
  }
  void Clear() {
    messages.clear();
    toasts.clear();
  }

  std::vector<ReplyMessage> messages;
  std::vector<RecordedToast> toasts;
  HWND questionWindow = 0;
  std::function<void(const ReplyMessage&)> onMessage;

 private:
  std::set<UINT> heapW_, heapL_;
};
