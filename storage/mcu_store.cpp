// Video-conference rooms seen on the video server (tblMCU), kept per user under the
// user's own id.
#include "storage/conference_store.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/note_store_common.h"

namespace {

// "0" not yet measured, "-1" no size, else the size.
CString SavedSize(std::uint64_t size, bool notMeasured) {
  if (notMeasured) return QStringLiteral("0");
  if (static_cast<std::int64_t>(size) < 0) return QStringLiteral("-1");
  return QString::number(size);
}

int CountOf(DatabaseInterface& db, const CString& sql, const CStringArray& values) {
  CStringTable rows;
  if (!db.QueryBound(sql, values, rows) || rows.GetSize() != 1) return 0;
  return rows.GetCell(0, 0).toInt();
}

}  // namespace

bool CConferenceStore::SaveMcuRoom(const CString& roomId, const CString& roomName, const CString& roomType,
                                   const CString& createTime, const CString& creatorName, bool record,
                                   int joinerCount, std::uint64_t fileSize, bool sizeNotMeasured) {
  return Store().Database().Execute(
      "INSERT OR REPLACE INTO tblMCU (roomId, roomName, roomType, creatorName, createTime, record, joinerCount, "
      "fileSize, sOwnerId) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {roomId, roomName, roomType, creatorName, createTime, YesNo(record), QString::number(joinerCount),
       SavedSize(fileSize, sizeNotMeasured), OwnNoteId()});
}

bool CConferenceStore::UpdateMcuRoom(const CString& roomId, int joinerCount, std::uint64_t fileSize) {
  return Store().Database().Execute(
      "UPDATE tblMCU SET joinerCount=?, fileSize=? WHERE roomId=? AND sOwnerId=?",
      {QString::number(joinerCount), fileSize == 0 ? QStringLiteral("-1") : QString::number(fileSize), roomId,
       OwnNoteId()});
}

bool CConferenceStore::SelectMcuRooms(int page, int pageSize, const CString& word, CStringTable& table) {
  CString sql = "SELECT roomId, roomName, roomType, creatorName, createTime, record, joinerCount, fileSize FROM "
                "tblMCU WHERE sOwnerId=?";
  CStringArray values{OwnNoteId()};
  if (!word.isEmpty()) {
    // A literal substring, letter case included (LIKE would fold ASCII case).
    sql += " AND (instr(roomName, ?) > 0 OR instr(creatorName, ?) > 0)";
    values << word << word;
  }
  sql += " ORDER BY createTime DESC";
  if (pageSize > 0) sql += QStringLiteral(" LIMIT %1 OFFSET %2").arg(pageSize).arg(pageSize * std::max(page - 1, 0));
  return Store().Database().QueryBound(sql, values, table);
}

int CConferenceStore::CountMcuRooms() {
  return CountOf(Store().Database(), "SELECT COUNT(roomId) FROM tblMCU WHERE sOwnerId=?", {OwnNoteId()});
}

int CConferenceStore::CountMcuRoomsWithoutSize() {
  return CountOf(Store().Database(), "SELECT COUNT(roomId) FROM tblMCU WHERE sOwnerId=? AND fileSize=0",
                 {OwnNoteId()});
}

void CConferenceStore::SelectIncompleteMcuRoomIds(CStringArray& ids) {
  CStringTable rows;
  if (!Store().Database().QueryBound("SELECT roomId FROM tblMCU WHERE (roomName IS NULL OR fileSize=0) AND sOwnerId=?",
                                     {OwnNoteId()}, rows))
    return;
  for (int r = 0; r < rows.GetSize(); ++r) ids << rows.GetCell(r, 0);
}
