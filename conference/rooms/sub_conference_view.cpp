/*
 * Runs a conference tab whose one list shows either the rooms the server lists or the rooms stored
 * locally. Button presses reach WindowProc as WM_COMMAND and go through OnCommand to a mode
 * switch, a search or the create window. The mode switches set storedMode_, which decides whether
 * the list's last-row message loads another stored page. Sizing goes to Layout, whose offsets are
 * tied to the bands DrawContent paints behind the controls. The free function at the end picks the
 * page class by the configured variant and creates it hidden.
 */
#include "conference/rooms/sub_conference_view.h"

#include <algorithm>
#include <memory>

#include "chat/rooms/room_delete.h"
#include "common/conference_messages.h"
#include "common/site_code.h"
#include "common/user_folders.h"
#include "common/text_convert.h"
#include "common/text_helpers.h"
#include "common/text_resources.h"
#include "common/window_factory.h"
#include "conference/rooms/conference_tab_rooms.h"
#include "conference/rooms/sub_conference_view3.h"
#include "mainview/main_view.h"
#include "storage/db_emulator.h"

namespace {

constexpr COLORREF kTopBand = RGB(0xF2, 0xF2, 0xF2);
constexpr COLORREF kModeBand = RGB(0xF8, 0xF8, 0xF8);
constexpr COLORREF kBandLine = RGB(0xDB, 0xDB, 0xDB);

const char16_t* const kSearchFields[] = {u"이름", u"제목", u"내용"};

}  // namespace

CSubConferenceView::CSubConferenceView() : CConferencePage({ConferencePageOptions::CreatorTexts::kAlways, false}) {}
CSubConferenceView::~CSubConferenceView() = default;

bool CSubConferenceView::CreateControls() {
  // The list comes first because Layout takes its window as the sign that there is something to
  // place. The other controls start with empty rectangles and get their positions from Layout.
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
  // Made without WS_VISIBLE, so it starts hidden. Layout gives it the same rectangle as
  // searchButton_, and OnCommand runs the same search for both.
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
  // Matches the initial storedMode_ of false.
  ShowModeButtons(true);
  return true;
}

void CSubConferenceView::ShowModeButtons(bool inProgress) {
  inProgressButton_.SetSelected(inProgress ? TRUE : FALSE);
  storedButton_.SetSelected(inProgress ? FALSE : TRUE);
}

void CSubConferenceView::Layout(int cx, int cy) {
  // A size message that arrives before the list has a window is ignored.
  if (list_.GetSafeHwnd() == 0) return;
  const int bw = searchButton_.GetImageWidth();
  const int bh = searchButton_.GetImageHeight();
  fieldSelector_.MoveWindow(10, 8, 100, 26);
  // With cx 400 and a button 60 wide the box runs from 115 to 325 and the button starts at 330, a
  // gap of 5. The floor of 0 keeps a narrow tab from giving a negative width.
  searchBox_.MoveWindow(115, 8, std::max(cx - bw - 130, 0), 26);
  searchButton_.MoveWindow(cx - bw - 10, 8, bw, bh);
  secondSearchButton_.MoveWindow(cx - bw - 10, 8, bw, bh);
  // The buttons keep their drawn sizes and widen only as far as their captions need.
  const int createWidth = std::max(80, createButton_.GetFitWidth());
  const int storedWidth = std::max(100, storedButton_.GetFitWidth());
  const int inProgressWidth = std::max(100, inProgressButton_.GetFitWidth());
  createButton_.MoveWindow(15, 54, createWidth, 18);
  storedButton_.MoveWindow(cx - 10 - storedWidth, 52, storedWidth, 22);
  // Placed from the right edge past the stored button: with cx 400 and both widths 100, this one
  // spans 185 to 285 and the stored one 290 to 390. A wider stored caption therefore pushes this
  // button left.
  inProgressButton_.MoveWindow(cx - 15 - storedWidth - inProgressWidth, 52, inProgressWidth, 22);
  list_.MoveWindow(0, 83, cx, std::max(cy - SloganHeight() - 83, 0));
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
    // Overdraws the last pixel row of the mode band, which covers 43 to 82, so it must follow that
    // fill. The list starts right below, at 83.
    dc->FillSolidRect(0, 82, client.Width(), 1, kBandLine);
  }
  DrawSlogan(dc, graphics, client);
}

// ---- stored rooms ----

void CSubConferenceView::ShowStoredRooms() {
  storedMode_ = true;
  ShowModeButtons(false);
  list_.SetServerMode(0);
  // Emptied before the pages restart, so server rows and stored rows do not mix in the one list.
  list_.ClearAllItems(FALSE);
  ResetRoomList();
  // Starts the stored pages afresh on this list. Further pages come from LoadNext when the list
  // reports its last row drawn.
  storedPages_.Restart(list_);
}

// Showing the tab again while the stored rooms are shown enters the service all the
// same; this button then only changes the buttons.
void CSubConferenceView::ShowRoomsInProgress() {
  storedMode_ = false;
  ShowModeButtons(true);
  if (IsConnected()) return;
  list_.ClearAllItems(FALSE);
  // The mode is set and the old rows are gone before the service is started, so rooms that arrive
  // later meet a list already in server mode.
  list_.SetServerMode(1);
  StartConference();
}

// ---- commands ----

void CSubConferenceView::Search() {
  const CString field = fieldSelector_.GetText();
  for (int kind = 1; kind <= 3; ++kind) {
    if (field != QString::fromUtf16(kSearchFields[kind - 1])) continue;
    // The kind is the label's position counted from 1, so "제목" gives 2. A text that matches no
    // label leaves the previous kind in place.
    searchFieldKind_ = kind;
    break;
  }
  list_.ClearAllItems(FALSE);
  list_.RequestRedraw(FALSE);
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
    case WM_COMMAND:
      // An id that OnCommand does not know falls through to the base page.
      if (OnCommand(LOWORD(wParam))) return 0;
      break;
    case UM_LIST_LAST_ROW_DRAWN:
      // Rooms in progress are not paged from here, so outside the stored mode the message is just
      // consumed.
      if (storedMode_) storedPages_.LoadNext(list_);
      return 0;
    case UM_COMBO_SELECTED:
      // lParam carries the combo's window handle and wParam the chosen index. The bound of 3 is
      // the length of kSearchFields and has to change with it.
      if (static_cast<HWND>(lParam) == fieldSelector_.GetSafeHwnd() && static_cast<int>(wParam) >= 0 &&
          static_cast<int>(wParam) < 3)
        fieldSelector_.SelectItem(static_cast<int>(wParam));
      return 0;
    default:
      break;
  }
  return CConferencePage::WindowProc(message, wParam, lParam);
}

CNaviTabView* CreateConferencePage(CWnd* parent) {
  std::unique_ptr<CNaviTabView> page;
  switch (GETSINGLE(CUWindowFactory).GetVariant(WindowKind::ConferencePage)) {
    case 2: page = std::make_unique<CSubConferenceView2>(); break;
    case 3: page = std::make_unique<CSubConferenceView3>(); break;
    default: page = std::make_unique<CSubConferenceView>(); break;
  }
  // On failure the unique_ptr deletes the half-made page and the caller gets null. On success
  // release() hands the page over, and nothing here deletes it any more.
  if (!page->CreateTabPage(parent)) return nullptr;
  page->ShowWindow(SW_HIDE);
  return page.release();
}
