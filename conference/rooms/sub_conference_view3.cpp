/*
 * Runs the later conference tabs: a shared body holds the list, the search box and a floating
 * create button, and two subclasses add their own controls and commands. WindowProc offers each
 * message to the subclass through OnOwnMessage first, then handles the shared ones, then passes
 * the rest to the base page. The second generation switches its list between joinable and left
 * rooms by sub-tab, with state_ deciding whether stored pages are loaded. The third sends its
 * searches to the server and answers requests to read or change a listed room's settings.
 */
#include "conference/rooms/sub_conference_view3.h"

#include "chat/rooms/room_delete.h"
#include "common/alert_box.h"
#include "common/conference_messages.h"
#include "conference/rooms/conference_page_messages.h"
#include "common/main_window_messages.h"
#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/text_convert.h"
#include "common/text_helpers.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "common/window_factory.h"
#include "common/window_openers.h"
#include "conference/rooms/conference_site_switches.h"
#include "conference/rooms/conference_tab_rooms.h"
#include "mainview/main_view.h"
#include "net/processor.h"
#include "platform/menu.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "ui/skin/skin_menu.h"

namespace {

constexpr COLORREF kBandLine = RGB(0xDB, 0xDB, 0xDB);
constexpr char16_t kLeftLabel[] = u"나온방";

// The third generation keeps the creator of a room as it was listed, and closes the
// window of a room the server closes.
ConferencePageOptions LaterPageOptions(int generation) {
  if (generation == 2) return {ConferencePageOptions::CreatorTexts::kWhenLeaving, false};
  return {ConferencePageOptions::CreatorTexts::kNever, true};
}

}  // namespace

// The text doubles as an identifier: the second generation tells its sub-tabs apart by comparing
// titles with it. Creating and comparing must both go through this function, or a reworded
// resource would stop matching.
CString JoinableConferenceLabel() { return Text("ST_JOINED_CONFERENCE_ROOM", u"참여가능방"); }

// ---- the shared body ----

CLaterConferenceView::CLaterConferenceView(int generation)
    : CConferencePage(LaterPageOptions(generation)),
      generation_(generation),
      list_(generation == 2 ? std::unique_ptr<CConferenceList3>(std::make_unique<CConferenceList2>())
                            : std::make_unique<CConferenceList3>()) {}
CLaterConferenceView::~CLaterConferenceView() = default;

bool CLaterConferenceView::CreateControls() {
  if (!list_->Create(QStringLiteral(u"회의실 목록"), CRect(0, ListTop(), 300, 400), this, kListId, RGB(255, 255, 255),
                     QStringLiteral("scrollbar_alpha.png"), TRUE, FALSE, FALSE, FALSE, 16))
    return false;
  list_->OnInitialUpdate();
  searchBox_.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kSearchBoxId);
  searchBox_.CreateEdit(RGB(255, 255, 255), RGB(0, 0, 0), CString(), 15, 0, FALSE, 255, 1, FALSE, RGB(255, 255, 255),
                        FALSE);
  searchBox_.SetHint(generation_ == 2 ? QStringLiteral(u"이름, 내용, 파일명 입력") : QStringLiteral(u"이름, 제목 입력"),
                     RGB(0x99, 0x99, 0x99), RGB(0xDE, 0xDE, 0xDE));
  searchBox_.SetSearchIconImage(GetSkinImagePath("btn_inside_input_search_normal.png"), 10);
  searchBox_.SetDeleteButtonImage(GetSkinImagePath("btn_inside_input_delete.png"), 10);
  // The subclass's controls come after the list and the search box. If they fail, the floating
  // button is not made, which is why its other uses test for a window first.
  if (!CreateOwnControls()) return false;
  createButton_.Create(QStringLiteral("chat_list_btn_write.png"), 0, this, kCreateCommand, TRUE);
  createButton_.SetTextAndToolTip(generation_ == 2 ? QStringLiteral(u"대화하기") : QStringLiteral(u"회의실 생성"));
  return true;
}

