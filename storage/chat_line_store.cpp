// The chat line store: every chat line of every room in tblChatContent, stored as
// it is sent or received and read back page by page for the transcript.
#include <json/json.h>

#include <iterator>

#include "common/id_list.h"
#include "common/session_state.h"
#include "storage/chat_caches.h"
#include "storage/chat_mirror.h"
#include "storage/server_database_records.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/owner_condition.h"
#include "storage/store_messages.h"
#include "storage/line_delivery.h"
#include "storage/store_neighbours.h"

namespace {

const char* const kReadComplete = "[READ_COMPLETE]";
const char* const kDeprecatedUnread = "DEPRECATED";
const char* const kListColumns =
    "sChatId, sTalkerId, sTalkerName, sTalkerNickName, sTalkDate, sTalkerContent, sSendComplete, "
    "sUnReadUserIds, sOriginalFileName, sDeleted, rowid";
constexpr long long kRowidWindow = 200000;

// The file name after the first "/" of an attachment link whose key part holds no
// ":" (a host with a port is not an attachment key).
CString FileNameAfterPrefix(const CString& content, const char* prefix) {
  const int length = static_cast<int>(qstrlen(prefix));
  if (!content.startsWith(QLatin1String(prefix))) return CString();
  if (content.mid(length).contains(QLatin1Char(':'))) return CString();
  const int slash = content.indexOf(QLatin1Char('/'), length);
  return slash < 0 ? CString() : content.mid(slash + 1);
}

CString OriginalFileName(const CString& content) {
  if (content.startsWith(QLatin1String("ATTACH://"))) return FileNameAfterPrefix(content, "ATTACH://");
  return FileNameAfterPrefix(content, "C_ATTACH://");
}

CStringArray Join(CStringArray first, const CStringArray& second) {
  first.append(second);
  return first;
}

// A stored line's columns in the order the statement builder puts them (by name).
const char* const kLineColumns[] = {"sChatId",      "sOriginalFileName", "sOwnerId",       "sRoomId",
                                    "sSendComplete", "sTalkDate",        "sTalkerContent", "sTalkerId",
                                    "sTalkerName",   "sTalkerNickName",  "sUnReadUserIds"};

ColumnValues LineColumnMap(const CStringArray& values) {
  ColumnValues columns;
  for (size_t i = 0; i < std::size(kLineColumns); ++i) columns[kLineColumns[i]] = values.value(static_cast<qsizetype>(i));
  return columns;
}

// The line insert's text is the same for every line, so it is built once; only the
// JSON mirroring mode needs the request built from each line's values.
ChatStatement BuildLineInsert(const CStringArray& values) {
  if (JsonMirrorMode()) return BuildChatInsert(kTableChatContent, LineColumnMap(values));
  static const CString sql = BuildChatInsert(kTableChatContent, LineColumnMap({})).sql;
  return {sql, values, Json::Value()};
}

}  // namespace

int CDBEmulator::QueueInsertChat(const CString& chatId, const CString& roomId, const CString& talkerId,
                                 const CString& talkerName, const CString& talkerNickName, const CString& talkDate,
                                 const CString& content, bool sending, bool alert, bool synchronous) {
  const CString sendingFlag = sending ? "Y" : "N";
  const CString alertFlag = alert ? "Y" : "N";
  if (synchronous) {
    InsertChatWithThread(chatId, roomId, talkerId, talkerName, talkerNickName, talkDate, content, sendingFlag,
                         alertFlag, 1);
  } else {
    PushComplexJob(QStringLiteral("InsertChatWithThread"),
                   {chatId, roomId, talkerId, talkerName, talkerNickName, talkDate, content, sendingFlag, alertFlag});
  }
  return 1;
}

bool CDBEmulator::InsertChatWithThread(const CString& chatId, const CString& roomId, const CString& talkerId,
                                       const CString& talkerName, const CString& talkerNickName,
                                       const CString& talkDate, const CString& content, const CString& sending,
                                       const CString& alert, int storedSynchronously) {
  if (content == QLatin1String(kReadComplete))
    return SaveReadCompleteNow(CString(), roomId, talkerId, CString(), CString()) != 0;

  const bool mine = IsSameUserId(talkerId);
  const bool beingSent = sending == QLatin1String("Y");
  const CString originalFileName = OriginalFileName(content);
  const CString owner = GetOwnerId();
  const ChatStatement insert =
      BuildLineInsert({chatId, originalFileName, owner, roomId, mine && beingSent ? "N" : "Y", talkDate, content,
                       talkerId, talkerName, talkerNickName, kDeprecatedUnread});
  if (!ExecuteChatChange(db_, insert, ChatRecord::RegChatContent, {chatId, roomId, {}, owner, {}})) return false;

  ApplyChatToRoom(roomId, content, talkDate, mine, !beingSent,
                  talkerId == QLatin1String("%system%") ? kRoomSystemLine : kRoomChatLine);
  SaveReadComplete(talkerId, roomId, talkDate, 0);

  // The sender reads their own line in the open window at once.
  const bool dropOwnId = beingSent && StoreFindTalkWindow(roomId).window != 0;
  auto record = std::make_unique<TALK_RECORD>();
  record->chatId = chatId;
  record->talkerId = talkerId;
  record->talkerName = talkerName;
  record->talkerNickName = talkerNickName;
  record->unreadUsers = GetLineUnreadUsers(roomId, chatId, talkDate, dropOwnId, kDeprecatedUnread);
  record->talkDate = talkDate;
  record->content = content;
  record->roomId = roomId;
  record->quiet = storedSynchronously != 0;
  record->originalFileName = originalFileName;
  PushMainWindowJob(roomId, alert, std::move(record));

  StampTalkSyncMark();
  return true;
}

