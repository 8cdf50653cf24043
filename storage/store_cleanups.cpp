// Clean-ups that clear whole groups of rows: every alarm, the block list of one kind,
// the rooms that never had a line, and the room list before it is reloaded.
#include "common/startup_switches.h"
#include "storage/chat_mirror.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/note_messages.h"
#include "storage/note_targets.h"
#include "storage/owner_condition.h"
#include "storage/room_info.h"
#include "storage/server_database_records.h"
#include "storage/store_deletes.h"
#include "storage/store_statements.h"
#include "storage/store_server_notices.h"
#include "storage/text_deletes.h"

namespace {
// The alarms a delete-all keeps: the bookmarked ones while the notes box files them.
CString KeptByDeleteAllCondition() {
  return Switches().useMessageBox ? "(sBookMark!='Y' OR sBookMark is null) AND " : "";
}
}  // namespace

int CStoreDeletes::CountUnreadAlarmsDeleteAllRemoves() {
  if (!HasOwnIds()) return 0;
  CStringTable rows;
  if (!Store().Database().Query("SELECT COUNT(*) FROM tblAlarm WHERE cRead<>'Y' AND " + KeptByDeleteAllCondition() +
                                    OwnerConditionText(),
                                rows) ||
      rows.GetSize() == 0)
    return 0;
  return rows.GetCell(0, 0).toInt();
}

bool CStoreDeletes::DeleteAllAlarms() {
  if (!HasOwnIds()) return false;
  const CString keepBookmarked = KeptByDeleteAllCondition();
  if (!Store().Database().ExecuteSql("DELETE FROM tblAlarm WHERE " + keepBookmarked + OwnerConditionText()))
    return false;
  Store().QueueResetUnreadMessageCount();
  const NoteTargets targets = CurrentNoteTargets();
  PostWithNoteId(targets.AlarmTarget(), UM_NOTE_LIST_CHANGED, 1, nullptr);
  PostWithNoteId(targets.notesBox, UM_NOTE_LIST_CHANGED, 1, nullptr);
  Store().StampNotiSyncMark();
  return true;
}

bool CStoreDeletes::DeleteBlockUsersOfType(const CString& type) {
  if (!HasOwnIds()) return false;
  const OwnerCondition owner = MakeOwnerCondition();
  CStringArray values{type};
  values.append(owner.values);
  return Store().Database().Execute("DELETE FROM tblBlockUser WHERE cType=? AND " + owner.sql, values);
}

bool CStoreDeletes::DeleteEmptyChatRooms() {
  if (!HasOwnIds()) return false;
  // Right after the first sign-in the rooms have not come from the server yet: a
  // room without a line may still get its lines.
  if (IsStoreSessionSignedIn() && Store().GetDatabaseVersion() == QLatin1String("0")) return true;
  DatabaseInterface& db = Store().Database();
  const CString condition = AndOwner("sLastTalkDate = ''");
  ChangeRecords records;
  if (IsTypedRecordModeFor(SDB_TALK)) records = CollectRoomDeleteRecordsFor(db, TypedRecordOwnerId(), condition);
  if (!RunTextDelete(db, SDB_TALK, MakeTextDelete(kTableChatRoomInfo, condition),
                     [&records] { SendChangeRecords(records); }))
    return false;
  CRoomInfoMgr& rooms = CRoomInfoMgr::GetInstance();
  std::vector<CRoomInfo*> listed;
  rooms.CopyTo(listed);
  for (CRoomInfo* room : listed) {
    if (room->GetLastTalkContent().isEmpty()) rooms.Remove(room);
  }
  return true;
}

void CStoreDeletes::ResetRoomList() { Store().ClearRoomList(); }
