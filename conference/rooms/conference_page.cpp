/*
 * Drives a conference tab's stay in the server's conference service and turns the records the
 * service posts into changes of the room list. WindowProc offers each message first to
 * OnServiceMessage and deals with the window's own life only for what is left over. The flag
 * connected_ is set on entering and cleared on leaving, and room and member records that arrive
 * without it change no row. While listing_ is set, arriving rooms are added without a redraw, and
 * the end of the listing draws them together. The generation's list and controls are reached
 * through virtual hooks, from WM_CREATE on.
 */
#include "conference/rooms/conference_page.h"

#include "chat/rooms/room_delete.h"
#include "common/conference_messages.h"
#include "common/debug_log.h"
#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/text_helpers.h"
#include "common/window_factory.h"
#include "common/window_openers.h"
#include "conference/rooms/conference_tab_rooms.h"
#include "mainview/main_view.h"
#include "net/processor.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "ui/skin/search_box.h"

CConferencePage::CConferencePage(ConferencePageOptions options) : options_(options) {}
CConferencePage::~CConferencePage() = default;

// ---- entering and leaving the service ----

void CConferencePage::StartConference() {
  // A second start while entered returns here, before the list would be emptied, so OnShown and
  // OnMainShown may both call this for one showing.
  if (connected_ || GetMyUserId().isEmpty()) return;
  RoomList().ClearAllItems(FALSE);
  // Entered only when both lines went: without the connection (a tab shown before
  // the sign-in) the tab tries again once signed in.
  CProcessor& processor = CProcessor::GetInstance();
  // The second line is not sent when the first fails. On either failure connected_ stays false and
  // no timer runs, so a later showing starts from the beginning.
  if (!processor.SendCfrcMyInfo() || !processor.SendCfrcConnect()) return;
  // From here to UM_CONFERENCE_LIST_END or UM_CONFERENCE_NO_ROOM, AddServerRoom adds rows without
  // drawing them.
  listing_ = true;
  KillTimer(kConferenceKeepAliveTimer);
  SetTimer(kConferenceKeepAliveTimer, kConferenceKeepAliveMs, nullptr);
  connected_ = true;
}

void CConferencePage::ResetRoomList() {
  // A tab that is not entered keeps its rows: hiding it then sends nothing and empties nothing.
  if (!connected_) return;
  CProcessor::GetInstance().SendCfrcDisconnect();
  RoomList().ClearAllItems(FALSE);
  KillTimer(kConferenceKeepAliveTimer);
  connected_ = false;
}

void CConferencePage::OnShown(bool shown) {
  if (!shown) {
    ResetRoomList();
  } else if (EntersWhenShown()) {
    StartConference();
  }
}

// After the sign-in the main view tells the page in front: a tab shown before the
// connection existed enters the service now.
void CConferencePage::OnMainShown(bool shown) {
  // The page's own window can be hidden when this message comes, and a hidden tab must not enter
  // the service.
  if (shown && IsWindowVisible() && EntersWhenShown()) StartConference();
}

// The connection came back, or the user signs out: entered no more until shown again.
void CConferencePage::OnPageReset() {
  // Unlike ResetRoomList this sends no disconnect and runs even when not entered; it only brings
  // the tab's state back to the start.
  connected_ = false;
  KillTimer(kConferenceKeepAliveTimer);
  RoomList().ClearAllItems(FALSE);
}

// ---- the service's records ----

void CConferencePage::AddRoomRow(const CONFERENCE_ROOM_PARAM& room, const CString& secret, const CString& visited) {
  RoomList().AddRoom(-1, room.sSubject, room.sCreatorName, room.sMemberNames, room.sCreateTime, secret, visited,
                     room.sRoomId, room.sMemberIds, room.sContent, room.sCreatorId, room.nMaxUsers);
}

void CConferencePage::AddServerRoom(const CONFERENCE_ROOM_PARAM& room) {
  // A record still in the queue after a leave would otherwise put a row into the emptied list.
  if (!connected_) return;
  const CString secret = room.bSecret ? QStringLiteral("Y") : QStringLiteral("N");
  // Visited is not part of the server's record: it says whether the room's chat window is open at
  // this moment.
  const CString visited = FindConferenceTalkWindow(room.sRoomId) != nullptr ? QStringLiteral("Y") : QStringLiteral("N");
  AddRoomRow(room, secret, visited);
  // The listing's rows are drawn at its end; a room announced later at once.
  if (!listing_) RoomList().RequestRedraw(FALSE);
}

void CConferencePage::UpdateMembers(UINT message, WPARAM wParam) {
  // The record is taken before connected_ is tested, so its memory is owned here and released even
  // when the record is dropped.
  const auto member = qv::TakePosted<CONFERENCE_MEMBER_PARAM>(wParam);
  if (!member || !connected_) return;
  // With kWhenLeaving, a join passes empty creator texts and a leave passes the record's own; with
  // kNever both pass empty ones.
  const bool creatorTexts =
      options_.creatorTexts == ConferencePageOptions::CreatorTexts::kAlways ||
      (options_.creatorTexts == ConferencePageOptions::CreatorTexts::kWhenLeaving &&
       message == UM_CONFERENCE_MEMBER_LEFT);
  RoomList().UpdateRoomMembers(member->sRoomId, creatorTexts ? member->sCreatorId : CString(),
                               creatorTexts ? member->sCreatorName : CString(), member->sMemberIds,
                               member->sMemberNames);
  RoomList().RequestRedraw(FALSE);
}

