#include "storage/server_database_records.h"

#include "common/json_helpers.h"
#include "common/session_state.h"
#include "common/string_table.h"
#include "common/text_convert.h"
#include "storage/database_interface.h"
#include "platform/text_codec.h"
#include "storage/server_database_sender.h"

namespace {

Json::Value Members(std::initializer_list<std::pair<const char*, CString>> members) {
  Json::Value record(Json::objectValue);
  for (const auto& [name, value] : members) SetJsonString(record, name, value, true);
  return record;
}

bool SendOne(const char* type, const Json::Value& record) {
  SendMirrorRecord(type, record);
  return true;
}

bool QueryRows(DatabaseInterface& db, const CString& sql, const CStringArray& values, CStringTable& rows) {
  return db.QueryBound(sql, values, rows) && rows.GetSize() > 0;
}

// Adds each non-empty piece as one string element.
void AppendPieces(Json::Value& array, const CStringArray& pieces) {
  for (const CString& piece : pieces) {
    if (!piece.isEmpty()) array.append(qv::ToUtf8(piece).toStdString());
  }
}

Json::Value StringArray() { return Json::Value(Json::arrayValue); }

ChangeRecords CollectDeleteRecords(DatabaseInterface& db, const CString& ownerId, const char* type,
                                   const char* keyColumn, const char* table, const CString& condition,
                                   const CStringArray& values) {
  ChangeRecords records;
  if (ownerId.isEmpty()) return records;
  CStringTable rows;
  const CString sql = QStringLiteral("SELECT %1, sOwnerId FROM %2 WHERE %3").arg(keyColumn, table, condition);
  if (!QueryRows(db, sql, values, rows)) return records;
  for (int i = 0; i < rows.GetSize(); ++i) {
    records.push_back({type, Members({{keyColumn, rows.GetCell(i, 0)}, {"sOwnerId", rows.GetCell(i, 1)}})});
  }
  return records;
}

Json::Value ChatLineRecord(const CStringTable& rows, int row) {
  Json::Value record = Members({{"sChatId", rows.GetCell(row, 0)},
                                {"sRoomId", rows.GetCell(row, 1)},
                                {"sTalkerId", rows.GetCell(row, 2)},
                                {"sTalkerName", rows.GetCell(row, 3)},
                                {"sTalkerNickName", rows.GetCell(row, 4)},
                                {"sTalkDate", rows.GetCell(row, 5)},
                                {"sTalkerContent", rows.GetCell(row, 6)},
                                {"sSendComplete", rows.GetCell(row, 7)},
                                {"sOwnerId", rows.GetCell(row, 9)},
                                {"sOriginalFileName", rows.GetCell(row, 10)},
                                {"sDeleted", rows.GetCell(row, 11)}});
  CStringArray unread;
  SplitString(rows.GetCell(row, 8), unread, QStringLiteral(","));
  Json::Value ids = StringArray();
  AppendPieces(ids, unread);
  if (!ids.empty()) record["sUnReadUserIds"] = ids;
  return record;
}

// The chat lines the builders read back: by chat id, by room, or both.
bool QueryChatLines(DatabaseInterface& db, const CString& chatId, const CString& roomId, const CString& ownerId,
                    CStringTable& rows) {
  if (chatId.isEmpty() && roomId.isEmpty()) return false;
  CStringArray parts;
  CStringArray values;
  if (!chatId.isEmpty()) {
    parts << QStringLiteral("sChatId = ?");
    values << chatId;
  }
  if (!roomId.isEmpty()) {
    parts << QStringLiteral("sRoomId = ?");
    values << roomId;
  }
  values << ownerId;
  return QueryRows(db,
                   "SELECT sChatId, sRoomId, sTalkerId, sTalkerName, sTalkerNickName, sTalkDate, sTalkerContent, "
                   "sSendComplete, sUnReadUserIds, sOwnerId, sOriginalFileName, sDeleted FROM tblChatContent WHERE " +
                       parts.join(QLatin1String(" AND ")) + " AND sOwnerId=?",
                   values, rows);
}

bool SendNoteRecord(DatabaseInterface& db, const char* type, const CString& noteId, const CString& ownerId) {
  CStringTable rows;
  if (!QueryRows(db,
                 "SELECT sMsgId, sSenderId, sSenderName, sSenderPart, sDate, cIsSend, sSubject, sImage, cRead, "
                 "sContent, sAttach, sReceivers, sOwnerId, sReceiverNames, sDeleted, sReservedDate, "
                 "sAttachOriginal, sGroup, sBookMark, sUrlInclude, sReadComplete, sHiddenReceivers "
                 "FROM tblMessage WHERE sMsgId = ? AND sOwnerId=?",
                 {noteId, ownerId}, rows))
    return false;
  Json::Value record = Members({{"sMsgId", rows.GetCell(0, 0)},
                                {"sSenderId", rows.GetCell(0, 1)},
                                {"sSenderName", rows.GetCell(0, 2)},
                                {"sSenderPart", rows.GetCell(0, 3)},
                                {"sDate", rows.GetCell(0, 4)},
                                {"cIsSend", rows.GetCell(0, 5)},
                                {"sSubject", rows.GetCell(0, 6)},
                                {"sImage", rows.GetCell(0, 7)},
                                {"cRead", rows.GetCell(0, 8)},
                                {"sContent", rows.GetCell(0, 9)},
                                {"sAttach", rows.GetCell(0, 10)},
                                {"sOwnerId", rows.GetCell(0, 12)},
                                {"sDeleted", rows.GetCell(0, 14)},
                                {"sReservedDate", rows.GetCell(0, 15)},
                                {"sAttachOriginal", rows.GetCell(0, 16)},
                                {"sGroup", rows.GetCell(0, 17)},
                                {"sBookMark", rows.GetCell(0, 18)},
                                {"sUrlInclude", rows.GetCell(0, 19)},
                                {"sReadComplete", rows.GetCell(0, 20)},
                                {"sHiddenReceivers", rows.GetCell(0, 21)}});
  // Receivers are stored as "id\name/id\name"; items without a backslash carry nothing.
  Json::Value ids = StringArray();
  Json::Value names = StringArray();
  CStringArray items;
  SplitByChar(rows.GetCell(0, 11), items, QLatin1Char('/'));
  for (const CString& item : items) {
    const qsizetype slash = item.indexOf(QLatin1Char('\\'));
    if (slash < 0) continue;
    AppendPieces(ids, {item.left(slash)});
    AppendPieces(names, {item.mid(slash + 1)});
  }
  if (!ids.empty()) record["sReceivers"] = ids;
  record["sReceiverNames"] = names.empty() ? Json::Value() : names;
  return SendOne(type, record);
}

}  // namespace

