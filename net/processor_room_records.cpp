// The chat records the client sends to a room's members as "NOTIFY" commands: chat
// lines, read receipts, room names, and the fixed room events.
#include <json/json.h>

#include "common/json_helpers.h"
#include "common/session_state.h"
#include "common/site_values.h"
#include "common/time_key.h"
#include "common/user_display_names.h"
#include "net/command_text.h"
#include "net/processor.h"
#include "net/server_database_commands.h"
#include "storage/db_emulator.h"

namespace {

constexpr const char* kReadCompleteTag = "[READ_COMPLETE]";
constexpr const char* kRoomNameTag = "[ROOM_NAME]";

struct NotifyRecord {
  CString key, senderId, senderLabel, senderNickname, receivers, roomId;
  CString memberIds, memberNames, roomJson, date, text;
};

CString NotifyLine(const NotifyRecord& r) {
  return "NOTIFY\t" + r.key + "\t" + r.senderId + "\t" + r.senderLabel + "\t" + r.senderNickname + "\t" +
         r.receivers + "\t" + r.roomId + "\n" + r.memberIds + "\n" + r.memberNames + "\n" + r.key + "\n" +
         r.roomJson + "\t" + r.date + "\t" + r.text;
}

CString NameSeparator() { return qv::SiteValues().Get(&SiteEditionValues::nameSeparator); }

CString OwnLabel() { return FormatPositionField(GetMyNameRecord(), NameSeparator()); }

// The room's JSON carries its name even when that is empty.
CString RoomJson(const CString& roomName) {
  Json::Value room(Json::objectValue);
  SetJsonString(room, "RoomName", roomName, true);
  return WriteJsonCompact(room);
}

CString BaseRoomName(const CString& roomId) {
  return ServerDatabaseStore().GetRoomInfoField(roomId, "sOriginalRoomName");
}

// The member id that names the signed-in user (with its device suffix), or empty.
CString OwnMemberId(const CString& memberIds) {
  const CString own = CutAtDeviceMarker(GetMyUserId());
  for (const CString& member : memberIds.split(',')) {
    if (!member.isEmpty() && CutAtDeviceMarker(member) == own) return member;
  }
  return CString();
}

// A one-to-one or ad-hoc room's id names its members joined by "_"; the lists are
// made again from it so that every member sees the same order. An unknown piece
// leaves an empty place.
void RebuildMemberLists(const CString& roomId, CString& ids, CString& names) {
  ids.clear();
  names.clear();
  CDBEmulator& store = ServerDatabaseStore();
  for (const CString& piece : roomId.split('_')) {
    if (!ids.isEmpty()) ids += ",";
    if (!names.isEmpty()) names += ",";
    const std::optional<User> user = store.Directory().CopyUser(piece);
    if (!user) continue;
    ids += piece;
    names += FormatPositionField(user->info, NameSeparator());
  }
}

NotifyRecord RoomEvent(const CString& key, const CString& roomId, const CString& memberIds,
                       const CString& memberNames, const CString& date, const char* tag) {
  NotifyRecord r;
  r.key = key;
  r.senderId = GetOwnerId();
  r.senderLabel = GetMyName();
  r.senderNickname = GetMyNickname();
  r.receivers = r.memberIds = memberIds;
  r.memberNames = memberNames;
  r.roomId = roomId;
  r.roomJson = RoomJson(BaseRoomName(roomId));
  r.date = date;
  r.text = tag;
  return r;
}

}  // namespace

void CProcessor::SendRoomNotify(const CString& key, const CString& memberIds, const CString& memberNames,
                                const CString& roomId, const CString& date, const CString& text) {
  const bool readReceipt = text.startsWith(kReadCompleteTag);
  NotifyRecord r;
  r.key = key;
  r.roomId = roomId;
  r.date = date;
  r.text = text;
  if (text.contains(kRoomNameTag)) {
    // Only the first "=" separates the tag from the name: a name may hold "=" itself.
    const qsizetype equals = text.indexOf('=');
    if (equals < 0) return;
    r.roomJson = RoomJson(text.mid(equals + 1));
    r.text = text.left(equals);
  } else if (!readReceipt) {
    r.roomJson = RoomJson(BaseRoomName(roomId));
  }
  r.text = TabsToBlanksNoFormFeeds(r.text);

  r.senderId = GetMyUserId();
  if (!readReceipt) r.senderLabel = OwnLabel();
  const CString ownMember = OwnMemberId(memberIds);
  if (!ownMember.isEmpty()) {
    r.senderId = ownMember;
    r.senderLabel = OwnLabel();
  }

  CString ids = memberIds;
  CString names = memberNames;
  if (!roomId.contains("GROUP_") && memberIds.split(',').size() > 2) RebuildMemberLists(roomId, ids, names);
  r.receivers = ids;
  if (readReceipt) {
    r.roomJson.clear();
  } else {
    r.senderNickname = GetMyNickname();
    r.memberIds = ids;
    r.memberNames = names;
  }
  SendString(NotifyLine(r));
}

void CProcessor::SendRoomIn(const CString& senderId, const CString& senderLabel, const CString& memberIds,
                            const CString& memberNames, const CString& roomId) {
  const CString timeKey = MakeTimeKey(18);
  NotifyRecord r;
  r.key = GetMyUserId() + "_" + timeKey;
  r.senderId = senderId;
  r.senderLabel = senderLabel;
  r.senderNickname = GetMyNickname();
  r.receivers = r.memberIds = memberIds;
  r.memberNames = memberNames;
  r.roomId = roomId;
  r.roomJson = RoomJson(BaseRoomName(roomId));
  r.date = timeKey;
  r.text = "[ROOM_IN]";
  SendString(NotifyLine(r));
}

void CProcessor::SendRoomNoticeRegist(const CString& key, const CString& roomId, const CString& memberIds,
                                      const CString& memberNames, const CString& date) {
  SendString(NotifyLine(RoomEvent(key, roomId, memberIds, memberNames, date, "[ROOM_NOTICE_REGIST]")));
}

void CProcessor::SendRoomClose(const CString& key, const CString& roomId, const CString& memberIds,
                               const CString& memberNames, const CString& date) {
  SendString(NotifyLine(RoomEvent(key, roomId, memberIds, memberNames, date, "[ROOM_CLOSE]")));
}

void CProcessor::SendRoomOut(const CString& key, const CString& roomId, const CString& memberIds,
                             const CString& memberNames, const CString& date) {
  SendString(NotifyLine(RoomEvent(key, roomId, memberIds, memberNames, date, "[ROOM_OUT]")));
}

void CProcessor::SendCfrcChat(const CString& chatId, const CString& roomId, const CString& content) {
  SendString("CFRCCHAT\t" + chatId + "\t" + roomId + "\t" + TabsToBlanksNoFormFeeds(content));
}
