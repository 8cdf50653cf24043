// The main window's small request handlers: open a room's window, pass read marks
// on to a room's chat window, send simple requests to the server, refresh every
// list after stored lines, open the page of a sign-on token, and open notes. Each heap
// parameter is freed on every path unless it is passed on.
#include <memory>

#include "app/main_window.h"
#include "app/token_service.h"
#include "common/alert_box.h"
#include "common/debug_log.h"
#include "common/json_helpers.h"
#include "common/main_window_messages.h"
#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/tab_menu_records.h"
#include "common/command_field.h"
#include "common/text_convert.h"
#include "common/window_openers.h"
#include "net/notify_fields.h"
#include "net/peer_messages.h"
#include "net/processor.h"
#include "net/quick_menu_link.h"
#include "net/quick_menu_tokens.h"
#include "net/site_sso_link.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "storage/note_messages.h"
#include "storage/room_info.h"
#include "storage/store_messages.h"

namespace {

constexpr LPARAM kRoomListEverything = 10;
constexpr WPARAM kNoteListRefreshes[] = {4, 8};
constexpr WPARAM kNoteListLastRefresh = 1;

void PostIfThere(HWND target, UINT message, WPARAM wParam) {
  if (target != 0 && ::IsWindow(target)) ::PostMessage(target, message, wParam, 0);
}

}  // namespace

LRESULT CMainWindow::OnOpenRoomWindow(WPARAM, LPARAM lParam) {
  const CString roomId = qv::TakePostedValue<CString>(lParam);
  if (GETSINGLE(CMessengerMgr).IsLockMode()) return 0;
  const CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom(roomId);
  if (room == nullptr) return 0;
  TALK_WINDOW_REQUEST request;
  request.roomId = roomId;
  request.memberIds = room->GetUserIds();
  request.memberNames = room->GetUserNames();
  request.roomName = room->GetRoomName();
  // The position the sender packs into wParam is not the opener's to use: the window
  // places itself.
  request.skipReuse = 1;
  request.showCommand = 5;
  OpenTalkWindow(request);
  return 0;
}

// wParam: a heap text whose part before the first "/" is the room id.
LRESULT CMainWindow::OnForwardReadMark(WPARAM wParam, LPARAM) {
  std::unique_ptr<ReadMarkNotice> notice = qv::TakePosted<ReadMarkNotice>(wParam);
  const HWND room = FindTalkWindowHandle(notice->roomAndUser.section(QLatin1Char('/'), 0, 0));
  qv::PostOwned(room, UM_READ_MARK, std::move(notice));
  return 0;
}

LRESULT CMainWindow::OnForwardMemberRead(WPARAM wParam, LPARAM) {
  std::unique_ptr<MemberReadNotice> notice = qv::TakePosted<MemberReadNotice>(wParam);
  const HWND room = FindTalkWindowHandle(notice->roomId);
  qv::PostOwned(room, UM_MEMBER_READ, std::move(notice));
  return 0;
}

LRESULT CMainWindow::OnRequestUserDetail(WPARAM wParam, LPARAM) {
  CProcessor::GetInstance().Send("USER_DETAIL\t%s", qv::TakePostedValue<CString>(wParam));
  return 0;
}

// The server answered USER_DETAIL: the user is in the store now and the window opens.
LRESULT CMainWindow::OnShowUserDetail(WPARAM wParam, LPARAM) {
  const std::unique_ptr<CString> id = qv::TakePosted<CString>(wParam);
  if (CDBEmulator::GetInstance().FindUser(*id) != nullptr) ShowUserDetailWindow(*id);
  return 0;
}

LRESULT CMainWindow::OnSendUserInfoRequest(WPARAM wParam, LPARAM) {
  CProcessor::GetInstance().Send("USERINFO\t%s", qv::TakePostedValue<CString>(wParam));
  return 0;
}

