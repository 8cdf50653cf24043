// The chat room store: one tblChatRoomInfo row per room, kept in step with the
// in-memory room list. Every change the user can see ends with UM_ROOM_LIST_CHANGED
// to the main window.
#include "common/debug_log.h"
#include "common/id_list.h"
#include "common/server_command.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_values.h"
#include "common/window_handles.h"
#include "storage/like_pattern.h"
#include "storage/note_messages.h"
#include "platform/window/window_api.h"
#include "storage/chat_caches.h"
#include "storage/chat_mirror.h"
#include "storage/server_database_records.h"
#include "storage/database_interface.h"
#include "storage/note_store_values.h"
#include "storage/db_emulator.h"
#include "storage/owner_condition.h"
#include "storage/room_info.h"
#include "storage/store_messages.h"
#include "storage/store_neighbours.h"

namespace {

const char* const kRoomRowColumns =
    "sRoomId, sRoomName, sPicturePath, sUserIds, sUserNames, sLastTalkContent, sLastTalkDate, sUnReadCount, "
    "sDeleted, cNotify";

CStringArray Join(CStringArray first, const CStringArray& second) {
  first.append(second);
  return first;
}

BOOL IsYes(const CString& value) { return value == QLatin1String("Y") ? 1 : 0; }

void PostRoomChange(const CString& roomId, int kind) {
  PostStoreText(StoreMainWindow(), UM_ROOM_LIST_CHANGED, roomId, kind);
}

// Runs one update of the room's row; on success mirrors it.
bool UpdateRoomRow(DatabaseInterface& db, const CString& roomId, const ColumnValues& columns) {
  const OwnerCondition owner = MakeOwnerCondition();
  const ChatStatement update =
      BuildChatUpdate(kTableChatRoomInfo, "sRoomId=? AND " + owner.sql, Join({roomId}, owner.values), columns);
  return ExecuteChatChange(db, update, ChatRecord::SetChatRoomInfo, {{}, roomId, {}, TypedRecordOwnerId(), {}});
}

// Copies a column's new value into the listed room; false for a column the room
// does not keep.
bool CopyColumnToRoom(CRoomInfo& room, const CString& column, const CString& value) {
  if (column == QLatin1String("cNotify")) room.SetNotify(IsYes(value));
  else if (column == QLatin1String("cAlwaysTop")) room.SetAlwaysTop(IsYes(value));
  else if (column == QLatin1String("sFavorite")) room.SetFavorite(IsYes(value));
  else if (column == QLatin1String("sDeleted")) room.SetDeleted(IsYes(value));
  else if (column == QLatin1String("sSkinPath")) room.SetSkinPath(value);
  else if (column == QLatin1String("sRoomName")) room.SetRoomName(value);
  else if (column == QLatin1String("sUserIds")) room.SetUserIds(value);
  else if (column == QLatin1String("sUserNames")) room.SetUserNames(value);
  else if (column == QLatin1String("sLastTalkContent")) room.SetLastTalkContent(value);
  else if (column == QLatin1String("sLastTalkDate")) room.SetLastTalkDate(value);
  else if (column == QLatin1String("sPicturePath")) room.SetPicturePath(value);
  else if (column == QLatin1String("sOriginalRoomName")) room.SetOriginalRoomName(value);
  else return false;
  return true;
}

// The label of one member from the server's "name#position#department" entry.
CString PresentMember(const CString& method, const CString& memberId, const CString& entry) {
  const CStringArray f = entry.split(QLatin1Char('#'));
  const int n = static_cast<int>(f.size());
  if (method == QLatin1String("PART NAME")) {
    if (n >= 3) return f[2] + " " + f[0] + " " + f[1];
  } else if (method == QLatin1String("PART NAMEONLY")) {
    if (n >= 3) return f[2] + " " + f[0];
  } else if (method == QLatin1String("NAME ID")) {
    if (n >= 2) return f[0] + " " + f[1] + " " + memberId;
  } else if (method == QLatin1String("NAMEONLY")) {
    if (n >= 1) return f[0];
  } else if (n >= 2) {
    return f[0] + " " + f[1];
  }
  return CString();
}

}  // namespace

