#pragma once
// The chat tables' changes: built by the statement builders from a map of column
// names to values, and mirrored to the server database after they succeeded, with
// the chat family's typed change record in the typed-record mode.
#include <json/value.h>

#include "platform/win_types.h"
#include "storage/statement_builders.h"

class DatabaseInterface;

struct ChatStatement {
  CString sql;  // empty when the builder refused the change
  CStringArray values;
  Json::Value request;
};

using ColumnValues = ColumnValueMap;

ChatStatement BuildChatInsert(int tableNumber, const ColumnValues& columns);
ChatStatement BuildChatUpdate(int tableNumber, const CString& condition, const CStringArray& conditionValues,
                              const ColumnValues& columns);

// The typed change records of the chat tables.
enum class ChatRecord { RegChatContent, ModChatContent, SetChatRoomInfo, RoomRead };

struct ChatRecordKey {
  CString chatId, roomId, userId, ownerId, timeKey;
};

bool ChatMirrorOn();
bool TypedRecordMode();
bool JsonMirrorMode();

// Runs the change and, when it succeeded, mirrors it; the local result.
bool ExecuteChatChange(DatabaseInterface& db, const ChatStatement& change, ChatRecord record,
                       const ChatRecordKey& key);
// Mirrors a change that already ran.
void MirrorChatChange(DatabaseInterface& db, const ChatStatement& change, ChatRecord record,
                      const ChatRecordKey& key);
// Only the typed record (changes that send nothing in the other modes).
void SendChatRecord(DatabaseInterface& db, ChatRecord record, const ChatRecordKey& key);

// Table numbers of the chat tables.
inline constexpr int kTableChatContent = 3;
inline constexpr int kTableChatRoomInfo = 4;
inline constexpr int kTableChatNotice = 17;
inline constexpr int kTableChatRoomInfoTopFixed = 19;

// True when the stored table of that number has the column.
bool TableHasColumn(DatabaseInterface& db, int tableNumber, const CString& column);
