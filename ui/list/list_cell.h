#pragma once
// The rows of an owner-drawn list: each row is an array of cells, and the rows are
// a thread-safe pointer array, so a loader thread may add rows while the
// user-interface thread paints. The list owns rows and cells; a cell owns the text
// layer its first drawing made.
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

// A row's cells. Rows made by NewListRow hold their cells in the row's own
// allocation (one allocation per row instead of one per cell, and none for a block
// of its own); cells added one by one stay their own. Only DeleteListRow frees a row.
struct ULRow : std::vector<ULItem*> {
  ULItem* block = nullptr;  // the cells made with the row, just after it
  size_t blockSize = 0;
  bool InBlock(const ULItem* cell) const { return blockSize != 0 && cell >= block && cell < block + blockSize; }
};
using ListRows = CThreadSafeArray<ULRow>;

// A row of that many empty cells, made in one block.
ULRow* NewListRow(size_t cells);
// Deletes a row, its cells and their layers.
void DeleteListRow(ULRow* row);
// The cell of a row; raises CInvalidArgException for a column outside the row.
ULItem* CellOf(const ULRow* row, int column);
