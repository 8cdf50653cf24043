// Read marks and unread counts: for each room and member the time key up to which
// the member has read the room. The unread members of a line are the members whose
// mark is older than the line; a room's unread counter rises with each line of
// another member while its window is not active and drops to 0 when the user reads.
#include <algorithm>

#include "common/debug_log.h"
#include "common/id_list.h"
#include "common/session_state.h"
#include "common/startup_switches.h"
#include "platform/window/owned_post.h"
#include "storage/like_pattern.h"
#include "storage/note_store_values.h"
#include "common/time_key.h"
#include "storage/chat_caches.h"
#include "storage/chat_mirror.h"
#include "storage/server_database_records.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/owner_condition.h"
#include "storage/room_info.h"
#include "storage/run_room_writes.h"
#include "storage/store_messages.h"
#include "storage/store_neighbours.h"

namespace {

CStringArray Join(CStringArray first, const CStringArray& second) {
  first.append(second);
  return first;
}

CString OwnId() { return StripIdSuffix(GetMyUserId()); }
CString ReadMarkKey(const CString& roomId, const CString& userId) { return roomId + "/" + userId; }

// A mark already stored is moved with an UPDATE OR FAIL. Inside the job thread's
// transaction an INSERT OR REPLACE, and a plain UPDATE of a NOT NULL column, open a
// statement journal that encrypts every page they touch a second time, which made
// the mark the dearest step of a stored line. FAIL and ABORT undo the same for a
// one-row statement, and a bound date is never NULL.
void WriteReadMarkRow(DatabaseInterface& db, const CString& roomId, const CString& member, const CString& own,
                      const CString& timeKey, bool stored) {
  if (stored && db.ExecuteCountingChanges("UPDATE OR FAIL tblReadComplete SET sDate=? WHERE sRoomId=? AND sUserId=? AND sOwnerId=?",
                                          {timeKey, roomId, member, own}) > 0)
    return;
  db.Execute("INSERT OR REPLACE INTO tblReadComplete (sRoomId, sUserId, sOwnerId, sDate) VALUES (?,?,?,?)",
             {roomId, member, own, timeKey});
}

}  // namespace

namespace {

// The stored mark of that row, if one is stored.
bool StoredReadMark(DatabaseInterface& db, const CString& roomId, const CString& member, const CString& own,
                    CString& date) {
  CStringTable rows;
  if (!db.QueryBound("SELECT sDate FROM tblReadComplete WHERE sRoomId=? AND sOwnerId=? AND sUserId=?",
                     {roomId, own, member}, rows) ||
      rows.GetSize() == 0)
    return false;
  date = rows.GetCell(0, 0);
  return true;
}

// Writes the mark unless the stored one is later (a read mark never moves back).
bool WriteReadMarkIfNotOlder(DatabaseInterface& db, const CString& roomId, const CString& member, const CString& own,
                             const CString& timeKey) {
  CString storedDate;
  const bool stored = StoredReadMark(db, roomId, member, own, storedDate);
  if (stored && storedDate > timeKey) return false;
  WriteReadMarkRow(db, roomId, member, own, timeKey, stored);
  return true;
}

void SendReadMarkRecord(DatabaseInterface& db, const RunReadMark& row, const CString& timeKey) {
  if (!IsReservedSyncActive() && ChatMirrorOn() && TypedRecordMode())
    SendChatRecord(db, ChatRecord::RoomRead, {{}, row.roomId, row.member, row.own, timeKey});
}

}  // namespace

void CDBEmulator::SaveReadComplete(const CString& userId, const CString& roomId, const CString& timeKey,
                                   int notifyKey) {
  const RunReadMark row{roomId, StripIdSuffix(userId), OwnId()};
  const CString key = ReadMarkKey(roomId, userId);
  if (runWrites_->DefersHere()) {
    // The run's later lines compare with the mark its earlier lines set in the cache.
    CString known;
    const bool have = chat_->HasReadMark(key, known) || StoredReadMark(db_, row.roomId, row.member, row.own, known);
    if (have && known > timeKey) return;
    runWrites_->readMarks.emplace(key, row);
  } else {
    if (!WriteReadMarkIfNotOlder(db_, row.roomId, row.member, row.own, timeKey)) return;
    SendReadMarkRecord(db_, row, timeKey);
  }
  chat_->SetReadMark(key, timeKey);
  if (!IsReservedSyncActive() && IsMainWindowConnected()) {
    if (notifyKey)
      qv::PostOwned(StoreMainWindow(), UM_READ_MARK, std::make_unique<ReadMarkNotice>(ReadMarkNotice{key, timeKey}));
    else
      qv::PostOwned(StoreMainWindow(), UM_MEMBER_READ, std::make_unique<MemberReadNotice>(MemberReadNotice{userId, roomId}));
  }
  TouchTalkSyncMark();
}

