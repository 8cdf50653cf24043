#include "common/string_table.h"

const CStringArray& CStringTable::CheckedRow(int row) const {
  if (row < 0 || row >= GetSize()) throw CInvalidArgException();
  return rows_[static_cast<std::size_t>(row)];
}

int CStringTable::GetRowSize(int row) const { return static_cast<int>(CheckedRow(row).size()); }

int CStringTable::GetColumnCount() const { return rows_.empty() ? 0 : static_cast<int>(rows_.front().size()); }

void CStringTable::AddRow(const CStringArray& cells) { rows_.push_back(cells); }

void CStringTable::InsertRow(int row, const CStringArray& cells) {
  if (row < 0 || row >= GetSize()) {
    // Indexes past the end append, as a negative one does, rather than corrupting the table.
    rows_.push_back(cells);
    return;
  }
  rows_.insert(rows_.begin() + row, cells);
}

int CStringTable::GetRow(int row, CStringArray& out) const {
  out += CheckedRow(row);
  return static_cast<int>(out.size());
}

CString CStringTable::GetCell(int row, int column) const {
  const CStringArray& cells = CheckedRow(row);
  if (column < 0 || column >= cells.size()) throw CInvalidArgException();
  return cells[column];
}

void CStringTable::SetCell(int row, int column, const CString& text) {
  CheckedRow(row);
  CStringArray& cells = rows_[static_cast<std::size_t>(row)];
  if (column < 0 || column >= cells.size()) throw CInvalidArgException();
  cells[column] = text;
}
