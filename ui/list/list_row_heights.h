#pragma once
// The kept heights of a list's rows with their running sums: a row is measured once
// and again only when it is forgotten, and the top of any row, the total and the row
// at a pixel are read without walking the rows.
//
// The sums are kept relative to a moving base (a row's top is its sum less the first
// one), and both tables grow at either end without moving the rest, so rows going in
// at the top cost as much as they are many: their sums are made from the first old
// row's backward, and no later sum changes. Inserting, removing or forgetting rows
// marks one span of rows stale; Settle measures the rows not known in it and mends
// the sums by walking from the span to the nearer end.
#include <deque>
#include <functional>

class ListRowHeights {
 public:
  int Size() const { return static_cast<int>(heights_.size()); }
  // count rows, none known.
  void Reset(int count);
  // count rows not known go in before row at (at == Size() appends).
  void Insert(int at, int count);
  void Remove(int at, int count);
  void Forget(int row);
  void ForgetAll() { Reset(Size()); }
  bool IsKnown(int row) const { return heights_[static_cast<std::size_t>(row)] >= 0; }
  // The kept height of a known row.
  int Height(int row) const { return heights_[static_cast<std::size_t>(row)]; }
  // A height measured again; the sums after it go stale when it changed.
  void Set(int row, int height);
  // Measures every row not known, then the sums.
  void Settle(const std::function<int(int)>& measure);
  // After Settle: the top of row (Top(Size()) the total), and the first row whose
  // bottom reaches y (Size() when none does).
  int Top(int row) const { return sums_[static_cast<std::size_t>(row)] - sums_.front(); }
  int Total() const { return sums_.back() - sums_.front(); }
  int FirstRowReaching(int y) const;
  // The last row before `row` with a height above 0, or -1.
  int LastNonEmptyBefore(int row) const;

 private:
  // The rows [first, last) that need work; empty when first >= last.
  struct Span {
    int first = 0;
    int last = 0;
    bool IsEmpty() const { return first >= last; }
    void Add(int from, int to);
    void Clear() { first = last = 0; }
    // The rows keep their places while count rows go in before at.
    void ShiftForInsert(int at, int count);
    // The same while the rows [at, at + count) go.
    void ShiftForRemove(int at, int count);
  };
  void MendSums();

  std::deque<int> heights_;  // -1: not known
  // Size() + 1 sums; row i's height is sums_[i + 1] - sums_[i] outside the stale span.
  std::deque<int> sums_{0};
  Span unknown_;  // no row outside it is unknown
  Span stale_;    // no row outside it breaks the sums
};
