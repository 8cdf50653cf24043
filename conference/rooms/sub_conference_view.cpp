#include "conference/rooms/sub_conference_view.h"

#include <algorithm>
#include <memory>

#include "chat/rooms/room_delete.h"
#include "common/conference_messages.h"
#include "common/debug_log.h"
#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/site_code.h"
#include "common/user_folders.h"
#include "common/text_convert.h"
#include "common/text_helpers.h"
#include "common/text_resources.h"
#include "common/window_factory.h"
#include "common/window_openers.h"
#include "conference/rooms/conference_tab_rooms.h"
#include "conference/rooms/sub_conference_view3.h"
#include "mainview/main_view.h"
#include "net/processor.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"

namespace {

constexpr COLORREF kTopBand = RGB(0xF2, 0xF2, 0xF2);
constexpr COLORREF kModeBand = RGB(0xF8, 0xF8, 0xF8);
constexpr COLORREF kBandLine = RGB(0xDB, 0xDB, 0xDB);

const char16_t* const kSearchFields[] = {u"이름", u"제목", u"내용"};

}  // namespace

CSubConferenceView::CSubConferenceView() = default;
CSubConferenceView::~CSubConferenceView() = default;

bool CSubConferenceView::CreateControls() {
  if (!list_.CreateList(CRect(0, 83, 300, 400), this, kListId)) return false;
  list_.OnInitialUpdate();
  fieldSelector_.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kFieldSelectorId);
  fieldSelector_.CreateCombo(GetSkinImagePath("form_select_box_normal.png"), GetSkinImagePath("form_select_box_over.png"),
                             GetSkinImagePath("form_select_box_disable.png"), RGB(255, 255, 255),
                             RGB(0x33, 0x33, 0x33), 15, 0, CString(), RGB(0x99, 0x99, 0x99), 100, 1,
                             RGB(255, 255, 255));
  fieldSelector_.SetEditable(FALSE);
  CStringArray fields;
  for (const char16_t* field : kSearchFields) fields << QString::fromUtf16(field);
  fieldSelector_.SetItems(fields);
  fieldSelector_.SetText(fields.front());
  searchBox_.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kSearchBoxId);
  searchBox_.Setup(GetSkinImagePath("form_input_normal.png"), GetSkinImagePath("form_input_active.png"),
                   GetSkinImagePath("form_input_disable.png"), RGB(255, 255, 255), RGB(0, 0, 0), 16,
                   GetSkinImagePath("icon_search_normal.png"), GetSkinImagePath("icon_search_active.png"),
                   GetSkinImagePath("icon_search_normal.png"), QStringLiteral(u"검색어 입력"), CString(),
                   kSearchBoxId, CString());
  searchButton_.Create(QStringLiteral(u"검색"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kSearchCommand);
  searchButton_.SetSkin(GetSkinImagePath("form_btn_search_normal.png"), RGB(255, 255, 255), RGB(0x66, 0x66, 0x66), 16,
                        TRUE);
  secondSearchButton_.Create(QStringLiteral(u"검색"), WS_CHILD, CRect(0, 0, 0, 0), this, kSecondSearchCommand);
  secondSearchButton_.SetSkin(GetSkinImagePath("form_btn_search_active.png"), RGB(255, 255, 255),
                              RGB(255, 255, 255), 16, TRUE);
  createButton_.Create(Text("ST_CREATE_CONFERENCE_TITLE", u"회의실 개설"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0),
                       this, kCreateCommand);
  createButton_.SetSkin(GetSkinImagePath("btn_conference_make.png"), kModeBand, RGB(0, 0, 0), 16, TRUE);
  inProgressButton_.Create(QStringLiteral(u"진행중인 회의실"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this,
                           kInProgressCommand);
  inProgressButton_.SetSkin(GetSkinImagePath("btn_conference.png"), kModeBand, RGB(255, 255, 255), 15, TRUE);
  storedButton_.Create(QStringLiteral(u"저장된 회의실"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kStoredCommand);
  storedButton_.SetSkin(GetSkinImagePath("btn_conference.png"), kModeBand, RGB(255, 255, 255), 15, TRUE);
  ShowModeButtons(true);
  return true;
}

void CSubConferenceView::ShowModeButtons(bool inProgress) {
  inProgressButton_.SetSelected(inProgress ? TRUE : FALSE);
  storedButton_.SetSelected(inProgress ? FALSE : TRUE);
}

void CSubConferenceView::Layout(int cx, int cy) {
  if (list_.GetSafeHwnd() == 0) return;
  const int bw = searchButton_.GetImageWidth();
  const int bh = searchButton_.GetImageHeight();
  fieldSelector_.MoveWindow(10, 8, 100, 26);
  searchBox_.MoveWindow(115, 8, std::max(cx - bw - 130, 0), 26);
  searchButton_.MoveWindow(cx - bw - 10, 8, bw, bh);
  secondSearchButton_.MoveWindow(cx - bw - 10, 8, bw, bh);
  // The buttons keep their drawn sizes and widen only as far as their captions need.
  const int createWidth = std::max(80, createButton_.GetFitWidth());
  const int storedWidth = std::max(100, storedButton_.GetFitWidth());
  const int inProgressWidth = std::max(100, inProgressButton_.GetFitWidth());
  createButton_.MoveWindow(15, 54, createWidth, 18);
  storedButton_.MoveWindow(cx - 10 - storedWidth, 52, storedWidth, 22);
  inProgressButton_.MoveWindow(cx - 15 - storedWidth - inProgressWidth, 52, inProgressWidth, 22);
  list_.MoveWindow(0, 83, cx, std::max(cy - banner_.ReservedHeight() - 83, 0));
}

void CSubConferenceView::DrawContent(CDC* dc, Gdiplus::Graphics* graphics) {
  CRect client;
  GetClientRect(&client);
  if (IsSite11Edition()) {
    dc->FillSolidRect(0, 50, client.Width(), 1, kBandLine);
    dc->FillSolidRect(0, 90, client.Width(), 1, kBandLine);
  } else {
    dc->FillSolidRect(0, 0, client.Width(), 42, kTopBand);
    dc->FillSolidRect(0, 42, client.Width(), 1, kBandLine);
    dc->FillSolidRect(0, 43, client.Width(), 40, kModeBand);
    dc->FillSolidRect(0, 82, client.Width(), 1, kBandLine);
  }
  banner_.DrawSlogan(dc, graphics, client);
}

// ---- entering and leaving the service ----

void CSubConferenceView::StartConference() {
  if (connected_ || GetMyUserId().isEmpty()) return;
  list_.ClearAllItems(FALSE);
  // Entered only when both lines went: without the connection (a tab shown before
  // the sign-in) the tab tries again once signed in.
  CProcessor& processor = CProcessor::GetInstance();
  if (!processor.SendCfrcMyInfo() || !processor.SendCfrcConnect()) return;
  listing_ = true;
  KillTimer(kConferenceKeepAliveTimer);
  SetTimer(kConferenceKeepAliveTimer, kConferenceKeepAliveMs, nullptr);
  connected_ = true;
}

void CSubConferenceView::ResetRoomList() {
  if (!connected_) return;
  CProcessor::GetInstance().SendCfrcDisconnect();
  list_.ClearAllItems(FALSE);
  KillTimer(kConferenceKeepAliveTimer);
  connected_ = false;
}

void CSubConferenceView::OnShown(bool shown) {
  if (shown) {
    StartConference();
  } else {
    ResetRoomList();
  }
}

// The connection came back, or the user signs out: entered no more until shown again.
void CSubConferenceView::OnPageReset() {
  connected_ = false;
  KillTimer(kConferenceKeepAliveTimer);
  list_.ClearAllItems(FALSE);
}

// ---- the parser's records ----

void CSubConferenceView::AddServerRoom(const CONFERENCE_ROOM_PARAM& room) {
  if (!connected_) return;
  const bool open = FindConferenceTalkWindow(room.sRoomId) != nullptr;
  list_.AddRoom(-1, room.sSubject, room.sCreatorName, room.sMemberNames, room.sCreateTime,
                room.bSecret ? QStringLiteral("Y") : QStringLiteral("N"), open ? QStringLiteral("Y") : QStringLiteral("N"),
                room.sRoomId, room.sMemberIds, room.sContent, room.sCreatorId, room.nMaxUsers);
  // The listing's rows are drawn at its end; a room announced later at once.
  if (!listing_) list_.RequestRedraw(FALSE);
}

void CSubConferenceView::OpenRoom(const CONFERENCE_ROOM_PARAM& room) { OpenServerConferenceRoom(room); }

// ---- stored rooms ----

void CSubConferenceView::ShowStoredRooms() {
  endReached_ = false;
  storedMode_ = true;
  ShowModeButtons(false);
  list_.SetServerMode(0);
  list_.ClearAllItems(FALSE);
  ResetRoomList();
  loadedCount_ = 0;
  LoadStoredPage();
}

void CSubConferenceView::LoadStoredPage() {
  const int read = AddStoredConferenceRooms(list_, loadedCount_);
  loadedCount_ += read;
  if (read < kStoredRoomPage) endReached_ = true;
}

// Showing the tab again while the stored rooms are shown enters the service all the
// same; this button then only changes the buttons.
void CSubConferenceView::ShowRoomsInProgress() {
  storedMode_ = false;
  ShowModeButtons(true);
  if (connected_) return;
  list_.ClearAllItems(FALSE);
  list_.SetServerMode(1);
  StartConference();
}

// ---- commands ----

void CSubConferenceView::Search() {
  const CString field = fieldSelector_.GetText();
  for (int kind = 1; kind <= 3; ++kind) {
    if (field != QString::fromUtf16(kSearchFields[kind - 1])) continue;
    searchFieldKind_ = kind;
    break;
  }
  list_.ClearAllItems(FALSE);
  list_.RequestRedraw(FALSE);
}

void CSubConferenceView::OpenCreateWindow() {
  CWnd* window = GETSINGLE(CUWindowFactory).CreateConferenceWindow(this);
  if (window == nullptr) {
    DebugLog("conference: no create-conference window yet\n");
    return;
  }
  window->UpdateWindow();
  window->ShowWindow(SW_SHOW);
}

bool CSubConferenceView::OnCommand(UINT id) {
  switch (id) {
    case kSearchCommand:
    case kSecondSearchCommand:
      Search();
      return true;
    case kCreateCommand:
      OpenCreateWindow();
      return true;
    case kInProgressCommand:
      ShowRoomsInProgress();
      return true;
    case kStoredCommand:
      ShowStoredRooms();
      return true;
    default:
      return false;
  }
}

LRESULT CSubConferenceView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT created = CSubConferenceInterface::WindowProc(message, wParam, lParam);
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
      if (searchBox_.GetSafeHwnd() != 0) SetImeNativeMode(&searchBox_);
      break;
    case WM_TIMER:
      if (wParam == kConferenceKeepAliveTimer) {
        CProcessor::GetInstance().SendCfrcNoop();
        return 0;
      }
      break;
    case WM_COMMAND:
      if (OnCommand(LOWORD(wParam))) return 0;
      break;
    case WM_DESTROY:
      CProcessor::GetInstance().SendCfrcDisconnect();
      banner_.UnregisterSlogan();
      if (RegisteredWindowHandle(RegisteredWindow::kConferenceTab) == m_hWnd)
        RegisterWindowHandle(RegisteredWindow::kConferenceTab, 0);
      break;
    case UM_CONFERENCE_ROOM:
      if (const auto room = qv::TakePosted<CONFERENCE_ROOM_PARAM>(wParam)) AddServerRoom(*room);
      return 0;
    case UM_CONFERENCE_LIST_END:
      listing_ = false;
      list_.RequestRedraw(FALSE);
      return 0;
    case UM_CONFERENCE_NO_ROOM:
      listing_ = false;
      return 0;
    case UM_CONFERENCE_MEMBER_JOINED:
    case UM_CONFERENCE_MEMBER_LEFT: {
      const auto member = qv::TakePosted<CONFERENCE_MEMBER_PARAM>(wParam);
      if (member && connected_) {
        list_.UpdateRoomMembers(member->sRoomId, member->sCreatorId, member->sCreatorName, member->sMemberIds,
                                member->sMemberNames);
        list_.RequestRedraw(FALSE);
      }
      return 0;
    }
    case UM_CONFERENCE_OPEN_ROOM:
      if (const auto room = qv::TakePosted<CONFERENCE_ROOM_PARAM>(wParam)) OpenRoom(*room);
      return 0;
    case UM_CONFERENCE_ROOM_CLOSED: {
      const auto roomId = qv::TakePosted<CString>(wParam);
      if (roomId && connected_) list_.RemoveRoom(*roomId);
      return 0;
    }
    case UM_PAGE_RESET:
      OnPageReset();
      return 0;
    case UM_TAB_MAIN_SHOWN:
      // After the sign-in the main view tells the page in front: a tab shown before the
      // connection existed enters the service now.
      if (wParam != 0 && IsWindowVisible()) StartConference();
      return 0;
    case UM_LIST_LAST_ROW_DRAWN:
      if (storedMode_ && !endReached_) LoadStoredPage();
      return 0;
    case UM_SEARCH_REQUEST:
      Search();
      return 0;
    case UM_COMBO_SELECTED:
      if (static_cast<HWND>(lParam) == fieldSelector_.GetSafeHwnd() && static_cast<int>(wParam) >= 0 &&
          static_cast<int>(wParam) < 3)
        fieldSelector_.SelectItem(static_cast<int>(wParam));
      return 0;
    case UM_DELETE_CONFERENCE_ROOM: {
      // Every generation deletes the room (the first once left it standing).
      const CString roomId = qv::TakePostedValue<CString>(wParam);
      list_.DeleteRoom(roomId);
      return 0;
    }
    default:
      break;
  }
  return CSubConferenceInterface::WindowProc(message, wParam, lParam);
}

CNaviTabView* CreateConferencePage(CWnd* parent) {
  std::unique_ptr<CNaviTabView> page;
  switch (GETSINGLE(CUWindowFactory).GetVariant(WindowKind::ConferencePage)) {
    case 2: page = std::make_unique<CSubConferenceView2>(); break;
    case 3: page = std::make_unique<CSubConferenceView3>(); break;
    default: page = std::make_unique<CSubConferenceView>(); break;
  }
  if (!page->CreateTabPage(parent)) return nullptr;
  page->ShowWindow(SW_HIDE);
  return page.release();
}
