/*
 * A key stays in asked_ while its job waits and while it downloads, so repeats are refused until
 * Finish or Abandon drops it.
 */
#include "chat/transcript/talk_preview_queue.h"

#include <algorithm>
#include <utility>

bool TalkPreviewQueue::Ask(const CString& key, const CString& localName) {
  if (asked_.contains(key)) return false;
  asked_.insert(key);
  waiting_.push_back({key, localName});
  return true;
}

std::optional<PreviewJob> TalkPreviewQueue::NextToStart() {
  if (running_ >= kAtOnce || waiting_.empty()) return std::nullopt;
  // Taken from the back: after asks A, B and C, job C starts first.
  PreviewJob job = std::move(waiting_.back());
  waiting_.pop_back();
  ++running_;
  return job;
}

bool TalkPreviewQueue::Finish(const CString& key) {
  if (!asked_.remove(key)) return false;
  running_ = std::max(running_ - 1, 0);
  return true;
}

QSet<QString> TalkPreviewQueue::Abandon() {
  waiting_.clear();
  running_ = 0;
  return std::exchange(asked_, {});
}
