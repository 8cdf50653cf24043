/*
 * Carries change notices to windows and observers. Hot-key and slogan observers are called
 * directly; window changes are either posted at once or queued for a worker thread, which delivers
 * them one by one with a synchronous send. queueLock_ guards the window list, the queue and its
 * index, and is released before a message goes out, so a handler may call back into the hub. The
 * destructor sets stopping_, after which nothing more is queued, and answers incoming sends until
 * the worker ends.
 */
#include "common/broadcaster.h"

#include <algorithm>

#include "common/session_state.h"
#include "platform/window/message_sink.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"

namespace {

constexpr int kIdleWaitMs = 1000;

std::unique_ptr<UserChange> ChangeOf(const CString& userId, const CString& text) {
  return std::make_unique<UserChange>(UserChange{userId, text});
}

template <class T>
void RemoveFirst(std::vector<T*>& items, T* item) {
  auto it = std::find(items.begin(), items.end(), item);
  if (it != items.end()) items.erase(it);
}

}  // namespace

// ---- mix-ins ----

CHotKeyObserver::CHotKeyObserver(const CString& sectionName) : name_(sectionName) {
  // The derived class is not constructed yet, so the hub may store the pointer here but must not
  // call it.
  GETSINGLE(CBroadCaster).AddHotKeyObserver(this);
}

CHotKeyObserver::~CHotKeyObserver() { GETSINGLE(CBroadCaster).RemoveHotKeyObserver(this); }

// ---- life ----

CBroadCaster::CBroadCaster() : wake_(QStringLiteral("Broadcaster UpdateUser"), kIdleWaitMs, false) {
  worker_ = std::thread([this] { UpdateThreadProc(); });
}

CBroadCaster::~CBroadCaster() {
  {
    // Setting the flag under the lock means a queueing call either finishes first and is cleared
    // here, or sees the flag and returns.
    std::lock_guard<std::mutex> hold(queueLock_);
    stopping_.store(true);
    queued_.clear();
    queue_.clear();
  }
  wake_.Signal();
  // The worker may be waiting in a send to a window of this thread: keep answering
  // such sends until it has finished, then join.
  std::unique_lock<std::mutex> wait(finishLock_);
  while (!workerDone_) {
    // finishLock_ is let go while sends are answered, or the worker could not report its end.
    wait.unlock();
    qv::RunIncomingSends();
    wait.lock();
    finished_.wait_for(wait, std::chrono::milliseconds(5), [this] { return workerDone_; });
  }
  wait.unlock();
  // workerDone_ is set before the thread has returned, so the join is still needed before the
  // members go.
  worker_.join();
}

// ---- registration ----

void CBroadCaster::RegisterWindow(CWnd* wnd) {
  if (wnd == nullptr) return;
  std::lock_guard<std::mutex> hold(queueLock_);
  for (const Registered& r : windows_) {
    if (r.wnd == wnd) return;
  }
  // The handle is kept beside the pointer, so the worker never has to touch the CWnd.
  windows_.push_back(Registered{wnd, wnd->GetSafeHwnd()});
}

void CBroadCaster::UnregisterWindow(CWnd* wnd) {
  std::lock_guard<std::mutex> hold(queueLock_);
  auto it = std::find_if(windows_.begin(), windows_.end(), [wnd](const Registered& r) { return r.wnd == wnd; });
  if (it != windows_.end()) windows_.erase(it);
}

// No lock guards this list, so adding, removing and notifying belong on one thread.
void CBroadCaster::AddHotKeyObserver(CHotKeyObserver* observer) { hotKeyObservers_.push_back(observer); }
void CBroadCaster::RemoveHotKeyObserver(CHotKeyObserver* observer) { RemoveFirst(hotKeyObservers_, observer); }
void CBroadCaster::AddSloganObserver(CSloganInterface* observer) {
  std::lock_guard<std::recursive_mutex> hold(sloganLock_);
  sloganObservers_.push_back(observer);
}
void CBroadCaster::RemoveSloganObserver(CSloganInterface* observer) {
  std::lock_guard<std::recursive_mutex> hold(sloganLock_);
  RemoveFirst(sloganObservers_, observer);
}

// ---- direct notifications ----

void CBroadCaster::NotifyHotKeyObservers() {
  // Walking a copy keeps the iterators valid when a call adds or removes an observer.
  const std::vector<CHotKeyObserver*> observers = hotKeyObservers_;
  for (CHotKeyObserver* o : observers) o->ReloadHotKeys();
}

void CBroadCaster::NotifyHotKeyObserversByName(const CString& sectionName) {
  const std::vector<CHotKeyObserver*> observers = hotKeyObservers_;
  for (CHotKeyObserver* o : observers) {
    if (o->GetObserverName() == sectionName) o->ReloadHotKeys();
  }
}

// The server's slogan arrives on the receive thread while pages come and go on the
// interface thread: the lock is held through the calls, so a page that removes itself
// waits until no call can reach it any more.
void CBroadCaster::SetSloganText(const CString& text) {
  // The lock is recursive so that an observer may add or remove itself from within the call.
  std::lock_guard<std::recursive_mutex> hold(sloganLock_);
  const std::vector<CSloganInterface*> observers = sloganObservers_;
  for (CSloganInterface* o : observers) o->SetSloganText(text);
}