bool CDBEmulator::GetChatRoomRow(const CString& roomId, CStringTable& table) {
  const OwnerCondition owner = MakeOwnerCondition();
  return db_.QueryBound(CString("SELECT ") + kRoomRowColumns + " FROM tblChatRoomInfo WHERE sRoomId=? AND " + owner.sql,
                        Join({roomId}, owner.values), table);
}

bool CDBEmulator::GetChatRoomRecord(const CString& roomId, CStringTable& table) {
  table.Clear();
  const CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom(roomId);
  if (room == nullptr) return false;
  table.AddRow({room->GetRoomId(), room->GetRoomName(), room->GetPicturePath(), room->GetUserIds(),
                room->GetUserNames(), room->GetLastTalkContent(), room->GetLastTalkDate(),
                QString::number(room->GetUnreadCount()), room->IsDeleted() ? "Y" : "N", room->IsNotify() ? "Y" : "N"});
  return true;
}

bool CDBEmulator::InsertChatRoomInfo(const CString& roomId, const CString& userIds, const CString& userNames,
                                     const CString& roomName, const CString& skinPath, bool notify, bool noNotice,
                                     const CString& deleted) {
  CStringTable existing;
  if (GetChatRoomRow(roomId, existing) && existing.GetSize() > 0) return false;
  const CString owner = GetOwnerId();
  const ChatStatement insert = BuildChatInsert(kTableChatRoomInfo, {{"sRoomId", roomId},
                                                                    {"sRoomName", roomName},
                                                                    {"sSkinPath", skinPath},
                                                                    {"sPicturePath", ""},
                                                                    {"cNotify", notify ? "Y" : "N"},
                                                                    {"cAlwaysTop", "N"},
                                                                    {"sUserIds", userIds},
                                                                    {"sUserNames", userNames},
                                                                    {"sLastTalkContent", ""},
                                                                    {"sLastTalkDate", ""},
                                                                    {"sUnReadCount", "0"},
                                                                    {"sOwnerId", owner},
                                                                    {"sDeleted", deleted}});
  if (!ExecuteChatChange(db_, insert, ChatRecord::SetChatRoomInfo, {{}, roomId, {}, owner, {}})) return false;

  CRoomInfoMgr& rooms = CRoomInfoMgr::GetInstance();
  CRoomInfo* room = rooms.FindRoom(roomId);
  if (!room) room = new CRoomInfo;
  room->SetNotify(notify ? 1 : 0);
  room->SetRoomId(roomId);
  room->SetRoomName(roomName);
  room->SetSkinPath(skinPath);
  room->SetUserIds(userIds);
  room->SetUserNames(userNames);
  room->SetUnreadCount(0);
  room->SetLastTalkContent(CString());
  room->SetLastTalkDate(CString());
  room->SetPicturePath(CString());
  room->SetOriginalRoomName(CString());
  room->SetPinKey(CString());
  room->SetAlwaysTop(0);
  room->SetFavorite(0);
  room->SetDeleted(IsLargeGroupRoomId(roomId) ? 0 : IsYes(deleted));
  rooms.Reinsert(0, room);
  if (!noNotice) PostRoomChange(roomId, kRoomCreated);
  return true;
}

bool CDBEmulator::UpdateChatRoomInfo(const CString& roomId, const CString& column, const CString& value) {
  // The column name is pasted into the statement: only the table's own names go there.
  if (!TableHasColumn(db_, kTableChatRoomInfo, column)) return false;
  if (!UpdateRoomRow(db_, roomId, {{column, value}})) return false;
  if (CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom(roomId)) CopyColumnToRoom(*room, column, value);
  PostRoomChange(roomId, kRoomColumnChanged);
  return true;
}