void CDBEmulator::QueueSaveReadComplete(const CString& userId, const CString& roomId, const CString& timeKey) {
  if (!chat_->RaiseReadMark(ReadMarkKey(roomId, userId), timeKey)) return;
  if (!PushComplexJob(QStringLiteral("SaveReadCompleteWithThread"), {userId, roomId, timeKey}))
    SaveReadComplete(userId, roomId, timeKey, 0);
}

void CDBEmulator::RaiseCachedReadMark(const CString& userId, const CString& roomId, const CString& timeKey) {
  chat_->RaiseReadMark(ReadMarkKey(roomId, userId), timeKey);
}

int CDBEmulator::SaveReadCompleteNow(const CString&, const CString& roomId, const CString& userId, const CString&,
                                     const CString& timeKey) {
  SaveReadComplete(userId, roomId, timeKey.isEmpty() ? MakeTimeKey(18) : timeKey, 0);
  return 1;
}

void CDBEmulator::LoadRoomReadMarks(const CString& roomId) {
  CStringTable rows;
  if (!db_.QueryBound("SELECT sUserId, sDate FROM tblReadComplete WHERE sRoomId=? AND sOwnerId=?", {roomId, OwnId()},
                      rows))
    return;
  // A mark raised in the cache whose row still waits for the job thread is the later one.
  for (int r = 0; r < rows.GetSize(); ++r)
    chat_->RaiseReadMark(ReadMarkKey(roomId, rows.GetCell(r, 0)), rows.GetCell(r, 1));
}

bool CDBEmulator::GetMyReadMark(const CString& roomId, CStringTable& table) {
  const OwnerCondition owner = MakeOwnerCondition();
  return db_.QueryBound("SELECT sUserId, sDate FROM tblReadComplete WHERE sRoomId=? AND sUserId=? AND " + owner.sql,
                        Join({roomId, OwnId()}, owner.values), table);
}

CString CDBEmulator::GetLineUnreadUsers(const CString& roomId, const CString&, const CString& talkDate,
                                        bool dropOwnId, const CString& storedUnread) {
  CString memberList;
  if (storedUnread != QLatin1String("DEPRECATED")) {
    memberList = CountBracketItemsToList(storedUnread);
  } else if (CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom(roomId)) {
    memberList = room->GetUserIds();
  }
  const CString own = OwnId();
  CString unread;
  // Every stored line asks this; one key buffer serves all the room's members.
  CString key = roomId + QLatin1Char('/');
  const qsizetype keyPrefix = key.size();
  for (const QStringView member : QStringView(memberList).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    if (dropOwnId && StripIdSuffix(member.toString()) == own) continue;
    key.truncate(keyPrefix);
    key += member;
    CString mark;
    if (chat_->HasReadMark(key, mark) && talkDate <= mark) continue;
    unread += QLatin1Char('[');
    unread += member;
    unread += QLatin1Char(']');
  }
  return unread;
}

void CDBEmulator::QueueReadCompleteChatUnderDate(const CString& roomId, const CString& userId,
                                                 const CString& timeKey) {
  const CString member = StripIdSuffix(userId);
  if (Switches().useServerDatabase.load() != 0 || member != OwnId())
    PushComplexJob(QStringLiteral("ReadCompleteChatUnderDateWithThread"), {roomId, member, timeKey});
}