void CLaterConferenceView::Layout(int cx, int cy) {
  if (list_->GetSafeHwnd() == 0) return;
  // The subclass places the search box and its own controls. The list then takes what is left
  // between ListTop() and the slogan.
  LayoutOwn(cx, cy);
  const int top = ListTop();
  list_->MoveWindow(0, top, cx, std::max(cy - SloganHeight() - top, 0));
  PlaceCreateButton();
}

// The floating button stands at the tab's lower right corner, in screen terms.
void CLaterConferenceView::PlaceCreateButton() {
  if (createButton_.GetSafeHwnd() == 0) return;
  CRect window;
  GetWindowRect(&window);
  const int width = createButton_.GetImageWidth();
  const int height = createButton_.GetImageHeight();
  // For a tab ending at screen position 1000, 800 and a 50 by 50 picture, the button goes to 929,
  // 712. The position does not follow the tab by itself, so it is computed again on each layout
  // and on UM_PAGE_RELAYOUT_POPUPS.
  createButton_.MoveWindow(window.right - width - 21, window.bottom - height - 38, width, height);
}

void CLaterConferenceView::DrawContent(CDC* dc, Gdiplus::Graphics* graphics) {
  CRect client;
  GetClientRect(&client);
  dc->FillSolidRect(0, 50, client.Width(), 1, kBandLine);
  if (generation_ == 2) dc->FillSolidRect(0, 89, client.Width(), 1, kBandLine);
  DrawSlogan(dc, graphics, client);
}

// The floating button goes with the tab. In the editions that leave at once, hiding
// leaves and showing first empties the search box.
void CLaterConferenceView::OnShown(bool shown) {
  const bool signedIn = !GetMyUserId().isEmpty();
  // While no user id is set the button's visibility is left untouched.
  if (createButton_.GetSafeHwnd() != 0 && signedIn) createButton_.ShowWindow(shown ? SW_SHOWNOACTIVATE : SW_HIDE);
  // Done before the base page reacts to being shown, so an old search text is already gone by
  // then.
  if (shown && GetConferenceSiteSwitches().leaveWhenHidden) searchBox_.SetText(CString());
  CConferencePage::OnShown(shown);
}

void CLaterConferenceView::OnMainShown(bool shown) {
  // The floating button is shown and hidden explicitly with the main window, without taking the
  // activation when it appears.
  if (createButton_.GetSafeHwnd() != 0) createButton_.ShowWindow(shown ? SW_SHOWNOACTIVATE : SW_HIDE);
  CConferencePage::OnMainShown(shown);
}

// The second generation's rows carry the password only while password rooms are on.
void CLaterConferenceView::AddRoomRow(const CONFERENCE_ROOM_PARAM& room, const CString& secret,
                                      const CString& visited) {
  if (generation_ == 2 && !ConferencePasswordEnabled()) {
    CConferencePage::AddRoomRow(room, secret, visited);
    return;
  }
  // This longer form also carries the room's password and period, which the settings request of
  // the third generation reads back from the row.
  list_->AddRoom(-1, room.sSubject, room.sCreatorName, room.sMemberNames, room.sCreateTime, secret, visited,
                 room.sRoomId, room.sMemberIds, room.sContent, room.sCreatorId, room.nMaxUsers, room.sPassword,
                 room.sPeriod);
}

void CLaterConferenceView::OnDestroying() {
  // The floating button is taken down explicitly as the page goes; one that was never created is
  // skipped.
  if (createButton_.GetSafeHwnd() != 0) createButton_.DestroyWindow();
}