bool CDBEmulator::UpdateRoomMembers(const CString& roomId, const CString& userIds, const CString& userNames,
                                    bool noNotice) {
  if (!UpdateRoomRow(db_, roomId, {{"sUserIds", userIds}, {"sUserNames", userNames}})) return false;
  if (CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom(roomId)) {
    room->SetUserIds(userIds);
    room->SetUserNames(userNames);
  }
  if (!noNotice) PostRoomChange(roomId, kRoomMembersChanged);
  return true;
}

bool CDBEmulator::SetRoomFavorite(const CString& roomId, bool favorite) {
  // Memory and the server copy follow the row only once it has changed.
  if (!UpdateRoomRow(db_, roomId, {{"sFavorite", favorite ? "Y" : "N"}})) return false;
  if (CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom(roomId)) room->SetFavorite(favorite ? 1 : 0);
  TouchTalkSyncMark();
  return true;
}

bool CDBEmulator::GetRoomFavorite(const CString& roomId) {
  if (CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom(roomId)) return room->IsFavorite() != 0;
  const OwnerCondition owner = MakeOwnerCondition();
  CStringTable rows;
  return db_.QueryBound("SELECT sFavorite FROM tblChatRoomInfo WHERE sRoomId=? AND " + owner.sql,
                        Join({roomId}, owner.values), rows) &&
         rows.GetSize() > 0 && rows.GetCell(0, 0) == QLatin1String("Y");
}

bool CDBEmulator::SetRoomDeleted(const CString& roomId) {
  if (!UpdateRoomRow(db_, roomId, {{"sDeleted", "Y"}})) return false;
  if (CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom(roomId)) room->SetDeleted(1);
  PostRoomChange(roomId, kRoomRemoved);
  TouchTalkSyncMark();
  return true;
}

int CDBEmulator::RestoreRoom(const CString& roomId, const CString& userIds, const CString& userNames) {
  ColumnValues columns{{"sDeleted", "N"}};
  if (!userIds.isEmpty()) columns["sUserIds"] = userIds;
  if (!userNames.isEmpty()) columns["sUserNames"] = userNames;
  UpdateRoomRow(db_, roomId, columns);
  return 0;
}

bool CDBEmulator::RefreshRoomLastTalk(const CString& roomId, const CString& chatId, const CString& content) {
  const OwnerCondition owner = MakeOwnerCondition();
  CStringTable line, room;
  if (!db_.QueryBound("SELECT sTalkDate FROM tblChatContent WHERE sChatId=? AND " + owner.sql,
                      Join({chatId}, owner.values), line) ||
      line.GetSize() == 0)
    return false;
  if (!db_.QueryBound("SELECT sLastTalkDate FROM tblChatRoomInfo WHERE sRoomId=? AND " + owner.sql,
                      Join({roomId}, owner.values), room) ||
      room.GetSize() == 0 || room.GetCell(0, 0) != line.GetCell(0, 0))
    return false;  // the edited line is not the room's newest
  if (CRoomInfo* listed = CRoomInfoMgr::GetInstance().FindRoom(roomId)) listed->SetLastTalkContent(content);
  const bool updated = db_.Execute("UPDATE tblChatRoomInfo SET sLastTalkContent=? WHERE sRoomId=? AND " + owner.sql,
                                   Join({content, roomId}, owner.values));
  PostRoomChange(roomId, kRoomSystemLine);
  if (ChatMirrorOn() && TypedRecordMode())
    SendChatRecord(db_, ChatRecord::SetChatRoomInfo, {{}, roomId, {}, TypedRecordOwnerId(), {}});
  return updated;
}

void CDBEmulator::SetRoomInfo(const CString& roomId, const CString& idList, const CString& nameList) {
  const CStringArray ids = idList.split(QChar(0x0F));
  const CStringArray names = nameList.split(QChar(0x0F));
  if (ids.size() != names.size()) return;
  const CString method = ReadIniCached("TALK", "TALK_USER_PRESENTATION_METHOD", "Client.ini", "NAME");
  QStringList idResult, nameResult;
  for (int i = 0; i < ids.size(); ++i) {
    idResult << ids[i];
    nameResult << PresentMember(method, ids[i], names[i]);
  }
  UpdateRoomMembers(roomId, idResult.join(','), nameResult.join(','), true);
}

