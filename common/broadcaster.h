#pragma once
// The observer hub. Windows that show users register to receive presence and
// user-information changes; lists with keyboard shortcuts and tab pages with a
// slogan line register as observers of their own kind.
//
// Changes from the receive thread are queued and coalesced: a change for a user and
// message already waiting replaces that entry's text in place, so a burst for one
// user costs one delivery. The hub's worker ("Broadcaster UpdateUser") takes the
// oldest change about once a second and delivers it with SendMessage to its target
// or to every registered window. A change about a user travels as an owned
// UserChange (qv::SendOwned; the handler takes it with qv::TakePosted<UserChange>),
// each window its own copy; a change of a User record carries the record's address.
#include <QHash>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "common/hot_key_observer.h"
#include "common/singleton.h"
#include "common/wait_event.h"
#include "platform/win_types.h"

class CWnd;

// Messages the program sends through the queue (the hub does not read them).
constexpr UINT UM_PRESENCE_CHANGED = WM_USER + 131;   // owned UserChange: id, presence icon code
constexpr UINT UM_NICKNAME_CHANGED = WM_USER + 132;   // owned UserChange: id, nickname
constexpr UINT UM_CHANGE_USER = WM_USER + 272;        // the User record, lParam 0
constexpr UINT UM_MOBILE_PRESENCE = WM_USER + 325;    // owned UserChange: id, mobile presence code

// What a window is told of a change about a user: whose it is and the new text (a
// presence code, a nickname; empty when the change has none).
struct UserChange {
  CString id;
  CString text;
};

// Mix-in of the main view's tab pages that show a slogan line and a banner.
class CSloganInterface {
 public:
  virtual ~CSloganInterface() = default;
  virtual void SetSloganText(const CString& text) = 0;
  virtual void DrawSlogan() {}
  virtual void SetWebBannerUrl(const CString&) {}
};

class CBroadCaster : public CSingleton<CBroadCaster> {
 public:
  // One queued change: value 0 about the user named by id (delivered as a
  // UserChange), else the address of the User record the change is about.
  struct CHANGED_STATUS_DATA {
    UINT message = 0;
    HWND target = 0;  // 0: every registered window
    WPARAM value = 0;
    CString id;
    CString text;
  };

  // Starts the worker. The program uses the one instance (GetInstance); tests may
  // make their own.
  CBroadCaster();
  // Stops the worker and frees what is still queued without delivering it. Safe on
  // the user-interface thread while the worker is sending to it.
  ~CBroadCaster() override;

  // ---- registration (user-interface thread) ----
  // A window registers once it has its handle.
  void RegisterWindow(CWnd* wnd);
  void UnregisterWindow(CWnd* wnd);
  void AddHotKeyObserver(CHotKeyObserver* observer);
  void RemoveHotKeyObserver(CHotKeyObserver* observer);
  void AddSloganObserver(CSloganInterface* observer);
  void RemoveSloganObserver(CSloganInterface* observer);

  // ---- direct notifications (caller's thread, registration order) ----
  void NotifyHotKeyObservers();
  void NotifyHotKeyObserversByName(const CString& sectionName);
  void SetSloganText(const CString& text);
  void SetWebBannerUrl(const CString& text);

  // ---- posting (caller's thread); target 0 posts to every registered window ----
  // Each window gets its own UserChange of the id and text.
  void PostToWindows(UINT message, const CString& userId, const CString& text, HWND target = 0);
  void PostRecordToWindows(UINT message, WPARAM record, HWND target = 0);

  // ---- queueing (any thread) ----
  // The signed-in user's own changes are posted at once, never queued.
  void QueueStatusChange(UINT message, const CString& userId, const CString& text, HWND target = 0);
  // userRecord: a User record of the organisation cache (its userId names the user);
  // its address travels as wParam and the receiver reads the record's contents when
  // the message arrives, which is safe because the cache keeps its records until
  // exit. Several tree rows share one id: the record says which one changed. A
  // record already waiting with this message is not queued twice; lParam is 0.
  template <class UserRecord>
  void QueueStatusChangeW(UINT message, UserRecord* userRecord, HWND target = 0) {
    if (userRecord == nullptr) return;
    QueueRecordChange(message, reinterpret_cast<WPARAM>(userRecord), userRecord->id, target);
  }
  void QueueRecordChange(UINT message, WPARAM record, const CString& recordUserId, HWND target);

  // Changes waiting for the worker (diagnostics and tests).
  int QueuedCount() const;

 private:
  struct QueueKey {
    UINT message;
    WPARAM value;
    CString id;
    bool operator==(const QueueKey& o) const { return message == o.message && value == o.value && id == o.id; }
  };
  friend size_t qHash(const QueueKey& key, size_t seed) { return qHashMulti(seed, key.message, key.value, key.id); }

  struct Registered {
    CWnd* wnd;
    HWND hwnd;
  };

  void UpdateThreadProc();
  std::unique_ptr<CHANGED_STATUS_DATA> TakeOldest();
  void Deliver(const CHANGED_STATUS_DATA& change);
  std::vector<HWND> TargetsOf(HWND target) const;
  static QueueKey KeyOf(const CHANGED_STATUS_DATA& change) { return {change.message, change.value, change.id}; }

  std::vector<CHotKeyObserver*> hotKeyObservers_;
  std::vector<Registered> windows_;  // guarded by queueLock_
  std::deque<std::unique_ptr<CHANGED_STATUS_DATA>> queue_;
  // The waiting change of each (id, message) or (record, message): the coalescing
  // search without a walk through the queue.
  QHash<QueueKey, CHANGED_STATUS_DATA*> queued_;
  std::atomic<bool> stopping_{false};
  mutable std::mutex queueLock_;
  std::recursive_mutex sloganLock_;
  std::vector<CSloganInterface*> sloganObservers_;  // guarded by sloganLock_

  CWaitEvent wake_;
  std::mutex finishLock_;
  std::condition_variable finished_;
  bool workerDone_ = false;
  std::thread worker_;
};