bool CDBEmulator::PushMainWindowJob(const CString& roomId, const CString& alert, std::unique_ptr<TALK_RECORD> record) {
  // Without a main window the record goes and the line stays stored.
  return DeliverStoredLine(std::move(record), alert + roomId);
}

bool CDBEmulator::MarkChatSent(const CString& chatId) {
  const OwnerCondition owner = MakeOwnerCondition();
  const ChatStatement update =
      BuildChatUpdate(kTableChatContent, owner.sql + " AND sChatId=?", Join(owner.values, {chatId}),
                      {{"sSendComplete", "Y"}});
  Json::Value typedRecord;
  if (ChatMirrorOn() && TypedRecordMode()) {
    typedRecord["sChatId"] = chatId.toStdString();
    typedRecord["sOwnerId"] = TypedRecordOwnerId().toStdString();
  }
  return db_.PushUpdate(update.sql, update.values, ChatMirrorOn() ? update.request : Json::Value(), typedRecord);
}

namespace {

bool UpdateLineText(DatabaseInterface& db, const CString& chatId, const ColumnValues& columns) {
  const OwnerCondition owner = MakeOwnerCondition();
  const ChatStatement update =
      BuildChatUpdate(kTableChatContent, "sChatId=? AND " + owner.sql, Join({chatId}, owner.values), columns);
  return ExecuteChatChange(db, update, ChatRecord::ModChatContent, {chatId, {}, {}, TypedRecordOwnerId(), {}});
}

}  // namespace

bool CDBEmulator::UpdateChatContent(const CString& chatId, const CString& content) {
  if (!UpdateLineText(db_, chatId, {{"sTalkerContent", content}})) return false;
  TouchTalkSyncMark();
  return true;
}

void CDBEmulator::RewriteChatLine(const CString& roomId, const CString& chatId, const CString& content) {
  UpdateChatContent(chatId, content);
  RefreshRoomLastTalk(roomId, chatId, content);
}

void CDBEmulator::RunInQueueOrder(const CString& jobName, const CStringArray& arguments,
                                  const std::function<void()>& now) {
  // A job counts as pending until it has run: with none pending, every job pushed
  // before this call has finished, so running at once keeps the order too.
  if (PendingComplexJobs() == 0 || !PushComplexJob(jobName, arguments)) now();
}

void CDBEmulator::RewriteChatLineInQueueOrder(const CString& roomId, const CString& chatId, const CString& content) {
  RunInQueueOrder(QStringLiteral("RewriteChatLineWithThread"), {roomId, chatId, content},
                  [&] { RewriteChatLine(roomId, chatId, content); });
}

void CDBEmulator::DeleteChatLineInQueueOrder(const CString& roomId, const CString& chatId) {
  RunInQueueOrder(QStringLiteral("DeleteChatLineWithThread"), {roomId, chatId},
                  [&] { DeleteChatContent(roomId, chatId, false); });
}

bool CDBEmulator::MarkChatDeleted(const CString& chatId, const CString& content) {
  if (!UpdateLineText(db_, chatId, {{"sTalkerContent", content}, {"sDeleted", "Y"}})) return false;
  TouchTalkSyncMark();
  return true;
}

