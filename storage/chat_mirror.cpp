#include "storage/chat_mirror.h"

#include <json/json.h>

#include <mutex>

#include "common/id_list.h"
#include "common/session_state.h"
#include "common/startup_switches.h"
#include "storage/database_interface.h"
#include "storage/table_definition.h"

namespace {

std::mutex g_sendersLock;
ChatMirrorSenders g_senders;

ChatMirrorSenders Senders() {
  std::lock_guard<std::mutex> guard(g_sendersLock);
  return g_senders;
}

int MirrorFlags() { return Switches().useServerDatabase.load(); }

int ColumnKindOf(const TABLE_DEFINITION& table, const CString& column) {
  for (const TABLE_COLUMN& c : table.columns)
    if (c.name == column) return c.kind;
  return 0;
}

Json::Value ParamsOf(const TABLE_DEFINITION& table, const ColumnValues& columns) {
  Json::Value params(Json::arrayValue);
  for (const auto& [name, value] : columns) {
    Json::Value p(Json::objectValue);
    p["col"] = name.toStdString();
    p["data"] = value.toStdString();
    p["type"] = ColumnKindOf(table, name);
    params.append(p);
  }
  return params;
}

// The condition with each "?" replaced by its value as an SQL literal.
CString ConditionWithLiterals(const CString& condition, const CStringArray& values) {
  CString out;
  int next = 0;
  for (QChar c : condition) {
    if (c == QLatin1Char('?') && next < values.size())
      out += SqlStringLiteral(values[next++]);
    else
      out += c;
  }
  return out;
}

CString WhereClause(const CString& condition) {
  return condition.contains(QLatin1String("WHERE")) ? " " + condition : " WHERE " + condition;
}

const char* RecordType(ChatRecord record) {
  switch (record) {
    case ChatRecord::RegChatContent: return "REG_CHAT_CONTENT";
    case ChatRecord::ModChatContent: return "MOD_CHAT_CONTENT";
    case ChatRecord::SetChatRoomInfo: return "SET_CHATROOM_INFO";
    case ChatRecord::RoomRead: return "ROOM_READ";
  }
  return "";
}

// The stored row the record names, as a JSON object of its columns; the key's own
// fields when the row is not there.
Json::Value RecordOf(DatabaseInterface& db, ChatRecord record, const ChatRecordKey& key) {
  CString sql;
  CStringArray values;
  switch (record) {
    case ChatRecord::RegChatContent:
    case ChatRecord::ModChatContent:
      sql = "SELECT * FROM tblChatContent WHERE sChatId=? AND sOwnerId=?";
      values = {key.chatId, key.ownerId};
      if (!key.roomId.isEmpty()) {
        sql += " AND sRoomId=?";
        values << key.roomId;
      }
      break;
    case ChatRecord::SetChatRoomInfo:
      sql = "SELECT * FROM tblChatRoomInfo WHERE sRoomId=? AND sOwnerId=?";
      values = {key.roomId, key.ownerId};
      break;
    case ChatRecord::RoomRead:
      sql = "SELECT * FROM tblReadComplete WHERE sRoomId=? AND sUserId=? AND sOwnerId=?";
      values = {key.roomId, key.userId, key.ownerId};
      break;
  }
  Json::Value object(Json::objectValue);
  CStringTable rows;
  CStringArray names;
  if (db.QueryBound(sql, values, rows) && rows.GetSize() > 0) {
    CStringTable columns;
    const CString table = sql.section(' ', 3, 3);
    if (db.Query("PRAGMA table_info(" + table + ")", columns))
      for (int c = 0; c < columns.GetSize() && c < rows.GetRowSize(0); ++c)
        object[columns.GetCell(c, 1).toStdString()] = rows.GetCell(0, c).toStdString();
    return object;
  }
  auto put = [&](const char* name, const CString& v) {
    if (!v.isEmpty()) object[name] = v.toStdString();
  };
  put("sChatId", key.chatId);
  put("sRoomId", key.roomId);
  put("sUserId", key.userId);
  put("sOwnerId", key.ownerId);
  if (record == ChatRecord::RoomRead) put("sDate", key.timeKey);
  return object;
}

}  // namespace

ChatStatement BuildChatInsert(int tableNumber, const ColumnValues& columns) {
  const TABLE_DEFINITION table = GetTableDefinition(tableNumber);
  ChatStatement out;
  QStringList names, marks;
  for (const auto& [name, value] : columns) {
    names << name;
    marks << QStringLiteral("?");
    out.values << value;
  }
  out.sql = "INSERT INTO " + table.name + " (" + names.join(", ") + ") VALUES (" + marks.join(", ") + ")";
  if (MirrorFlags() & SDB_JSON) {
    out.request["querytype"] = 1;
    out.request["tablename"] = table.name.toStdString();
    out.request["params"] = ParamsOf(table, columns);
  }
  return out;
}

ChatStatement BuildChatUpdate(int tableNumber, const CString& condition, const CStringArray& conditionValues,
                              const ColumnValues& columns) {
  const TABLE_DEFINITION table = GetTableDefinition(tableNumber);
  ChatStatement out;
  QStringList sets;
  for (const auto& [name, value] : columns) {
    sets << name + "=?";
    out.values << value;
  }
  out.values.append(conditionValues);
  out.sql = "UPDATE " + table.name + " SET " + sets.join(", ") + WhereClause(condition);
  if (MirrorFlags() & SDB_JSON) {
    out.request["querytype"] = 2;
    out.request["tablename"] = table.name.toStdString();
    out.request["where"] = WhereClause(ConditionWithLiterals(condition, conditionValues)).toStdString();
    out.request["params"] = ParamsOf(table, columns);
  }
  return out;
}

void SetChatMirrorSenders(ChatMirrorSenders senders) {
  std::lock_guard<std::mutex> guard(g_sendersLock);
  g_senders = std::move(senders);
}

bool ChatMirrorOn() { return (MirrorFlags() & SDB_TALK) != 0; }
bool TypedRecordMode() { return (MirrorFlags() & SDB_TYPED_RECORD) != 0; }
bool JsonMirrorMode() { return (MirrorFlags() & SDB_JSON) != 0; }

void SendChatRecord(DatabaseInterface& db, ChatRecord record, const ChatRecordKey& key) {
  const ChatMirrorSenders senders = Senders();
  if (senders.record) senders.record(RecordType(record), RecordOf(db, record, key));
}

void MirrorChatChange(DatabaseInterface& db, const ChatStatement& change, ChatRecord record,
                      const ChatRecordKey& key) {
  if (!ChatMirrorOn()) return;
  const ChatMirrorSenders senders = Senders();
  if (JsonMirrorMode()) {
    if (senders.query) senders.query(change.request);
  } else if (TypedRecordMode()) {
    SendChatRecord(db, record, key);
  } else if (senders.update) {
    senders.update(change.sql, change.values);
  }
}

CString FirstOwnId() {
  CStringArray ids;
  GetMyOwnerIds(ids);
  return ids.isEmpty() ? GetOwnerId() : ids.first();
}

bool TableHasColumn(DatabaseInterface& db, int tableNumber, const CString& column) {
  CStringTable columns;
  if (!db.Query("PRAGMA table_info(" + GetTableDefinition(tableNumber).name + ")", columns)) return false;
  for (int r = 0; r < columns.GetSize(); ++r)
    if (columns.GetCell(r, 1) == column) return true;
  return false;
}
