#pragma once
// The chat store's caches inside the local store: the paging bound of each room
// (the rowid of the oldest line its last page returned) and the read marks ("room/
// user" to time key). Both live as long as the store; one lock guards them.
#include <atomic>
#include <mutex>
#include <unordered_map>

#include "platform/win_types.h"

struct ChatStoreCaches {
  std::mutex lock;
  std::unordered_map<QString, QString> pagingBounds;
  std::unordered_map<QString, QString> readMarks;
  std::atomic<bool> roomListLoaded{false};

  CString ReadMark(const CString& key) {
    std::lock_guard<std::mutex> guard(lock);
    auto found = readMarks.find(key);
    return found == readMarks.end() ? CString() : found->second;
  }
  bool HasReadMark(const CString& key, CString& value) {
    std::lock_guard<std::mutex> guard(lock);
    auto found = readMarks.find(key);
    if (found == readMarks.end()) return false;
    value = found->second;
    return true;
  }
  void SetReadMark(const CString& key, const CString& value) {
    std::lock_guard<std::mutex> guard(lock);
    readMarks[key] = value;
  }
  // Sets the mark unless the cached one is later; false when it was later.
  bool RaiseReadMark(const CString& key, const CString& value) {
    std::lock_guard<std::mutex> guard(lock);
    QString& mark = readMarks[key];
    if (mark > value) return false;
    mark = value;
    return true;
  }
  CString PagingBound(const CString& roomId) {
    std::lock_guard<std::mutex> guard(lock);
    auto found = pagingBounds.find(roomId);
    return found == pagingBounds.end() ? CString() : found->second;
  }
  void SetPagingBound(const CString& roomId, const CString& rowid) {
    std::lock_guard<std::mutex> guard(lock);
    pagingBounds[roomId] = rowid;
  }
};
