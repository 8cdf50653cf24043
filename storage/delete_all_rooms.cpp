// Deleting every chat room of the user at once: the server hears that each live room
// is closed (and left, for group rooms), the lines and rooms go in one transaction,
// and the room list, the room tab and the open chat windows follow.
#include <vector>

#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/startup_switches.h"
#include "common/text_convert.h"
#include "common/time_key.h"
#include "platform/window/window_api.h"
#include "storage/chat_mirror.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/delete_switches.h"
#include "storage/room_info.h"
#include "storage/server_database_records.h"
#include "storage/store_deletes.h"
#include "storage/store_statements.h"
#include "storage/store_messages.h"
#include "storage/store_neighbours.h"
#include "storage/store_server_notices.h"
#include "storage/text_deletes.h"

namespace {

struct RoomToAnnounce {
  CRoomInfo* room = nullptr;
  CString roomId, memberIds, memberNames;
  CString unreadCount;  // read before the rows go, for the badge
  bool leave = false;
};

CRoomInfo* FindListedRoom(const std::vector<CRoomInfo*>& listed, const CString& roomId) {
  for (auto it = listed.rbegin(); it != listed.rend(); ++it) {
    if ((*it)->GetRoomId() == roomId) return *it;
  }
  return nullptr;
}

bool SendsLeaveNotice(const CRoomInfo& room) {
  if (!room.GetRoomId().contains(QLatin1String("GROUP_"))) return false;
  if (ReadIniCached("TALK", "USE_ROOM_OUT", "Client.ini", "Y") == QLatin1String("N")) return true;
  return !IsSkipDeletedRoomOut() || !room.IsDeleted();
}

void Announce(const RoomToAnnounce& r) {
  if (IsBadgeCountOn()) SendBadgeCount(r.unreadCount);
  const CString timeKey = MakeTimeKey(18);
  const RoomNotice notice{GetMyUserId() + "_" + timeKey, r.roomId, r.memberIds, r.memberNames, timeKey};
  SendRoomCloseNotice(notice);
  if (r.leave) SendRoomOutNotice(notice);
  CRoomInfoMgr::GetInstance().Remove(r.room);
  PostStoreText(StoreMainWindow(), UM_ROOM_LIST_CHANGED, r.roomId, kRoomDeleted);
}

void CloseChatWindowsOf(const CString& roomId) {
  for (IOpenFrame* frame : OpenFrameWindows()) {
    if (frame->GetWindowKind() != WINDOW_KIND_TALK) continue;
    const CStringArray keys = frame->GetWindowKeys();
    if (!keys.isEmpty() && keys[0] == roomId) PostMessage(frame->GetFrameHwnd(), WM_CLOSE, 0, 0);
  }
}

}  // namespace

bool CStoreDeletes::DeleteAllChatRooms() {
  if (!HasOwnIds()) return false;
  CDBEmulator& store = Store();
  DatabaseInterface& db = store.Database();
  const CString owner = OwnerConditionText();
  CStringTable rows;
  if (!db.Query("SELECT sRoomId, sUserIds, sUserNames FROM tblChatRoomInfo WHERE " + owner, rows)) return false;

  // Everything the notices need is read while the rows are still there.
  std::vector<CRoomInfo*> listed;
  CRoomInfoMgr::GetInstance().CopyTo(listed);
  std::vector<RoomToAnnounce> announced;
  for (int r = 0; r < rows.GetSize(); ++r) {
    CRoomInfo* room = FindListedRoom(listed, rows.GetCell(r, 0));
    if (room == nullptr) continue;
    RoomToAnnounce entry{room, rows.GetCell(r, 0), rows.GetCell(r, 1), rows.GetCell(r, 2), CString(), false};
    if (IsBadgeCountOn()) entry.unreadCount = IntToString(store.GetUnreadCount(entry.roomId, false, false, false));
    entry.leave = SendsLeaveNotice(*room);
    announced.push_back(entry);
  }

  // Lines and rooms go together or not at all, so a failure announces nothing and
  // leaves no room without its lines.
  const TextDelete lines = MakeTextDelete(kTableChatContent, owner);
  const TextDelete roomRows = MakeTextDelete(kTableChatRoomInfo, owner);
  if (!db.RunAtomically([&] { return db.ExecuteSql(lines.statement) && db.ExecuteSql(roomRows.statement); }))
    return false;

  for (const RoomToAnnounce& entry : announced) Announce(entry);
  MirrorTextDelete(SDB_TALK, lines);
  const CString ownerId = TypedRecordOwnerId();
  MirrorTextDelete(SDB_TALK, roomRows, [ownerId] { SendAllRoomsDeleteRecord(ownerId); });
  for (int r = 0; r < rows.GetSize(); ++r) CloseChatWindowsOf(rows.GetCell(r, 0));
  if (HWND main = StoreMainWindow()) PostMessage(main, UM_RELOAD_ROOMS, 0, 0);
  store.StampTalkSyncMark();
  return true;
}
