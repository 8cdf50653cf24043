#pragma once
// A two-dimensional table of texts: query results of the local database (one row
// per result row, every value as text) and lists that travel between the local
// store, the protocol handlers and the windows. Rows need not have the same
// number of cells; the table's column count is the cell count of its first row.
// Cells keep their whole text, embedded NULs included.
//
// A table has no lock: one thread fills it, then one thread reads it.
#include <stdexcept>
#include <vector>

#include "platform/win_types.h"

// Raised for a row or column index outside the table; the table stays as it was.
class CInvalidArgException : public std::invalid_argument {
 public:
  CInvalidArgException() : std::invalid_argument("string table index out of range") {}
};

class CStringTable {
 public:
  CStringTable() = default;
  virtual ~CStringTable() = default;

  int GetSize() const { return static_cast<int>(rows_.size()); }
  int GetRowSize(int row) const;  // cell count of that row; raises for a bad row
  int GetColumnCount() const;     // cell count of the first row; 0 without rows

  void AddRow(const CStringArray& cells);
  // A row index from 0 to the row count inserts before that row (the row count
  // appends); a negative index appends.
  void InsertRow(int row, const CStringArray& cells);
  // Appends copies of the row's cells to `out` (not emptied first); returns its size.
  int GetRow(int row, CStringArray& out) const;
  CString GetCell(int row, int column) const;
  void SetCell(int row, int column, const CString& text);

  void RemoveAllRows() { rows_.clear(); }
  void Clear() { RemoveAllRows(); }

 private:
  const CStringArray& CheckedRow(int row) const;
  std::vector<CStringArray> rows_;
};