// The default claims nothing, so the shared handling in WindowProc goes on.
bool CLaterConferenceView::OnOwnMessage(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

LRESULT CLaterConferenceView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT own = 0;
  // Asked before the switch, so a subclass can take over a message the shared code or the base
  // page would handle. Returning true ends the handling with own as the result; returning false
  // leaves own unused.
  if (OnOwnMessage(message, wParam, lParam, own)) return own;
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) == kCreateCommand) {
        OpenCreateWindow();
        return 0;
      }
      // Reached for ids other than the create command. What the subclass refuses goes on to the
      // base page.
      if (OnOwnCommand(LOWORD(wParam))) return 0;
      break;
    case UM_CONFERENCE_CREATE_FROM_LIST:
      OpenCreateWindow();
      return 0;
    case UM_CONFERENCE_NOTHING_FOUND:
      ShowAlertBox(QStringLiteral(u"대화방 검색 결과가 없습니다."), GETSINGLE(CMessengerMgr).GetMainWnd());
      return 0;
    case UM_CHILD_CLOSED:
      if (createButton_.GetSafeHwnd() != 0) createButton_.ShowWindow(SW_HIDE);
      return 0;
    case UM_PAGE_RELAYOUT_POPUPS:
      PlaceCreateButton();
      return 0;
    default:
      break;
  }
  return CConferencePage::WindowProc(message, wParam, lParam);
}

// ---- the second generation ----

CSubConferenceView2::CSubConferenceView2() : CLaterConferenceView(2) {}

bool CSubConferenceView2::CreateOwnControls() {
  // Three pictures for each tab, in the order the tabs are added below. The second of each three
  // repeats the normal picture.
  const CStringArray pictures = {"msg_list_tab1_normal.png", "msg_list_tab1_normal.png", "msg_list_tab1_selected.png",
                                 "msg_list_tab2_normal.png", "msg_list_tab2_normal.png", "msg_list_tab2_selected.png"};
  if (!subTabs_.Create(CRect(0, 0, 0, 0), this, FALSE, FALSE, &pictures)) return false;
  subTabs_.SetWindowText(QStringLiteral(u"회의실 탭"));
  subTabs_.SetBottomLineColor(RGB(0xDA, 0xDA, 0xDA));
  subTabs_.AddTab(JoinableConferenceLabel());
  subTabs_.AddTab(QString::fromUtf16(kLeftLabel));
  subTabs_.SetSelected(0);
  menuButton_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kMenuButton);
  menuButton_.SetSkin(GetSkinImagePath("msgbox_btn_view_more.png"), RGB(255, 255, 255), 0, 15, TRUE);
  return true;
}

void CSubConferenceView2::LayoutOwn(int cx, int) {
  const int vw = menuButton_.GetImageWidth();
  SearchBox().MoveWindow(15, 10, std::max(cx - 30, 0), 30);
  // With cx 400 and a menu button 20 wide, the tabs span 15 to 365 and the button follows at once,
  // ending at 385, so both sides keep a margin of 15.
  subTabs_.MoveWindow(15, 63, std::max(cx - vw - 30, 0), 27);
  menuButton_.MoveWindow(cx - vw - 15, 63, vw, menuButton_.GetImageHeight());
}

void CSubConferenceView2::SelectSubTab(const CString& label) {
  if (label == JoinableConferenceLabel()) {
    if (!IsConnected()) {
      List().SetServerMode(1);
      List().ClearAllItems(FALSE);
      StartConference();
      state_ = kJoinable;
    }
  } else if (label == QString::fromUtf16(kLeftLabel)) {
    List().SetServerMode(0);
    List().ClearAllItems(FALSE);
    ResetRoomList();
    // Restarted after the list is emptied and its room state reset, so the first stored page fills
    // a clean list.
    storedPages_.Restart(List());
    // From here on OnOwnMessage loads the next stored page each time the last row is drawn.
    state_ = kLeft;
  }
  // The default is "Y", so without this setting a tab change empties the search box. The check
  // runs for any selected label, known or not.
  if (ReadIniCached(QStringLiteral("USER"), QStringLiteral("RESET_SEARCH_KEY_WHEN_TAB"), QStringLiteral("Setting.ini"),
                    QStringLiteral("Y")) == QLatin1String("Y"))
    SearchBox().SetText(CString());
}

void CSubConferenceView2::Search() {
  List().ClearAllItems(FALSE);
  List().RequestRedraw(FALSE);
}