CString TypedRecordOwnerId() {
  CStringArray ids;
  GetMyOwnerIds(ids);
  return ids.isEmpty() ? GetOwnerId() : ids.first();
}

bool SendChangeRecords(const ChangeRecords& records) {
  for (const ChangeRecord& record : records) SendMirrorRecord(record.type, record.record);
  return !records.empty();
}

bool SendRoomReadRecord(const CString& roomId, const CString& userId, const CString& ownerId, const CString& date) {
  if (ownerId.isEmpty()) return false;
  return SendOne("ROOM_READ", Members({{"sDate", date}, {"sOwnerId", ownerId}, {"sRoomId", roomId}, {"sUserId", userId}}));
}

bool SendChatDeleteRecord(const CString& chatId, const CString& roomId, const CString& ownerId) {
  if (ownerId.isEmpty()) return false;
  return SendOne("DEL_CHAT_CONTENT", Members({{"sChatId", chatId}, {"sOwnerId", ownerId}, {"sRoomId", roomId}}));
}

bool SendChatDeleteBeforeRecord(const CString& talkDate, const CString& ownerId) {
  if (ownerId.isEmpty()) return false;
  return SendOne("DEL_CHAT_CONTENT_DATE", Members({{"sOwnerId", ownerId}, {"sTalkDate", talkDate}}));
}

bool SendRoomDeleteRecord(const CString& roomId, const CString& ownerId) {
  if (ownerId.isEmpty()) return false;
  return SendOne("DEL_CHATROOM_INFO", Members({{"sOwnerId", ownerId}, {"sRoomId", roomId}}));
}

bool SendAllRoomsDeleteRecord(const CString& ownerId) {
  if (ownerId.isEmpty()) return false;
  return SendOne("DEL_CHATROOM_INFO_ALL", Members({{"sOwnerId", ownerId}}));
}

bool SendNoteDeleteRecord(const CString& noteId, const CString& ownerId) {
  if (ownerId.isEmpty()) return false;
  return SendOne("DEL_MESSAGE", Members({{"sMsgId", noteId}, {"sOwnerId", ownerId}}));
}

bool SendNoteDeleteBeforeRecord(const CString& date, const CString& ownerId) {
  if (ownerId.isEmpty()) return false;
  return SendOne("DEL_MESSAGE_DATE", Members({{"sDate", date}, {"sOwnerId", ownerId}}));
}

ChangeRecords CollectRoomDeleteRecordsFor(DatabaseInterface& db, const CString& ownerId, const CString& condition,
                                          const CStringArray& values) {
  return CollectDeleteRecords(db, ownerId, "DEL_CHATROOM_INFO", "sRoomId", "tblChatRoomInfo", condition, values);
}

ChangeRecords CollectNoteDeleteRecordsFor(DatabaseInterface& db, const CString& ownerId, const CString& condition,
                                          const CStringArray& values) {
  return CollectDeleteRecords(db, ownerId, "DEL_MESSAGE", "sMsgId", "tblMessage", condition, values);
}

