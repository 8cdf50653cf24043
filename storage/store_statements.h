#pragma once
// Statements of the note, alarm and conference stores: the owner condition, the
// generic insert, update and delete over a column-to-value map (every value bound,
// columns in ascending name order), and the hand-over of a change to the
// server-database mirror in the configured mode.
#include <json/value.h>

#include <functional>
#include <map>

#include "platform/win_types.h"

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

using ColumnMap = std::map<CString, CString>;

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
// doubled): the form the mirrored statement and JSON request carry.
CString InlineConditionValues(const BoundCondition& where);

// Mirror switches (Client.ini [CLIENT] USE_SERVERDATABASE and the site profile).
enum MirrorBits : int {
  MIRROR_TALK = 1,
  MIRROR_MESSAGE = 2,
  MIRROR_CONFERENCE = 4,
  MIRROR_TEAMTALK = 8,
  MIRROR_TYPED_RECORDS = 0x10,
  MIRROR_JSON = 0x20,
};

// The server-database mirror as the stores use it; the server connection installs
// it at start-up. Without it nothing is mirrored.
struct StoreMirror {
  std::function<int()> flags;
  std::function<void(const Json::Value& request)> sendQuery;
  std::function<void(const CString& sql, const CStringArray& values)> sendUpdate;
  std::function<void(const CString& sql)> sendStatement;
  // A typed change record: type word ("REG_MESSAGE", "MOD_MESSAGE", "MESSAGE_READ")
  // and the keys of the row (note id, [reader id,] owner id).
  std::function<void(const CString& type, const CStringArray& keys)> sendRecord;
};
void SetStoreMirror(StoreMirror mirror);
int StoreMirrorFlags();
bool IsMirrored(int familyBit);
bool IsTypedRecordMode(int familyBit);

// Mirrors a built statement when the family's bit is on: the JSON request in JSON
// mode, else the statement and its values.
void MirrorBuilt(int familyBit, const BuiltStatement& built);
// Mirrors a statement that carries its values as literals.
void MirrorStatementText(int familyBit, const CString& sql, const Json::Value& request);
void MirrorRecord(const CString& type, const CStringArray& keys);

// Runs a built statement through the connection; false after a database error.
bool RunBuilt(DatabaseInterface& db, const BuiltStatement& built);
