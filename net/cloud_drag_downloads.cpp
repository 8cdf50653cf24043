#include "net/cloud_drag_downloads.h"

#include <mutex>

namespace {

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

CStringArray& Items() {
  static CStringArray items;
  return items;
}

}  // namespace

void AddCloudDragDownload(const CString& item) {
  std::lock_guard<std::mutex> hold(Lock());
  Items() << item;
}

bool RemoveCloudDragDownload(const CString& item) {
  std::lock_guard<std::mutex> hold(Lock());
  return Items().removeOne(item);
}

bool IsCloudDragDownload(const CString& item) {
  std::lock_guard<std::mutex> hold(Lock());
  return Items().contains(item);
}
