#pragma once
// Typed change records: a change of a chat line, a room, a note or a note reader
// described as a record type word and a JSON object, sent as
// "SDBUPDATEC\t<type>\t<compact JSON>" in the typed-record mirroring mode. The builders
// do not look at the switches: the store operation that made the change decides.
//
// Every builder returns true when it handed a record over. The id builders, the lookup
// builders and SendNoteReadRecord give false at once for an empty owner id; the
// readers read back the row as stored (they run after the local statement), the
// lookups the rows a delete is about to remove (before it; see Collect...).
#include <json/value.h>

#include <vector>

#include "platform/win_types.h"

class DatabaseInterface;

struct ChangeRecord {
  CString type;
  Json::Value record;
};
using ChangeRecords = std::vector<ChangeRecord>;

// The owner id a typed record carries: the first own owner id, else GetOwnerId.
CString TypedRecordOwnerId();
// Hands each record to the server-database sender; false for an empty list.
bool SendChangeRecords(const ChangeRecords& records);

// ---- id builders ----
bool SendRoomReadRecord(const CString& roomId, const CString& userId, const CString& ownerId, const CString& date);
bool SendChatDeleteRecord(const CString& chatId, const CString& roomId, const CString& ownerId);
bool SendChatDeleteBeforeRecord(const CString& talkDate, const CString& ownerId);
bool SendRoomDeleteRecord(const CString& roomId, const CString& ownerId);
bool SendAllRoomsDeleteRecord(const CString& ownerId);
bool SendNoteDeleteRecord(const CString& noteId, const CString& ownerId);
bool SendNoteDeleteBeforeRecord(const CString& date, const CString& ownerId);

// ---- lookup builders: one record per row the condition selects ----
// `condition` is the text the delete puts after WHERE (its "?" take `values`).
ChangeRecords CollectRoomDeleteRecordsFor(DatabaseInterface& db, const CString& ownerId, const CString& condition,
                                          const CStringArray& values = {});
ChangeRecords CollectNoteDeleteRecordsFor(DatabaseInterface& db, const CString& ownerId, const CString& condition,
                                          const CStringArray& values = {});
bool SendRoomDeleteRecordFor(DatabaseInterface& db, const CString& ownerId, const CString& condition,
                             const CStringArray& values = {});
bool SendNoteDeleteRecordFor(DatabaseInterface& db, const CString& ownerId, const CString& condition,
                             const CStringArray& values = {});

// ---- readers: the row as stored ----
bool SendChatRegisterRecord(DatabaseInterface& db, const CString& chatId, const CString& roomId,
                            const CString& ownerId);
bool SendChatModifyRecords(DatabaseInterface& db, const CString& chatId, const CString& roomId,
                           const CString& ownerId);
bool SendNoteRegisterRecord(DatabaseInterface& db, const CString& noteId, const CString& ownerId);
bool SendNoteModifyRecord(DatabaseInterface& db, const CString& noteId, const CString& ownerId);
bool SendRoomInfoRecord(DatabaseInterface& db, const CString& roomId, const CString& ownerId);
bool SendNoteReadRecord(DatabaseInterface& db, const CString& noteId, const CString& userId, const CString& ownerId);
