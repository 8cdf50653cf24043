#pragma once
// Statements of the note, alarm and conference stores: the owner condition, the
// generic insert, update and delete over a column-to-value map (every value bound,
// columns in ascending name order), and the hand-over of a change to the
// server-database mirror in the configured mode.
#include <json/value.h>

#include <functional>
#include <map>

#include "platform/win_types.h"
#include "storage/statement_builders.h"

class DatabaseInterface;

// Table numbers of the table descriptions.
enum StoreTable : int {
  STORE_TABLE_ALARM = 1,
  STORE_TABLE_CONFERENCE_CONTENT = 5,
  STORE_TABLE_CONFERENCE_ROOM = 6,
  STORE_TABLE_MESSAGE = 10,
  STORE_TABLE_MESSAGE_BOX = 11,
  STORE_TABLE_MESSAGE_HEADER_FOOTER = 12,
  STORE_TABLE_MESSAGE_READ = 13,
  STORE_TABLE_MESSAGE_READ_NOTIFY = 14,
  STORE_TABLE_MESSAGE_IMPORTANT = 18,
};

// A condition with its bound values, in placeholder order.
struct BoundCondition {
  CString sql;
  CStringArray values;
  BoundCondition& And(const CString& clause, const CStringArray& clauseValues = {});
};

// sOwnerId equal to one of the user's own ids, each bound; prefix is a join alias
// ("A."). With no own id (before sign-in) it matches no row.
BoundCondition StrictOwnerCondition(const CString& prefix = CString());
// Its text alone, for a number of own ids.
CString StrictOwnerConditionText(const CString& prefix, qsizetype ownIds);

using ColumnMap = ColumnValueMap;

// A built statement: the local text and values, and the request that mirrors it in
// the JSON mode.
struct BuiltStatement {
  CString sql;
  CStringArray values;
  Json::Value request;
};

BuiltStatement BuildStoreInsert(int table, const ColumnMap& columns);
// The condition's values follow the SET values.
BuiltStatement BuildStoreUpdate(int table, const BoundCondition& where, const ColumnMap& columns);
BuiltStatement BuildStoreDelete(int table, const BoundCondition& where);

// The condition text with its values written in as SQL literals (single quotes
// doubled): the form a mirrored statement without values carries.
CString InlineBoundValues(const BoundCondition& where);

// The mirrored forms of a built change; a family bit is one of SDB_TALK, SDB_MESSAGE,
// SDB_CONFERENCE, SDB_TEAMTALK (startup_switches.h).
bool IsTypedRecordModeFor(int familyBit);
// The JSON request in JSON mode, else the statement and its values (a table family
// without typed records).
void MirrorBuilt(int familyBit, const BuiltStatement& built);
// A statement that carries its values as literals, or its JSON request.
void MirrorStatementText(int familyBit, const CString& sql, const Json::Value& request);

// Runs a built statement through the connection; false after a database error.
bool RunBuilt(DatabaseInterface& db, const BuiltStatement& built);
