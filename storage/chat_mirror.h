#pragma once
// Statements of the chat tables built from a map of column names to values, with
// the JSON change request that mirrors the same change to the server database, and
// the mirror step every chat write runs after it succeeded: the JSON request in JSON
// mode, the typed change record in typed-record mode, the statement with its values
// otherwise; nothing unless the chat bit of the mirror flags is on.
#include <json/value.h>

#include <functional>
#include <map>

#include "platform/win_types.h"

class DatabaseInterface;

struct ChatStatement {
  CString sql;
  CStringArray values;
  Json::Value request;  // null outside JSON mode
};

using ColumnValues = std::map<CString, CString>;

// "INSERT INTO t (a, b) VALUES (?, ?)", columns in ascending order of their names.
ChatStatement BuildChatInsert(int tableNumber, const ColumnValues& columns);
// "UPDATE t SET a=?, b=? WHERE <condition>"; the condition's values follow the SET
// values. The request's "where" holds the values written in as SQL literals.
ChatStatement BuildChatUpdate(int tableNumber, const CString& condition, const CStringArray& conditionValues,
                              const ColumnValues& columns);

// The typed change records of the chat tables.
enum class ChatRecord { RegChatContent, ModChatContent, SetChatRoomInfo, RoomRead };

struct ChatRecordKey {
  CString chatId, roomId, userId, ownerId, timeKey;
};

// The senders of the three mirror forms; installed by the server connection's side.
struct ChatMirrorSenders {
  std::function<void(const Json::Value& request)> query;
  std::function<void(const CString& sql, const CStringArray& values)> update;
  std::function<void(const CString& type, const Json::Value& record)> record;
};
void SetChatMirrorSenders(ChatMirrorSenders senders);

bool ChatMirrorOn();
bool TypedRecordMode();
bool JsonMirrorMode();

// The mirror step. The typed record is built from the row as it is stored now.
void MirrorChatChange(DatabaseInterface& db, const ChatStatement& change, ChatRecord record,
                      const ChatRecordKey& key);
// Only the typed record (some changes send nothing in the other modes).
void SendChatRecord(DatabaseInterface& db, ChatRecord record, const ChatRecordKey& key);

// The first of the user's own ids, or the owner id when there is none.
CString FirstOwnId();

// Table numbers of the chat tables.
inline constexpr int kTableChatContent = 3;
inline constexpr int kTableChatRoomInfo = 4;
inline constexpr int kTableChatNotice = 17;
inline constexpr int kTableChatRoomInfoTopFixed = 19;

// True when the stored table of that number has the column.
bool TableHasColumn(DatabaseInterface& db, int tableNumber, const CString& column);
