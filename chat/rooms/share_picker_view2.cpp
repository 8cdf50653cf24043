// CSelectTalkUserView2: the second-generation share picker: four tabs, one search
// word, name-tag strip and light result rows, a note button.
#include <algorithm>
#include <tuple>

#include "chat/extras/chat_forward.h"
#include "chat/extras/note_quote.h"
#include "chat/rooms/share_picker_view.h"

#include "common/site_values.h"
#include "common/alert_box.h"
#include "common/settings_reader.h"
#include "common/startup_switches.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "common/window_openers.h"
#include "net/processor.h"
#include "platform/draw/dc.h"
#include "storage/db_emulator.h"
#include "users/pickers/picker_search.h"
#include "users/pickers/search_type_rules.h"
#include "ui/skin/gdi_mgr.h"

namespace {

// Builds the controls of the lighter picker, shows the ones the current tab needs and carries the
// choice into a forward job or a note. Both trees work on the checked-user arrays held by
// results_, so that list has to exist before either tree is made. SelectTab makes late controls,
// hides what the tab does not use and has LayoutControls place the rest. OnSearch sends the
// request, AddSearchRow turns a user into a row and FinishSearch ends the waiting state. The
// EndWith methods pass on shareItems_ and then ask the frame to close.
constexpr COLORREF kCurrentPen = RGB(0x00, 0x75, 0xCB);
constexpr COLORREF kOtherPen = RGB(0xDB, 0xDB, 0xDB);

}  // namespace


BOOL CSelectTalkUserView2::CreatePickerView(const RECT& rect, const CString& item, const CString& sourceKey,
                                            CWnd* parent, CWnd* owner, COLORREF background, const CString& title,
                                            int mode) {
  SetTitleText(title.isEmpty() ? QStringLiteral(u"사용자 추가") : title);
  SetTitleButtonsWanted(TRUE);
  SetTitleButtonSet(TITLE_BUTTON_CLOSE);
  // The button set holds only the close button, so only the last picture name is filled in.
  SetTitleButtonImages(CString(), CString(), CString(), CString("pop_btn_top_close.png"));
  return CSelectTalkUserView::CreatePickerView(rect, item, sourceKey, parent, owner, background, title, mode);
}

// The controls are made with an empty rectangle; LayoutControls gives them their places later,
// taking the button sizes from the skin pictures set here. That is why each SetSkin has to come
// before the first layout.
void CSelectTalkUserView2::CreateControls() {
  const DWORD shown = WS_CHILD | WS_VISIBLE;
  const CRect none(0, 0, 0, 0);
  const COLORREF white = RGB(255, 255, 255);
  // The blue (and the second generation's grey) buttons write in the skin's button text colour.
  const COLORREF buttonText = qv::SiteValues().Get(&SiteEditionValues::style).buttonTextColour;
  group_.Create(QStringLiteral(u"단체대화"), shown, none, this, kGroup);
  group_.SetSkin(GetSkinImagePath("pop_btn_blue.png"), white, buttonText, 16, TRUE);
  // Made without WS_VISIBLE, unlike its neighbours: the button appears when SelectTab shows a tab
  // other than the room tab.
  note_.Create(QStringLiteral(u"쪽지"), WS_CHILD, none, this, kNote);
  note_.SetSkin(GetSkinImagePath("pop_btn_blue.png"), white, buttonText, 16, TRUE);
  cancel_.Create(QStringLiteral(u"취소"), shown, none, this, kCancel);
  cancel_.SetSkin(GetSkinImagePath("pop_btn_gray.png"), white, buttonText, 16, TRUE);
  deleteAll_.Create(CString(), shown, none, this, kDeleteAll);
  deleteAll_.SetSkin(GetSkinImagePath("pop_btn_delete_all.png"), white, RGB(0, 0, 0), 16, TRUE);
  CreateSearchInputs(shown, none, white);
  // DEFAULT_SEARCH_TYPE is read and not used: there is no search-type box.
  (void)ReadSetting("CLIENT", "DEFAULT_SEARCH_TYPE", "Client.ini", "0");
}

