// The marker lines of a room: members coming and going, notices, reads on another
// device, closes and deletions. Most end in a readable "%system%" line stored in the
// room; the others change the store and the windows and store nothing.
#include "app/new_talk.h"
#include "common/id_list.h"
#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_values.h"
#include "common/startup_switches.h"
#include "common/text_resources.h"
#include "net/notify_fields.h"
#include "net/processor.h"
#include "net/record_acknowledgements.h"
#include "net/session_config_values.h"
#include "net/window_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "storage/note_targets.h"
#include "storage/room_info.h"
#include "storage/store_messages.h"
#include "storage/store_neighbours.h"

namespace {

const char* const kDeletedLineText = "메시지가 삭제되었습니다.";
constexpr int kChatToastKind = 2;

bool IsSite65() { return qv::SiteValues().Get(&SiteEditionValues::site65Edition); }

CString CutAtHash(const CString& name) {
  const qsizetype hash = name.indexOf(QLatin1Char('#'));
  return hash < 0 ? name : name.left(hash);
}

CString ReadableName(const CString& talkerName, bool joinedNames) {
  if (!IsSite11Edition()) return talkerName;
  if (!joinedNames) return CutAtHash(talkerName);
  CStringArray names;
  for (const CString& name : talkerName.split(QLatin1Char(','))) names << CutAtHash(name);
  return names.join(QLatin1Char(','));
}

void StoreSystemLine(CDBEmulator& store, const TALK_RECORD& line, const CString& roomId, const CString& text) {
  store.QueueInsertChat(line.chatId, roomId, "%system%", CString(), CString(), line.talkDate, text, true, true,
                        line.quiet);
}

std::vector<HWND> TalkWindowsOf(const CString& roomId) {
  std::vector<HWND> windows;
  for (IOpenFrame* frame : OpenFrameWindows()) {
    if (frame->GetWindowKind() != WINDOW_KIND_TALK) continue;
    const CStringArray keys = frame->GetWindowKeys();
    if (!keys.isEmpty() && keys[0] == roomId) windows.push_back(frame->GetFrameHwnd());
  }
  return windows;
}

CString KnownOrNewRoom(CDBEmulator& store, const TALK_RECORD& line, const CString& roomName) {
  const CString known = store.GetExistingRoomId(line.roomId, line.unreadUsers);
  if (!known.isEmpty()) return known;
  store.InsertChatRoomInfo(line.roomId, line.unreadUsers, line.roomMemberNames, roomName, CString(), true, line.quiet, "N");
  if (!roomName.isEmpty()) {
    store.UpdateChatRoomInfo(line.roomId, "sRoomName", roomName);
    store.UpdateChatRoomInfo(line.roomId, "sOriginalRoomName", roomName);
  }
  return line.roomId;
}

void RoomIn(CDBEmulator& store, const TALK_RECORD& line, const CString& roomName) {
  const CString roomId = KnownOrNewRoom(store, line, roomName);
  if (!(IsSite65() && line.quiet)) {
    CStringArray ids = (line.talkerId + "," + line.unreadUsers).split(QLatin1Char(','));
    CStringArray names = (line.talkerName + "," + line.roomMemberNames).split(QLatin1Char(','));
    CString idText, nameText;
    store.NormalizeMemberList(ids, names, idText, nameText);
    store.UpdateRoomMembers(roomId, idText, nameText, line.quiet);
  }
  StoreSystemLine(store, line, roomId,
                  ReadableName(line.talkerName, true) + Text("ST_TALK_JOIN_MESSAGE", u"님이 입장했습니다."));
}

// False when the line was dropped (nothing stored).
bool RoomOut(CDBEmulator& store, const TALK_RECORD& line) {
  const CString roomId = store.GetExistingRoomId(line.roomId, line.unreadUsers);
  const CString leaver = StripIdSuffix(line.talkerId);
  if (roomId.isEmpty()) return false;
  if (!(IsSite65() && line.quiet)) {
    const CStringArray ids = line.unreadUsers.split(QLatin1Char(','));
    const CStringArray names = line.roomMemberNames.split(QLatin1Char(','));
    if (names.size() < ids.size()) return false;
    bool found = false;
    for (const CString& id : ids) found = found || StripIdSuffix(id) == leaver;
    const CString own = StripIdSuffix(GetMyUserId());
    if (found && ids.size() == 2 && (roomId == own + "_" + leaver || roomId == leaver + "_" + own)) return false;
    CString keptIds, keptNames;
    for (qsizetype i = 0; i < ids.size(); ++i) {
      if (StripIdSuffix(ids[i]) == leaver) continue;
      if (!keptIds.isEmpty()) {
        keptIds += ",";
        keptNames += ",";
      }
      keptIds += ids[i];
      keptNames += names[i];
    }
    store.UpdateRoomMembers(roomId, keptIds, keptNames, line.quiet);
  }
  StoreSystemLine(store, line, roomId,
                  ReadableName(line.talkerName, false) + Text("ST_TALK_OUT_MESSAGE2", u"님이 나갔습니다."));
  return true;
}

bool NoticeRegist(CDBEmulator& store, const TALK_RECORD& line) {
  const CString roomId = store.GetExistingRoomId(line.roomId, line.unreadUsers);
  if (roomId.isEmpty()) return false;
  StoreSystemLine(store, line, roomId,
                  ReadableName(line.talkerName, false) +
                      Text("ST_TALK_NOTICE_REGIST_MESSAGE", u"님의 공지가 등록되었습니다. 대화창을 다시 열어주세요."));
  return true;
}

bool IsMobileOn() {
  return Switches().useMobile.load() != 0 ||
         ReadIniCached("CLIENT", "USE_MOBILE", "Client.ini", "FALSE") == QLatin1String("TRUE");
}

void ReadComplete(CDBEmulator& store, const TALK_RECORD& line) {
  store.SaveReadCompleteNow(line.chatId, line.roomId, line.talkerId, CString(), line.talkDate);
  if (!IsMobileOn() || !IsSameUserId(line.talkerId)) return;
  if (IsMobilePushCountOn())
    CProcessor::GetInstance().RequestBadgeCount(QString::number(store.GetUnreadCount(line.roomId, false, false, false)));
  store.ResetRoomUnreadCount(line.roomId);
  const HWND toast = FindOpenNotice(kChatToastKind, line.roomId);
  if (toast != 0) SendMessage(toast, WM_CLOSE, 0, 0);
}

void RoomClose(CDBEmulator& store, const TALK_RECORD& line) {
  if (!IsSameUserId(line.talkerId)) return;
  CRoomInfoMgr::GetInstance().RemoveById(line.roomId);
  if (!line.quiet) {
    PostStoreText(StoreMainWindow(), UM_ROOM_LIST_CHANGED, line.roomId, 4);
    for (const HWND window : TalkWindowsOf(line.roomId)) PostMessage(window, WM_CLOSE, 0, 0);
  }
  store.DeleteChatRoom(line.roomId, line.quiet);
}

// False when the line to delete was not stored and a deletion line was stored instead.
bool DeleteChat(CDBEmulator& store, const TALK_RECORD& line) {
  if (store.GetTalkContent(line.roomId, line.chatId, false).isEmpty()) {
    store.QueueInsertChat(line.chatId, line.roomId, line.talkerId, line.talkerName, line.talkerNickName,
                          line.talkDate, kDeletedLineText, false, GETSINGLE(CMessengerMgr).IsNotificationsReady(),
                          line.quiet);
    return false;
  }
  store.MarkChatDeleted(line.chatId, kDeletedLineText);
  store.RefreshRoomLastTalk(line.roomId, line.chatId, kDeletedLineText);
  for (const HWND window : TalkWindowsOf(line.roomId)) PostOwnedText(window, UM_CHAT_LINE_DELETED, line.chatId);
  RefillNewestOpenNotice(kChatToastKind, line.roomId,
                         {kChatToastKind, kDeletedLineText, line.roomId, line.talkerId, line.talkerName});
  return true;
}

}  // namespace

bool HandleRoomSystemLine(CDBEmulator& store, std::unique_ptr<TALK_RECORD>& record, const CString& roomName) {
  const TALK_RECORD& line = *record;
  const CString& content = line.content;
  // A line handled without storing anything is acknowledged here; a stored system
  // line is acknowledged with its store.
  bool stored = true;
  if (content == QLatin1String("[ROOM_IN]")) {
    RoomIn(store, line, roomName);
  } else if (content == QLatin1String("[ROOM_NOTICE_REGIST]")) {
    stored = NoticeRegist(store, line);
  } else if (content == QLatin1String("[ROOM_OUT]")) {
    stored = RoomOut(store, line);
  } else if (content == QLatin1String("[READ_COMPLETE]")) {
    ReadComplete(store, line);
    stored = false;
  } else if (content == QLatin1String("[ROOM_CLOSE]")) {
    RoomClose(store, line);
    stored = false;
  } else if (content == QLatin1String("[DELETE_CHAT]")) {
    stored = !DeleteChat(store, line);
  } else {
    return false;
  }
  if (!stored) ReportLineHandled(line.chatId);
  record.reset();
  return true;
}
