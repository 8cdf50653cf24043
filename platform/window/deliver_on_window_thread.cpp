#include "platform/window/deliver_on_window_thread.h"

#include "platform/window/message_sink.h"
#include "platform/window/window_registry.h"

bool IsWindowOfThisThread(HWND hwnd) { return qv::WindowRegistry::Instance().LocalWindow(hwnd) != nullptr; }

bool DeliverOnWindowThread(HWND hwnd, std::function<void()> work) {
  if (IsWindowOfThisThread(hwnd)) {
    work();
    return true;
  }
  bool queued = false;
  // Queued while the registry holds the record, so that the sink cannot go meanwhile,
  // in the same queue as posted messages so that it runs after what was posted before;
  // work queued on a receiver that is deleted before it runs is dropped with it.
  qv::WindowRegistry::Instance().With(hwnd, [&](const qv::WindowRecord& record) {
    if (record.remote || record.sink == nullptr) return;
    record.sink->Post(new qv::QueuedWorkEvent(std::move(work)));
    queued = true;
  });
  return queued;
}