std::vector<CConferenceList3::MenuItem> CSubConferenceView2::TabMenuItems() const {
  const CString selected = subTabs_.GetSelectedTitle();
  const bool joinable = selected == JoinableConferenceLabel();
  const bool left = selected == QString::fromUtf16(kLeftLabel);
  // The id 0 marks a separator for ShowTabMenu, and a false flag greys an item. Deleting the list
  // is thus greyed on the joinable tab, and the heading cannot be chosen.
  std::vector<CConferenceList3::MenuItem> items{
      {kConferenceMenuCreate, QStringLiteral(u"대화방 개설"), true},
      {kConferenceMenuDeleteAll, QStringLiteral(u"목록 전체삭제"), !joinable},
      {0, CString(), false},
      {kConferenceMenuHeading, QStringLiteral(u"!B!정렬"), false}};
  if (joinable || left) {
    // Each tab remembers its own sort key. With the key "Name" the by-name item gets the marking
    // prefix and the by-date item stays plain; with a key that is neither, both stay plain.
    const CString& key = joinable ? joinableSort_ : leftSort_;
    const CString marked = QStringLiteral("!COLOR:0,117,203!!B!");
    const CString byDate = QStringLiteral(u"!$!날짜순");
    const CString byName = QStringLiteral(u"!$!가나다순(방제목)");
    items.push_back({kConferenceMenuSortByDate, key == QLatin1String("sDate") ? marked + byDate : byDate, true});
    items.push_back({kConferenceMenuSortByName, key == QLatin1String("Name") ? marked + byName : byName, true});
  }
  return items;
}

void CSubConferenceView2::DeleteAllStoredRooms() {
  CStringTable rows;
  CDBEmulator& store = CDBEmulator::GetInstance();
  // The rows are collected before the first deletion, so the loop runs over a fixed table. Cell 0
  // of each row is what identifies the room to the store.
  store.SelectConferenceRooms(rows, 0, 0, CString(), CString(), CString());
  for (int row = 0; row < rows.GetSize(); ++row) store.DeleteConferenceRoom(rows.GetCell(row, 0));
  List().RequestRedraw(FALSE);
}

void CSubConferenceView2::RunTabMenuCommand(UINT id) {
  const bool left = subTabs_.GetSelectedTitle() == QString::fromUtf16(kLeftLabel);
  // A reference, so the sort commands below write straight into the selected tab's key, and the
  // next TabMenuItems call marks the matching item. Any title other than the left tab's counts as
  // joinable.
  CString& key = left ? leftSort_ : joinableSort_;
  switch (id) {
    case kConferenceMenuCreate: OpenCreateWindow(); break;
    case kConferenceMenuDeleteAll: DeleteAllStoredRooms(); break;
    case kConferenceMenuSortByDate: key = QStringLiteral("sDate"); break;
    case kConferenceMenuSortByName: key = QStringLiteral("Name"); break;
    default: break;
  }
}

void CSubConferenceView2::ShowTabMenu() {
  CMenu menu;
  menu.CreatePopupMenu();
  for (const CConferenceList3::MenuItem& item : TabMenuItems()) {
    if (item.id == 0) {
      menu.AppendMenu(MF_SEPARATOR, 0, CString());
      continue;
    }
    menu.AppendMenu(MF_STRING | (item.enabled ? 0u : MF_GRAYED), item.id, item.text);
  }
  const UINT chosen = TrackSkinnedPopupMenu(&menu, this, 0, 0, -1, CString(),
                                            GetSkinImagePath("msg_list_icon_pop_check.png"), 0, 0);
  // Zero means nothing was chosen. It cannot be confused with a command, because id 0 is kept for
  // separators.
  if (chosen != 0) RunTabMenuCommand(chosen);
}

bool CSubConferenceView2::OnOwnCommand(UINT id) {
  if (id == kMenuButton) {
    ShowTabMenu();
    return true;
  }
  if (id == kSearchCommand) {
    Search();
    return true;
  }
  return false;
}

