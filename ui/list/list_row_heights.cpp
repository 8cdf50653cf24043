/*
 * Keeps row heights and their running sums in step while rows come, go or change. Each change only
 * edits the two tables and widens the unknown_ and stale_ spans; the measuring and adding wait for
 * Settle. Positions are therefore right only after Settle has run, which fills in the heights
 * first because the sums are made from them.
 */
#include "ui/list/list_row_heights.h"

#include <algorithm>

// The result is one span over both, gap included: [1, 2) plus [6, 7) gives [1, 7). Rows in the gap
// cost some work but stay correct.
void ListRowHeights::Span::Add(int from, int to) {
  if (from >= to) return;
  if (IsEmpty()) {
    first = from;
    last = to;
    return;
  }
  first = std::min(first, from);
  last = std::max(last, to);
}

void ListRowHeights::Span::ShiftForInsert(int at, int count) {
  if (IsEmpty()) return;
  // The ends test differently so that rows going in right behind the span do not widen it: with
  // [2, 5), three rows at 5 leave it alone, at 3 give [2, 8) and at 2 give [5, 8).
  if (first >= at) first += count;
  if (last > at) last += count;
}

void ListRowHeights::Span::ShiftForRemove(int at, int count) {
  if (IsEmpty()) return;
  // An end inside the removed rows falls back to at. With at 2 and count 3, index 6 becomes 3, 4
  // becomes 2 and 1 stays.
  auto moved = [at, count](int index) { return index >= at + count ? index - count : std::min(index, at); };
  first = moved(first);
  last = moved(last);
}

void ListRowHeights::Reset(int count) {
  heights_.assign(static_cast<std::size_t>(std::max(count, 0)), -1);
  sums_.assign(heights_.size() + 1, 0);
  unknown_.Clear();
  stale_.Clear();
  unknown_.Add(0, Size());
  stale_.Add(0, Size());
}

void ListRowHeights::Insert(int at, int count) {
  // A place out of range is pulled to the nearer end here, while Remove ignores one.
  at = std::clamp(at, 0, Size());
  if (count <= 0) return;
  heights_.insert(heights_.begin() + at, static_cast<std::size_t>(count), -1);
  // The new sums copy the one they go in front of: the row before them stays right.
  const int sum = sums_[static_cast<std::size_t>(at)];
  sums_.insert(sums_.begin() + at, static_cast<std::size_t>(count), sum);
  unknown_.ShiftForInsert(at, count);
  stale_.ShiftForInsert(at, count);
  unknown_.Add(at, at + count);
  stale_.Add(at, at + count);
}

void ListRowHeights::Remove(int at, int count) {
  if (at < 0 || count <= 0 || at >= Size()) return;
  count = std::min(count, Size() - at);
  heights_.erase(heights_.begin() + at, heights_.begin() + at + count);
  // The sums of the removed rows go: the row before them now ends at the wrong sum,
  // the rows after keep theirs (rows gone from the top only move the base).
  sums_.erase(sums_.begin() + at, sums_.begin() + at + count);
  unknown_.ShiftForRemove(at, count);
  stale_.ShiftForRemove(at, count);
  if (at > 0) stale_.Add(at - 1, at);
}

void ListRowHeights::Forget(int row) {
  if (row < 0 || row >= Size()) return;
  heights_[static_cast<std::size_t>(row)] = -1;
  unknown_.Add(row, row + 1);
  stale_.Add(row, row + 1);
}

void ListRowHeights::Set(int row, int height) {
  // The row may stay inside unknown_; Settle passes over it because its height is no longer
  // negative.
  if (row < 0 || row >= Size() || heights_[static_cast<std::size_t>(row)] == height) return;
  heights_[static_cast<std::size_t>(row)] = std::max(height, 0);
  stale_.Add(row, row + 1);
}

void ListRowHeights::Settle(const std::function<int(int)>& measure) {
  if (!unknown_.IsEmpty()) {
    const Span measuring = unknown_;
    for (int i = measuring.first; i < std::min(measuring.last, Size()); ++i) {
      if (heights_[static_cast<std::size_t>(i)] >= 0) continue;
      const int height = std::max(measure(i), 0);
      // measure is a callback that may change the row count, so the size is read again before
      // storing.
      if (i < Size()) heights_[static_cast<std::size_t>(i)] = height;
    }
    unknown_.Clear();
  }
  MendSums();
}

void ListRowHeights::MendSums() {
  if (stale_.IsEmpty()) return;
  const int count = Size();
  const int first = std::clamp(stale_.first, 0, count);
  const int last = std::clamp(stale_.last, 0, count);
  stale_.Clear();
  auto height = [this](int i) { return std::max(heights_[static_cast<std::size_t>(i)], 0); };
  // The two walks cost last and count - first steps. With 10 rows and the span [2, 4), rows 3 to 0
  // are walked back; with [7, 9), rows 7 to 9 are walked forward.
  if (last <= count - first) {
    // Nearer the top: the sums before the span are made from the one after it.
    for (int i = last - 1; i >= 0; --i)
      sums_[static_cast<std::size_t>(i)] = sums_[static_cast<std::size_t>(i) + 1] - height(i);
  } else {
    if (first == 0) sums_.front() = 0;
    for (int i = first; i < count; ++i)
      sums_[static_cast<std::size_t>(i) + 1] = sums_[static_cast<std::size_t>(i)] + height(i);
  }
}

// With heights 10, 0, 20 the bottoms are 10, 10, 30: y 10 gives row 0, y 11 gives row 2 and y 31
// gives 3, the size.
int ListRowHeights::FirstRowReaching(int y) const {
  // sums_[i + 1] is row i's bottom, less the base.
  const auto found = std::lower_bound(sums_.begin() + 1, sums_.end(), sums_.front() + y);
  return static_cast<int>(found - (sums_.begin() + 1));
}

int ListRowHeights::LastNonEmptyBefore(int row) const {
  for (int i = std::min(row, Size()) - 1; i >= 0; --i)
    if (heights_[static_cast<std::size_t>(i)] > 0) return i;
  return -1;
}
