#include "platform/window/deliver_on_window_thread.h"

#include <memory>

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
  // work queued on a receiver that is deleted before it runs is dropped with it. Work
  // that is refused is freed here, outside the registry's lock.
  std::unique_ptr<QEvent> event = std::make_unique<qv::QueuedWorkEvent>(std::move(work));
  qv::WindowRegistry::Instance().With(hwnd, [&](const qv::WindowRecord& record) {
    if (record.remote || record.sink == nullptr) return;
    event = record.sink->Post(std::move(event));
    queued = event == nullptr;
  });
  return queued;
}
