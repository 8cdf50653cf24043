#pragma once
// Reading what can still be read of a table in a damaged file. A damaged page ends an
// ordinary scan where it lies; this reader goes on behind it by row id, so one bad
// page loses only the rows it held.
#include <sqlite3.h>

#include <functional>

#include "platform/win_types.h"

struct ReadableRowsResult {
  int rowsRead = 0;
  // Stretches of rows that could not be read: one per damaged page, row or table.
  int unreadable = 0;
  CString error;  // the first read error, for the debug log
};

// Calls onRow with the values of every readable row (NULL read as an empty text),
// in row-id order. The select list is the columns' SQL text, e.g. "\"a\",\"b\"".
// onRow returns false to stop the read (a write that failed); the result then says
// what was read until then.
ReadableRowsResult ReadReadableRows(sqlite3* db, const CString& quotedTable, const CString& selectList,
                                    const std::function<bool(const CStringArray& values)>& onRow);
