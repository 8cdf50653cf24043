/*
 * Asks the user before rooms are deleted or left, and carries out the answer. The question
 * functions check the blocked permissions and pass a command word and three parallel lists to the
 * confirm box; DeleteRoom and LeaveRoom later split those lists and work through them room by
 * room. The two commands use different separators, "/" for deleting and "||" for leaving, so an
 * answer must go to the function that matches its question. For an ordinary room, deleting
 * notifies the members before the room leaves the store, while leaving marks the room first and
 * then notifies them.
 */
#include "chat/rooms/room_delete.h"

#include "chat/window/talk_openers.h"

#include "common/alert_box.h"
#include "common/id_list.h"
#include "common/message_markup.h"
#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/text_resources.h"
#include "common/time_key.h"
#include "net/processor.h"
#include "net/session_config_values.h"
#include "net/window_post.h"
#include "platform/window/window_api.h"
#include "platform/window/wnd.h"
#include "storage/db_emulator.h"
#include "storage/room_info.h"

namespace {

HWND HandleOf(CWnd* window) { return window != nullptr ? window->GetSafeHwnd() : 0; }

// The flags hold what is blocked, so a set bit means the action is refused.
bool Forbidden(int bit) { return (GetBlockedPermissionFlags(BLOCKED_PERMISSION_CHAT) & bit) != 0; }

void SayNoPermission(HWND parent) { ShowAlertBox(Text("ST_NO_PERMISSION", u"해당 권한이 없습니다."), parent); }

// The room-out record follows the close for a group room the model knows, unless the
// site keeps it for rooms the user has not left already.
bool SendsRoomOut(const CString& roomId) {
  CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom(roomId);
  if (room == nullptr || !roomId.contains(QLatin1String("GROUP_"))) return false;
  // With a value other than "N", or no entry at all, the record goes out for each group room found
  // above. With "N", SITE04 still sends it, and other sites send it unless the room is marked
  // deleted; LeaveRoom sends that record itself when it marks a room.
  if (ReadIniCached("TALK", "USE_ROOM_OUT", "Client.ini", "Y") != QLatin1String("N")) return true;
  return GetSiteCode() == QLatin1String("SITE04") || !room->IsDeleted();
}

// Joins the own id and the time key as "<own id>_<time key>". Messages built from one time key
// therefore share one id.
CString MessageIdOf(const CString& timeKey) { return QString::asprintf("%s_%s", qPrintable(GetMyUserId()), qPrintable(timeKey)); }

// The user's own room of two entries: the own id twice, one of them without its suffix.
bool IsOwnTwoEntryRoom(const CString& knownRoomId, const CStringArray& ids) {
  const CString own = GetMyUserId();
  const CString bare = StripIdSuffix(own);
  // Both tests are needed: the list must have two entries with an own id among them, and the known
  // room id must be the two forms of the own id joined by "_", in either order.
  if (ids.size() != 2 || (!ids.contains(bare) && !ids.contains(own))) return false;
  return knownRoomId == own + QLatin1Char('_') + bare || knownRoomId == bare + QLatin1Char('_') + own;
}

// The member lists without the entries of the own id (names at the same positions).
void DropOwnEntries(const CStringArray& ids, const CStringArray& names, CString& idText, CString& nameText) {
  const CString bare = StripIdSuffix(GetMyUserId());
  CStringArray keptIds, keptNames;
  for (qsizetype i = 0; i < ids.size(); ++i) {
    if (ids[i] == bare) continue;
    keptIds << ids[i];
    // value() gives an empty name when the name list is the shorter one, so ids and names keep
    // matching positions.
    keptNames << names.value(i);
  }
  idText = keptIds.join(QLatin1Char(','));
  nameText = keptNames.join(QLatin1Char(','));
}

}  // namespace

void DeleteAllRoomsConfirm(CWnd* parent, CWnd* roomList) {
  if (Forbidden(kNoRoomDeletePermission)) {
    SayNoPermission(HandleOf(parent));
    return;
  }
  // This answer carries the command word alone, without room lists, and goes to the room list's
  // window.
  ShowConfirmBox(Text("ST_TALK_DELETE_ALL_MESSAGE", u"대화창과 대화 내용이 전체 삭제됩니다.\n삭제하시겠습니까?"),
                 HandleOf(parent), {QStringLiteral("ALLROOMDELETE")}, HandleOf(roomList), CString(), CString());
}

void DeleteRoomConfirm(const CString& roomIds, const CString& memberIds, const CString& memberNames, HWND parent,
                       HWND answerWindow) {
  if (Forbidden(kNoRoomDeletePermission)) {
    SayNoPermission(parent);
    return;
  }
  // The own ids are removed from copies, which serve the site check below; the answer carries the
  // lists as they were passed in.
  CString others = memberIds, unusedNames = memberNames;
  RemoveOwnIdsFromPairedLists(others, unusedNames);
  // The order of the fields is fixed: DeleteRoom reads the rooms from field 1, the member ids from
  // field 2 and the names from field 3.
  const CStringArray replies{QStringLiteral("DELETEROOM"), roomIds, memberIds, memberNames};
  // Rooms this check picks out get a question of their own, which tells the user how to save the
  // conversation first. The answer fields are the same for both questions.
  if (CheckSiteRoomMembers(roomIds, others)) {
    ShowConfirmBox(QStringLiteral(u"대화방 나가기를 선택할 경우 대화 내용이 저장되지 않고 모두 삭제 됩니다.\r\n"
                                  u"상담내역으로 저장하시려면 [메뉴]에서 [상담내역 저장 후 나가기]를 선택해주세요.\r\n"
                                  u"대화방을 나가시겠습니까?"),
                   parent, replies, answerWindow, QStringLiteral(u"대화방 나가기"), CString());
    return;
  }
  ShowConfirmBox(Text("ST_TALK_DELETE_MESSAGE", u"대화 내용이 모두 삭제됩니다.\n삭제하시겠습니까?"), parent, replies,
                 answerWindow, CString(), CString());
}

