#pragma once
// Binding server rows into the local tables (used by CDBEmulator's intake): a row's
// fields go to the columns of its layout by position. A column the row does not reach
// is stored as an empty text: most of these columns may not be NULL locally, and a
// short row must be stored rather than refused.
#include <map>
#include <vector>

#include "platform/win_types.h"
#include "storage/server_row_layout.h"

// Table name to its rows (fields after the table name, without the owner id).
using ServerRowBatches = std::map<CString, std::vector<CStringArray>>;

// The most variables one statement may bind (SQLite's default limit).
inline constexpr int kMaxBoundVariables = 999;

// "INSERT OR REPLACE INTO t (sOwnerId, columns...) VALUES "
CString ServerRowInsertHead(const CString& table, const std::vector<CString>& columns);
// The owner, then per column the field from `firstField` on, or its stand-in.
CStringArray ServerRowValues(const std::vector<CString>& columns, const CString& owner, const CStringArray& fields,
                             qsizetype firstField);
// "(?,?,...)" for one row of that many values.
CString ServerRowPlaceholders(qsizetype count);