void CDBEmulator::ReadCompleteChatUnderDate(const CStringArray& arguments) {
  if (arguments.size() < 3) return;
  const CString& roomId = arguments[0];
  const CString& userId = arguments[1];
  const CString& timeKey = arguments[2];
  SaveReadComplete(userId, roomId, timeKey, 1);

  // Older rows still list their unread members in the line itself.
  const OwnerCondition owner = MakeOwnerCondition();
  const CString bracketed = "[" + userId + "]";
  CStringTable rows;
  int changed = 0;
  if (db_.QueryBound("SELECT sChatId, sUnReadUserIds FROM tblChatContent WHERE sRoomId=? AND " + owner.sql +
                         " AND " + ContainsCondition("sUnReadUserIds") + " AND sTalkDate < ?",
                     Join(Join({roomId}, owner.values), {ContainsPattern(bracketed), timeKey}), rows)) {
    for (int r = 0; r < rows.GetSize(); ++r) {
      CString list = rows.GetCell(r, 1);
      if (!list.contains(bracketed)) continue;
      list.remove(bracketed);
      if (db_.Execute("UPDATE tblChatContent SET sUnReadUserIds=? WHERE sChatId=? AND " + owner.sql,
                      Join({list, rows.GetCell(r, 0)}, owner.values)))
        ++changed;
    }
  }
  // Another member's read says nothing about what the user has read.
  if (IsSameUserId(userId)) ClearUnreadUpToDate(roomId, timeKey);
  if (changed > 0 && !IsReservedSyncActive())
    qv::PostOwned(StoreMainWindow(), UM_READ_MARK,
                  std::make_unique<ReadMarkNotice>(ReadMarkNotice{ReadMarkKey(roomId, userId), timeKey}));
}

void CDBEmulator::ClearUnreadUpToDate(const CString& roomId, const CString& timeKey) {
  const OwnerCondition owner = MakeOwnerCondition();
  const CString condition = "sRoomId=? AND " + owner.sql + " AND sLastTalkDate <= ?";
  const CStringArray values = Join(Join({roomId}, owner.values), {timeKey});
  CStringTable rows;
  if (!db_.QueryBound("SELECT sRoomId FROM tblChatRoomInfo WHERE " + condition, values, rows) || rows.GetSize() == 0)
    return;
  const ChatStatement update = BuildChatUpdate(kTableChatRoomInfo, condition, values, {{"sUnReadCount", "0"}});
  if (!ExecuteChatChange(db_, update, ChatRecord::SetChatRoomInfo, {{}, roomId, {}, TypedRecordOwnerId(), {}})) return;
  CRoomInfoMgr& rooms = CRoomInfoMgr::GetInstance();
  CRoomInfo* room = rooms.FindRoom(roomId);
  if (!room) return;
  room->SetUnreadCount(0);
  rooms.Arrange();
  if (!IsReservedSyncActive()) PostStoreText(StoreMainWindow(), UM_ROOM_LIST_CHANGED, roomId, kRoomUnreadCleared);
}

namespace {

ColumnValues RoomLineColumns(const CString& roomId, const CString& content, const CString& talkDate) {
  ColumnValues columns{{"sLastTalkContent", content}, {"sLastTalkDate", talkDate}};
  if (!IsLargeGroupRoomId(roomId)) columns["sDeleted"] = "N";
  return columns;
}

bool WriteRoomRow(DatabaseInterface& db, const CString& roomId, const ColumnValues& columns) {
  const OwnerCondition owner = MakeOwnerCondition();
  const ChatStatement update =
      BuildChatUpdate(kTableChatRoomInfo, "sRoomId=? AND " + owner.sql, Join({roomId}, owner.values), columns);
  return ExecuteChatChange(db, update, ChatRecord::SetChatRoomInfo, {{}, roomId, {}, GetOwnerId(), {}});
}

}  // namespace

void CDBEmulator::ApplyChatToRoom(const CString& roomId, const CString& content, const CString& talkDate, bool mine,
                                  bool notSending, int kind) {
  CRoomInfoMgr& rooms = CRoomInfoMgr::GetInstance();
  CRoomInfo* room = rooms.FindRoom(roomId);
  int counter = room ? room->GetUnreadCount() : 0;
  const CString lastDate = room ? room->GetLastTalkDate() : CString();
  const CString lastContent = room ? room->GetLastTalkContent() : CString();
  if (!lastDate.isEmpty() && talkDate < lastDate) return;             // an older line
  if (talkDate == lastDate && content == lastContent) return;          // the same line again

  bool writeCounter = false;
  if (notSending && !StoreFindTalkWindow(roomId).active) {
    writeCounter = true;
    if (!mine) ++counter;
  }
  if (room && runWrites_->DefersHere()) {
    // The row takes the listed room's values when the run ends.
    runWrites_->rooms[roomId] |= writeCounter;
  } else {
    ColumnValues columns = RoomLineColumns(roomId, content, talkDate);
    if (writeCounter) columns["sUnReadCount"] = QString::number(counter);
    // The row and the listed room change together: a failed update leaves both.
    if (!WriteRoomRow(db_, roomId, columns)) return;
    if (!room) return;
  }

  room->SetUnreadCount(counter);
  DebugLog("SetUnread2 : %s(%d)", roomId, counter);
  room->SetLastTalkContent(content);
  room->SetLastTalkDate(talkDate);
  if (!IsLargeGroupRoomId(roomId)) room->SetDeleted(0);
  CStringTable pin;
  // Pin keys are kept only while pinning is on.
  if (IsTopFixedRooms() && db_.QueryBound("SELECT sTopFixedOrder FROM tblChatRoomInfoTopFixed WHERE sRoomId=? AND sOwnerId=?",
                     {roomId, OwnId()}, pin) &&
      pin.GetSize() > 0)
    room->SetPinKey(pin.GetCell(0, 0));
  rooms.Arrange();
  if (!IsReservedSyncActive()) PostStoreText(StoreMainWindow(), UM_ROOM_LIST_CHANGED, roomId, kind);
}

