#pragma once
// The generic statement builders of the local store. A change is described once, as a
// table number with a map of column names to values, and comes out as the local
// statement with its bound values and, for the JSON mirroring mode, as the request that
// makes the same change in the server database.
//
// Values are always bound locally. Conditions are text, because they travel to the
// server database as written: every value placed between single quotes in a condition
// has its quotes doubled (EscapeSqlQuotes), and a date placed without quotes must be
// digits only (IsDigitsOnly), else the operation that builds it does nothing.
#include <json/value.h>

#include <map>

#include "platform/win_types.h"
#include "storage/table_definition.h"

// Column name to value; iterated in ascending order of the names.
using ColumnValueMap = std::map<CString, CString>;

// A condition with "?" placeholders and the values they take, in order.
struct StatementCondition {
  CString sql;
  CStringArray values;
};

// " WHERE " + condition, or " " + condition when it already holds "WHERE"
// (case-sensitive: a lower-case "where" still gets the prefix).
CString MakeWhereClause(const CString& condition);
// "DELETE FROM <table>  WHERE ..." (two blanks before WHERE); in the JSON mode the
// request is filled with querytype 3, the table name and the clause.
CString MakeDeleteQuery(Json::Value& request, int tableNumber, const CString& condition);
// The first column of that name (case-sensitive), or an entry with an empty name.
TABLE_COLUMN FindTableColumn(const TABLE_DEFINITION& definition, const CString& name);

// Each single quote doubled, for a value placed between single quotes.
CString EscapeSqlQuotes(const CString& value);
// True for a non-empty text of the digits 0-9 only (dates placed without quotes).
bool IsDigitsOnly(const CString& text);
// The condition with each "?" replaced by its value as an SQL text literal (quotes
// doubled), as the server database receives a condition in a JSON request.
CString InlineConditionValues(const StatementCondition& condition);

// True when the JSON mirroring mode is on (the request members are only filled then).
bool IsJsonMirrorMode();

// The three builders; each returns false (statement empty) for an unknown table
// number or, for insert and update, an empty map or a column the table lacks.
bool BuildInsertStatement(CString& statement, Json::Value& request, int tableNumber, const ColumnValueMap& columns,
                          CStringArray& values);
bool BuildUpdateStatement(CString& statement, Json::Value& request, int tableNumber,
                          const StatementCondition& condition, const ColumnValueMap& columns, CStringArray& values);
bool BuildDeleteStatement(CString& statement, Json::Value& request, int tableNumber,
                          const StatementCondition& condition, CStringArray& values);
