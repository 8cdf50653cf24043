#pragma once
// The per-window receiver of posted messages, cross-thread sends and timers. It
// lives on the window's thread; deleting it (when the window is destroyed) drops the
// messages still queued for it, which frees their owned payloads, and stops the
// window's timers.
//
// Posted messages wait in one queue per window thread, in the order they were posted
// to any of that thread's windows. A post wakes the thread's event loop only when no
// wake-up is pending already: the loop takes every message it finds at once, so a
// burst of posts from a worker (a directory load's thousands of records) costs one
// wake-up of the window thread, not one each.
#include <QEvent>
#include <QObject>
#include <functional>
#include <memory>

#include "platform/win_types.h"
#include "platform/window/payload_delivery.h"

class CWnd;

namespace qv {

class PostedMessageEvent : public QEvent {
 public:
  static QEvent::Type EventType();
  PostedMessageEvent(UINT message, WPARAM wParam, LPARAM lParam, std::function<void()> release);
  // A typed post's payload (or one a handler passed on raw), dropped unhandled when
  // the event is deleted undelivered.
  PostedMessageEvent(UINT message, WPARAM wParam, LPARAM lParam, CarriedPayload payload);
  ~PostedMessageEvent() override;
  // Hands the payload to the receiver: the release function will not run, and the
  // carried payload goes with the delivery.
  CarriedPayload MarkDelivered() {
    release_ = nullptr;
    return std::move(payload_);
  }
  UINT message;
  WPARAM wParam;
  LPARAM lParam;

 private:
  std::function<void()> release_;
  CarriedPayload payload_;
};

// Work queued for a window's thread (DeliverOnWindowThread); dropped unrun, with what
// it holds, when the receiver goes first.
class QueuedWorkEvent : public QEvent {
 public:
  static QEvent::Type EventType();
  explicit QueuedWorkEvent(std::function<void()> work) : QEvent(EventType()), work(std::move(work)) {}
  std::function<void()> work;
};

struct ThreadPostQueue;

class MessageSink : public QObject {
 public:
  // Made on the window's thread, whose post queue it uses.
  explicit MessageSink(CWnd* wnd);
  ~MessageSink() override;
  bool event(QEvent* e) override;
  CWnd* Window() const { return wnd_; }
  // The window is gone: queued messages are dropped from now on.
  void Detach() { wnd_ = nullptr; }
  // Queues a posted message or queued work behind everything posted to this thread's
  // windows before it. Callable from any thread while the sink exists. Once the
  // window's thread has ended it takes no more and hands the event back, for the
  // caller to delete outside its locks (a payload's release may post).
  std::unique_ptr<QEvent> Post(std::unique_ptr<QEvent> event);

 private:
  CWnd* wnd_;
  std::shared_ptr<ThreadPostQueue> queue_;
};

// While one lives on a thread, the posts that thread makes are queued without waking
// the windows' threads; the outermost one wakes each thread that got any as it ends.
// A worker handling a read of many records at once (the receive thread) wakes the
// window thread once for the read instead of once a record. The posts keep their
// order and are all delivered; only their wake-up waits, for the end of the scope or
// for a send this thread makes first (another thread's post may also wake them).
class PostWakeBatch {
 public:
  PostWakeBatch();
  ~PostWakeBatch();
  PostWakeBatch(const PostWakeBatch&) = delete;
  PostWakeBatch& operator=(const PostWakeBatch&) = delete;
};

// Drops every message and queued work still waiting for the calling thread's windows
// (their payloads are freed as for a window that went away).
void DropPostedMessagesOfThisThread();

// Whether a message of that number posted to `hwnd`, a window of the calling thread,
// still waits to be handled (false for another thread's window).
bool IsPostedMessageWaiting(HWND hwnd, UINT message);

// Handles the sends other threads queued for windows of the calling thread.
void RunIncomingSends();
// Sends queued for `hwnd` that will never be handled (the window is going away)
// return 0 to their senders.
void CancelSendsTo(HWND hwnd);
// Queues a send for another thread's window and waits for its result. With
// `delivered`, tells whether the window's handler ran (it may be destroyed first).
// The window's thread delivers `payload` under it (payload_delivery.h) and lets go
// of it before answering, so that its release runs on the sender's thread.
//
// Sends from one thread are handled in the order they were made, as posts are, but a
// send is not ordered behind the posts its sender made before it. The window's thread
// takes a send as soon as it answers sends: at once when it is already answering one
// (a sender that posts and sends in turn often finds it so), waiting in a send of its
// own, or in a loop that answers sends while it waits (joining a worker, closing the
// connection); the send then goes ahead of posts still queued, as sent messages go
// ahead of posted ones in the message model the windows are written to. Only a window
// thread idle in its own loop takes the earlier posts' wake-up first. A handler that
// needs what the sender posted before must be given it by the send itself.
LRESULT SendAcrossThreads(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool* delivered = nullptr,
                          CarriedPayload payload = {});

}  // namespace qv
