#include "platform/window/window_registry.h"

#include <algorithm>

namespace qv {
namespace {
constexpr HWND kHandleStep = 4;
}

WindowRegistry& WindowRegistry::Instance() {
  static WindowRegistry* registry = new WindowRegistry();  // outlives every window, even at exit
  return *registry;
}

HWND WindowRegistry::Add(CWnd* wnd, MessageSink* sink, const QString& className, const QString& title) {
  std::lock_guard<std::mutex> lock(mutex_);
  const HWND hwnd = next_;
  next_ += kHandleStep;
  WindowRecord record;
  record.wnd = wnd;
  record.sink = sink;
  record.thread = std::this_thread::get_id();
  record.className = className;
  record.title = title;
  records_.emplace_back(hwnd, std::move(record));
  return hwnd;
}

HWND WindowRegistry::AddRemote(const QString& className) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& [hwnd, record] : records_) {
    if (record.remote && record.className.compare(className, Qt::CaseInsensitive) == 0) return hwnd;
  }
  const HWND hwnd = next_;
  next_ += kHandleStep;
  WindowRecord record;
  record.className = className;
  record.remote = true;
  records_.emplace_back(hwnd, std::move(record));
  return hwnd;
}

void WindowRegistry::Remove(HWND hwnd) {
  std::lock_guard<std::mutex> lock(mutex_);
  records_.erase(std::remove_if(records_.begin(), records_.end(), [hwnd](const auto& r) { return r.first == hwnd; }),
                 records_.end());
}

void WindowRegistry::SetTitle(HWND hwnd, const QString& title) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& [h, record] : records_) {
    if (h == hwnd) record.title = title;
  }
}

bool WindowRegistry::Contains(HWND hwnd) const {
  return With(hwnd, [](const WindowRecord&) {});
}

bool WindowRegistry::With(HWND hwnd, const std::function<void(const WindowRecord&)>& use) const {
  if (hwnd == 0) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& [h, record] : records_) {
    if (h == hwnd) {
      use(record);
      return true;
    }
  }
  return false;
}

CWnd* WindowRegistry::LocalWindow(HWND hwnd) const {
  CWnd* found = nullptr;
  With(hwnd, [&found](const WindowRecord& r) {
    if (!r.remote && r.thread == std::this_thread::get_id()) found = r.wnd;
  });
  return found;
}

HWND WindowRegistry::FindLocal(const QString& className, const QString& title) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& [h, record] : records_) {
    if (record.remote) continue;
    if (!className.isEmpty() && record.className.compare(className, Qt::CaseInsensitive) != 0) continue;
    if (!title.isEmpty() && record.title != title) continue;
    return h;
  }
  return 0;
}

std::vector<HWND> WindowRegistry::LocalHandles() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<HWND> out;
  for (const auto& [h, record] : records_) {
    if (!record.remote) out.push_back(h);
  }
  return out;
}

}  // namespace qv
