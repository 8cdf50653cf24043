// Conference rooms and their lines.
#include "storage/conference_store.h"

#include <algorithm>
#include <memory>

#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/startup_switches.h"
#include "common/text_convert.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/chat_line_notice.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/like_pattern.h"
#include "storage/note_messages.h"
#include "storage/note_store_common.h"
#include "storage/server_database_mirror.h"
#include "storage/table_definition.h"
#include "storage/talk_record.h"

namespace {

BoundCondition OwnerAnd(const CString& clause, const CStringArray& values, const CString& prefix = CString()) {
  BoundCondition where;
  where.And(clause, values);
  const BoundCondition owner = StrictOwnerCondition(prefix);
  return where.And(owner.sql, owner.values);
}

bool IsConferenceRoomColumn(const CString& name) {
  for (const TABLE_COLUMN& column : GetTableDefinition(STORE_TABLE_CONFERENCE_ROOM).columns)
    if (column.name == name) return true;
  return false;
}


// " LIMIT n", " LIMIT -1" for an offset alone, then " OFFSET m".
CString Paging(int limit, int offset) {
  CString sql;
  if (limit > 0) {
    sql = QStringLiteral(" LIMIT %1").arg(limit);
  } else if (offset > 0) {
    sql = QStringLiteral(" LIMIT -1");
  }
  if (offset > 0) sql += QStringLiteral(" OFFSET %1").arg(offset);
  return sql;
}

// The line conditions of both conference line lists.
BoundCondition LineConditions(const CString& roomId, const CString& dateFrom, const CString& dateTo,
                              bool attachmentsOnly) {
  BoundCondition where = OwnerAnd("sRoomId=?", {roomId});
  if (!dateFrom.isEmpty()) where.And("substr(sTalkDate, 1, 14)>=substr(?, 1, 14)", {dateFrom});
  if (!dateTo.isEmpty()) where.And("substr(sTalkDate, 1, 14)<substr(?, 1, 14)", {dateTo});
  if (attachmentsOnly) where.And("substr(sTalkContent, 1, 9)='ATTACH://'");
  return where;
}

// Hands a stored line to the open conference window of its room (it frees both).
void HandToConferenceWindow(const CString& chatId, const CString& roomId, const CString& talkerId,
                            const CString& talkerName, const CString& talkDate, const CString& content) {
  const HWND window = FindOpenWindowHandle(WINDOW_KIND_CONFERENCE_TALK, {roomId});
  if (window == 0) return;
  auto notice = std::make_unique<ChatLineNotice>();
  notice->line.chatId = chatId;
  notice->line.talkerId = talkerId;
  notice->line.talkerName = talkerName;
  notice->line.talkDate = talkDate;
  notice->line.content = content;
  notice->line.roomId = roomId;
  notice->marker = roomId;
  // A window that went away before it took the line frees it.
  qv::SendOwned(window, UM_NOTIFY_NEW_TALK, std::move(notice));
}

}  // namespace

CDBEmulator& CConferenceStore::Store() { return static_cast<CDBEmulator&>(*this); }

bool CConferenceStore::InsertConferenceRoom(const CString& roomId, const CString& creatorId,
                                            const CString& creatorName, const CString& createTime,
                                            const CString& subject, const CString& content, const CString& receivers,
                                            bool isPrivate) {
  const BuiltStatement built = BuildStoreInsert(STORE_TABLE_CONFERENCE_ROOM, {{"sRoomId", roomId},
                                                                              {"sCreatorId", creatorId},
                                                                              {"sCreatorName", creatorName},
                                                                              {"sCreateTime", createTime},
                                                                              {"sSubject", subject},
                                                                              {"sContent", content},
                                                                              {"sReceivers", receivers},
                                                                              {"sOwnerId", GetOwnerId()},
                                                                              {"cPrivate", YesNo(isPrivate)}});
  // A room opened again replaces its row; a failed insert keeps the old one.
  DatabaseInterface& db = Store().Database();
  const BuiltStatement removal = BuildStoreDelete(STORE_TABLE_CONFERENCE_ROOM, OwnerAnd("sRoomId=?", {roomId}));
  const bool stored = db.RunAtomically([&] {
    RunBuilt(db, removal);
    return RunBuilt(db, built);
  });
  if (!stored) return false;
  MirrorBuilt(SDB_CONFERENCE, removal);
  MirrorBuilt(SDB_CONFERENCE, built);
  return true;
}

bool CConferenceStore::UpdateConferenceReceivers(const CString& roomId, const CString& userIds,
                                                 const CString& userNames) {
  // Pairs only where both lists have an entry (an empty list has none).
  const QStringList ids = userIds.isEmpty() ? QStringList() : userIds.split(QLatin1Char(','));
  const QStringList names = userNames.isEmpty() ? QStringList() : userNames.split(QLatin1Char(','));
  QStringList entries;
  for (qsizetype i = 0; i < std::min(ids.size(), names.size()); ++i) entries << ids[i] + QLatin1Char('\\') + names[i];
  const BuiltStatement built = BuildStoreUpdate(STORE_TABLE_CONFERENCE_ROOM, OwnerAnd("sRoomId=?", {roomId}),
                                                {{"sReceivers", entries.join(QLatin1Char('/'))}});
  if (!RunBuilt(Store().Database(), built)) return false;
  MirrorBuilt(SDB_CONFERENCE, built);
  return true;
}