void CSelectTalkUserView2::CreateLists() {
  const CRect none(0, 0, 0, 0);
  const CString bar = "scrollbar_alpha.png";
  // OnSearch and AddSearchRow cast results_ to CSearchResultCheckBox2 without a check, so the
  // object made here has to stay of that class.
  auto results = std::make_unique<CSearchResultCheckBox2>();
  results->Create(QStringLiteral(u"검색 결과 리스트"), none, this, kResults, RGB(255, 255, 255), bar, TRUE, FALSE,
                  FALSE, TRUE, 16);
  results->OnInitialUpdate();
  results_ = std::move(results);
  auto picked = std::make_unique<CSelectedUserList2>();
  picked->Create(QStringLiteral(u"선택된 사용자 리스트"), none, this, kPicked, RGB(255, 255, 255), bar, TRUE, FALSE,
                 FALSE, FALSE, 16);
  picked->OnInitialUpdate();
  picked_ = std::move(picked);
  // The tree is given the addresses of the arrays inside results_, not its own. Replacing results_
  // later would leave both trees pointing at freed arrays.
  CCheckedSearchList& shared = *results_;
  orgTree_.CreateTree(none, this, kOrgTree, RGB(255, 255, 255), bar, FALSE, 0, "part", FALSE);
  orgTree_.SetOwnerLists(&shared.CheckedIds(), &shared.CheckedNames(), &shared.CheckedFlags());
  orgTree_.OnInitialUpdate();
}

void CSelectTalkUserView2::CreateBuddyTree() {
  buddyTree_.CreateTree(CRect(0, 0, 0, 0), this, kBuddyTree, RGB(255, 255, 255), CString("scrollbar_alpha.png"),
                        FALSE, 0, "group", FALSE);
  // Uses the same three arrays as the organisation tree, so CreateLists must have run before this
  // tab is first opened.
  buddyTree_.SetOwnerLists(&results_->CheckedIds(), &results_->CheckedNames(), &results_->CheckedFlags());
  buddyTree_.OnInitialUpdate();
}

// These controls start hidden and without a place. SelectTab calls EnsureRoomTab before its show
// loop and its layout, so on the first visit they are shown and placed in the same pass.
void CSelectTalkUserView2::CreateRoomTab() {
  const CRect none(0, 0, 0, 0);
  const COLORREF white = RGB(255, 255, 255);
  const COLORREF buttonText = qv::SiteValues().Get(&SiteEditionValues::style).buttonTextColour;
  ok_.Create(Text("ST_OK", u"확인"), WS_CHILD, none, this, kOk);
  ok_.SetSkin(GetSkinImagePath("pop_btn_blue.png"), white, buttonText, 16, TRUE);
  roomCancel_.Create(QStringLiteral(u"취소"), WS_CHILD, none, this, kRoomCancel);
  roomCancel_.SetSkin(GetSkinImagePath("pop_btn_gray.png"), white, buttonText, 16, TRUE);
  rooms_.Create(QStringLiteral(u"방 목록"), none, this, kRooms, white, CString("scrollbar_alpha.png"), FALSE, FALSE,
                FALSE, FALSE, 16);
  rooms_.OnInitialUpdate();
}

// The setting counts from 0 while the tab ids count from 1, so "1" opens kTabBuddies, whose id is
// 2. A missing or different value opens the search tab.
short CSelectTalkUserView2::FirstTab() const {
  const CString value = ReadIniCached("CLIENT", "SELECT_TALK_USER_VIEW_FIRST_TAB", "Client.ini", CString());
  if (value == QLatin1String("0")) return kTabRooms;
  if (value == QLatin1String("1")) return kTabBuddies;
  if (value == QLatin1String("2")) return kTabOrganization;
  return kTabSearch;
}