bool CSubConferenceView2::OnOwnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  switch (message) {
    case UM_TAB_SELECTED:
      // wParam is the address of the sender's string and is neither copied nor freed here, so the
      // string must stay alive until this call returns. A zero wParam changes nothing.
      if (wParam != 0) SelectSubTab(*reinterpret_cast<const CString*>(wParam));
      result = 0;
      return true;
    case UM_LIST_LAST_ROW_DRAWN:
      // The message is claimed on both tabs, but just the left rooms are paged from the local
      // store.
      if (state_ == kLeft) storedPages_.LoadNext(List());
      result = 0;
      return true;
    default:
      return false;
  }
}

// ---- the third generation ----

CSubConferenceView3::CSubConferenceView3() : CLaterConferenceView(3) {}

bool CSubConferenceView3::CreateOwnControls() {
  mineButton_.Create(QStringLiteral(u"내가만든방"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kMineCommand);
  mineButton_.SetSkin(GetSkinImagePath("form_btn_search_normal.png"), RGB(255, 255, 255), RGB(0x66, 0x66, 0x66), 13,
                      TRUE);
  return true;
}

void CSubConferenceView3::LayoutOwn(int cx, int) {
  // With cx 400 the box spans 15 to 309 and the button 314 to 385: a gap of 5 and a right margin
  // of 15. The 106 is made up of 15, the gap of 5 and the 86 the button takes from the right edge.
  SearchBox().MoveWindow(15, 10, std::max(cx - 106, 0), 30);
  mineButton_.MoveWindow(cx - 86, 10, 71, 30);
}

void CSubConferenceView3::Search() {
  List().ClearAllItems(FALSE);
  List().RequestRedraw(FALSE);
  const CString text = SearchBox().GetText();
  // An empty box sends "%ALL%" in place of a text. The list is emptied before the request goes
  // out, so old rows do not stay among the new ones.
  CProcessor::GetInstance().SendCfrcSearch(text.isEmpty() ? QStringLiteral("%ALL%") : text);
  // Emptied last, because the text has been read and sent by now. The next search starts from an
  // empty box.
  SearchBox().SetText(CString());
}

void CSubConferenceView3::SearchMine() {
  List().ClearAllItems(FALSE);
  List().RequestRedraw(FALSE);
  // Uses the same request as the text search, with the user's own id as the text. What stands in
  // the search box is neither used nor emptied.
  CProcessor::GetInstance().SendCfrcSearch(GetMyUserId());
}

bool CSubConferenceView3::OnOwnCommand(UINT id) {
  if (id == kSearchCommand) {
    Search();
    return true;
  }
  if (id == kMineCommand) {
    SearchMine();
    return true;
  }
  return false;
}

bool CSubConferenceView3::OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case UM_GET_CONFERENCE_ROOM_INFO: {
      // Taken before the checks below, so the posted string is consumed even when info is null or
      // the room is not listed.
      const CString roomId = qv::TakePostedValue<CString>(lParam);
      auto* info = reinterpret_cast<CONFERENCE_ROOM_INFO*>(wParam);
      const int row = List().FindRoomRow(roomId);
      if (info != nullptr && row >= 0) {
        // The asker's structure is filled in place and has to outlive this call. It stays
        // untouched when the room has no row, so the asker must set found to false beforehand.
        info->found = true;
        info->memberLimit = List().GetItemText(row, kCellLimit);
        info->createTime = List().GetItemText(row, kCellCreateTime);
        info->period = List().CellOrEmpty(row, kCellPeriod);
        info->secret = List().GetItemText(row, kCellSecret);
        info->password = List().CellOrEmpty(row, kCellPassword);
        info->title = List().GetItemText(row, kCellTitle);
      }
      result = 0;
      return true;
    }
    case UM_SET_CONFERENCE_ROOM_INFO:
      // The settings object is held by this statement alone and is gone after it. A null one
      // updates nothing, yet the message still counts as handled.
      if (const auto settings = qv::TakePosted<CONFERENCE_ROOM_SETTINGS>(wParam))
        List().UpdateRoomSettings(settings->roomId, settings->title, settings->memberLimit, settings->periodDays);
      result = 0;
      return true;
    default:
      return false;
  }
}