namespace {

// Rowids above this bound are the newest 200000 lines below the room's last page.
CString RowidWindowFloor(DatabaseInterface& db, const CString& cachedBound) {
  long long top = 0;
  if (!cachedBound.isEmpty()) {
    top = cachedBound.toLongLong();
  } else {
    CStringTable rows;
    if (db.Query("SELECT MAX(rowid) FROM tblChatContent", rows) && rows.GetSize() > 0)
      top = rows.GetCell(0, 0).toLongLong();
  }
  const long long floor = top - kRowidWindow;
  return QString::number(floor < 0 ? 0 : floor);
}

CString LimitClause(int offset, int limit) {
  CString clause;
  if (limit > 0) clause += " LIMIT " + QString::number(limit);
  // SQLite takes an offset only after a limit; -1 is "no limit".
  if (offset > 0) clause += (limit > 0 ? CString() : CString(" LIMIT -1")) + " OFFSET " + QString::number(offset);
  return clause;
}

// The same page as LimitClause, its numbers bound: -1 is "no limit".
void AppendBoundPage(CString& sql, CStringArray& values, int offset, int limit) {
  if (limit <= 0 && offset <= 0) return;
  sql += " LIMIT CAST(? AS INTEGER) OFFSET CAST(? AS INTEGER)";
  values << QString::number(limit > 0 ? limit : -1) << QString::number(offset > 0 ? offset : 0);
}

}  // namespace

bool CDBEmulator::SelectChatContents(const CString& roomId, CStringTable& table, int offset, int limit,
                                     const CString& fromKey, const CString& toKey, bool attachmentsOnly,
                                     bool noRowidWindow) {
  const OwnerCondition owner = MakeOwnerCondition();
  CString sql = CString("SELECT ") + kListColumns + " FROM tblChatContent WHERE sRoomId=? AND " + owner.sql;
  CStringArray values = Join({roomId}, owner.values);
  if (!fromKey.isEmpty()) {
    sql += " AND substr(sTalkDate, 1, 14) >= ?";
    values << fromKey.left(14);
  }
  if (!toKey.isEmpty()) {
    sql += " AND substr(sTalkDate, 1, 14) < ?";
    values << toKey.left(14);
  }
  if (attachmentsOnly)
    sql += " AND (sTalkerContent LIKE '%ATTACH://%' OR sTalkerContent LIKE '%C_ATTACH://%' "
           "OR sTalkerContent LIKE '%P_ATTACH://%')";
  // "+rowid" keeps the window out of index choice: with it usable, SQLite walks the
  // owner index and sorts the whole room instead of reading the room/time index.
  // The floor and the page are bound, so that the first page of every room an opening
  // reads comes from one prepared statement.
  if (!noRowidWindow) {
    sql += " AND +rowid > CAST(? AS INTEGER)";
    values << RowidWindowFloor(db_, chat_->PagingBound(roomId));
  }
  // Lines of one time key keep one order, so that a page below a line follows on.
  sql += " ORDER BY sTalkDate DESC, rowid DESC";
  AppendBoundPage(sql, values, offset, limit);
  if (!db_.QueryBound(sql, values, table)) return false;
  for (int r = 0; r < table.GetSize(); ++r)
    table.SetCell(r, 7, GetLineUnreadUsers(roomId, table.GetCell(r, 0), table.GetCell(r, 4), true,
                                           table.GetCell(r, 7)));
  if (table.GetSize() > 0) chat_->SetPagingBound(roomId, table.GetCell(table.GetSize() - 1, 10));
  return true;
}

bool CDBEmulator::SelectChatContentsBefore(const CString& roomId, CStringTable& table, const CString& beforeKey,
                                           const CString& beforeRowid, int limit) {
  const OwnerCondition owner = MakeOwnerCondition();
  // Every value is bound, so that one prepared statement serves every page: a text
  // that changed with each page filled the statement cache, and emptying it cost a
  // frame every few hundred pages.
  const CString rowid = QString::number(beforeRowid.toLongLong());
  CString sql = CString("SELECT ") + kListColumns + " FROM tblChatContent WHERE sRoomId=? AND " + owner.sql +
                " AND sTalkDate <= ? AND (sTalkDate < ? OR rowid < CAST(? AS INTEGER))";
  sql += " AND +rowid > CAST(? AS INTEGER)";
  sql += " ORDER BY sTalkDate DESC, rowid DESC" + LimitClause(0, limit);
  const CString windowFloor = RowidWindowFloor(db_, chat_->PagingBound(roomId));
  const CStringArray values = Join(Join({roomId}, owner.values), {beforeKey, beforeKey, rowid, windowFloor});
  if (!db_.QueryBound(sql, values, table)) return false;
  for (int r = 0; r < table.GetSize(); ++r)
    table.SetCell(r, 7, GetLineUnreadUsers(roomId, table.GetCell(r, 0), table.GetCell(r, 4), true,
                                           table.GetCell(r, 7)));
  if (table.GetSize() > 0) chat_->SetPagingBound(roomId, table.GetCell(table.GetSize() - 1, 10));
  return true;
}

