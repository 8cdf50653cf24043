#include "net/frame_buffer.h"

namespace qv::net {

CFrameBuffer::CFrameBuffer(std::size_t maxFrameBytes) : maxFrameBytes_(maxFrameBytes) {}

bool CFrameBuffer::Append(const char* data, std::size_t size) {
  if (overflowed_) return false;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == kFrameEnd) {
      currentFrameBytes_ = 0;
    } else if (++currentFrameBytes_ > maxFrameBytes_) {
      Clear();
      overflowed_ = true;
      return false;
    }
  }
  pending_.append(data, size);
  return true;
}

bool CFrameBuffer::TakeFrame(std::string& frame) {
  while (head_ < pending_.size()) {
    const std::size_t end = pending_.find(kFrameEnd, head_);
    if (end == std::string::npos) break;
    const std::size_t start = head_;
    head_ = end + 1;
    if (end == start) continue;  // two form feeds in a row: an empty frame
    frame.assign(pending_, start, end - start);
    CompactIfWorthwhile();
    return true;
  }
  CompactIfWorthwhile();
  return false;
}

namespace {

// Room kept for the next frames once the buffer is empty; more is given back.
constexpr std::size_t kRoomKept = 64u * 1024u;

}  // namespace

void CFrameBuffer::Clear() {
  std::string().swap(pending_);
  head_ = 0;
  currentFrameBytes_ = 0;
}

void CFrameBuffer::CompactIfWorthwhile() {
  // Dropping taken frames one by one would move the tail on every frame; do it only
  // when the taken part is at least half of the buffer.
  if (head_ == pending_.size()) {
    if (pending_.capacity() > kRoomKept) std::string().swap(pending_);
    pending_.clear();
    head_ = 0;
  } else if (head_ > 4096 && head_ * 2 > pending_.size()) {
    pending_.erase(0, head_);
    head_ = 0;
  }
}

}  // namespace qv::net
