// Chat lines received: only lines meant for the user reach the main window, which has
// them stored; stored lines are not handed on twice, but a repeated deletion is applied.
#include "net/notify_chat_lines.h"

#include <memory>

#include "common/json_helpers.h"
#include "common/debug_log.h"
#include "common/open_window_list.h"
#include "common/time_key.h"
#include "net/notify_fields.h"
#include "net/notify_intake.h"
#include "net/record_acknowledgements.h"
#include "net/window_post.h"
#include "platform/window/window_api.h"
#include "storage/note_targets.h"
#include "storage/db_emulator.h"
#include "storage/note_store_values.h"
#include "storage/room_info.h"
#include "storage/server_database_messages.h"
#include "storage/store_messages.h"
#include "storage/line_delivery.h"
#include "storage/store_neighbours.h"
#include "storage/talk_record.h"

namespace {

const char* const kDeletedLineText = "메시지가 삭제되었습니다.";

void AcknowledgeUnlessListed(const ChatLineRecord& record) {
  if (!record.fromList) AcknowledgeRecord(record.key);
}

CStringArray RoomLines(const CString& roomField) {
  CStringArray lines = roomField.split(QStringLiteral("<BR>"));
  if (lines.size() == 1) lines = FieldLines(roomField);
  return lines;
}

CString RoomNameOf(const CStringArray& roomLines) {
  return roomLines.size() >= 5 ? GetJsonString(roomLines[4], "RoomName") : CString();
}

void ApplyRoomNameChange(const ChatLineRecord& record) {
  const CStringArray lines = FieldLines(record.roomField);
  const CString roomId = record.roomIdOverride.isEmpty() ? LineAt(lines, 0) : record.roomIdOverride;
  const CString name = RoomNameOf(lines);
  IntakeStore().UpdateChatRoomInfo(roomId, "sRoomName", name);
  if (const HWND window = FindTalkWindowHandle(roomId)) PostMessage(window, UM_CHAT_SYNC_DONE, 0, 0);
  if (CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom(roomId)) room->SetRoomName(name);
  PostPlain(StoreMainWindow(), UM_ROOM_LIST_CHANGED, 0, 0);
  AcknowledgeUnlessListed(record);
}

// Every open chat window of the room, oldest first.
std::vector<HWND> TalkWindowsOf(const CString& roomId) {
  std::vector<HWND> windows;
  for (IOpenFrame* frame : OpenFrameWindows()) {
    if (frame->GetWindowKind() != WINDOW_KIND_TALK) continue;
    const CStringArray keys = frame->GetWindowKeys();
    if (!keys.isEmpty() && keys[0] == roomId) windows.push_back(frame->GetFrameHwnd());
  }
  return windows;
}

void ApplyRepeatedDeletion(const CString& roomId, const CString& chatId, const CString& senderId,
                           const CString& senderName) {
  CDBEmulator& store = IntakeStore();
  store.MarkChatDeleted(chatId, kDeletedLineText);
  store.RefreshRoomLastTalk(roomId, chatId, kDeletedLineText);
  for (const HWND window : TalkWindowsOf(roomId)) PostOwnedText(window, UM_CHAT_LINE_DELETED, chatId);
  RefillNewestOpenNotice(kChatToastKind, roomId, {kChatToastKind, kDeletedLineText, roomId, senderId, senderName});
}

// A one-to-one room's id names its two members: a line in such a room that names
// neither the user nor the sender is not the user's.
bool IsForeignPairRoom(const CString& roomId, const CString& id) {
  if (roomId.contains(id)) return false;
  const CStringArray parts = roomId.split(QLatin1Char('_'));
  return parts.size() == 2 && parts[0] != id && parts[1] != id;
}

bool IsMeantForUser(const CString& roomId, const CString& senderId, const CString& memberIds) {
  const CString own = OwnIdForRecords();
  if (!roomId.contains(QStringLiteral("GROUP_"))) {
    if (IsForeignPairRoom(roomId, own)) return false;
    if (IsForeignPairRoom(roomId, senderId)) return false;
  }
  return memberIds.contains(own);
}

void HandOff(const ChatLineRecord& record, std::unique_ptr<TALK_RECORD> line, const CString& roomName) {
  const CString chatId = line->chatId;
  const bool batch = IsBatchOpen();
  if (batch) {
    line->quiet = true;
    const NotifyIntakeServices services = GetNotifyIntakeServices();
    if (!services.onNewTalkNow) {
      DebugLog("a chat line of the batch found no main window: %s\n", chatId);
      return;  // not acknowledged: it comes again
    }
    services.onNewTalkNow(std::move(line), roomName);
    AcknowledgeUnlessListed(record);
    SetReservedSyncMarker(chatId);
    return;
  }
  if (record.fromList || !record.alert) line->quiet = true;
  if (!record.fromList) AwaitStoredLine(chatId, record.key);
  if (!DeliverReceivedLine(std::move(line), roomName)) {
    // Without the main window nothing stores the line; unacknowledged, it comes again.
    DebugLog("a chat line found no main-window queue: %s\n", chatId);
  }
}

}  // namespace

void HandleChatLineRecord(const ChatLineRecord& record) {
  if (record.content.size() > kMaxChatLineUnits) {
    DebugLog("a chat line of %lld characters is refused: the longest taken in has %lld\n",
             static_cast<long long>(record.content.size()), static_cast<long long>(kMaxChatLineUnits));
    return AcknowledgeUnlessListed(record);
  }
  CDBEmulator& store = IntakeStore();
  const CStringArray sender = FieldLines(record.senderField);
  const CString senderId = LineAt(sender, 0);
  if (store.IsBlockedUser("T", senderId)) return AcknowledgeUnlessListed(record);
  const CString senderName = LineAt(sender, 1);
  const CString nickname = LineAt(sender, 2);
  const CString& content = record.content;
  const CStringArray room = RoomLines(record.roomField);
  if (room.size() < 4) return AcknowledgeUnlessListed(record);

  if (content.contains(QStringLiteral("ROOM_NAME"))) return ApplyRoomNameChange(record);

  const CString roomId = record.roomIdOverride.isEmpty() ? room[0] : record.roomIdOverride;
  const CString chatId = room[3];
  const bool readReceipt = content.contains(QStringLiteral("[READ_COMPLETE]"));
  if (!readReceipt && !store.GetTalkContent(roomId, chatId, false).isEmpty()) {
    AcknowledgeUnlessListed(record);
    if (content.contains(QStringLiteral("DELETE_CHAT"))) ApplyRepeatedDeletion(roomId, chatId, senderId, senderName);
    return;
  }
  if (!readReceipt && !IsMeantForUser(roomId, senderId, room[1])) return AcknowledgeUnlessListed(record);

  auto line = std::make_unique<TALK_RECORD>();
  line->chatId = chatId;
  line->talkerId = senderId;
  line->talkerName = senderName;
  line->talkerNickName = nickname;
  line->unreadUsers = room[1];
  line->roomMemberNames = room[2];
  line->talkDate = NormalizeTimeKey(record.date);
  line->content = content;
  line->content.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  line->roomId = roomId;
  line->roomName = RoomNameOf(room);
  const CString roomName = line->roomName;
  HandOff(record, std::move(line), roomName);
}