LRESULT CMainWindow::OnReportError(WPARAM wParam, LPARAM) {
  // One field, line breaks and all: a report quotes received lines, TABs included.
  CProcessor::GetInstance().Send("ReportError\tPC\t%s", CommandFieldTextKeepingLineBreaks(qv::TakePostedValue<CString>(wParam)));
  return 0;
}

LRESULT CMainWindow::OnOpenTokenService(WPARAM wParam, LPARAM lParam) {
  OpenTokenService(qv::TakePostedValue<CString>(wParam), lParam != 0, m_hWnd);
  return 0;
}

// A configured link item the session asks for (the sign-on page after sign-in), with
// the plain link's options: no form post, bars shown, resizable.
LRESULT CMainWindow::OnOpenLinkItem(WPARAM wParam, LPARAM) {
  OpenUrlTemplateLink(qv::TakePostedValue<CString>(wParam), false, true, true, CString());
  return 0;
}

// One token request at a time; the server's answer ends it.
LRESULT CMainWindow::OnRequestSiteToken(WPARAM wParam, LPARAM) {
  const CString kind = qv::TakePostedValue<CString>(wParam);
  if (!BeginSignOnTokenRequest(kind == QLatin1String("SITE67"))) {
    ShowAlertBox(QStringLiteral(u"인증 토큰을 생성 중입니다."), m_hWnd);
    return 0;
  }
  Json::Value request(Json::objectValue);
  request["user_id"] = GetMyUserId().toStdString();
  request["key"] = kind == QLatin1String("SITE67") ? "PORTAL" : "WEBMAIL_NEW";
  CProcessor::GetInstance().Send("RequestToken\t%s", WriteJsonCompact(request));
  return 0;
}

// After stored lines were replayed: the room list and every note list read again.
LRESULT CMainWindow::OnRefreshAll(WPARAM, LPARAM) {
  qv::PostOwned(m_hWnd, UM_ROOM_LIST_CHANGED, std::make_unique<CString>("%ALL%"), kRoomListEverything);
  const HWND noteTab = RegisteredWindowHandle(RegisteredWindow::kNoteTab);
  if (noteTab != 0 && ::IsWindow(noteTab)) {
    for (WPARAM kind : kNoteListRefreshes) PostIfThere(noteTab, UM_NOTE_LIST_CHANGED, kind);
    const bool alarmTab = GETSINGLE(CMessengerMgr).UsesMainFunction(MAIN_FUNCTION_ALARM);
    PostIfThere(alarmTab ? RegisteredWindowHandle(RegisteredWindow::kAlarmTab) : noteTab, UM_NOTE_LIST_CHANGED,
                kNoteListLastRefresh);
  }
  const HWND noteBox = RegisteredWindowHandle(RegisteredWindow::kNoteBox);
  if (noteBox != 0 && ::IsWindow(noteBox)) {
    for (WPARAM kind : kNoteListRefreshes) PostIfThere(noteBox, UM_NOTE_LIST_CHANGED, kind);
    PostIfThere(noteBox, UM_NOTE_LIST_CHANGED, kNoteListLastRefresh);
  }
  return 0;
}

LRESULT CMainWindow::OnOpenNoteNow(WPARAM wParam, LPARAM) {
  OPEN_MESSAGE_PARAM param = OPEN_MESSAGE_PARAM::WriteForKey(qv::TakePostedValue<CString>(wParam));
  param.flags |= NOTE_OPEN_ASK_MISSING;
  OpenNoteWindow(param);
  return 0;
}

LRESULT CMainWindow::OnOpenNoteTo(WPARAM wParam, LPARAM) {
  const UserIdsAndNames user = qv::TakePostedValue<UserIdsAndNames>(wParam);
  OPEN_MESSAGE_PARAM param = OPEN_MESSAGE_PARAM::Write(CStringArray{user.ids}, CStringArray{user.names});
  OpenNoteWindow(param);
  return 0;
}

