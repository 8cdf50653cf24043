#pragma once
// The mirroring step shared by the store's writes: how one change, built by the
// statement builders, goes to the server database. With the change's table family off
// nothing goes out; in the JSON mode the request goes; in the typed-record mode the
// operation's own typed record (or none); otherwise the statement with its values.
//
// A change is mirrored only after its local statement succeeded, so the server
// database never holds a change the local store refused. Deletes that mirror by typed
// record look their rows up before the delete (the rows are gone afterwards) and send
// what they found once the delete succeeded.
#include <json/value.h>

#include <functional>

#include "platform/win_types.h"

class DatabaseInterface;

struct MirroredChange {
  CString statement;
  CStringArray values;   // empty: a statement without values
  Json::Value request;   // the JSON mode's request (null outside that mode)
};

// Sends the operation's typed records; empty: the operation has none.
using TypedRecordSender = std::function<void()>;

enum class TypedRecordRule {
  Send,     // the typed-record mode sends the operation's typed records
  Ignored,  // the operation mirrors by statement even in the typed-record mode
};

// The family bit (SDB_TALK, SDB_MESSAGE, SDB_CONFERENCE, SDB_TEAMTALK) is on.
bool IsMirrorFamilyOn(int familyBit);
bool IsTypedRecordMode();

// Sends the change now, whatever happened locally.
void MirrorChange(int familyBit, const MirroredChange& change, const TypedRecordSender& typed,
                  TypedRecordRule rule = TypedRecordRule::Send);

// Runs the change locally (Execute with its values, else ExecuteSql) and mirrors it
// only when that succeeded. Returns the local result.
bool ExecuteAndMirror(DatabaseInterface& db, int familyBit, const MirroredChange& change,
                      const TypedRecordSender& typed, TypedRecordRule rule = TypedRecordRule::Send);
