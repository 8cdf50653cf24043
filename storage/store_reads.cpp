// Small reads of rooms, team and conference lines, buddy folders, unread counts,
// note headers, readers, sync marks and departments.
#include <set>

#include "common/session_state.h"
#include "common/startup_switches.h"
#include "storage/chat_mirror.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/owner_condition.h"
#include "storage/room_info.h"
#include "storage/statement_builders.h"
#include "storage/table_definition.h"
#include "storage/store_reads.h"

namespace {

CStringArray Join(CStringArray first, const CStringArray& second) {
  first.append(second);
  return first;
}

// Cell (0, 0) of a bound query, or `fallback` when it fails or gives no row.
CString FirstCell(DatabaseInterface& db, const CString& sql, const CStringArray& values,
                  const CString& fallback = CString()) {
  CStringTable rows;
  if (!db.QueryBound(sql, values, rows) || rows.GetSize() == 0) return fallback;
  return rows.GetCell(0, 0);
}

// The integer of a one-row count, else 0.
int CountOf(DatabaseInterface& db, const CString& sql, const CStringArray& values) {
  CStringTable rows;
  if (!db.QueryBound(sql, values, rows) || rows.GetSize() != 1) return 0;
  return rows.GetCell(0, 0).toInt();
}

CString YesNo(BOOL flag) { return flag ? QStringLiteral("Y") : QStringLiteral("N"); }

CString ListedRoomField(const CRoomInfo& room, const CString& column) {
  if (column == QLatin1String("sRoomName")) return room.GetRoomName();
  if (column == QLatin1String("sUserIds")) return room.GetUserIds();
  if (column == QLatin1String("sUserNames")) return room.GetUserNames();
  if (column == QLatin1String("sLastTalkContent")) return room.GetLastTalkContent();
  if (column == QLatin1String("sLastTalkDate")) return room.GetLastTalkDate();
  if (column == QLatin1String("sSkinPath")) return room.GetSkinPath();
  if (column == QLatin1String("sPicturePath")) return room.GetPicturePath();
  if (column == QLatin1String("sOriginalRoomName")) return room.GetOriginalRoomName();
  if (column == QLatin1String("cNotify")) return YesNo(room.IsNotify());
  if (column == QLatin1String("cAlwaysTop")) return YesNo(room.IsAlwaysTop());
  if (column == QLatin1String("sFavorite")) return YesNo(room.IsFavorite());
  if (column == QLatin1String("sDeleted")) return YesNo(room.IsDeleted());
  return {};
}

// A conference room's highest or lowest line index: "-1" when none is indexed.
CString ConferenceIndex(DatabaseInterface& db, const char* aggregate, const CString& roomId) {
  const OwnerCondition owner = MakeOwnerCondition();
  CStringTable rows;
  if (!db.QueryBound(CString("SELECT ") + aggregate +
                         "(sServerIdx) from tblConferenceContent WHERE ifnull(sServerIdx, 1) AND sRoomId = ? AND " +
                         owner.sql,
                     Join({roomId}, owner.values), rows) ||
      rows.GetSize() == 0)
    return {};
  const CString index = rows.GetCell(0, 0);
  return index.isEmpty() ? QStringLiteral("-1") : index;
}

}  // namespace

CDBEmulator& CStoreReads::Store() { return static_cast<CDBEmulator&>(*this); }

CString CStoreReads::GetRoomInfoField(const CString& roomId, const CString& column) {
  // The column name is pasted into the query: only the table's own names go there. A
  // name the table is made with goes at once (a chat toast asks for one at every
  // line, and each look at the table's columns is a read of the file of its own):
  // the query only runs where the table has such a column. Any other name, and a
  // query that fails, is first looked up among the table's columns as they are now.
  const bool madeWith = IsDefinedColumn(kTableChatRoomInfo, column);
  if (!madeWith && !TableHasColumn(Store().Database(), kTableChatRoomInfo, column)) return {};
  CStringTable rows;
  bool answered = QueryRoomField(roomId, column, rows);
  if (!answered && madeWith) {
    if (!TableHasColumn(Store().Database(), kTableChatRoomInfo, column)) return {};
    answered = QueryRoomField(roomId, column, rows);
  }
  // The stored row answers (the views and the notices read what the table keeps); a
  // room only the list knows answers from its record.
  if (answered && rows.GetSize() > 0) return rows.GetCell(0, 0);
  if (CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom(roomId)) return ListedRoomField(*room, column);
  return {};
}

