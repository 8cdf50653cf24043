// Deletes of chat lines, room notices, rooms and their pins, the chat history before
// a date, conference and video rooms and team lines.
#include "common/id_list.h"
#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/startup_switches.h"
#include "platform/window/window_api.h"
#include "storage/attachment_files.h"
#include "storage/chat_mirror.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/owner_condition.h"
#include "storage/room_info.h"
#include "storage/server_database_records.h"
#include "storage/statement_builders.h"
#include "storage/store_deletes.h"
#include "storage/store_messages.h"
#include "storage/store_neighbours.h"
#include "storage/store_statements.h"
#include "storage/text_deletes.h"

namespace {

constexpr int kTableTeamTalk = 16;

CString RoomCondition(const CString& roomId) { return AndOwner("sRoomId=" + Quoted(roomId)); }

void PostRoomChanged(const CString& roomId, LPARAM kind) {
  PostStoreText(StoreMainWindow(), UM_ROOM_LIST_CHANGED, roomId, kind);
}

void PostToMainWindow(UINT message) {
  if (HWND main = StoreMainWindow()) PostMessage(main, message, 0, 0);
}

void CloseWindow(HWND window) {
  if (window != 0) PostMessage(window, WM_CLOSE, 0, 0);
}

// The signed-in id cut before the device marker when it stands after the first place.
CString OwnIdBeforeMarker() {
  const CString id = GetMyUserId();
  const int marker = id.indexOf(kFixedIdMarker);
  return marker > 0 ? id.left(marker) : id;
}

}  // namespace

CDBEmulator& CStoreDeletes::Store() { return static_cast<CDBEmulator&>(*this); }

bool CStoreDeletes::DeleteChatContent(const CString& roomId, const CString& chatId, bool conferenceLine) {
  if (!HasOwnIds()) return false;
  DatabaseInterface& db = Store().Database();
  const CString condition = AndOwner("sChatId=" + Quoted(chatId));
  if (conferenceLine) {
    if (!RunTextDelete(db, SDB_CONFERENCE, MakeTextDelete(STORE_TABLE_CONFERENCE_CONTENT, condition), {},
                       TypedRecordRule::Ignored))
      return false;
  } else {
    const CString ownerId = TypedRecordOwnerId();
    if (!RunTextDelete(db, SDB_TALK, MakeTextDelete(kTableChatContent, condition),
                       [=] { SendChatDeleteRecord(chatId, roomId, ownerId); }))
      return false;
    // The room shows its newest remaining line, or nothing once the last is gone.
    const OwnerCondition owner = MakeOwnerCondition();
    CStringArray values{roomId};
    values.append(owner.values);
    CStringTable newest;
    CString content, date;
    if (db.QueryBound("SELECT sTalkerContent, sTalkDate FROM tblChatContent WHERE sRoomId=? AND " + owner.sql +
                          " ORDER BY sTalkDate DESC LIMIT 0, 1",
                      values, newest) &&
        newest.GetSize() > 0) {
      content = newest.GetCell(0, 0);
      date = newest.GetCell(0, 1);
    }
    const ChatStatement update = BuildChatUpdate(kTableChatRoomInfo, "sRoomId=? AND " + owner.sql, values,
                                                 {{"sLastTalkContent", content}, {"sLastTalkDate", date}});
    ExecuteChatChange(db, update, ChatRecord::SetChatRoomInfo, {CString(), roomId, CString(), ownerId, CString()});
    CRoomInfoMgr& rooms = CRoomInfoMgr::GetInstance();
    if (CRoomInfo* room = rooms.FindRoom(roomId)) {
      room->SetLastTalkContent(content);
      room->SetLastTalkDate(date);
      rooms.Arrange();
    }
  }
  PostRoomChanged(roomId, kRoomLastLineChanged);
  Store().StampTalkSyncMark();
  return true;
}

bool CStoreDeletes::DeleteChatNotice(const CString& roomId, const CString& noticeId) {
  if (!HasOwnIds()) return false;
  const CString condition = AndOwner("sRoomId = " + Quoted(roomId) + " AND sNoticeId=" + Quoted(noticeId));
  return RunTextDelete(Store().Database(), SDB_TALK, MakeTextDelete(kTableChatNotice, condition));
}

