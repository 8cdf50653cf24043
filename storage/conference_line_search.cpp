// The conference form of the older-line search count: how many stored lines of the
// conference room lie from the newest older line that holds the word up to the line
// before the given time key.
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/owner_condition.h"

namespace {

CStringArray Joined(CStringArray first, const CStringArray& second) {
  first.append(second);
  return first;
}

}  // namespace

int CDBEmulator::CountLinesToConferenceMatch(const CString& roomId, const CString& word, const CString& beforeKey) {
  const OwnerCondition owner = MakeOwnerCondition();
  const CStringArray room = Joined({roomId}, owner.values);
  CStringTable rows;
  if (!db_.QueryBound("SELECT MAX(sTalkDate) FROM tblConferenceContent WHERE sRoomId=? AND " + owner.sql +
                          " AND instr(sTalkContent, ?) > 0 AND sTalkDate < ?",
                      Joined(room, {word, beforeKey}), rows) ||
      rows.GetSize() == 0 || rows.GetCell(0, 0).isEmpty())
    return 0;
  const CString found = rows.GetCell(0, 0);
  if (!db_.QueryBound("SELECT COUNT(*) FROM tblConferenceContent WHERE sRoomId=? AND " + owner.sql +
                          " AND sTalkDate < ? AND sTalkDate >= ?",
                      Joined(room, {beforeKey, found}), rows) ||
      rows.GetSize() == 0)
    return 0;
  return rows.GetCell(0, 0).toInt();
}