void CDBEmulator::ClearRoomList() {
  chat_->roomListLoaded = false;
  CRoomInfoMgr::GetInstance().RemoveAll();
  PostRoomChange("%ALL%", kRoomListEmptied);
}

bool CDBEmulator::IsRoomListLoaded() const { return chat_->roomListLoaded.load(); }

namespace {

CRoomInfo* RoomFromRow(const CStringTable& rows, int r, bool pinning) {
  auto* room = new CRoomInfo;
  room->SetRoomId(rows.GetCell(r, 0));
  room->SetRoomName(rows.GetCell(r, 1));
  room->SetUserIds(rows.GetCell(r, 2));
  room->SetUserNames(rows.GetCell(r, 3));
  room->SetLastTalkContent(rows.GetCell(r, 4));
  room->SetLastTalkDate(rows.GetCell(r, 5));
  room->SetSkinPath(rows.GetCell(r, 6));
  room->SetNotify(IsYes(rows.GetCell(r, 7)));
  room->SetUnreadCount(rows.GetCell(r, 8).toInt());
  room->SetPicturePath(rows.GetCell(r, 9));
  room->SetAlwaysTop(IsYes(rows.GetCell(r, 10)));
  room->SetFavorite(IsYes(rows.GetCell(r, 11)));
  room->SetOriginalRoomName(rows.GetCell(r, 12));
  if (pinning && rows.GetRowSize(r) > 14) room->SetPinKey(rows.GetCell(r, 14));
  room->SetDeleted(IsYes(rows.GetCell(r, 13)));
  return room;
}

}  // namespace

void CDBEmulator::ResetRoomInfo(bool askServer) {
  ClearRoomList();
  RecountRoomUnread();
  const bool pinning = IsTopFixedRooms();
  // Renumbered first, so that the pins read below are the ones the table keeps.
  if (pinning) NormalizeTopFixedOrder();
  const OwnerCondition owner = MakeOwnerCondition("A.");
  CString sql =
      "SELECT A.sRoomId, A.sRoomName, A.sUserIds, A.sUserNames, A.sLastTalkContent, A.sLastTalkDate, A.sSkinPath, "
      "A.cNotify, A.sUnReadCount, A.sPicturePath, A.cAlwaysTop, A.sFavorite, A.sOriginalRoomName, A.sDeleted";
  CStringArray values;
  if (pinning) {
    sql += ", T.sTopFixedOrder FROM tblChatRoomInfo A LEFT OUTER JOIN tblChatRoomInfoTopFixed T "
           "ON T.sRoomId=A.sRoomId AND T.sOwnerId=?";
    values << StripIdSuffix(GetMyUserId());
  } else {
    sql += " FROM tblChatRoomInfo A";
  }
  sql += " WHERE " + owner.sql;
  values.append(owner.values);
  CStringTable rows;
  if (!db_.QueryBound(sql, values, rows)) return;
  SortRoomRows(rows, 5, false);
  CRoomInfoMgr& rooms = CRoomInfoMgr::GetInstance();
  for (int r = 0; r < rows.GetSize(); ++r) rooms.Add(RoomFromRow(rows, r, pinning));
  PostRoomChange("%ALL%", kRoomUnreadCleared);
  // Loaded before the server is asked: its answers may be applied before this returns.
  chat_->roomListLoaded = true;

  if (askServer && !qv::SiteValues().Get(&SiteEditionValues::site65Edition)) {
    std::vector<CRoomInfo*> listed;
    rooms.CopyTo(listed);
    for (CRoomInfo* room : listed) {
      const CString roomId = room->GetRoomId();
      if (roomId.startsWith(QLatin1String("GROUP_")) && !room->IsDeleted()) SendServerCommand("RoomInfo\t" + roomId);
    }
    if (JsonMirrorMode())
      for (CRoomInfo* room : listed)
        SendServerCommand("RequestReadComplete\t" + GetMyUserId() + "\t" + room->GetRoomId());
  }
}

