#include "platform/window/deliver_on_window_thread.h"

#include <QMetaObject>

#include "platform/window/message_sink.h"
#include "platform/window/window_registry.h"

bool IsWindowOfThisThread(HWND hwnd) { return qv::WindowRegistry::Instance().LocalWindow(hwnd) != nullptr; }

bool DeliverOnWindowThread(HWND hwnd, std::function<void()> work) {
  if (IsWindowOfThisThread(hwnd)) {
    work();
    return true;
  }
  bool queued = false;
  // Queued while the registry holds the record, so that the sink cannot go meanwhile;
  // a call queued on an object that is deleted before it runs is dropped with its work.
  qv::WindowRegistry::Instance().With(hwnd, [&](const qv::WindowRecord& record) {
    if (record.remote || record.sink == nullptr) return;
    queued = QMetaObject::invokeMethod(record.sink, std::move(work), Qt::QueuedConnection);
  });
  return queued;
}