bool CStoreReads::QueryRoomField(const CString& roomId, const CString& column, CStringTable& rows) {
  const OwnerCondition owner = MakeOwnerCondition();
  return Store().Database().QueryBound("SELECT " + column + " FROM tblChatRoomInfo WHERE sRoomId=? AND " + owner.sql,
                                       Join({roomId}, owner.values), rows);
}

CString CStoreReads::GetMaxTopFixedOrder() {
  const OwnerCondition owner = MakeOwnerCondition();
  // By number: with eleven pins the highest is 10, not "9".
  const CString highest = FirstCell(
      Store().Database(),
      "SELECT MAX(CAST(sTopFixedOrder AS INTEGER)) from tblChatRoomInfoTopFixed WHERE " + owner.sql, owner.values);
  return highest.isEmpty() ? QStringLiteral("0") : highest;
}

bool CStoreReads::ListFavoriteRooms(CStringTable& table) {
  table.Clear();
  std::vector<CRoomInfo*> rooms;
  CRoomInfoMgr::GetInstance().CopyTo(rooms);
  for (CRoomInfo* room : rooms) {
    if (!room->IsFavorite()) continue;
    table.AddRow(CStringArray{room->GetRoomId(), room->GetRoomName(), room->GetUserIds(), room->GetUserNames(),
                              room->GetPicturePath()});
  }
  return true;
}

int CStoreReads::CountTeamTalksSince(const CString& teamId, const CString& date) {
  if (!IsDigitsOnly(date)) return 0;
  const OwnerCondition owner = MakeOwnerCondition();
  return CountOf(Store().Database(),
                 "SELECT COUNT(sTalkDate) FROM tblTeamTalk WHERE (sTeamId=? OR sTeamId=?) AND sDate >= ? AND " +
                     owner.sql,
                 Join({"T" + teamId, "A" + teamId, date}, owner.values));
}

CString CStoreReads::GetMaxTeamTalkServerIdx(const CString& teamId) {
  const OwnerCondition owner = MakeOwnerCondition();
  return FirstCell(Store().Database(),
                   "SELECT MAX(sServerIdx) from tblTeamTalk WHERE ifnull(sServerIdx, 0) AND sTeamId = ? AND " +
                       owner.sql,
                   Join({teamId}, owner.values));
}

CString CStoreReads::GetMaxConferenceServerIdx(const CString& roomId) {
  return ConferenceIndex(Store().Database(), "MAX", roomId);
}

CString CStoreReads::GetMinConferenceServerIdx(const CString& roomId) {
  return ConferenceIndex(Store().Database(), "MIN", roomId);
}

CString CStoreReads::GetMaxMyFolderOrder() {
  const OwnerCondition owner = MakeOwnerCondition();
  // The maximum is the user's own: one file holds the folders of every account.
  return FirstCell(Store().Database(),
                   "SELECT sOrder FROM tblMyFolder WHERE sOrder=(SELECT MAX(sOrder) from tblMyFolder WHERE " +
                       owner.sql + ") AND " + owner.sql,
                   Join(owner.values, owner.values));
}

CString CStoreReads::GetMyFolderOrder(const CString& folderId) {
  const OwnerCondition owner = MakeOwnerCondition();
  return FirstCell(Store().Database(), "SELECT sOrder FROM tblMyFolder WHERE sFolderId=? AND " + owner.sql,
                   Join({folderId}, owner.values));
}

int CStoreReads::CountUnread(bool alarms) {
  const OwnerCondition owner = MakeOwnerCondition();
  return CountOf(Store().Database(),
                 CString("SELECT COUNT(sMsgId) FROM ") + (alarms ? "tblAlarm" : "tblMessage") +
                     " WHERE cRead = 'N' AND " + owner.sql,
                 owner.values);
}