bool CConferenceStore::InsertConferenceContent(const CString& chatId, const CString& roomId, const CString& talkerId,
                                               const CString& talkerName, const CString& talkDate,
                                               const CString& content) {
  DatabaseInterface& db = Store().Database();
  const BuiltStatement removal = BuildStoreDelete(STORE_TABLE_CONFERENCE_CONTENT, OwnerAnd("sChatId=?", {chatId}));
  const BuiltStatement insert = BuildStoreInsert(STORE_TABLE_CONFERENCE_CONTENT, {{"sChatId", chatId},
                                                                                  {"sRoomId", roomId},
                                                                                  {"sTalkerId", talkerId},
                                                                                  {"sTalkerName", talkerName},
                                                                                  {"sTalkDate", talkDate},
                                                                                  {"sTalkContent", content},
                                                                                  {"sOwnerId", GetOwnerId()}});
  // One unit: a failed insert must not have removed the line it was to replace.
  const bool stored = db.RunAtomically([&] {
    RunBuilt(db, removal);
    return RunBuilt(db, insert);
  });
  if (!stored) return false;
  MirrorBuilt(SDB_CONFERENCE, removal);
  MirrorBuilt(SDB_CONFERENCE, insert);
  if (talkerId != QLatin1String("%system%")) HandToConferenceWindow(chatId, roomId, talkerId, talkerName, talkDate, content);
  return true;
}

bool CConferenceStore::UpdateConferenceContent(const CString& chatId, const CString& content) {
  const BuiltStatement built = BuildStoreUpdate(STORE_TABLE_CONFERENCE_CONTENT, OwnerAnd("sChatId=?", {chatId}),
                                                {{"sTalkContent", content}});
  if (!RunBuilt(Store().Database(), built)) return false;
  MirrorBuilt(SDB_CONFERENCE, built);
  return true;
}

bool CConferenceStore::SelectConferenceRooms(CStringTable& table, int offset, int limit, const CString& searchField,
                                             const CString& word, const CString& roomId) {
  table.Clear();
  if (searchField == QLatin1String("%ALLITEM%")) {
    const BoundCondition ownerA = StrictOwnerCondition("A.");
    const BoundCondition ownerB = StrictOwnerCondition("B.");
    BoundCondition where;
    where.And(ownerA.sql, ownerA.values).And(ownerB.sql, ownerB.values);
    if (!word.isEmpty()) {
      where.And("(" + ContainsCondition("B.sCreatorName") + " OR " + ContainsCondition("B.sSubject") + " OR " +
                    ContainsCondition("B.sReceivers") + " OR (A.sRoomId = B.sRoomId AND " +
                    ContainsCondition("A.sTalkContent") + "))",
                {ContainsPattern(word), ContainsPattern(word), ContainsPattern(word), ContainsPattern(word)});
    }
    return Store().Database().QueryBound(
        "SELECT B.sRoomId, B.sCreatorId, B.sCreatorName, B.sCreateTime, B.sSubject, B.sContent, B.sReceivers, "
        "B.cPrivate FROM tblConferenceContent A, tblConferenceRoom B WHERE " + where.sql +
            " GROUP BY B.sRoomId ORDER BY B.sCreateTime DESC",
        where.values, table);
  }
  BoundCondition where = StrictOwnerCondition();
  if (!roomId.isEmpty()) where.And("sRoomId=?", {roomId});
  if (!word.isEmpty()) {
    if (!IsConferenceRoomColumn(searchField)) return false;  // a column name cannot be bound
    where.And(ContainsCondition(searchField), {ContainsPattern(word)});
  }
  return Store().Database().QueryBound(
      "SELECT sRoomId, sCreatorId, sCreatorName, sCreateTime, sSubject, sContent, sReceivers, cPrivate FROM "
      "tblConferenceRoom WHERE " + where.sql + " ORDER BY sCreateTime DESC" + Paging(limit, offset),
      where.values, table);
}

bool CConferenceStore::SelectConferenceContents(const CString& roomId, CStringTable& table, int offset, int limit,
                                                const CString& dateFrom, const CString& dateTo,
                                                bool attachmentsOnly) {
  const BoundCondition where = LineConditions(roomId, dateFrom, dateTo, attachmentsOnly);
  return Store().Database().QueryBound(
      "SELECT sChatId, sTalkerId, sTalkerName, '', sTalkDate, sTalkContent, 'Y', '', '', '' FROM "
      "tblConferenceContent WHERE " + where.sql + " ORDER BY sTalkDate DESC" + Paging(limit, offset),
      where.values, table);
}

bool CConferenceStore::SelectConferenceContentsByServerIndex(const CString& roomId, CStringTable& table, int offset,
                                                             int limit, const CString& dateFrom,
                                                             const CString& dateTo, bool attachmentsOnly) {
  const BoundCondition where = LineConditions(roomId, dateFrom, dateTo, attachmentsOnly);
  return Store().Database().QueryBound(
      "SELECT sChatId, sTalkerId, sTalkerName, sTalkDate, sTalkContent, sServerIdx FROM tblConferenceContent "
      "WHERE " + where.sql + " ORDER BY sServerIdx DESC" + Paging(limit, offset),
      where.values, table);
}

int CConferenceStore::CountConferenceSearchBefore(const CString& roomId, const CString& word, const CString& date) {
  BoundCondition where = OwnerAnd("sRoomId=?", {roomId});
  where.And(ContainsCondition("sTalkContent") + " AND sTalkDate<?", {ContainsPattern(word), date});
  CStringTable rows;
  if (!Store().Database().QueryBound("SELECT COUNT(sTalkDate) FROM tblConferenceContent WHERE " + where.sql,
                                     where.values, rows) ||
      rows.GetSize() == 0)
    return 0;
  return rows.GetCell(0, 0).toInt();
}