void CDBEmulator::BeginRunRoomWrites() {
  runWrites_->rooms.clear();
  runWrites_->readMarks.clear();
  runWrites_->storingThread = std::this_thread::get_id();
}

void CDBEmulator::FlushRunRoomWrites() {
  runWrites_->storingThread = std::thread::id();
  for (const auto& [roomId, counterWritten] : runWrites_->rooms) {
    CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom(roomId);
    if (!room) continue;  // left the list during the run: nothing to mirror
    ColumnValues columns = RoomLineColumns(roomId, room->GetLastTalkContent(), room->GetLastTalkDate());
    if (counterWritten) columns["sUnReadCount"] = QString::number(room->GetUnreadCount());
    WriteRoomRow(db_, roomId, columns);
  }
  for (const auto& [key, row] : runWrites_->readMarks) {
    const CString timeKey = chat_->ReadMark(key);
    if (WriteReadMarkIfNotOlder(db_, row.roomId, row.member, row.own, timeKey)) SendReadMarkRecord(db_, row, timeKey);
  }
  runWrites_->rooms.clear();
  runWrites_->readMarks.clear();
}

int CDBEmulator::ResetRoomUnreadCount(const CString& roomId) {
  SaveReadComplete(GetMyUserId(), roomId, MakeTimeKey(18), 0);
  CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom(roomId);
  if (!room) return 1;
  room->SetUnreadCount(0);
  const OwnerCondition owner = MakeOwnerCondition();
  const ChatStatement update = BuildChatUpdate(kTableChatRoomInfo, "sRoomId=? AND " + owner.sql,
                                               Join({roomId}, owner.values), {{"sUnReadCount", "0"}});
  ExecuteChatChange(db_, update, ChatRecord::SetChatRoomInfo, {{}, roomId, {}, GetOwnerId(), {}});
  if (!IsReservedSyncActive()) PostStoreText(StoreMainWindow(), UM_ROOM_LIST_CHANGED, roomId, kRoomUnreadCleared);
  return 1;
}

void CDBEmulator::RecountRoomUnread() {
  CStringTable rows;
  long long floor = 0;
  if (db_.Query("SELECT MAX(rowid) FROM tblChatContent", rows) && rows.GetSize() > 0)
    floor = std::max(0LL, rows.GetCell(0, 0).toLongLong() - 200000);
  const CString own = OwnId();
  const OwnerCondition owner = MakeOwnerCondition("C.");
  const CString sql =
      "SELECT C.sRoomId, COUNT(*) FROM tblChatContent C JOIN tblReadComplete R ON R.sRoomId=C.sRoomId "
      "AND R.sUserId=? AND R.sOwnerId=? WHERE " +
      owner.sql + " AND C.sTalkerId<>? AND C.sTalkerId<>'%system%' AND C.sTalkDate > R.sDate AND C.rowid > " +
      QString::number(floor) + " GROUP BY C.sRoomId";
  if (!db_.QueryBound(sql, Join(Join({own, own}, owner.values), {own}), rows)) return;
  const OwnerCondition plain = MakeOwnerCondition();
  for (int r = 0; r < rows.GetSize(); ++r) {
    const CString roomId = rows.GetCell(r, 0);
    const ChatStatement update = BuildChatUpdate(kTableChatRoomInfo, "sRoomId=? AND " + plain.sql,
                                                 Join({roomId}, plain.values), {{"sUnReadCount", rows.GetCell(r, 1)}});
    ExecuteChatChange(db_, update, ChatRecord::SetChatRoomInfo, {{}, roomId, {}, GetOwnerId(), {}});
  }
}