void CConferencePage::CloseServerRoom(WPARAM wParam) {
  const auto roomId = qv::TakePosted<CString>(wParam);
  if (!roomId) return;
  // The window is closed before connected_ is looked at, because a room can stay open while its
  // tab is hidden and has left the service. WM_CLOSE is posted, so the window closes after this
  // handler has returned.
  if (options_.closesWindowOfClosedRoom) {
    if (IOpenFrame* open = FindConferenceTalkWindow(*roomId)) ::PostMessage(open->GetFrameHwnd(), WM_CLOSE, 0, 0);
  }
  if (connected_) RoomList().RemoveRoom(*roomId);
}

bool CConferencePage::OnServiceMessage(UINT message, WPARAM wParam) {
  switch (message) {
    case WM_TIMER:
      // Another timer's tick goes on to WindowProc and the base class.
      if (wParam != kConferenceKeepAliveTimer) return false;
      // No test of connected_ is needed, as both ways of leaving, ResetRoomList and OnPageReset,
      // stop this timer.
      CProcessor::GetInstance().SendCfrcNoop();
      return true;
    case UM_CONFERENCE_ROOM:
      if (const auto room = qv::TakePosted<CONFERENCE_ROOM_PARAM>(wParam)) AddServerRoom(*room);
      return true;
    case UM_CONFERENCE_LIST_END:
      listing_ = false;
      RoomList().RequestRedraw(FALSE);
      return true;
    case UM_CONFERENCE_NO_ROOM:
      listing_ = false;
      return true;
    case UM_CONFERENCE_MEMBER_JOINED:
    case UM_CONFERENCE_MEMBER_LEFT:
      UpdateMembers(message, wParam);
      return true;
    case UM_CONFERENCE_OPEN_ROOM:
      if (const auto room = qv::TakePosted<CONFERENCE_ROOM_PARAM>(wParam)) OpenServerConferenceRoom(*room);
      return true;
    case UM_CONFERENCE_ROOM_CLOSED:
      CloseServerRoom(wParam);
      return true;
    case UM_PAGE_RESET:
      OnPageReset();
      return true;
    case UM_DELETE_CONFERENCE_ROOM:
      // Every generation deletes the room (the first once left it standing).
      RoomList().DeleteRoom(qv::TakePostedValue<CString>(wParam));
      return true;
    default:
      return false;
  }
}

// ---- the page ----

void CConferencePage::OpenCreateWindow() {
  CWnd* window = GETSINGLE(CUWindowFactory).CreateConferenceWindow(this);
  if (window == nullptr) {
    DebugLog("conference: no create-conference window\n");
    return;
  }
  window->UpdateWindow();
  window->ShowWindow(SW_SHOW);
}

void CConferencePage::DrawSlogan(CDC* dc, Gdiplus::Graphics* graphics, const CRect& client) {
  banner_.DrawSlogan(dc, graphics, client);
}

LRESULT CConferencePage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (OnServiceMessage(message, wParam)) return 0;
  switch (message) {
    case WM_CREATE: {
      const LRESULT created = CSubConferenceInterface::WindowProc(message, wParam, lParam);
      // Returning -1 makes the window's creation fail. The handle is registered only after the
      // controls exist, so whoever looks the tab up finds a page with its list.
      if (created == -1 || !CreateControls()) return -1;
      RegisterWindowHandle(RegisteredWindow::kConferenceTab, m_hWnd);
      banner_.RegisterSlogan(this);
      return created;
    }
    case WM_SIZE: {
      const LRESULT result = CSubConferenceInterface::WindowProc(message, wParam, lParam);
      Layout(LOWORD(lParam), HIWORD(lParam));
      return result;
    }
    case WM_SHOWWINDOW: {
      const LRESULT result = CSubConferenceInterface::WindowProc(message, wParam, lParam);
      OnShown(wParam != 0);
      return result;
    }
    case WM_SETFOCUS:
      // The focus can arrive before the search box has a window.
      if (SearchInput().GetSafeHwnd() != 0) SetImeNativeMode(&SearchInput());
      break;
    case WM_DESTROY:
      // WM_DESTROY reaches a parent before its children are destroyed, so the generation's
      // controls still exist in this hook.
      OnDestroying();
      CProcessor::GetInstance().SendCfrcDisconnect();
      banner_.UnregisterSlogan();
      // Only this page's own entry is cleared; if another tab window has registered since, its
      // handle stays.
      if (RegisteredWindowHandle(RegisteredWindow::kConferenceTab) == m_hWnd)
        RegisterWindowHandle(RegisteredWindow::kConferenceTab, 0);
      break;
    case UM_TAB_MAIN_SHOWN:
      OnMainShown(wParam != 0);
      return 0;
    case UM_SEARCH_REQUEST:
      Search();
      return 0;
    default:
      break;
  }
  return CSubConferenceInterface::WindowProc(message, wParam, lParam);
}