std::vector<short> CSelectTalkUserView2::BandTabs() const {
  // The order has to match kLabels in DrawContent, which is read with the same index and has
  // exactly four entries; a tab added here needs its label there.
  return {kTabRooms, kTabBuddies, kTabOrganization, kTabSearch};
}

void CSelectTalkUserView2::SelectTab(short tab) {
  // Refuses ids outside 1 to 4, which includes kTabAgency (5), before any state changes.
  if (tab < kTabRooms || tab > kTabSearch) return;
  // Set before the layout below, because LayoutControls reads currentTab_ to choose the heights
  // for the search tab.
  currentTab_ = tab;
  // The late windows must exist before the show loop, which skips controls that have no window.
  if (tab == kTabRooms) EnsureRoomTab();
  if (tab == kTabBuddies) EnsureBuddyTree();
  ShowTreeRows(TabTree(tab));
  std::vector<CWnd*> shown;
  const std::vector<CWnd*> userControls{picked_.get(), &group_, &note_, &cancel_, &deleteAll_};
  switch (tab) {
    case kTabRooms: shown = {&rooms_, &ok_, &roomCancel_}; break;
    case kTabBuddies: shown = {&buddyTree_}; break;
    case kTabOrganization: shown = {&orgTree_}; break;
    default:
      shown = {&searchEdit_, results_.get()};
      // The department input is made only when the switch is on. With the switch off it is not
      // added to the list, so one that already exists is hidden.
      if (Switches().multiSearch.load() != 0) {
        EnsurePartInput();
        shown.push_back(&partInput_);
      }
      break;
  }
  // The room tab has its own OK and cancel buttons and no picked-user list; the other three tabs
  // share this group.
  if (tab != kTabRooms) shown.insert(shown.end(), userControls.begin(), userControls.end());
  for (CWnd* control : AllControls()) {
    // Entries may be null or not yet created, such as the room list before its tab was first
    // opened.
    if (control == nullptr || control->GetSafeHwnd() == 0) continue;
    control->ShowWindow(std::find(shown.begin(), shown.end(), control) != shown.end() ? SW_SHOW : SW_HIDE);
  }
  // On the search tab the focus goes to the result list, not to the search input.
  CWnd* focus = tab == kTabRooms ? static_cast<CWnd*>(&rooms_)
                : tab == kTabBuddies ? static_cast<CWnd*>(&buddyTree_)
                : tab == kTabOrganization ? static_cast<CWnd*>(&orgTree_)
                : static_cast<CWnd*>(results_.get());
  if (focus->GetSafeHwnd() != 0) focus->SetFocus();
  // The strip and the delete-all button stand lower on the search tab.
  CRect client;
  GetClientRect(&client);
  // The button row is measured from group_'s picture, so nothing is laid out until that button has
  // a window.
  if (group_.GetSafeHwnd() != 0) LayoutControls(client.Width(), client.Height());
  Invalidate(FALSE);
}

