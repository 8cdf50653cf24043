#include "common/queued_windows.h"

#include <map>
#include <mutex>

namespace {

std::mutex& QueueLock() {
  static std::mutex lock;
  return lock;
}

std::map<CString, std::vector<HWND>>& Queued() {
  static std::map<CString, std::vector<HWND>> queued;
  return queued;
}

}  // namespace

void QueueWindowForKey(const CString& key, HWND window) {
  std::lock_guard<std::mutex> hold(QueueLock());
  std::vector<HWND>& windows = Queued()[key];
  // A window that asks twice before the answer is told once.
  for (HWND queued : windows) {
    if (queued == window) return;
  }
  windows.push_back(window);
}

int TakeQueuedItems(const CString& key, std::vector<HWND>& windows) {
  std::vector<HWND> taken;
  {
    std::lock_guard<std::mutex> hold(QueueLock());
    auto found = Queued().find(key);
    if (found == Queued().end()) return 0;
    taken.swap(found->second);
    Queued().erase(found);
  }
  windows.insert(windows.end(), taken.begin(), taken.end());
  return static_cast<int>(taken.size());
}

void ClearQueuedWindows() {
  std::lock_guard<std::mutex> hold(QueueLock());
  Queued().clear();
}
