// The storing half of a received chat line and the hand-on of a stored one.
#include "app/new_talk.h"

#include "app/room_window_requests.h"
#include "app/talk_preview.h"
#include "chat/rooms/room_row_texts.h"
#include "common/id_list.h"
#include "common/json_helpers.h"
#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/room_line_receivers.h"
#include "common/session_state.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/toast_notification.h"
#include "net/record_acknowledgements.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/chat_line_notice.h"
#include "storage/db_emulator.h"
#include "storage/note_messages.h"
#include "storage/org_records.h"
#include "storage/room_info.h"

namespace {

bool NotificationsEnabled() { return GETSINGLE(CMessengerMgr).IsNotificationsReady(); }

// The room the store knows for the line, created when it is new.
CString KnownRoomId(CDBEmulator& store, const TALK_RECORD& line, const CString& roomName) {
  const CString known = store.GetExistingRoomId(line.roomId, line.unreadUsers);
  if (!known.isEmpty()) return known;
  store.InsertChatRoomInfo(line.roomId, line.unreadUsers, line.roomMemberNames, roomName, CString(), true, line.quiet, "N");
  if (!roomName.isEmpty()) {
    store.UpdateChatRoomInfo(line.roomId, "sRoomName", roomName);
    store.UpdateChatRoomInfo(line.roomId, "sOriginalRoomName", roomName);
  }
  return line.roomId;
}

void BringBackDeletedRoom(CDBEmulator& store, CRoomInfo* room, const TALK_RECORD& line) {
  if (room == nullptr || line.unreadUsers.isEmpty() || IsLargeGroupRoomId(line.roomId) || !room->IsDeleted()) return;
  store.UpdateChatRoomInfo(line.roomId, "sDeleted", "N");
  store.UpdateRoomMembers(line.roomId, line.unreadUsers, line.roomMemberNames, line.quiet);
  room->SetDeleted(FALSE);
  room->SetUserIds(line.unreadUsers);
  room->SetUserNames(line.roomMemberNames);
}

// A line worth telling the user of, apart from the toast permission.
bool IsAnnounced(const CString& text, const CString& talkerId) {
  for (const char* marker : {"[READ_COMPLETE]", "[ROOM_IN]", "[ROOM_OUT]", "[ROOM_NOTICE_REGIST]"})
    if (text == QLatin1String(marker)) return false;
  CResourceMgr& texts = GETSINGLE(CResourceMgr);
  const CString systemTexts[] = {
      texts.GetString("ST_TALK_NOTICE_REGIST_MESSAGE", "님의 공지가 등록되었습니다. 대화창을 다시 열어주세요."),
      texts.GetString("ST_TALK_OUT_MESSAGE", "님이 퇴장했습니다."),
      texts.GetString("ST_TALK_OUT_MESSAGE2", "님이 나갔습니다."), texts.GetString("ST_TALK_JOIN_MESSAGE", "님이 입장했습니다.")};
  for (const CString& system : systemTexts)
    if (text.contains(system)) return false;
  return !IsSameUserId(talkerId) && talkerId != QLatin1String("%system%");
}


// Sites that limit rooms by MAX_USER_TALK raise chat toasts only for rooms within the
// limit, and none while no limit is set.
bool WithinToastMemberLimit(CDBEmulator& store, const CRoomInfo& room) {
  if (!qv::SiteProfile().Get(&SiteProfileValues::chatToastMemberLimit)) return true;
  const CString limit = store.GetConfigValue("MAX_USER_TALK");
  if (limit.isEmpty()) return false;
  return room.GetUserIds().split(QLatin1Char(',')).size() <= limit.trimmed().toInt();
}

// The talker as the organisation cache names him: name and position where his record
// carries both.
CString ToastDisplayName(CDBEmulator& store, const TALK_RECORD& line) {
  const User* user = store.FindUser(line.talkerId);
  if (user == nullptr || !user->info.contains(QLatin1Char('#'))) return line.talkerName;
  const CStringArray parts = user->info.split(QLatin1Char('#'), Qt::SkipEmptyParts);
  if (parts.size() < 2) return line.talkerName;
  return parts[0] + " " + parts[1];
}

void RaiseChatToast(CDBEmulator& store, const TALK_RECORD& line, const CString& permission) {
  CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom(line.roomId);
  if (room == nullptr || !room->IsNotify()) return;
  // The toast shows the line as the room list does: no font tag or reply header, an
  // attachment as its file name or "사진".
  const CString text = CleanRoomContent(line.content);
  if (permission != QLatin1String("Y") || !IsAnnounced(text, line.talkerId) || line.quiet) return;
  if (!WithinToastMemberLimit(store, *room)) return;
  PostToastNotification(2, text, line.roomId, line.talkerId, ToastDisplayName(store, line), CString(), CString(), 1,
                        1, 0);
}

// The stored line to the chat view that shows its room; a window still without its
// view loads the line from the store when the view comes.
void PostLineToRoomView(std::unique_ptr<TALK_RECORD> line, const CString& marker) {
  const HWND view = FindRoomLineReceiver(line->roomId);
  if (view == 0) return;
  qv::PostOwned(view, UM_NOTIFY_NEW_TALK, std::make_unique<ChatLineNotice>(ChatLineNotice{std::move(*line), marker}));
}

// No chat window of the room is open: SITE11 opens it, the others flash the main window.
void AnnounceWithoutChatWindow(HWND mainWindow, const CString& roomId) {
  if (IsSite11Edition()) {
    qv::SendOwned(mainWindow, UM_POPUP_ROOM_WINDOW, std::make_unique<CString>(roomId));
  } else {
    PostMessage(mainWindow, UM_FLASH_WINDOW, 0, 0);
  }
}

}  // namespace

void OnNewTalk(CDBEmulator& store, std::unique_ptr<TALK_RECORD> record, const CString& roomName) {
  if (!record) return;
  if (HandleRoomSystemLine(store, record, roomName)) return;
  if (StartTalkPreviewDownload(record, GETSINGLE(CMessengerMgr).GetMainWnd())) return;
  const CString roomId = KnownRoomId(store, *record, roomName);
  CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom(roomId);
  const bool silent = record->quiet;
  store.QueueInsertChat(record->chatId, roomId, record->talkerId, record->talkerName, record->talkerNickName,
                        record->talkDate, record->content, false, NotificationsEnabled(), silent);
  BringBackDeletedRoom(store, room, *record);
}

void OnNotifyNewTalkProcess(CDBEmulator& store, HWND mainWindow, std::unique_ptr<TALK_RECORD> record,
                            const CString& marker) {
  if (!record) return;
  ReportLineStored(record->chatId);
  const CString permission = marker.left(1);
  bool active = false;
  const HWND chatWindow = FindTalkWindowState(record->roomId, active);
  if (chatWindow != 0 && active && !IsIconic(chatWindow)) {
    PostLineToRoomView(std::move(record), marker);
    return;
  }
  RaiseChatToast(store, *record, permission);
  // A quiet line (the stored-delivery batch, SILENTNOTIFY) is stored and shown but
  // announced by nothing: a batch of waiting lines must not flash once per line.
  const bool quiet = record->quiet;
  const bool worthFlashing = !quiet && IsAnnounced(record->content, record->talkerId);
  if (chatWindow != 0) {
    PostLineToRoomView(std::move(record), marker);
    if (worthFlashing) PostMessage(chatWindow, UM_FLASH_WINDOW, 0, 0);
    return;
  }
  if (worthFlashing) AnnounceWithoutChatWindow(mainWindow, record->roomId);
}
