/*
 * Checks a table of texts whose rows may differ in length: adding, inserting, reading and
 * replacing, and the exception for indexes outside. Tests build a table row by row with TableOf
 * and read it back by row and column, both counted from 0.
 */
#include "common/string_table.h"

#include <gtest/gtest.h>

namespace {

CStringTable TableOf(std::initializer_list<CStringArray> rows) {
  CStringTable table;
  for (const CStringArray& row : rows) table.AddRow(row);
  return table;
}

TEST(StringTable, NewTableIsEmpty) {
  CStringTable table;
  EXPECT_EQ(table.GetSize(), 0);
  EXPECT_EQ(table.GetColumnCount(), 0);
  table.Clear();
  EXPECT_EQ(table.GetSize(), 0);
}

// The column count comes from the first row: it stays 2 although the second row has 3 cells. A row
// without cells still counts as a row.
TEST(StringTable, RowsKeepTheirOwnCellCounts) {
  CStringTable table = TableOf({{"a", ""}, {"x", "y", "z"}});
  EXPECT_EQ(table.GetColumnCount(), 2);
  EXPECT_EQ(table.GetRowSize(1), 3);
  EXPECT_EQ(table.GetCell(0, 1), "");
  EXPECT_EQ(table.GetCell(1, 2), "z");
  table.AddRow({});
  EXPECT_EQ(table.GetRowSize(2), 0);
}

TEST(StringTable, CellsKeepTheirWholeText) {
  const CString withNul = CString("ab") + QChar(u'\0') + "cd";
  CStringTable table = TableOf({{withNul, QString::fromUtf8("한글")}});
  EXPECT_EQ(table.GetCell(0, 0), withNul);
  EXPECT_EQ(table.GetCell(0, 1), QString::fromUtf8("한글"));
}

// The result is the size of the array afterwards, 2 + 3 = 5, not the number of cells added.
TEST(StringTable, GetRowAppendsToTheGivenArray) {
  CStringTable table = TableOf({{"a", "b", "c"}});
  CStringArray out{"kept1", "kept2"};
  EXPECT_EQ(table.GetRow(0, out), 5);
  EXPECT_EQ(out, (CStringArray{"kept1", "kept2", "a", "b", "c"}));
}

// InsertRow does not throw for an index outside the table, unlike the cell methods; such a row
// goes to the end.
TEST(StringTable, InsertRowPlacesRows) {
  const struct {
    int index;
    CStringArray order;
  } cases[] = {
      {0, {"new", "r0", "r1"}},
      {1, {"r0", "new", "r1"}},
      {2, {"r0", "r1", "new"}},  // the row count appends
      {-1, {"r0", "r1", "new"}},
      {5, {"r0", "r1", "new"}},  // past the end appends too
  };
  for (const auto& c : cases) {
    CStringTable table = TableOf({{"r0"}, {"r1"}});
    table.InsertRow(c.index, {"new"});
    CStringArray order;
    for (int r = 0; r < table.GetSize(); ++r) order << table.GetCell(r, 0);
    EXPECT_EQ(order, c.order) << c.index;
  }
}

TEST(StringTable, SetCellReplacesOnlyThatCell) {
  CStringTable table = TableOf({{"a", "b", "c"}});
  table.SetCell(0, 1, "B");
  CStringArray row;
  table.GetRow(0, row);
  EXPECT_EQ(row, (CStringArray{"a", "B", "c"}));
}

TEST(StringTable, IndexesOutsideRaiseAndLeaveTheTableAsItWas) {
  CStringTable table = TableOf({{"a", "b"}, {"c"}});
  const struct {
    int row;
    int column;
  } bad[] = {{0, 2}, {1, 1}, {2, 0}, {-1, 0}, {0, -1}};
  // {1, 1} is the telling case: it lies within the column count of 2, but row 1 has only one cell.
  // The limit is therefore the row's own length.
  for (const auto& b : bad) {
    SCOPED_TRACE(testing::Message() << b.row << "," << b.column);
    EXPECT_THROW(table.GetCell(b.row, b.column), CInvalidArgException);
    EXPECT_THROW(table.SetCell(b.row, b.column, "x"), CInvalidArgException);
  }
  CStringArray out;
  EXPECT_THROW(table.GetRow(2, out), CInvalidArgException);
  // The row index must be checked before anything is appended to the caller's array.
  EXPECT_TRUE(out.isEmpty());
  EXPECT_EQ(table.GetCell(0, 0), "a");
  EXPECT_EQ(table.GetCell(0, 1), "b");
  EXPECT_EQ(table.GetCell(1, 0), "c");
  // A refused SetCell must not lengthen the short row either.
  EXPECT_EQ(table.GetRowSize(1), 1);
}

}  // namespace
