#pragma once
// The rows of an owner-drawn list: each row is an array of cells, and the rows are
// a thread-safe pointer array, so a loader thread may add rows while the
// user-interface thread paints. The list owns rows and cells; a cell owns the text
// layer its first drawing made.
#include <algorithm>
#include <memory>
#include <vector>

#include "common/thread_safe_array.h"
#include "ui/list/text_layer.h"

struct ULItem {
  CString text;         // the plain value: read and written, sorted, searched, the tooltip
  std::unique_ptr<UTextLayer> layer;  // made on the cell's first drawing
  CString displayText;  // the markup the layer draws
  int value1 = 0;       // free for the derived list
  int value2 = 0;
};

// A row's cells: an array of cell pointers. A row made by NewListRow holds that array
// and its cells in its own allocation, so a row costs one allocation besides its
// texts (a loader adds rows by the hundred thousand); cells added one by one stay
// their own, and an array that outgrows its room moves to one of its own. Only
// DeleteListRow frees a row made by NewListRow.
class ULRow {
 public:
  ULRow() = default;
  ULRow(const ULRow&) = delete;
  ULRow& operator=(const ULRow&) = delete;
  ~ULRow() {
    if (ownsArray_) delete[] cells_;
  }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  ULItem*& operator[](size_t i) { return cells_[i]; }
  ULItem* operator[](size_t i) const { return cells_[i]; }
  ULItem* front() const { return cells_[0]; }
  ULItem** begin() { return cells_; }
  ULItem** end() { return cells_ + size_; }
  ULItem* const* begin() const { return cells_; }
  ULItem* const* end() const { return cells_ + size_; }
  void push_back(ULItem* cell) {
    if (size_ == capacity_) Grow(capacity_ == 0 ? 4 : capacity_ * 2);
    cells_[size_++] = cell;
  }

  ULItem* block = nullptr;  // the cells made with the row, after its array
  size_t blockSize = 0;
  bool InBlock(const ULItem* cell) const { return blockSize != 0 && cell >= block && cell < block + blockSize; }

 private:
  friend ULRow* NewListRow(size_t cells);
  void Grow(size_t capacity) {
    auto* grown = new ULItem*[capacity];
    std::copy(cells_, cells_ + size_, grown);
    if (ownsArray_) delete[] cells_;
    cells_ = grown;
    capacity_ = capacity;
    ownsArray_ = true;
  }

  ULItem** cells_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
  bool ownsArray_ = false;
};
using ListRows = CThreadSafeArray<ULRow>;

// A row of that many empty cells, made in one block.
ULRow* NewListRow(size_t cells);
// Deletes a row, its cells and their layers.
void DeleteListRow(ULRow* row);
// The cell of a row; raises CInvalidArgException for a column outside the row.
ULItem* CellOf(const ULRow* row, int column);
