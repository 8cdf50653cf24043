#include "common/queued_talk_files.h"

#include <map>
#include <mutex>

namespace {

std::mutex& FilesLock() {
  static std::mutex lock;
  return lock;
}

std::map<CString, CStringArray>& Files() {
  static std::map<CString, CStringArray> files;
  return files;
}

}  // namespace

void QueueTalkFiles(const CString& roomId, const CStringArray& files) {
  std::lock_guard<std::mutex> guard(FilesLock());
  Files()[roomId].append(files);
}

CStringArray TakeQueuedTalkFiles(const CString& roomId) {
  std::lock_guard<std::mutex> guard(FilesLock());
  const auto found = Files().find(roomId);
  if (found == Files().end()) return {};
  CStringArray taken = std::move(found->second);
  Files().erase(found);
  return taken;
}

CStringArray PeekQueuedTalkFiles(const CString& roomId) {
  std::lock_guard<std::mutex> guard(FilesLock());
  const auto found = Files().find(roomId);
  return found == Files().end() ? CStringArray() : found->second;
}

void ClearQueuedTalkFiles() {
  std::lock_guard<std::mutex> guard(FilesLock());
  Files().clear();
}
