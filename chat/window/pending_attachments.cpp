#include "chat/window/pending_attachments.h"

#include <mutex>

namespace {

std::mutex& ListLock() {
  static std::mutex lock;
  return lock;
}

CStringArray& List() {
  static CStringArray list;
  return list;
}

}  // namespace

void AppendPendingAttachment(const CString& path) {
  std::lock_guard<std::mutex> hold(ListLock());
  List().append(path);
}

CStringArray TakePendingAttachments() {
  std::lock_guard<std::mutex> hold(ListLock());
  CStringArray taken;
  taken.swap(List());
  return taken;
}

CStringArray PendingAttachments() {
  std::lock_guard<std::mutex> hold(ListLock());
  return List();
}