int CStoreReads::GetUnreadCount(const CString& key, bool countAll, bool alarm, bool item) {
  if (countAll) return CountUnread(alarm);
  if (key.isEmpty()) return 1;
  DatabaseInterface& db = Store().Database();
  const OwnerCondition owner = MakeOwnerCondition();
  if (!item)
    return FirstCell(db, "SELECT sUnReadCount From tblChatRoomInfo WHERE sRoomId=? AND " + owner.sql,
                     Join({key}, owner.values))
        .toInt();
  CStringTable rows;
  if (!db.QueryBound(CString("SELECT cRead From ") + (alarm ? "tblAlarm" : "tblMessage") +
                         " WHERE sMsgId=? AND " + owner.sql,
                     Join({key}, owner.values), rows) ||
      rows.GetSize() == 0)
    return 0;
  return rows.GetCell(0, 0) == QLatin1String("Y") ? 0 : 1;
}

int CStoreReads::CountAllUnread() { return CountUnread(false) + CountUnread(true); }

int CStoreReads::CountUnreadUnbookmarkedReceived() {
  const OwnerCondition owner = MakeOwnerCondition();
  return CountOf(Store().Database(),
                 CString("SELECT COUNT(sMsgId) FROM tblMessage WHERE cRead = 'N' AND cIsSend <> 'Y' AND "
                         "COALESCE(sBookMark, 'N') <> 'Y' AND ") + owner.sql,
                 owner.values);
}

int CStoreReads::GetBadgeCount() {
  int total = CountUnread(false);
  if (Switches().notifyTotalCount == 2) total += CountUnread(true);
  return total + CRoomInfoMgr::GetInstance().GetTotalUnread();
}

bool CStoreReads::SelectHeaderFooter(CStringTable& table) {
  const OwnerCondition owner = MakeOwnerCondition();
  return Store().Database().QueryBound("SELECT sType, sText, sUse From tblMessageHeaderFooter WHERE " + owner.sql,
                                       owner.values, table);
}

void CStoreReads::GetHeaderFooter(CString& header, CString& footer) {
  CStringTable rows;
  if (!SelectHeaderFooter(rows)) return;
  for (int r = 0; r < rows.GetSize(); ++r) {
    const CString text = rows.GetCell(r, 2) == QLatin1String("N") ? CString() : rows.GetCell(r, 1);
    if (rows.GetCell(r, 0) == QLatin1String("H")) header = text;
    else if (rows.GetCell(r, 0) == QLatin1String("F")) footer = text;
  }
}

int CStoreReads::ReadMessageReaders(const CString& noteId, CStringArray& ids, CStringArray& names,
                                    CStringArray& dates, bool append) {
  CStringTable rows;
  if (!Store().SelectMessageReaders(noteId, rows)) return 0;
  if (!append) {
    ids.clear();
    names.clear();
    dates.clear();
  }
  for (int r = 0; r < rows.GetSize(); ++r) {
    ids << rows.GetCell(r, 0);
    names << rows.GetCell(r, 1);
    dates << rows.GetCell(r, 2);
  }
  return static_cast<int>(ids.size());
}

int CStoreReads::GetMessageReaders(const CString& noteId, CStringArray& ids, CStringArray& names,
                                   CStringArray& dates) {
  return ReadMessageReaders(noteId, ids, names, dates, false);
}

int CStoreReads::AppendMessageReaders(const CString& noteId, CStringArray& ids, CStringArray& names,
                                      CStringArray& dates) {
  return ReadMessageReaders(noteId, ids, names, dates, true);
}

CString CStoreReads::GetNotiSyncMark() {
  return Store().GetConfigValue(QStringLiteral("%1_NOTI_DATE").arg(GetOwnerId()));
}

int CStoreReads::CountDepartmentUsers(const CString& departmentId) {
  // Walked with a list of the departments seen, not by recursion: a loop in the
  // server's tree neither repeats a count nor overflows the stack.
  const DirectoryCache& directory = Store().Directory();
  std::set<QString> seen{departmentId};
  std::vector<CString> pending{departmentId};
  int users = 0;
  while (!pending.empty()) {
    const CString part = pending.back();
    pending.pop_back();
    users += directory.CountUsersOfPart(part);
    for (const CString& child : directory.ChildPartIds(part)) {
      if (seen.insert(child).second) pending.push_back(child);
    }
  }
  return users;
}
