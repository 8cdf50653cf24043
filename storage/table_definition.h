#pragma once
// The column lists of the tables by table number, from which the generic insert,
// update and delete builders make their statements and the "type" of each column
// in server-database requests.
#include <vector>

#include "platform/win_types.h"

// Column kinds as the server-database requests carry them.
enum ColumnKind : int { kColumnText = 1, kColumnVarchar = 2, kColumnChar = 3, kColumnInt = 4 };

struct TABLE_COLUMN {
  CString name;
  int kind = 0;
  CString extra;  // left empty by every definition
};

struct TABLE_DEFINITION {
  CString name;
  std::vector<TABLE_COLUMN> columns;
};

inline constexpr int kTableDefinitionCount = 20;  // numbers 0 to 19

// The definition of that number; any other number gives an empty name and no columns.
const TABLE_DEFINITION& GetTableDefinition(int tableNumber);
// Whether the table of that number is made with a column of exactly that name.
bool IsDefinedColumn(int tableNumber, const CString& column);
