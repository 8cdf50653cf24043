#include "platform/window/message_sink.h"

#include <QCoreApplication>
#include <QTimerEvent>
#include <condition_variable>
#include <algorithm>
#include <deque>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/window/window_registry.h"
#include "platform/window/wnd.h"
#include "platform/window/wnd_access.h"

namespace qv {
namespace {

QEvent::Type WakeEventType() {
  static const int type = QEvent::registerEventType();
  return static_cast<QEvent::Type>(type);
}

QEvent::Type DrainEventType() {
  static const int type = QEvent::registerEventType();
  return static_cast<QEvent::Type>(type);
}

struct Inbox;

struct SendRequest {
  HWND hwnd = 0;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  LRESULT result = 0;
  bool done = false;
  bool delivered = false;  // the window's handler ran
  CarriedPayload payload;  // let go by the window's thread before it answers
  std::shared_ptr<Inbox> replyTo;
};

// The sends queued for one thread's windows; its condition also wakes that thread
// when one of its own sends has been answered.
struct Inbox {
  std::mutex mutex;
  std::condition_variable cv;
  std::deque<std::shared_ptr<SendRequest>> queue;
};

std::mutex g_inboxesMutex;

std::shared_ptr<Inbox> InboxOf(std::thread::id thread) {
  static auto* inboxes = new std::map<std::thread::id, std::shared_ptr<Inbox>>();
  std::lock_guard<std::mutex> lock(g_inboxesMutex);
  std::shared_ptr<Inbox>& inbox = (*inboxes)[thread];
  if (!inbox) inbox = std::make_shared<Inbox>();
  return inbox;
}

void Complete(SendRequest& request, LRESULT result) {
  std::lock_guard<std::mutex> lock(request.replyTo->mutex);
  request.result = result;
  request.done = true;
  request.replyTo->cv.notify_all();
}

std::shared_ptr<SendRequest> PopIncoming(Inbox& inbox) {
  std::lock_guard<std::mutex> lock(inbox.mutex);
  if (inbox.queue.empty()) return nullptr;
  std::shared_ptr<SendRequest> request = inbox.queue.front();
  inbox.queue.pop_front();
  return request;
}

}  // namespace

struct ThreadPostQueue {
  struct Entry {
    MessageSink* sink = nullptr;
    std::unique_ptr<QEvent> event;
  };
  std::mutex mutex;
  std::deque<Entry> entries;
  // A drain event is on its way to the drainer and not yet taken: a post needs no
  // wake-up of its own then.
  bool wakePending = false;
  QObject* drainer = nullptr;  // on the queue's thread; null once that thread ended
  // What the thread took out of `entries` in one go and hands out one by one; only
  // the queue's own thread touches it, so posting never waits on the handing out.
  std::deque<Entry> taken;
};

namespace {

// Called under the queue's lock.
void ArmWake(ThreadPostQueue& queue) {
  if (queue.wakePending || queue.drainer == nullptr) return;
  queue.wakePending = true;
  QCoreApplication::postEvent(queue.drainer, new QEvent(DrainEventType()));
}

// Takes everything queued when the drain event is taken and hands it out; what comes
// later waits for the next turn of the loop, so that a steady stream of posts cannot
// keep input, painting and timers waiting.
void Drain(ThreadPostQueue& queue) {
  {
    std::lock_guard<std::mutex> lock(queue.mutex);
    queue.wakePending = false;
    if (queue.taken.empty()) {
      queue.taken.swap(queue.entries);
    } else {
      // A loop run by a handler of the outer drain: the rest of that batch goes first.
      std::move(queue.entries.begin(), queue.entries.end(), std::back_inserter(queue.taken));
      queue.entries.clear();
    }
    // A handler may run a loop of its own (a modal dialog); the messages behind the one
    // it handles reach that loop too, as they would without the shared wake-up. One
    // wake-up stays pending while any are left, which also spares the posts theirs.
    if (queue.taken.size() > 1) ArmWake(queue);
  }
  while (!queue.taken.empty()) {
    ThreadPostQueue::Entry entry = std::move(queue.taken.front());
    queue.taken.pop_front();
    // The sink is alive: it takes its entries out of the queue when it goes, and
    // nothing ran on this thread since the entry was taken.
    QCoreApplication::sendEvent(entry.sink, entry.event.get());
  }
}

class PostDrainer : public QObject {
 public:
  explicit PostDrainer(ThreadPostQueue& queue) : queue_(queue) {}
  bool event(QEvent* e) override {
    if (e->type() != DrainEventType()) return QObject::event(e);
    Drain(queue_);
    return true;
  }