void CBroadCaster::SetWebBannerUrl(const CString& text) {
  std::lock_guard<std::recursive_mutex> hold(sloganLock_);
  const std::vector<CSloganInterface*> observers = sloganObservers_;
  for (CSloganInterface* o : observers) o->SetWebBannerUrl(text);
}

// ---- posting ----

std::vector<HWND> CBroadCaster::TargetsOf(HWND target) const {
  if (target != 0) return {target};
  std::lock_guard<std::mutex> hold(queueLock_);
  std::vector<HWND> handles;
  handles.reserve(windows_.size());
  for (const Registered& r : windows_) handles.push_back(r.hwnd);
  return handles;
}

void CBroadCaster::PostToWindows(UINT message, const CString& userId, const CString& text, HWND target) {
  for (HWND hwnd : TargetsOf(target)) qv::PostOwned(hwnd, message, ChangeOf(userId, text));
}

// The cache keeps its records until exit: the address is no payload to free.
void CBroadCaster::PostRecordToWindows(UINT message, WPARAM record, HWND target) {
  for (HWND hwnd : TargetsOf(target)) ::PostMessage(hwnd, message, record, 0);
}

// ---- queueing ----

void CBroadCaster::QueueStatusChange(UINT message, const CString& userId, const CString& text, HWND target) {
  std::unique_lock<std::mutex> hold(queueLock_);
  if (stopping_.load()) return;
  if (userId == GetMyUserId()) {
    // PostToWindows takes queueLock_ again when no target is given, and one thread cannot lock a
    // std::mutex twice.
    hold.unlock();
    PostToWindows(message, userId, text, target);
    return;
  }
  if (CHANGED_STATUS_DATA* waiting = queued_.value(QueueKey{message, 0, userId}, nullptr)) {
    // The entry keeps its place in the queue: for one message, A "1", B "1", A "2" is delivered as
    // A "2", then B "1".
    waiting->text = text;
    return;
  }
  auto change = std::make_unique<CHANGED_STATUS_DATA>(CHANGED_STATUS_DATA{message, target, 0, userId, text});
  // Indexed before the move empties change; the address stays valid because the deque takes over
  // the owning pointer and the object stays put.
  queued_.insert(KeyOf(*change), change.get());
  queue_.push_back(std::move(change));
}

void CBroadCaster::QueueRecordChange(UINT message, WPARAM record, const CString& recordUserId, HWND target) {
  std::unique_lock<std::mutex> hold(queueLock_);
  if (stopping_.load()) return;
  if (recordUserId == GetMyUserId()) {
    hold.unlock();
    PostRecordToWindows(message, record, target);
    return;
  }
  if (queued_.contains(QueueKey{message, record, CString()})) return;
  auto change = std::make_unique<CHANGED_STATUS_DATA>(CHANGED_STATUS_DATA{message, target, record, CString(), CString()});
  queued_.insert(KeyOf(*change), change.get());
  queue_.push_back(std::move(change));
}

int CBroadCaster::QueuedCount() const {
  std::lock_guard<std::mutex> hold(queueLock_);
  return static_cast<int>(queue_.size());
}

// ---- the worker ----

std::unique_ptr<CBroadCaster::CHANGED_STATUS_DATA> CBroadCaster::TakeOldest() {
  std::lock_guard<std::mutex> hold(queueLock_);
  if (stopping_.load() || queue_.empty()) return nullptr;
  std::unique_ptr<CHANGED_STATUS_DATA> change = std::move(queue_.front());
  queue_.pop_front();
  // Leaving the index and the queue under one lock makes a later change for this key a new entry
  // instead of a write into the one being delivered.
  queued_.remove(KeyOf(*change));
  return change;
}

void CBroadCaster::Deliver(const CHANGED_STATUS_DATA& change) {
  for (HWND hwnd : TargetsOf(change.target)) {
    // Checked before each window, so that shutdown waits for at most the send under way.
    if (stopping_.load()) return;
    // A window that is already gone, or goes before it takes the send, never takes
    // its copy: the send frees it.
    if (!::IsWindow(hwnd)) continue;
    if (change.value != 0) {
      ::SendMessage(hwnd, change.message, change.value, 0);
    } else {
      qv::SendOwned(hwnd, change.message, ChangeOf(change.id, change.text));
    }
  }
}

void CBroadCaster::UpdateThreadProc() {
  while (!stopping_.load()) {
    std::unique_ptr<CHANGED_STATUS_DATA> change = TakeOldest();
    // The wait comes only when nothing was taken, so a backlog drains without pauses. Queueing
    // does not signal wake_: a change added meanwhile is taken once the wait ends.
    if (change == nullptr) {
      wake_.WaitDefault();
      continue;
    }
    Deliver(*change);
  }
  std::lock_guard<std::mutex> hold(finishLock_);
  workerDone_ = true;
  finished_.notify_all();
}