void CDBEmulator::ReservedEnd() {
  PostRoomChange("%ALL%", kRoomListEmptied);
  if (HWND tab = GetChatRoomTabWindow()) PostMessage(tab, UM_RELOAD_LIST, 1, 0);
  const HWND noteTab = GetNoteTabWindow();
  if (!IsSecondGenerationNoteTab()) {
    if (noteTab) PostMessage(noteTab, UM_NOTE_LIST_CHANGED, 4, 0);
    const HWND alarmTab = GetAlarmTabWindow();
    if (HWND target = alarmTab ? alarmTab : noteTab) PostMessage(target, UM_NOTE_LIST_CHANGED, 1, 0);
  }
  if (HWND box = GetNoteBoxWindow()) {
    PostMessage(box, UM_NOTE_LIST_CHANGED, 4, 0);
    PostMessage(box, UM_NOTE_LIST_CHANGED, 1, 0);
  }
  if (TakeBatchRefreshDue()) {
    if (HWND main = StoreMainWindow()) PostMessage(main, UM_REFRESH_ALL, 0, 0);
  }
}

bool CDBEmulator::SearchRooms(CStringTable& table, const CString& category, const CString& word) {
  table.Clear();
  if (category != QLatin1String("%ALLITEM%")) return false;
  const OwnerCondition owner = MakeOwnerCondition();
  CString sql = CString("SELECT ") + kRoomRowColumns + " FROM tblChatRoomInfo WHERE " + owner.sql;
  CStringArray values = owner.values;
  if (!word.isEmpty()) {
    const CString pattern = ContainsPattern(word);
    sql += " AND (" + ContainsCondition("sRoomName") + " OR " + ContainsCondition("sUserNames") +
           " OR sRoomId IN (SELECT sRoomId FROM tblChatContent WHERE " + owner.sql + " AND " +
           ContainsCondition("sTalkerContent") + "))";
    values << pattern << pattern;
    values.append(owner.values);
    values << pattern;
  }
  return db_.QueryBound(sql + " ORDER BY sLastTalkDate DESC", values, table);
}

bool CDBEmulator::SearchRoomsByContent(const CString& word, CStringTable& table) {
  const OwnerCondition owner = MakeOwnerCondition("A.");
  const OwnerCondition lines = MakeOwnerCondition();
  CString sql =
      "SELECT A.sRoomId, A.sRoomName, A.sPicturePath, A.sUserIds, A.sUserNames, A.sLastTalkContent, "
      "A.sLastTalkDate, A.sUnReadCount, A.sDeleted, A.cNotify";
  const bool pinning = IsTopFixedRooms();
  sql += pinning ? ", T.sTopFixedOrder FROM tblChatRoomInfo A LEFT OUTER JOIN tblChatRoomInfoTopFixed T "
                   "ON T.sRoomId=A.sRoomId AND T.sOwnerId=A.sOwnerId"
                 : " FROM tblChatRoomInfo A";
  sql += " WHERE " + owner.sql + " AND A.sRoomId IN (SELECT sRoomId FROM tblChatContent WHERE " + lines.sql +
         " AND " + ContainsCondition("sTalkerContent") + ") ORDER BY ";
  if (pinning) sql += "CAST(T.sTopFixedOrder AS INTEGER) DESC, ";
  sql += "A.sLastTalkDate DESC";
  return db_.QueryBound(sql, Join(Join(owner.values, lines.values), {ContainsPattern(word)}), table);
}

bool CDBEmulator::ContainsUserId(const CString& userId, const CStringArray& ids) {
  const CString wanted = StripIdSuffix(userId);
  for (const CString& id : ids)
    if (StripIdSuffix(id) == wanted) return true;
  return false;
}
