#pragma once
// The per-window receiver of posted messages, cross-thread sends and timers. It
// lives on the window's thread; deleting it (when the window is destroyed) drops the
// messages still queued for it, which frees their owned payloads, and stops the
// window's timers.
#include <QEvent>
#include <QObject>
#include <functional>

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

class MessageSink : public QObject {
 public:
  explicit MessageSink(CWnd* wnd) : wnd_(wnd) {}
  bool event(QEvent* e) override;
  CWnd* Window() const { return wnd_; }
  // The window is gone: queued messages are dropped from now on.
  void Detach() { wnd_ = nullptr; }

 private:
  CWnd* wnd_;
};

// Handles the sends other threads queued for windows of the calling thread.
void RunIncomingSends();
// Sends queued for `hwnd` that will never be handled (the window is going away)
// return 0 to their senders.
void CancelSendsTo(HWND hwnd);
// Queues a send for another thread's window and waits for its result. With
// `delivered`, tells whether the window's handler ran (it may be destroyed first).
// The window's thread delivers `payload` under it (payload_delivery.h) and lets go
// of it before answering, so that its release runs on the sender's thread.
LRESULT SendAcrossThreads(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool* delivered = nullptr,
                          CarriedPayload payload = {});

}  // namespace qv
