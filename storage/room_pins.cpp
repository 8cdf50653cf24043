// Room notices (tblChatNotice) and the rooms pinned to the top of the room list
// (tblChatRoomInfoTopFixed). Neither table is mirrored to the server.
#include <algorithm>
#include <set>

#include "common/id_list.h"
#include "common/session_state.h"
#include "storage/chat_mirror.h"
#include "storage/server_database_records.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/owner_condition.h"
#include "storage/room_info.h"
#include "storage/store_messages.h"
#include "storage/store_neighbours.h"

namespace {

CStringArray Join(CStringArray first, const CStringArray& second) {
  first.append(second);
  return first;
}

CString OwnId() { return StripIdSuffix(GetMyUserId()); }

}  // namespace

bool CDBEmulator::InsertChatNotice(const CString& noticeId, const CString& roomId, const CString& registrantId,
                                   const CString& registrantName, const CString& noticeDate, const CString& content) {
  const ChatStatement insert = BuildChatInsert(kTableChatNotice, {{"sNoticeId", noticeId},
                                                                  {"sRoomId", roomId},
                                                                  {"sRegistrantId", registrantId},
                                                                  {"sRegistrantName", registrantName},
                                                                  {"sNoticeDate", noticeDate},
                                                                  {"sNoticeContent", content},
                                                                  {"nState", "0"},
                                                                  {"sOwnerId", OwnId()}});
  return !insert.sql.isEmpty() && db_.Execute(insert.sql, insert.values);
}

bool CDBEmulator::UpdateChatNotice(const CString& roomId, const CString& noticeId, const CString& column,
                                   const CString& value) {
  // The column name is pasted into the statement: only the table's own names go there.
  if (!TableHasColumn(db_, kTableChatNotice, column)) return false;
  const OwnerCondition owner = MakeOwnerCondition();
  // Written directly: the comment count is a column of the table but not of the
  // builders' description, and notices are not mirrored.
  return db_.Execute("UPDATE tblChatNotice SET " + column + "=? WHERE sRoomId=? AND sNoticeId=? AND " + owner.sql,
                     Join({value, roomId, noticeId}, owner.values));
}

bool CDBEmulator::GetChatNotice(CStringTable& table, const CString& roomId, const CString& noticeId) {
  const OwnerCondition owner = MakeOwnerCondition();
  return db_.QueryBound(
      "SELECT sNoticeId, sRoomId, sRegistrantId, sRegistrantName, sNoticeDate, sNoticeContent, nState, sComentCount "
      "FROM tblChatNotice WHERE sRoomId=? AND sNoticeId=? AND " + owner.sql,
      Join({roomId, noticeId}, owner.values), table);
}

void CDBEmulator::SetRoomTopFixed(const CString& roomId, const CString& order, bool renumber) {
  db_.Execute("INSERT OR REPLACE INTO tblChatRoomInfoTopFixed (sRoomId, sTopFixedOrder, sOwnerId) VALUES (?,?,?)",
              {roomId, order, OwnId()});
  CRoomInfoMgr& rooms = CRoomInfoMgr::GetInstance();
  if (CRoomInfo* room = rooms.FindRoom(roomId)) {
    room->SetPinKey(order);
    rooms.Arrange();
  }
  PostStoreText(StoreMainWindow(), UM_ROOM_LIST_CHANGED, roomId, kRoomPinChanged);
  if (renumber) NormalizeTopFixedOrder();
}

bool CDBEmulator::GetRoomTopFixedOrder(const CString& roomId, CStringTable& table) {
  const OwnerCondition owner = MakeOwnerCondition();
  return db_.QueryBound("SELECT sTopFixedOrder FROM tblChatRoomInfoTopFixed WHERE sRoomId=? AND " + owner.sql,
                        Join({roomId}, owner.values), table);
}

bool CDBEmulator::SelectTopFixedRooms(CStringTable& table) {
  const OwnerCondition owner = MakeOwnerCondition();
  // By number: the tenth pin comes after the ninth.
  return db_.QueryBound("SELECT sRoomId, sTopFixedOrder FROM tblChatRoomInfoTopFixed WHERE " + owner.sql +
                            " ORDER BY CAST(sTopFixedOrder AS INTEGER) ASC",
                        owner.values, table);
}

bool CDBEmulator::DeleteTopFixed(const CString& roomId) {
  const OwnerCondition owner = MakeOwnerCondition();
  if (!db_.Execute("DELETE FROM tblChatRoomInfoTopFixed WHERE sRoomId=? AND " + owner.sql,
                   Join({roomId}, owner.values)))
    return false;
  if (CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom(roomId)) room->SetPinKey(CString());
  return true;
}

void CDBEmulator::NormalizeTopFixedOrder() {
  // Pins whose delete failed stay in the table; they are passed over, not numbered,
  // so the walk always ends.
  std::set<QString> undeletable;
  for (bool restart = true; restart;) {
    restart = false;
    CStringTable pins;
    if (!SelectTopFixedRooms(pins)) return;
    int position = 0;
    for (int r = 0; r < pins.GetSize(); ++r) {
      const CString roomId = pins.GetCell(r, 0);
      if (undeletable.count(roomId)) continue;
      CStringTable row;
      if (GetChatRoomRow(roomId, row) && row.GetSize() == 0) {
        if (DeleteTopFixed(roomId)) {
          restart = true;
          break;
        }
        undeletable.insert(roomId);
        continue;
      }
      const CString number = QString::number(position++);
      if (pins.GetCell(r, 1) != number) SetRoomTopFixed(roomId, number, false);
    }
  }
}

void CDBEmulator::SortRoomRows(CStringTable& table, int sortColumn, bool ascending) {
  const bool pinning = IsTopFixedRooms();
  std::vector<CStringArray> pinned, others;
  for (int r = 0; r < table.GetSize(); ++r) {
    CStringArray row;
    table.GetRow(r, row);
    if (pinning && row.size() > 14 && !row[14].isEmpty())
      pinned.push_back(row);
    else
      others.push_back(row);
  }
  std::stable_sort(pinned.begin(), pinned.end(),
                   [](const CStringArray& a, const CStringArray& b) { return ComparePinKeys(a[14], b[14]) > 0; });
  auto cell = [sortColumn](const CStringArray& row) { return sortColumn < row.size() ? row[sortColumn] : CString(); };
  std::stable_sort(others.begin(), others.end(),
                   [&](const CStringArray& a, const CStringArray& b) { return cell(a) < cell(b); });
  if (!ascending) std::reverse(others.begin(), others.end());
  table.Clear();
  for (const CStringArray& row : pinned) table.AddRow(row);
  for (const CStringArray& row : others) table.AddRow(row);
}
