#include "ui/list/list_row_heights.h"

#include <algorithm>

void ListRowHeights::Reset(int count) {
  heights_.assign(static_cast<std::size_t>(std::max(count, 0)), -1);
  tops_.assign(heights_.size() + 1, 0);
  firstUnknown_ = 0;
  firstStale_ = 0;
}

void ListRowHeights::MarkStale(int row) {
  firstUnknown_ = std::min(firstUnknown_, row);
  firstStale_ = std::min(firstStale_, row);
}

void ListRowHeights::Insert(int at, int count) {
  at = std::clamp(at, 0, Size());
  heights_.insert(heights_.begin() + at, static_cast<std::size_t>(std::max(count, 0)), -1);
  tops_.resize(heights_.size() + 1, 0);
  MarkStale(at);
}

void ListRowHeights::Remove(int at, int count) {
  if (at < 0 || count <= 0 || at >= Size()) return;
  count = std::min(count, Size() - at);
  heights_.erase(heights_.begin() + at, heights_.begin() + at + count);
  tops_.resize(heights_.size() + 1, 0);
  MarkStale(at);
}

void ListRowHeights::Forget(int row) {
  if (row < 0 || row >= Size()) return;
  heights_[static_cast<std::size_t>(row)] = -1;
  MarkStale(row);
}

void ListRowHeights::Set(int row, int height) {
  if (row < 0 || row >= Size() || heights_[static_cast<std::size_t>(row)] == height) return;
  heights_[static_cast<std::size_t>(row)] = std::max(height, 0);
  firstStale_ = std::min(firstStale_, row);
}

void ListRowHeights::Settle(const std::function<int(int)>& measure) {
  const int count = Size();
  for (int i = firstUnknown_; i < count; ++i) {
    if (heights_[static_cast<std::size_t>(i)] >= 0) continue;
    const int height = std::max(measure(i), 0);
    if (i < Size()) heights_[static_cast<std::size_t>(i)] = height;
    firstStale_ = std::min(firstStale_, i);
  }
  firstUnknown_ = count;
  for (int i = std::max(firstStale_, 0); i < count; ++i)
    tops_[static_cast<std::size_t>(i) + 1] = tops_[static_cast<std::size_t>(i)] + heights_[static_cast<std::size_t>(i)];
  firstStale_ = count;
}

int ListRowHeights::FirstRowReaching(int y) const {
  // tops_[i + 1] is row i's bottom.
  const auto found = std::lower_bound(tops_.begin() + 1, tops_.end(), y);
  return static_cast<int>(found - (tops_.begin() + 1));
}

int ListRowHeights::LastNonEmptyBefore(int row) const {
  for (int i = std::min(row, Size()) - 1; i >= 0; --i)
    if (heights_[static_cast<std::size_t>(i)] > 0) return i;
  return -1;
}
