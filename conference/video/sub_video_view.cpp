/*
 * Joins two flows into one room list: lines from the video server and messages from the rest of
 * the client. Server lines arrive on the synchroniser's thread and go through replies_, which can
 * ask for a reload; two atomic flags turn such requests into a posted message, so that the list is
 * filled on the window's own thread. LoadRoomPage fills it page by page, driven by page_,
 * moreRows_ and searchText_. Invitations keep their room in invitationRoom_ until the users are
 * known, then all leave through SendInvitation. WindowProc ties these together and stops the
 * thread before the window goes.
 */
#include "conference/video/sub_video_view.h"

#include <memory>

#include "common/debug_log.h"
#include "common/messenger_mgr.h"
#include "common/server_addresses.h"
#include "common/session_state.h"
#include "common/text_convert.h"
#include "common/user_folders.h"
#include "common/user_ids_and_names.h"
#include "common/video_tab_messages.h"
#include "common/window_handles.h"
#include "common/window_openers.h"
#include "conference/video/create_video_window.h"
#include "conference/video/password_check_dialog.h"
#include "conference/video/sub_video_view_messages.h"
#include "conference/video/video_invitation.h"
#include "mainview/main_view.h"
#include "mainview/navigation_bar.h"
#include "platform/window/modal.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "ui/list/list_messages.h"

namespace {

constexpr COLORREF kHeaderBand = RGB(0xF7, 0xF7, 0xF7);
constexpr COLORREF kHeaderLine = RGB(0xDB, 0xDB, 0xDB);

// An "id/name" entry the video program named: the id before the first "/", which
// must come after the entry's first character.
bool SplitInvitee(const CString& entry, CString& id, CString& name) {
  // "kim/Lee/x" gives the id "kim" and the name "Lee/x". "/Lee" is refused, since the search
  // starts at index 1 and finds no further slash.
  const qsizetype slash = entry.indexOf(QLatin1Char('/'), 1);
  if (slash < 0) return false;
  id = entry.left(slash);
  name = entry.mid(slash + 1);
  return true;
}

}  // namespace

CSubVideoView::CSubVideoView()
    : replies_(list_.PublicRooms(), VideoReplyOutlets{[this](const CString& line) { Send(line); },
                                                      [this] { QueueReload(); }}) {}

// Stopped while the object is still whole: the thread calls the receiver's virtual methods, which
// must not run once destruction of this class has gone further.
CSubVideoView::~CSubVideoView() { synchronizer_.Stop(); }

bool CSubVideoView::CreateControls() {
  CRect client;
  GetClientRect(&client);
  if (!list_.CreateList(CRect(0, kHeaderHeight, client.right, client.bottom), this, kListId)) return false;
  const ServerAddresses addresses = qv::GetServerAddresses();
  list_.SetSnapshotServer(addresses.videoProxyHost, addresses.videoProxyPort);
  list_.OnInitialUpdate();
  searchBox_.Create(WS_CHILD | WS_VISIBLE, CRect(15, 10, 200, 34), this, kSearchBoxId);
  searchBox_.Setup(GetSkinImagePath("form_input_normal.png"), GetSkinImagePath("form_input_active.png"),
                   GetSkinImagePath("form_input_disable.png"), RGB(255, 255, 255), RGB(0, 0, 0), 15,
                   GetSkinImagePath("icon_search_normal.png"), GetSkinImagePath("icon_search_active.png"),
                   GetSkinImagePath("icon_search_normal.png"), QStringLiteral(u"화상회의 검색"),
                   GetSkinImagePath("btn_inside_input_delete.png"), kSearchBoxId, CString());
  createButton_.Create(QStringLiteral("msg_list_btn_write.png"), 0, this, kCreateCommand, FALSE);
  createButton_.SetTextAndToolTip(QStringLiteral(u"회의실 생성"));
  return true;
}

