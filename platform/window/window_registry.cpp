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
  // The creating thread becomes the window's thread; LocalWindow answers null on any other.
  record.thread = std::this_thread::get_id();
  record.className = className;
  record.title = title;
  records_.emplace_back(hwnd, std::move(record));
  return hwnd;
}

HWND WindowRegistry::AddRemote(const QString& className) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& [hwnd, record] : records_) {
    // A second request for the class, in whatever case, gets the existing handle back.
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

namespace {

// The position of `hwnd` in records kept in handle order, or their end.
template <class Records>
auto PositionOf(Records& records, HWND hwnd) {
  const auto it = std::lower_bound(records.begin(), records.end(), hwnd,
                                   [](const auto& r, HWND h) { return r.first < h; });
  // lower_bound lands on the next larger handle when the one asked for is gone: with 0x10000 and
  // 0x10008 stored, 0x10004 finds 0x10008, so the number is compared again.
  return it != records.end() && it->first == hwnd ? it : records.end();
}

}  // namespace

const WindowRecord* WindowRegistry::Find(HWND hwnd) const {
  // The pointer leads into the vector, so it must be used before the lock is released: an Add or
  // Remove may move the records.
  const auto it = PositionOf(records_, hwnd);
  return it != records_.end() ? &it->second : nullptr;
}

void WindowRegistry::Remove(HWND hwnd) {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto it = PositionOf(records_, hwnd);
  if (it != records_.end()) records_.erase(it);
}

void WindowRegistry::SetTitle(HWND hwnd, const QString& title) {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto it = PositionOf(records_, hwnd);
  if (it != records_.end()) it->second.title = title;
}

bool WindowRegistry::Contains(HWND hwnd) const {
  return With(hwnd, [](const WindowRecord&) {});
}

bool WindowRegistry::With(HWND hwnd, const std::function<void(const WindowRecord&)>& use) const {
  if (hwnd == 0) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  const WindowRecord* record = Find(hwnd);
  if (record == nullptr) return false;
  // The mutex is not recursive, so `use` must not call back into the registry.
  use(*record);
  return true;
}

CWnd* WindowRegistry::LocalWindow(HWND hwnd) const {
  if (hwnd == 0) return nullptr;
  std::lock_guard<std::mutex> lock(mutex_);
  const WindowRecord* record = Find(hwnd);
  if (record == nullptr || record->remote || record->thread != std::this_thread::get_id()) return nullptr;
  return record->wnd;
}

HWND WindowRegistry::FindLocal(const QString& className, const QString& title) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& [h, record] : records_) {
    // Windows of other threads in this process count as local here, unlike in LocalWindow.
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

std::vector<std::pair<HWND, CWnd*>> WindowRegistry::LocalWindows() const {
  const std::thread::id self = std::this_thread::get_id();
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::pair<HWND, CWnd*>> out;
  out.reserve(records_.size());
  for (const auto& [h, record] : records_) {
    if (!record.remote && record.thread == self && record.wnd != nullptr) out.emplace_back(h, record.wnd);
  }
  return out;
}

}  // namespace qv