bool SendRoomDeleteRecordFor(DatabaseInterface& db, const CString& ownerId, const CString& condition,
                             const CStringArray& values) {
  return SendChangeRecords(CollectRoomDeleteRecordsFor(db, ownerId, condition, values));
}

bool SendNoteDeleteRecordFor(DatabaseInterface& db, const CString& ownerId, const CString& condition,
                             const CStringArray& values) {
  return SendChangeRecords(CollectNoteDeleteRecordsFor(db, ownerId, condition, values));
}

bool SendChatRegisterRecord(DatabaseInterface& db, const CString& chatId, const CString& roomId,
                            const CString& ownerId) {
  CStringTable rows;
  if (!QueryChatLines(db, chatId, roomId, ownerId, rows)) return false;
  return SendOne("REG_CHAT_CONTENT", ChatLineRecord(rows, 0));
}

bool SendChatModifyRecords(DatabaseInterface& db, const CString& chatId, const CString& roomId,
                           const CString& ownerId) {
  CStringTable rows;
  if (!QueryChatLines(db, chatId, roomId, ownerId, rows)) return false;
  for (int i = 0; i < rows.GetSize(); ++i) SendOne("MOD_CHAT_CONTENT", ChatLineRecord(rows, i));
  return true;
}

bool SendNoteRegisterRecord(DatabaseInterface& db, const CString& noteId, const CString& ownerId) {
  return SendNoteRecord(db, "REG_MESSAGE", noteId, ownerId);
}

bool SendNoteModifyRecord(DatabaseInterface& db, const CString& noteId, const CString& ownerId) {
  return SendNoteRecord(db, "MOD_MESSAGE", noteId, ownerId);
}

bool SendRoomInfoRecord(DatabaseInterface& db, const CString& roomId, const CString& ownerId) {
  CStringTable rows;
  if (!QueryRows(db,
                 "SELECT sRoomId, sRoomName, sSkinPath, sPicturePath, cNotify, cAlwaysTop, sUserIds, sUserNames, "
                 "sLastTalkContent, sLastTalkDate, sUnReadCount, sOwnerId, sFavorite, sOriginalRoomName, sDeleted "
                 "FROM tblChatRoomInfo WHERE sRoomId = ? AND sOwnerId=?",
                 {roomId, ownerId}, rows))
    return false;
  CStringArray idPieces;
  CStringArray namePieces;
  SplitString(rows.GetCell(0, 6), idPieces, QStringLiteral(","));
  SplitString(rows.GetCell(0, 7), namePieces, QStringLiteral(","));
  if (idPieces.size() != namePieces.size()) return false;
  Json::Value record = Members({{"sRoomId", rows.GetCell(0, 0)},
                                {"sRoomName", rows.GetCell(0, 1)},
                                {"sSkinPath", rows.GetCell(0, 2)},
                                {"sPicturePath", rows.GetCell(0, 3)},
                                {"cNotify", rows.GetCell(0, 4)},
                                {"cAlwaysTop", rows.GetCell(0, 5)},
                                {"sLastTalkContent", rows.GetCell(0, 8)},
                                {"sLastTalkDate", rows.GetCell(0, 9)},
                                {"sUnReadCount", rows.GetCell(0, 10)},
                                {"sOwnerId", rows.GetCell(0, 11)},
                                {"sFavorite", rows.GetCell(0, 12)},
                                {"sOriginalRoomName", rows.GetCell(0, 13)},
                                {"sDeleted", rows.GetCell(0, 14)}});
  Json::Value ids = StringArray();
  Json::Value names = StringArray();
  AppendPieces(ids, idPieces);
  AppendPieces(names, namePieces);
  if (!ids.empty()) record["sUserIds"] = ids;
  if (!names.empty()) record["sUserNames"] = names;
  return SendOne("SET_CHATROOM_INFO", record);
}

bool SendNoteReadRecord(DatabaseInterface& db, const CString& noteId, const CString& userId, const CString& ownerId) {
  if (ownerId.isEmpty()) return false;
  CStringTable rows;
  if (!QueryRows(db,
                 "SELECT sMsgId, sUserId, sReadDate, sOwnerId, sUserName FROM tblMessageRead "
                 "WHERE sMsgId = ? AND sUserId = ? AND sOwnerId=?",
                 {noteId, userId, ownerId}, rows))
    return false;
  return SendOne("MESSAGE_READ", Members({{"sMsgId", rows.GetCell(0, 0)},
                                          {"sUserId", rows.GetCell(0, 1)},
                                          {"sReadDate", rows.GetCell(0, 2)},
                                          {"sOwnerId", rows.GetCell(0, 3)},
                                          {"sUserName", rows.GetCell(0, 4)}}));
}
