#pragma once
// Deletes whose condition is text: the condition travels to the server database as
// written, so every value placed between single quotes has its quotes doubled and a
// date placed without quotes must be digits only. Each delete carries the owner
// condition; with no own id (before sign-in) the operation does nothing and reports
// false. A delete is mirrored only after it ran, so a refused delete leaves the
// server database alone.
#include <json/value.h>

#include "platform/win_types.h"
#include "storage/server_database_mirror.h"

class DatabaseInterface;

// True when the user has an own id to put in the owner condition.
bool HasOwnIds();
// " (sOwnerId='a' OR ...) " over the own ids; prefix is a join alias ("A.").
CString OwnerConditionText(const CString& prefix = CString());
// "<clause> AND <owner condition>".
CString AndOwner(const CString& clause);
// The value between single quotes: "'" + value with quotes doubled + "'".
CString Quoted(const CString& value);

struct TextDelete {
  CString statement;
  Json::Value request;  // filled in the JSON mirroring mode
};
TextDelete MakeTextDelete(int tableNumber, const CString& condition);

// Runs the delete and mirrors it by the family's switch once it ran.
bool RunTextDelete(DatabaseInterface& db, int familyBit, const TextDelete& change,
                   const TypedRecordSender& typed = {}, TypedRecordRule rule = TypedRecordRule::Send);
// Mirrors a delete that already ran.
void MirrorTextDelete(int familyBit, const TextDelete& change, const TypedRecordSender& typed = {},
                      TypedRecordRule rule = TypedRecordRule::Send);
