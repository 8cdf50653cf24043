#pragma once
// The kept heights of a list's rows with their running sums: a row is measured once
// and again only when it is forgotten, and the top of any row, the total and the row
// at a pixel are read without walking the rows. Inserting or forgetting rows leaves
// the sums stale from the first changed row; Settle measures the rows not known and
// brings the sums up to date in one walk over the integers from there.
#include <functional>
#include <vector>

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
  int Top(int row) const { return tops_[static_cast<std::size_t>(row)]; }
  int Total() const { return tops_.back(); }
  int FirstRowReaching(int y) const;
  // The last row before `row` with a height above 0, or -1.
  int LastNonEmptyBefore(int row) const;

 private:
  void MarkStale(int row);

  std::vector<int> heights_;   // -1: not known
  std::vector<int> tops_{0};   // Size() + 1 running sums
  int firstUnknown_ = 0;       // no row before it is unknown
  int firstStale_ = 0;         // the sums up to and with this index are right
};