bool CDBEmulator::SelectChatContentsBetween(CStringTable& table, const CString& roomId, const CString& fromKey,
                                            const CString& toKey) {
  const OwnerCondition owner = MakeOwnerCondition();
  const CString sql = CString("SELECT ") + kListColumns +
                      " FROM tblChatContent WHERE sRoomId=? AND sTalkDate >= ? AND sTalkDate < ? AND " + owner.sql +
                      " ORDER BY sTalkDate DESC";
  if (!db_.QueryBound(sql, Join({roomId, fromKey, toKey}, owner.values), table)) return false;
  for (int r = 0; r < table.GetSize(); ++r)
    table.SetCell(r, 7, GetLineUnreadUsers(roomId, table.GetCell(r, 0), table.GetCell(r, 4), true,
                                           table.GetCell(r, 7)));
  if (table.GetSize() > 0) chat_->SetPagingBound(roomId, table.GetCell(table.GetSize() - 1, 10));
  return true;
}

namespace {

struct BoundQuery {
  CString sql;
  CStringArray values;
};

BoundQuery ChatTextLinesQuery(const CString& roomId, const CString& fromKey) {
  const OwnerCondition owner = MakeOwnerCondition();
  BoundQuery query{"SELECT sTalkerId, sTalkerName, sTalkDate, sTalkerContent FROM tblChatContent WHERE sRoomId=? AND " +
                       owner.sql,
                   Join({roomId}, owner.values)};
  if (!fromKey.isEmpty()) {
    query.sql += " AND substr(sTalkDate, 1, 14) >= ?";
    query.values << fromKey.left(14);
  }
  query.sql += " ORDER BY sTalkDate ASC, rowid ASC";
  return query;
}

}  // namespace

bool CDBEmulator::SelectChatTextLines(const CString& roomId, const CString& fromKey, CStringTable& table) {
  const BoundQuery query = ChatTextLinesQuery(roomId, fromKey);
  return db_.QueryBound(query.sql, query.values, table);
}

bool CDBEmulator::VisitChatTextLines(const CString& roomId, const CString& fromKey, const ChatTextLineVisitor& visit) {
  const BoundQuery query = ChatTextLinesQuery(roomId, fromKey);
  return db_.QueryEachRow(query.sql, query.values, [&visit](const StreamedRow& row) {
    return visit(ChatTextLineView{row.Text(0), row.Text(1), row.Text(2), row.Text(3)});
  });
}

bool CDBEmulator::GetChatLine(const CString& chatId, CStringTable& table) {
  const OwnerCondition owner = MakeOwnerCondition();
  return db_.QueryBound(CString("SELECT ") + kListColumns + " FROM tblChatContent WHERE sChatId=? AND " + owner.sql,
                        Join({chatId}, owner.values), table);
}

void CDBEmulator::ForgetRoomCacheEntry(const CString& roomId) {
  std::lock_guard<std::mutex> guard(chat_->lock);
  chat_->pagingBounds.erase(roomId);
}

bool CDBEmulator::ChatLineExists(const CString& roomId, const CString& chatId) {
  const OwnerCondition owner = MakeOwnerCondition();
  CStringTable rows;
  return db_.QueryBound("SELECT * FROM tblChatContent WHERE sRoomId=? AND sChatId=? AND " + owner.sql,
                        Join({roomId, chatId}, owner.values), rows) &&
         rows.GetSize() > 0;
}

CString CDBEmulator::GetTalkContent(const CString& roomId, const CString& chatId, bool conferenceLine) {
  const OwnerCondition owner = MakeOwnerCondition();
  const CString sql = conferenceLine ? "SELECT sTalkContent FROM tblConferenceContent"
                                     : "SELECT sTalkerContent FROM tblChatContent";
  CStringTable rows;
  if (!db_.QueryBound(sql + " WHERE sRoomId=? AND sChatId=? AND " + owner.sql, Join({roomId, chatId}, owner.values),
                      rows) ||
      rows.GetSize() == 0)
    return CString();
  return rows.GetCell(0, 0);
}

int CDBEmulator::CountLinesToMatch(const CString& roomId, const CString& word, const CString& beforeKey) {
  const OwnerCondition owner = MakeOwnerCondition();
  CStringTable rows;
  if (!db_.QueryBound("SELECT MAX(sTalkDate) FROM tblChatContent WHERE sRoomId=? AND " + owner.sql +
                          " AND instr(sTalkerContent, ?) > 0 AND sTalkDate < ?",
                      Join(Join({roomId}, owner.values), {word, beforeKey}), rows) ||
      rows.GetSize() == 0 || rows.GetCell(0, 0).isEmpty())
    return 0;
  const CString found = rows.GetCell(0, 0);
  if (!db_.QueryBound("SELECT COUNT(*) FROM tblChatContent WHERE sRoomId=? AND " + owner.sql +
                          " AND sTalkDate < ? AND sTalkDate >= ?",
                      Join(Join({roomId}, owner.values), {beforeKey, found}), rows) ||
      rows.GetSize() == 0)
    return 0;
  return rows.GetCell(0, 0).toInt();
}
