#include "storage/chat_mirror.h"

#include "common/startup_switches.h"
#include "storage/database_interface.h"
#include "storage/server_database_mirror.h"
#include "storage/server_database_records.h"
#include "storage/table_definition.h"

namespace {

MirroredChange AsMirrored(const ChatStatement& change) { return {change.sql, change.values, change.request}; }

TypedRecordSender TypedSender(DatabaseInterface& db, ChatRecord record, const ChatRecordKey& key) {
  return [&db, record, key] { SendChatRecord(db, record, key); };
}

}  // namespace

ChatStatement BuildChatInsert(int tableNumber, const ColumnValues& columns) {
  ChatStatement out;
  if (!BuildInsertStatement(out.sql, out.request, tableNumber, columns, out.values)) out.sql.clear();
  return out;
}

ChatStatement BuildChatUpdate(int tableNumber, const CString& condition, const CStringArray& conditionValues,
                              const ColumnValues& columns) {
  ChatStatement out;
  if (!BuildUpdateStatement(out.sql, out.request, tableNumber, {condition, conditionValues}, columns, out.values))
    out.sql.clear();
  return out;
}

bool ChatMirrorOn() { return IsMirrorFamilyOn(SDB_TALK); }
bool TypedRecordMode() { return IsTypedRecordMode(); }
bool JsonMirrorMode() { return IsJsonMirrorMode(); }

bool ExecuteChatChange(DatabaseInterface& db, const ChatStatement& change, ChatRecord record,
                       const ChatRecordKey& key) {
  if (change.sql.isEmpty()) return false;
  return ExecuteAndMirror(db, SDB_TALK, AsMirrored(change), TypedSender(db, record, key));
}

void MirrorChatChange(DatabaseInterface& db, const ChatStatement& change, ChatRecord record,
                      const ChatRecordKey& key) {
  if (change.sql.isEmpty()) return;
  MirrorChange(SDB_TALK, AsMirrored(change), TypedSender(db, record, key));
}

void SendChatRecord(DatabaseInterface& db, ChatRecord record, const ChatRecordKey& key) {
  switch (record) {
    case ChatRecord::RegChatContent: SendChatRegisterRecord(db, key.chatId, key.roomId, key.ownerId); break;
    case ChatRecord::ModChatContent: SendChatModifyRecords(db, key.chatId, key.roomId, key.ownerId); break;
    case ChatRecord::SetChatRoomInfo: SendRoomInfoRecord(db, key.roomId, key.ownerId); break;
    case ChatRecord::RoomRead: SendRoomReadRecord(key.roomId, key.userId, key.ownerId, key.timeKey); break;
  }
}

bool TableHasColumn(DatabaseInterface& db, int tableNumber, const CString& column) {
  return db.HasColumn(GetTableDefinition(tableNumber).name, column);
}
