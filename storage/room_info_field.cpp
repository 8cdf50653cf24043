// One column of a chat room's row, for the senders that carry the room's names.
#include "common/string_table.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/owner_condition.h"

namespace {

// The column name goes into the statement text, so only the room table's own
// columns are taken.
bool IsRoomColumn(const CString& column) {
  static const CStringArray kColumns = {"sRoomId",        "sRoomName",        "sPicturePath", "sUserIds",
                                        "sUserNames",     "sLastTalkContent", "sLastTalkDate", "sUnReadCount",
                                        "sDeleted",       "cNotify",          "cAlwaysTop",   "sFavorite",
                                        "sOriginalRoomName", "sSkinPath"};
  return kColumns.contains(column);
}

}  // namespace

CString CDBEmulator::GetRoomInfoField(const CString& roomId, const CString& column) {
  if (!IsRoomColumn(column)) return CString();
  const OwnerCondition owner = MakeOwnerCondition();
  CStringArray values{roomId};
  values.append(owner.values);
  CStringTable table;
  if (!db_.QueryBound("SELECT " + column + " FROM tblChatRoomInfo WHERE sRoomId=? AND " + owner.sql, values, table) ||
      table.GetSize() == 0) {
    return CString();
  }
  return table.GetCell(0, 0);
}