void CSubVideoView::Layout(int cx, int cy) {
  if (list_.GetSafeHwnd() == 0) return;
  // The list starts at y 43, under the 42-pixel band and its 1-pixel line. With cy 600 and 50
  // reserved for the banner it is 507 high; a window too low for both gives 0, not a negative
  // height.
  list_.MoveWindow(0, kHeaderHeight + 1, cx, std::max(cy - kHeaderHeight - 1 - banner_.ReservedHeight(), 0));
  searchBox_.MoveWindow(15, 10, std::max(cx - 30, 0), 24);
  PlaceCreateButton();
}

void CSubVideoView::PlaceCreateButton() {
  if (createButton_.GetSafeHwnd() == 0) return;
  // The button is placed in screen coordinates, 21 pixels from the tab's right edge and 15 from
  // its bottom, so it has to be placed again when the tab moves on the screen.
  CRect window;
  GetWindowRect(&window);
  const int width = createButton_.GetImageWidth();
  const int height = createButton_.GetImageHeight();
  createButton_.MoveWindow(window.right - width - 21, window.bottom - height - 15, width, height);
}

void CSubVideoView::ShowCreateButton(bool show) {
  // Showing without activation leaves the keyboard focus where the user had it.
  if (createButton_.GetSafeHwnd() != 0) createButton_.ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void CSubVideoView::DrawContent(CDC* dc, Gdiplus::Graphics* graphics) {
  CRect client;
  GetClientRect(&client);
  dc->FillSolidRect(0, 0, client.Width(), kHeaderHeight, kHeaderBand);
  dc->FillSolidRect(0, kHeaderHeight, client.Width(), 1, kHeaderLine);
  banner_.DrawSlogan(dc, graphics, client);
}

// ---- the video server ----

void CSubVideoView::StartMcuSync() {
  // The addresses are read at each call, but a running synchroniser ignores them; a changed
  // address takes effect only after StopMcuSync.
  const ServerAddresses addresses = qv::GetServerAddresses();
  synchronizer_.Start(addresses.videoHost, addresses.videoPort, this);
}

void CSubVideoView::StopMcuSync() { synchronizer_.Stop(); }

void CSubVideoView::OnMcuMessage(const CString& word, const CStringArray& fields) { replies_.Handle(word, fields); }

// On the synchroniser's thread. The rows of one block are stored before the list reads
// them again: a reload per row would read page 1 between every two writes.
void CSubVideoView::QueueReload() { reloadWanted_.store(true); }

// One reload waits at a time.
void CSubVideoView::OnMcuLinesDelivered() {
  // The order of the tests matters: a block that asked for no reload returns before it can touch
  // reloadQueued_. When a reload is already queued, the request may be dropped, because that
  // reload has yet to read the store and will find these rows too.
  if (!reloadWanted_.exchange(false) || reloadQueued_.exchange(true)) return;
  // Posted rather than sent, since the window's thread may be waiting in Stop for this one to end.
  // If posting fails the flag is taken back, or no later reload would be posted.
  if (!::PostMessage(GetSafeHwnd(), UM_VIDEO_RELOAD_ROOMS, 0, 0)) reloadQueued_.store(false);
}

void CSubVideoView::ReloadFirstPage() {
  page_ = 1;
  LoadRoomPage();
}

void CSubVideoView::LoadRoomPage() {
  if (GetMyUserId().isEmpty()) return;
  // Page 1 replaces the list's content; later pages are appended to it.
  if (page_ == 1) list_.ClearAllItems(FALSE);
  CStringTable rows;
  CDBEmulator& store = CDBEmulator::GetInstance();
  store.SelectMcuRooms(page_, kPageRows, searchText_, rows);
  for (int r = 0; r < rows.GetSize(); ++r) {
    const CString code = rows.GetCell(r, 0);
    // A room the server has announced as public gets its row from InsertPublicRows, so its stored
    // row would show it twice.
    if (list_.PublicRooms().Contains(code)) continue;
    const VideoRoomName name = SplitVideoRoomName(rows.GetCell(r, 1));
    list_.AddRoomRow(CStringArray{code, rows.GetCell(r, 2), name.name, rows.GetCell(r, 3), rows.GetCell(r, 6),
                                  rows.GetCell(r, 4), rows.GetCell(r, 7), name.secretCode, rows.GetCell(r, 5),
                                  QStringLiteral("N")});
  }
  // Counts the rows read, not those added, so skipped public rooms don't end the paging early.
  // With exactly 60 stored rooms, page 2 is still full and page 3 comes back empty, which ends it.
  moreRows_ = rows.GetSize() == kPageRows;
  if (page_ == 1) list_.InsertPublicRows();
  list_.RequestRedraw(FALSE);
  if (page_ == 1)
    ::PostMessage(GetMainViewWindow(), UM_TAB_COUNT_MAINVIEW, TAB_COUNT_VIDEO, store.CountMcuRoomsWithoutSize());
}

// ---- invitations ----

void CSubVideoView::OnInviteRequest(const CStringArray& room) {
  // Kept as a copy because the picker answers later, with UM_VIDEO_USERS_PICKED, and
  // SendInvitation then needs the room.
  invitationRoom_ = room;
  // Fields 0 to 3 describe the room and invitees start at 4: five fields name one user, four name
  // none and open the picker.
  if (room.size() < 5) {
    const HWND frame = GETSINGLE(CMessengerMgr).GetMainWnd();
    if (frame != 0) {
      if (::IsIconic(frame)) ::ShowWindow(frame, SW_RESTORE);
      ::SetForegroundWindow(frame);
    }
    OpenSelectUserWindow(QStringLiteral(u"사용자 초대"), frame, GetSafeHwnd());
    return;
  }
  CStringArray ids, names;
  for (qsizetype i = 4; i < room.size(); ++i) {
    CString id, name;
    // An entry that can't be split is left out of both lists, so that ids and names stay matched
    // by position.
    if (!SplitInvitee(room[i], id, name)) continue;
    ids << id;
    names << name;
  }
  // Joined with commas because SendInvitation takes the same form of text as the picker delivers.
  if (!ids.isEmpty()) SendInvitation(ids.join(QLatin1Char(',')), names.join(QLatin1Char(',')));
}

// Without the room's four fields there is nothing to invite to: nothing is sent.
void CSubVideoView::SendInvitation(const CString& ids, const CString& names) {
  if (invitationRoom_.size() < 4) return;
  VideoRoomInvitation invitation;
  invitation.roomCode = invitationRoom_[0];
  invitation.roomName = invitationRoom_[1];
  invitation.typeCode = invitationRoom_[2];
  invitation.record = invitationRoom_[3];
  invitation.ids = ids.split(QLatin1Char(','));
  invitation.names = names.split(QLatin1Char(','));
  SendVideoRoomInvitation(invitation);
  ::MessageBox(GetSafeHwnd(), QStringLiteral(u"초대하였습니다"), PasswordCheckDialog::BoxCaption(),
               MB_OK | MB_ICONINFORMATION);
}

// ---- commands ----

// The form is centred on the tab, then kept inside the work area.
void CSubVideoView::OnCreateRoom() { OpenCreateVideoRoomFromTab(this); }

void CSubVideoView::OnSearch() {
  // Stored rather than passed on, so that the pages loaded later while scrolling use the same
  // filter.
  searchText_ = searchBox_.GetText();
  ReloadFirstPage();
}

void CSubVideoView::OnPageReset() {
  // The thread has ended when this returns, so no late line can add a public room after the list
  // is cleared.
  StopMcuSync();
  list_.PublicRooms().Clear();
  ShowCreateButton(false);
}

LRESULT CSubVideoView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT created = CNaviTabView::WindowProc(message, wParam, lParam);
      // Returning -1 from WM_CREATE makes the window's creation fail, so the tab is registered
      // below only once its controls exist.
      if (created == -1 || !CreateControls()) return -1;
      RegisterWindowHandle(RegisteredWindow::kVideoTab, m_hWnd);
      SetVideoTabWindow(m_hWnd);
      banner_.RegisterSlogan(this);
      return created;
    }
    case WM_SIZE: {
      const LRESULT result = CNaviTabView::WindowProc(message, wParam, lParam);
      // A size without width or height leaves the last layout in place.
      if (LOWORD(lParam) != 0 && HIWORD(lParam) != 0) Layout(LOWORD(lParam), HIWORD(lParam));
      return result;
    }
    case WM_SHOWWINDOW: {
      const LRESULT result = CNaviTabView::WindowProc(message, wParam, lParam);
      // The button follows the tab's visibility only while a user is signed in.
      if (!GetMyUserId().isEmpty()) {
        PlaceCreateButton();
        ShowCreateButton(wParam != 0);
      }
      return result;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == kCreateCommand) {
        OnCreateRoom();
        return 0;
      }
      break;
    case WM_DESTROY:
      // Ended before the handle becomes invalid, as the thread posts its reloads to it.
      synchronizer_.Stop();
      banner_.UnregisterSlogan();
      // Cleared only if still this window's, so that another tab window registered since keeps its
      // entry.
      if (RegisteredWindowHandle(RegisteredWindow::kVideoTab) == m_hWnd)
        RegisterWindowHandle(RegisteredWindow::kVideoTab, 0);
      if (GetVideoTabWindow() == m_hWnd) SetVideoTabWindow(0);
      break;
    case UM_TAB_VIDEO_START_SYNC:
      StartMcuSync();
      return 0;
    case UM_PAGE_RESET:
      OnPageReset();
      return 0;
    case UM_VIDEO_RELOAD_ROOMS:
      // Cleared before the store is read: rows written during the reading then queue another
      // reload instead of being missed.
      reloadQueued_.store(false);
      ReloadFirstPage();
      return 0;
    case UM_VIDEO_ROOM_CHANGED:
      if (const auto code = qv::TakePosted<CString>(wParam)) {
        WriteDebugLog(QStringLiteral("OnUpdateList"));
        Send(QStringLiteral("RoomInfo\t%1\f").arg(*code));
      }
      return 0;
    case UM_VIDEO_ROOM_JOIN:
      if (const auto code = qv::TakePosted<CString>(wParam)) {
        WriteDebugLog(QStringLiteral("OnObserver"));
        Send(QStringLiteral("RoomJoin\t%1\f").arg(*code));
      }
      return 0;
    case UM_VIDEO_INVITE_REQUEST:
      // Unlike the posted texts above, the array is only read here and not taken over, so it must
      // stay valid during the call.
      if (const auto* room = reinterpret_cast<const CStringArray*>(lParam)) OnInviteRequest(*room);
      return 0;
    case UM_VIDEO_USERS_PICKED: {
      const UserIdsAndNames users = qv::TakePostedValue<UserIdsAndNames>(wParam);
      SendInvitation(users.ids, users.names);
      return 0;
    }
    case UM_LIST_LAST_ROW_DRAWN:
      // The last row can be drawn many times. Clearing moreRows_ before loading lets each full
      // page advance page_ just once; LoadRoomPage sets it again if the new page is full as well.
      if (moreRows_) {
        ++page_;
        moreRows_ = false;
        LoadRoomPage();
      }
      return 0;
    case UM_VIDEO_ROOMS_DELETED:
      ReloadFirstPage();
      return 0;
    case UM_SEARCH_REQUEST:
      // The message carries the box that raised it; requests from other boxes are ignored.
      if (reinterpret_cast<CUSearchTextInput*>(wParam) == &searchBox_) OnSearch();
      return 0;
    case UM_VIDEO_HIDE_CREATE_BUTTON:
      ShowCreateButton(false);
      return 0;
    case UM_VIDEO_SHOW_CREATE_BUTTON:
      ShowCreateButton(wParam != 0);
      return 0;
    case UM_VIDEO_PLACE_CREATE_BUTTON:
      PlaceCreateButton();
      return 0;
    default:
      break;
  }
  return CNaviTabView::WindowProc(message, wParam, lParam);
}

CNaviTabView* CreateVideoTabPage(CWnd* parent) {
  auto page = std::make_unique<CSubVideoView>();
  // On failure the unique_ptr deletes the page; on success release() gives up ownership with the
  // returned pointer.
  if (!page->CreateTabPage(parent)) return nullptr;
  page->ShowWindow(SW_HIDE);
  return page.release();
}