bool CStoreDeletes::DeleteChatRoom(const CString& roomId, bool quiet) {
  if (!HasOwnIds()) return false;
  CDBEmulator& store = Store();
  DatabaseInterface& db = store.Database();
  CStringTable attachments;
  if (store.SelectChatContents(roomId, attachments, 0, 0, CString(), CString(), true, true))
    DeleteAttachmentCopies(attachments, 5);
  const CString condition = RoomCondition(roomId);
  if (!RunTextDelete(db, SDB_TALK, MakeTextDelete(kTableChatContent, condition))) return false;
  CRoomInfoMgr& rooms = CRoomInfoMgr::GetInstance();
  if (IsTopFixedRooms()) {
    CRoomInfo* room = rooms.FindRoom(roomId);
    if (room != nullptr && !room->GetPinKey().isEmpty()) DeleteTopFixedRoom(roomId);
  }
  const CString ownerId = GetOwnerId();
  if (!RunTextDelete(db, SDB_TALK, MakeTextDelete(kTableChatRoomInfo, condition),
                     [=] { SendRoomDeleteRecord(roomId, ownerId); }))
    return false;
  rooms.RemoveById(roomId);
  if (!quiet) {
    PostRoomChanged(roomId, kRoomDeleted);
    CloseWindow(FindTalkWindowHandle(roomId));
  }
  PostToMainWindow(UM_RELOAD_ROOMS);
  store.StampTalkSyncMark();
  return true;
}

bool CStoreDeletes::DeleteTopFixedRoom(const CString& roomId) {
  if (!HasOwnIds()) return false;
  if (!Store().Database().ExecuteSql(MakeTextDelete(kTableChatRoomInfoTopFixed, RoomCondition(roomId)).statement))
    return false;
  CRoomInfoMgr& rooms = CRoomInfoMgr::GetInstance();
  if (CRoomInfo* room = rooms.FindRoom(roomId)) {
    room->SetPinKey(CString());
    rooms.Arrange();
  }
  PostRoomChanged("%ALL%", kRoomPinsChanged);
  Store().NormalizeTopFixedOrder();
  return true;
}

bool CStoreDeletes::DeleteChatBeforeDate(const CString& date) {
  if (!HasOwnIds() || !IsDigitsOnly(date)) return false;
  DatabaseInterface& db = Store().Database();
  const CString ownerId = TypedRecordOwnerId();
  if (!RunTextDelete(db, SDB_TALK, MakeTextDelete(kTableChatContent, AndOwner("sTalkDate<=" + date)),
                     [=] { SendChatDeleteBeforeRecord(date, ownerId); }))
    return false;
  const CString roomCondition = AndOwner("sLastTalkDate<=" + date);
  // The typed records name the rooms, which are gone once the delete ran.
  ChangeRecords records;
  if (IsTypedRecordModeFor(SDB_TALK)) records = CollectRoomDeleteRecordsFor(db, ownerId, roomCondition);
  if (!RunTextDelete(db, SDB_TALK, MakeTextDelete(kTableChatRoomInfo, roomCondition),
                     [&records] { SendChangeRecords(records); }))
    return false;
  Store().StampTalkSyncMark();
  return true;
}

bool CStoreDeletes::DeleteConferenceRoom(const CString& roomId) {
  if (!HasOwnIds()) return false;
  CDBEmulator& store = Store();
  DatabaseInterface& db = store.Database();
  CStringTable attachments;
  if (store.SelectConferenceContents(roomId, attachments, 0, 0, CString(), CString(), true))
    DeleteAttachmentCopies(attachments, 5);
  const CString condition = RoomCondition(roomId);
  if (!RunTextDelete(db, SDB_CONFERENCE, MakeTextDelete(STORE_TABLE_CONFERENCE_CONTENT, condition), {},
                     TypedRecordRule::Ignored))
    return false;
  if (!RunTextDelete(db, SDB_CONFERENCE, MakeTextDelete(STORE_TABLE_CONFERENCE_ROOM, condition), {},
                     TypedRecordRule::Ignored))
    return false;
  CloseWindow(FindOpenWindowHandle(WINDOW_KIND_CONFERENCE_TALK, {roomId}));
  return true;
}

bool CStoreDeletes::DeleteMcuRoom(const CString& roomId) {
  const CString ownId = OwnIdBeforeMarker();
  if (ownId.isEmpty()) return false;
  return Store().Database().Execute("DELETE FROM tblMCU WHERE roomId=? AND sOwnerId=?;", {roomId, ownId});
}

bool CStoreDeletes::DeleteTeamTalk(const CString& teamId, const CString& talkDate) {
  if (!HasOwnIds() || !IsDigitsOnly(talkDate)) return false;
  // Kept to the given team: a talk date alone may name lines of other teams.
  const CString condition = AndOwner("sTeamId=" + Quoted(teamId) + " AND sTalkDate=" + talkDate);
  return RunTextDelete(Store().Database(), SDB_TEAMTALK, MakeTextDelete(kTableTeamTalk, condition), {},
                       TypedRecordRule::Ignored);
}

bool CStoreDeletes::DeleteOldTeamTalks(const CString& teamId, const CString& date) {
  if (!HasOwnIds() || !IsDigitsOnly(date)) return false;
  return Store().Database().ExecuteSql("DELETE FROM tblTeamTalk WHERE " +
                                       AndOwner("sTeamId=" + Quoted(teamId) + " AND sDate < " + date));
}