void CSelectTalkUserView2::DrawContent(CDC* dc, Gdiplus::Graphics* graphics) {
  DrawTitleBar(dc, graphics);
  CFont* previous = dc->SelectObject(titleFont_);
  dc->SetBkMode(TRANSPARENT);
  const std::vector<short> tabs = BandTabs();
  for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
    const CRect rect = TabRect(i);
    const bool current = tabs[static_cast<size_t>(i)] == currentTab_;
    // The bar grows upward from the tab's lower edge: with the bottom at 64, the current tab fills
    // 62 to 64 and the others 63 to 64.
    dc->FillSolidRect(rect.left, rect.bottom - (current ? 2 : 1), rect.Width(), current ? 2 : 1,
                      current ? kCurrentPen : kOtherPen);
    dc->SetTextColor(current ? RGB(0x33, 0x33, 0x33) : RGB(0x99, 0x99, 0x99));
    CRect label = rect;
    static const char16_t* const kLabels[] = {u"대화", u"내목록", u"조직도", u"검색"};
    dc->DrawText(QString::fromUtf16(kLabels[i]), &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  // Puts the earlier font back so that the device context does not keep titleFont_ selected.
  dc->SelectObject(previous);
}

void CSelectTalkUserView2::LayoutControls(int W, int H) {
  const int w = group_.GetImageWidth(), h = group_.GetImageHeight();
  if (Switches().multiSearch.load() != 0) partInput_.MoveWindow(10, 82, 70, 26, TRUE);
  searchEdit_.MoveWindow(20, 95, W - 40, 30, TRUE);
  // Centres three buttons of equal width with two gaps of 5. With W 400 and w 80, x starts at 75,
  // the buttons stand at 75, 160 and 245, and the last ends at 325, leaving 75 on the right as
  // well.
  int x = (W - 3 * w - 10) / 2;
  for (CUSkinButton* button : {&group_, &note_, &cancel_}) {
    button->MoveWindow(x, H - h - 20, w, h, TRUE);
    x += w + 5;
  }
  const bool searchTab = currentTab_ == kTabSearch;
  const int dw = deleteAll_.GetImageWidth(), dh = deleteAll_.GetImageHeight();
  // The button stands 25 above the top of the picked list on either kind of tab: 140 and 165 on
  // the search tab, 91 and 116 elsewhere. Change the two values together.
  deleteAll_.MoveWindow(W - dw - 30, searchTab ? 140 : 91, dw, dh, TRUE);
  // The lists and trees all end at H - 82, whatever their top: here 135 + H - 217, for the trees
  // 86 + H - 168. This column ends at W - 147, one pixel before the picked list begins.
  results_->MoveWindow(21, 135, W - 168, H - 217, TRUE);
  if (searchTab) {
    picked_->MoveWindow(W - 146, 165, 125, H - 247, TRUE);
  } else {
    picked_->MoveWindow(W - 146, 116, 125, H - 198, TRUE);
  }
  rooms_.MoveWindow(21, 86, W - 42, H - 168, TRUE);
  for (CUTreeCtrl* tree : {&buddyTree_, &orgTree_}) tree->MoveWindow(21, 86, W - 168, H - 168, TRUE);
  // The two buttons meet around the middle with a gap of 5: with W 400, OK ends at 197 and cancel
  // starts at 202.
  ok_.MoveWindow(W / 2 - ok_.GetImageWidth() - 3, H - ok_.GetImageHeight() - 20, ok_.GetImageWidth(),
                 ok_.GetImageHeight(), TRUE);
  roomCancel_.MoveWindow(W / 2 + 2, H - roomCancel_.GetImageHeight() - 20, roomCancel_.GetImageWidth(),
                         roomCancel_.GetImageHeight(), TRUE);
}

// ---- search ----

void CSelectTalkUserView2::OnSearch() {
  const CString word = searchEdit_.GetText();
  // The department text counts here too, so this check sees both inputs, while the next one judges
  // the search word alone.
  const CString none = PickerNoWordsRefusal(word, partInput_.GetText());
  if (!none.isEmpty()) {
    ShowAlertBox(none, AlertParent(true));
    return;
  }
  const CString refusal = PickerKeywordRefusal(word, CString(), false);
  if (!refusal.isEmpty()) {
    ShowAlertBox(refusal, AlertParent(false));
    return;
  }
  // Both refusals return before this point, so a refused search leaves the earlier rows in place.
  results_->ClearRows();
  results_->ShowLoading();
  // The timer and searching_ are set before the request goes out, and FinishSearch clears both.
  SetTimer(kSearchTimer, kSearchTimeoutMs);
  static_cast<CSearchResultCheckBox2*>(results_.get())->SetSearchKeyword(word);
  searching_ = true;
  CString field = ComplexSearchField(0, true, false);
  // The request needs a field, so an empty answer falls back to searching by name.
  if (field.isEmpty()) field = "name";
  SendPickerSearch({word, partInput_.GetText(), "0", field}, GetSafeHwnd());
}

// The row shows the name and the position (masked for a user whose information is
// not public) over the department.
void CSelectTalkUserView2::AddSearchRow(const User& user) {
  const bool open = CDBEmulator::GetInstance().GetUserInfoPublic(user.id) != 0;
  // The info text is split at '#': "A#B#C" gives the name A and the position B, and the row gets
  // "A#B" or, when masked, "A#****". A missing part becomes an empty string.
  const QStringList parts = user.info.split(QLatin1Char('#'));
  const CString position = open ? parts.value(1) : CString("****");
  static_cast<CSearchResultCheckBox2*>(results_.get())
      ->AddUserRow(user.id, parts.value(0) + "#" + position, user.tooltip, user.mobileStatus, user.phoneStatus,
                   searchEdit_.GetText());
}

void CSelectTalkUserView2::FinishSearch(bool ended) {
  KillTimer(kSearchTimer);
  searching_ = false;
  results_->HideLoading();
  // The flag decides only about the redraw; the notice for an empty list below appears in either
  // case.
  if (ended) results_->RequestRedraw(FALSE);
  if (results_->GetRowCount() == 0) ShowAlertBox(QStringLiteral(u"검색 결과가 없습니다."), AlertParent(false));
}

// ---- ends: no checks but the two every end needs ----

LRESULT CSelectTalkUserView2::OnCommandMessage(WPARAM wParam, LPARAM lParam) {
  // The id is in the low word of wParam. The note button and the close command end here; other
  // commands go on to the base class.
  if (LOWORD(wParam) == kNote) {
    EndWithNote();
    return 0;
  }
  if (LOWORD(wParam) == ID_VIEW_CLOSE) {
    PostCloseToFrame();
    return 0;
  }
  return CSelectTalkUserView::OnCommandMessage(wParam, lParam);
}

// Nobody picked is refused, as in the first generation, instead of starting jobs
// for nobody.
void CSelectTalkUserView2::EndWithUsers(int oneToOne) {
  CStringArray ids, names;
  picked_->GetUserIdsAndNames(ids, names);
  if (ids.isEmpty()) {
    ShowAlertBox(Text("ST_TALK_SELECT_USER_MESSAGE2", u"대화 상대를 선택하세요."), AlertParent(false));
    return;
  }
  // Starts one job per shared item, each with the full list of picked users; oneToOne is passed
  // through unchanged.
  for (const CString& item : shareItems_) StartChatForwardToUsers(item, sourceKey_, ids, names, oneToOne, mode_);
  PostCloseToFrame();
}

// OK without a room is refused with the first generation's notice instead of
// closing as if shared.
void CSelectTalkUserView2::EndWithRoom(const CString& roomId, bool fromDoubleClick) {
  if (EndedWithoutRoom(roomId, fromDoubleClick)) return;
  // Reached only with a room, since EndedWithoutRoom has already dealt with an empty id.
  for (const CString& item : shareItems_) StartChatForward(item, sourceKey_, roomId, mode_);
  PostCloseToFrame();
}

// Starts no forward job: the text of the shared items is read from the database, one entry per
// item in their order, and becomes the body of a new note addressed to the picked users. With
// nobody picked the note opens without recipients.
void CSelectTalkUserView2::EndWithNote() {
  OPEN_MESSAGE_PARAM param = OPEN_MESSAGE_PARAM::Write();
  picked_->GetUserIdsAndNames(param.recipientIds, param.recipientNames);
  CStringArray contents;
  for (const CString& item : shareItems_)
    contents << CDBEmulator::GetInstance().GetTalkContent(sourceKey_, item, mode_ != 0);
  param.body = FillNoteWithTalkLines(contents);
  OpenNoteWindow(param);
  PostCloseToFrame();
}
