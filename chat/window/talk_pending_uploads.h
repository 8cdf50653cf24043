#pragma once
// The uploads of a chat room's lines still running: their keys, and the time key each
// line was stored and shown with, which the members get when the upload ends.
#include <map>
#include <set>

#include "platform/win_types.h"

class TalkPendingUploads {
 public:
  // An empty time key keeps none: the line then goes out under its upload's own time.
  void Add(const CString& key, const CString& timeKey);
  void Remove(const CString& key);
  // The time key the line under the key was stored with; empty when none was kept.
  CString TimeKeyOf(const CString& key) const;
  const std::set<CString>& Keys() const { return keys_; }
  void Clear();
  // The view closes first: every upload is cancelled, and its line leaves the store
  // (a conference's lines are not in the chat store).
  void CancelAll(const CString& roomId, bool conference);

 private:
  std::set<CString> keys_;
  std::map<CString, CString> timeKeys_;
};