void DeleteRoomConfirm(const CString& roomIds, const CString& memberIds, const CString& memberNames, CWnd* parent,
                       CWnd* answerWindow) {
  DeleteRoomConfirm(roomIds, memberIds, memberNames, HandleOf(parent), HandleOf(answerWindow));
}

void LeaveRoomConfirm(const CString& roomIds, const CString& memberIds, const CString& memberNames, CWnd* parent,
                      CWnd* answerWindow) {
  if (Forbidden(kNoRoomLeavePermission)) {
    SayNoPermission(HandleOf(parent));
    return;
  }
  // The fields have the same order as for deleting, but LeaveRoom splits them at "||".
  ShowConfirmBox(Text("ST_TALK_OUT_MESSAGE3", u"나가시겠습니까?"), HandleOf(parent),
                 {QStringLiteral("OUTROOM"), roomIds, memberIds, memberNames}, HandleOf(answerWindow), CString(),
                 CString());
}

void DeleteRoom(const CStringArray& answer, HWND conferenceTab) {
  // Fields 1 to 3 are read below without a further check, so a shorter answer must end here.
  if (answer.size() < 4) return;
  // The three lists match by position: with "r1/r2" and "a,b/a,c", room r2 has the members "a,c".
  const CStringArray rooms = answer[1].split(QLatin1Char('/'));
  const CStringArray ids = answer[2].split(QLatin1Char('/'));
  const CStringArray names = answer[3].split(QLatin1Char('/'));
  CDBEmulator& store = CDBEmulator::GetInstance();
  CProcessor& processor = CProcessor::GetInstance();
  for (qsizetype i = 0; i < rooms.size(); ++i) {
    const CString& roomId = rooms[i];
    // Splitting an empty text gives one empty entry; skipping it keeps an empty id away from the
    // store and the server.
    if (roomId.isEmpty()) continue;
    if (conferenceTab != 0) {
      PostOwnedText(conferenceTab, UM_DELETE_CONFERENCE_ROOM, roomId);
      continue;
    }
    // The unread count is read before DeleteChatRoom below takes the room out of the store.
    if (IsMobilePushCountOn()) processor.RequestBadgeCount(QString::number(store.GetUnreadCount(roomId, false, false, false)));
    // One time key serves the close and the room-out record, so both carry the same message id.
    const CString timeKey = MakeTimeKey(18);
    const CString messageId = MessageIdOf(timeKey);
    const CString memberIds = ids.value(i);
    const CString memberNames = EscapeReservedChars(names.value(i), 15, false);
    // Without members or names nobody is told, but the room is still deleted from the store.
    if (!memberIds.isEmpty() && !memberNames.isEmpty()) {
      processor.SendRoomClose(messageId, roomId, memberIds, memberNames, timeKey);
      if (SendsRoomOut(roomId)) processor.SendRoomOut(messageId, roomId, memberIds, memberNames, timeKey);
    }
    // The deletion comes last, because SendsRoomOut looks the room up in the room model before
    // this.
    store.DeleteChatRoom(roomId, false);
  }
}

void LeaveRoom(const CStringArray& answer, bool conference) {
  if (answer.size() < 4) return;
  const QString separator = QStringLiteral("||");
  // Matched by position as in DeleteRoom, with "||" between the rooms and a comma between the
  // members of one room.
  const CStringArray rooms = answer[1].split(separator);
  const CStringArray ids = answer[2].split(separator);
  const CStringArray names = answer[3].split(separator);
  CDBEmulator& store = CDBEmulator::GetInstance();
  for (qsizetype i = 0; i < rooms.size(); ++i) {
    const CString& roomId = rooms[i];
    if (roomId.isEmpty()) continue;
    if (conference) {
      // Conference rooms end here: no record is sent, and neither the member list nor a chat
      // window is touched.
      store.DeleteConferenceRoom(roomId);
      continue;
    }
    store.SetRoomDeleted(roomId);
    const CString timeKey = MakeTimeKey(18);
    // The record carries the member lists as the answer gave them, with the own entries still in;
    // these are dropped later, for the stored list.
    CProcessor::GetInstance().SendRoomOut(MessageIdOf(timeKey), roomId, ids.value(i), names.value(i), timeKey);
    const CString known = store.GetExistingRoomId(roomId, ids.value(i));
    const CStringArray memberIds = ids.value(i).split(QLatin1Char(','));
    const CStringArray memberNames = names.value(i).split(QLatin1Char(','));
    // The own two-entry room keeps its member list, since dropping the own entry would change what
    // identifies it. The window messages below are skipped for it too.
    if (IsOwnTwoEntryRoom(known, memberIds)) continue;
    CString idText, nameText;
    DropOwnEntries(memberIds, memberNames, idText, nameText);
    store.UpdateRoomMembers(roomId, idText, nameText, false);
    // Both messages are posted and handled in this order, so the room is read-only before its
    // window is asked to close.
    if (const HWND window = FindTalkWindowHandle(roomId)) {
      ::PostMessage(window, UM_TALK_ENTER_READ_ONLY, 0, 0);
      ::PostMessage(window, WM_CLOSE, 0, 0);
    }
  }
}