 private:
  ThreadPostQueue& queue_;
};

// Takes the sink's entries (every entry without a sink) out of both lists; called on
// the queue's own thread, the one its receivers live on.
std::deque<ThreadPostQueue::Entry> TakeEntries(ThreadPostQueue& queue, const MessageSink* sink) {
  std::deque<ThreadPostQueue::Entry> dropped;
  auto takeFrom = [&](std::deque<ThreadPostQueue::Entry>& list) {
    for (auto it = list.begin(); it != list.end();) {
      if (sink == nullptr || it->sink == sink) {
        dropped.push_back(std::move(*it));
        it = list.erase(it);
      } else {
        ++it;
      }
    }
  };
  takeFrom(queue.taken);
  std::lock_guard<std::mutex> lock(queue.mutex);
  takeFrom(queue.entries);
  return dropped;
}

// The calling thread's queue, made with its drainer on first use; at the thread's end
// the drainer goes and what is still queued is dropped.
struct ThisThreadPosts {
  std::shared_ptr<ThreadPostQueue> queue;
  ~ThisThreadPosts() {
    if (!queue) return;
    QObject* drainer = nullptr;
    {
      std::lock_guard<std::mutex> lock(queue->mutex);
      drainer = queue->drainer;
      queue->drainer = nullptr;
    }
    delete drainer;
    TakeEntries(*queue, nullptr);  // freed here, outside the lock
  }
};

thread_local ThisThreadPosts t_posts;

const std::shared_ptr<ThreadPostQueue>& ThisThreadQueue() {
  if (!t_posts.queue) {
    t_posts.queue = std::make_shared<ThreadPostQueue>();
    t_posts.queue->drainer = new PostDrainer(*t_posts.queue);
  }
  return t_posts.queue;
}

}  // namespace

QEvent::Type QueuedWorkEvent::EventType() {
  static const int type = QEvent::registerEventType();
  return static_cast<QEvent::Type>(type);
}

MessageSink::MessageSink(CWnd* wnd) : wnd_(wnd), queue_(ThisThreadQueue()) {}

MessageSink::~MessageSink() { TakeEntries(*queue_, this); }

namespace {

// The posting thread's open PostWakeBatch scopes, and the queues whose wake-up they hold.
thread_local int t_batchDepth = 0;
thread_local std::vector<std::shared_ptr<ThreadPostQueue>> t_heldWakes;

void WakeHeldQueues() {
  std::vector<std::shared_ptr<ThreadPostQueue>> held;
  held.swap(t_heldWakes);
  for (const std::shared_ptr<ThreadPostQueue>& queue : held) {
    std::lock_guard<std::mutex> lock(queue->mutex);
    if (!queue->entries.empty()) ArmWake(*queue);
  }
}

}  // namespace

PostWakeBatch::PostWakeBatch() { ++t_batchDepth; }

PostWakeBatch::~PostWakeBatch() {
  if (--t_batchDepth == 0) WakeHeldQueues();
}

std::unique_ptr<QEvent> MessageSink::Post(std::unique_ptr<QEvent> event) {
  bool held = false;
  {
    std::lock_guard<std::mutex> lock(queue_->mutex);
    if (queue_->drainer == nullptr) return event;
    queue_->entries.push_back({this, std::move(event)});
    held = t_batchDepth > 0 && !queue_->wakePending;
    if (!held) ArmWake(*queue_);
  }
  if (held && std::find(t_heldWakes.begin(), t_heldWakes.end(), queue_) == t_heldWakes.end()) {
    t_heldWakes.push_back(queue_);
  }
  return nullptr;
}

void DropPostedMessagesOfThisThread() {
  if (t_posts.queue) TakeEntries(*t_posts.queue, nullptr);
}

bool IsPostedMessageWaiting(HWND hwnd, UINT message) {
  if (!t_posts.queue) return false;
  MessageSink* sink = nullptr;
  WindowRegistry::Instance().With(hwnd, [&sink](const WindowRecord& record) {
    if (record.thread == std::this_thread::get_id()) sink = record.sink;
  });
  if (sink == nullptr) return false;
  auto waiting = [sink, message](const std::deque<ThreadPostQueue::Entry>& list) {
    return std::any_of(list.begin(), list.end(), [sink, message](const ThreadPostQueue::Entry& entry) {
      return entry.sink == sink && entry.event->type() == PostedMessageEvent::EventType() &&
             static_cast<const PostedMessageEvent*>(entry.event.get())->message == message;
    });
  };
  ThreadPostQueue& queue = *t_posts.queue;
  if (waiting(queue.taken)) return true;
  std::lock_guard<std::mutex> lock(queue.mutex);
  return waiting(queue.entries);
}

QEvent::Type PostedMessageEvent::EventType() {
  static const int type = QEvent::registerEventType();
  return static_cast<QEvent::Type>(type);
}

PostedMessageEvent::PostedMessageEvent(UINT msg, WPARAM wp, LPARAM lp, std::function<void()> release)
    : QEvent(EventType()), message(msg), wParam(wp), lParam(lp), release_(std::move(release)) {}

PostedMessageEvent::PostedMessageEvent(UINT msg, WPARAM wp, LPARAM lp, CarriedPayload payload)
    : QEvent(EventType()), message(msg), wParam(wp), lParam(lp), payload_(std::move(payload)) {}

PostedMessageEvent::~PostedMessageEvent() {
  if (release_) release_();
  if (payload_) payload_.ownership->MarkUnhandled();
}

bool MessageSink::event(QEvent* e) {
  if (e->type() == PostedMessageEvent::EventType()) {
    auto* posted = static_cast<PostedMessageEvent*>(e);
    if (wnd_ != nullptr) {
      CarriedPayload payload = posted->MarkDelivered();
      WindowAccess::DeliverPosted(this, *posted, std::move(payload));
    }
    return true;
  }
  if (e->type() == QueuedWorkEvent::EventType()) {
    DispatchScope scope;  // the work may destroy the window, and with it this receiver
    static_cast<QueuedWorkEvent*>(e)->work();
    return true;
  }
  if (e->type() == WakeEventType()) {
    DispatchScope scope;
    RunIncomingSends();
    return true;
  }
  if (e->type() == QEvent::Timer) {
    DispatchScope scope;  // a handler may destroy the window, and with it this receiver
    if (wnd_ != nullptr) WindowAccess::FireTimer(this, static_cast<QTimerEvent*>(e)->timerId());
    return true;
  }
  return QObject::event(e);
}

void RunIncomingSends() {
  std::shared_ptr<Inbox> inbox = InboxOf(std::this_thread::get_id());
  while (std::shared_ptr<SendRequest> request = PopIncoming(*inbox)) {
    CarriedPayload payload = std::move(request->payload);
    CWnd* wnd = WindowRegistry::Instance().LocalWindow(request->hwnd);
    request->delivered = wnd != nullptr;
    LRESULT result = 0;
    if (wnd != nullptr && payload) {
      result = SendMessageCarried(request->hwnd, request->message, request->wParam, request->lParam,
                                  std::move(payload), nullptr);
    } else if (wnd != nullptr) {
      result = wnd->SendMessage(request->message, request->wParam, request->lParam);
    }
    payload = {};
    Complete(*request, result);
  }
}

void CancelSendsTo(HWND hwnd) {
  std::shared_ptr<Inbox> inbox = InboxOf(std::this_thread::get_id());
  std::deque<std::shared_ptr<SendRequest>> cancelled;
  {
    std::lock_guard<std::mutex> lock(inbox->mutex);
    for (auto it = inbox->queue.begin(); it != inbox->queue.end();) {
      if ((*it)->hwnd == hwnd) {
        cancelled.push_back(*it);
        it = inbox->queue.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (auto& request : cancelled) {
    request->payload = {};  // the sender's own hold decides, on its thread
    Complete(*request, 0);
  }
}

LRESULT SendAcrossThreads(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool* delivered,
                          CarriedPayload payload) {
  if (delivered != nullptr) *delivered = false;
  // The wake-ups a batch holds go out before the wait, so that this thread's earlier
  // posts are not kept back for as long as the send waits (its handler may run a loop
  // of its own that hands them out). The send is not put behind them by this: the
  // window's thread may still take it first (see the header).
  WakeHeldQueues();
  std::shared_ptr<Inbox> mine = InboxOf(std::this_thread::get_id());
  auto request = std::make_shared<SendRequest>();
  request->hwnd = hwnd;
  request->message = message;
  request->wParam = wParam;
  request->lParam = lParam;
  request->payload = std::move(payload);
  request->replyTo = mine;
  bool queued = false;
  WindowRegistry::Instance().With(hwnd, [&](const WindowRecord& record) {
    if (record.remote || record.sink == nullptr) return;
    std::shared_ptr<Inbox> target = InboxOf(record.thread);
    {
      std::lock_guard<std::mutex> lock(target->mutex);
      target->queue.push_back(request);
    }
    target->cv.notify_all();
    // Wakes the window's thread when it is in its event loop rather than in a send.
    QCoreApplication::postEvent(record.sink, new QEvent(WakeEventType()));
    queued = true;
  });
  if (!queued) return 0;
  std::unique_lock<std::mutex> lock(mine->mutex);
  while (!request->done) {
    if (!mine->queue.empty()) {
      lock.unlock();
      RunIncomingSends();
      lock.lock();
      continue;
    }
    mine->cv.wait(lock);
  }
  if (delivered != nullptr) *delivered = request->delivered;
  return request->result;
}

}  // namespace qv
