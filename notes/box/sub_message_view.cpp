// CSubMessageView's controls, layout and drawing, the switching between its three
// lists, the search bar and the web banner.
#include "notes/box/sub_message_view.h"

#include "common/user_ids_and_names.h"
#include "notes/box/note_search_bar.h"

#include "common/alert_box.h"
#include "common/debug_log.h"
#include "common/messenger_mgr.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "common/window_handles.h"
#include "mainview/tab_page_messages.h"
#include "net/session_config_values.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"
#include "storage/note_change_record.h"
#include "storage/note_messages.h"
#include "ui/web/web_page_request.h"
#include "ui/web/web_tab_view.h"

// Window messages and button commands arrive here on the window thread, which changes what is
// shown and leaves the loading of rows to the worker. currentCode_ names the shown list,
// SlotOfCode turns it into an index of lists_, and the tabs, the search bar and the layout all
// follow from it. A search moves from the input box into the list's locked keyword and column, and
// then a work bit asks the worker to act on them. OnCreate has to build the controls, lists and
// loading pop-ups before it starts the worker. A banner address comes in through an observer, is
// posted to the page and ends in the browser and a new layout.
BEGIN_MESSAGE_MAP(CSubMessageView, CSubMessageInterface)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_WM_COPYDATA()
  ON_COMMAND(1002, &CSubMessageView::OnSearchCommand)
  ON_COMMAND(1003, &CSubMessageView::OnSearchCommand)
  ON_COMMAND(1005, &CSubMessageView::OnWriteNote)
  ON_COMMAND(1006, &CSubMessageView::OnAlarmTab)
  ON_COMMAND(1007, &CSubMessageView::OnReceivedTab)
  ON_COMMAND(1008, &CSubMessageView::OnSentTab)
  ON_COMMAND(1009, &CSubMessageView::OnSortMenu)
  ON_COMMAND(1010, &CSubMessageView::OnDeleteAll)
  ON_COMMAND(1011, &CSubMessageView::OnReadAll)
  ON_MESSAGE(UM_NOTE_UNREAD_COUNTS, &CSubMessageView::OnUnreadCounts)
  ON_MESSAGE(UM_COMBO_SELECTED, &CSubMessageView::OnSearchTypeChanged)
  ON_MESSAGE(UM_PAGE_RESET, &CSubMessageView::OnResetLists)
  ON_MESSAGE(UM_LIST_ROW_RCLICK, &CSubMessageView::OnRowMenu)
  ON_MESSAGE(UM_LIST_LAST_ROW_DRAWN, &CSubMessageView::OnListBottomReached)
  ON_MESSAGE(UM_NOTE_LIST_CHANGED, &CSubMessageView::OnNoteListChanged)
  ON_MESSAGE(UM_NOTE_ROW_CHANGED, &CSubMessageView::OnNoteRowChanged)
  ON_MESSAGE(UM_PEER_ANSWER, &CSubMessageView::OnConfirmAnswer)
  ON_MESSAGE(UM_NOTE_TAB_SELECT_LIST, &CSubMessageView::OnSelectListTab)
  ON_MESSAGE(UM_SEARCH_REQUEST, &CSubMessageView::OnSearchRequest)
  ON_MESSAGE(UM_NOTE_TAB_NOTICE_TEXT, &CSubMessageView::OnNoticeText)
  ON_MESSAGE(UM_NOTE_TAB_ALARM_TOP, &CSubMessageView::OnShowAlarmListTop)
  ON_MESSAGE(UM_NOTE_TAB_RECEIVED_TOP, &CSubMessageView::OnShowReceivedListTop)
  ON_MESSAGE(UM_NOTE_TAB_SEARCH_SENDER, &CSubMessageView::OnSearchBySender)
  ON_MESSAGE(UM_SEARCH_CLEARED_SITE, &CSubMessageView::OnSearchCleared)
  ON_MESSAGE(UM_SEARCH_CLEARED, &CSubMessageView::OnSearchBoxCleared)
  ON_MESSAGE(UM_NOTE_LIST_DELETE_KEY, &CSubMessageView::OnDeleteSelectedRequest)
  ON_MESSAGE(UM_NOTE_TAB_SCROLL_TOP, &CSubMessageView::OnWorkerScrollTop)
  ON_MESSAGE(UM_NOTE_TAB_LOADING, &CSubMessageView::OnWorkerLoading)
  ON_MESSAGE(UM_NOTE_TAB_SELECT_BUTTON, &CSubMessageView::OnWorkerSelectTabButton)
  ON_MESSAGE(UM_NOTE_TAB_BANNER_URL, &CSubMessageView::OnBannerUrlMessage)
END_MESSAGE_MAP()

namespace {

// The three painted bands above the lists end with the line at y 122, so the lists start at 123;
// DrawContent and this value have to change together.
constexpr int kListTop = 123;
constexpr UINT kBannerBrowserId = 9999;
// This array and the two below are indexed by Slot, so their order must stay received, sent,
// alarms.
const char* const kListNames[3] = {"receivemessage", "sendmessage", "systemnotify"};
const char* const kSearchTypeKeys[3] = {"RECEIVE_MESSAGE_SEARCH_TYPE", "SEND_MESSAGE_SEARCH_TYPE", "ALARM_SEARCH_TYPE"};
const char* const kSortKeys[3] = {"RECEIVE_MESSAGE_SORT", "SEND_MESSAGE_SORT", "NOTIFY_SORT"};

SiteProfileValues Profile() { return qv::SiteProfile().Get(); }

}  // namespace

// The web banner's address reaches every slogan observer from the receive thread;
// the page takes it on its own thread.
class CSubMessageView::BannerObserver : public CSloganInterface {
 public:
  explicit BannerObserver(HWND page) : page_(page) {}
  void SetSloganText(const CString&) override {}
  void SetWebBannerUrl(const CString& address) override {
    // The text travels as an owned copy in lParam, and OnBannerUrlMessage takes it over; the
    // caller's string need not outlive this call.
    qv::PostOwnedInLParam(page_, UM_NOTE_TAB_BANNER_URL, 0, std::make_unique<CString>(address));
  }

 private:
  // A plain window handle: OnCreate makes the observer once the window exists, and OnDestroy
  // unregisters it.
  HWND page_;
};

CSubMessageView::CSubMessageView() {
  // All three entries are made, even when the alarms are not used, so lists_[slot] can be
  // dereferenced for each slot. Whether a slot has a list window is a separate question that
  // ListUsed answers.
  for (auto& list : lists_) list = std::make_unique<NoteList>();
  const SiteProfileValues profile = Profile();
  // The page has its own alarms unless the alarm type is 1 or the main view has an alarm function.
  // The value is settled before any window exists, because CreateControls and ListUsed depend on
  // it.
  alarmInUse_ = profile.systemAlarmType != 1 && !CMessengerMgr::GetInstance().UsesMainFunction(MAIN_FUNCTION_ALARM);
  int first = profile.firstNoteFolder;
  // With an alarm tab of the main view the alarms are not this page's first list.
  if (first == NOTE_TAB_ALARMS && CMessengerMgr::GetInstance().UsesMainFunction(MAIN_FUNCTION_ALARM)) first = 0;
  // A setting of zero or below means the received list.
  currentCode_ = first > 0 ? first : NOTE_TAB_RECEIVED;
}

// The window is destroyed here and not left to a base destructor, because this class's OnDestroy
// is still reachable at this point. Since OnDestroy stops the worker too, StopWorker has to bear
// being called twice.
CSubMessageView::~CSubMessageView() {
  StopWorker();
  DestroyWindow();
}

// Any code other than sent or alarms counts as received, so the result is a valid index of lists_
// for every input.
CSubMessageView::Slot CSubMessageView::SlotOfCode(int code) {
  if (code == NOTE_TAB_SENT) return kSent;
  if (code == NOTE_TAB_ALARMS) return kAlarm;
  return kReceived;
}

BOOL CSubMessageView::CreatePage(CWnd* parent) {
  parentView_ = parent != nullptr ? parent->GetSafeHwnd() : 0;
  if (!CreateTabPage(parent)) return FALSE;
  SetWindowText(QStringLiteral("쪽지"));
  return TRUE;
}

int CSubMessageView::OnCreate(LPCREATESTRUCT cs) {
  // Returning -1 from the WM_CREATE handler makes the window's creation fail.
  if (CSubMessageInterface::OnCreate(cs) == -1) return -1;
  SetNoteTabWindow(GetSafeHwnd());
  CRect client;
  GetClientRect(&client);
  CreateControls(client);
  CDBEmulator& store = CDBEmulator::GetInstance();
  // The stored sort codes are read before the worker starts, so that its first load already sorts
  // by them. An empty value means code 1.
  for (int slot = 0; slot < 3; ++slot) {
    const CString stored = store.GetConfigValue(QLatin1String(kSortKeys[slot]));
    lists_[slot]->sortCode = stored.isEmpty() ? 1 : stored.toInt();
  }
  slogan_.RegisterSlogan(this);
  bannerObserver_ = std::make_unique<BannerObserver>(GetSafeHwnd());
  // The broadcaster is given a bare pointer while bannerObserver_ keeps the ownership, so the
  // observer must be removed there before it is freed.
  GETSINGLE(CBroadCaster).AddSloganObserver(bannerObserver_.get());
  for (int slot = 0; slot < 3; ++slot)
    if (ListUsed(static_cast<Slot>(slot))) lists_[slot]->loading.Create(&lists_[slot]->list);
  // From here on another thread may work on the lists, so whatever it needs must be set up above
  // this line.
  StartWorker();
  // This call creates the browser window. The empty address equals the initial bannerUrl_, so
  // nothing is navigated yet.
  SetBannerUrl(CString());
  if (SessionConfig().banner.load() == 0 && browser_) browser_->ShowWindow(SW_HIDE);
  return 0;
}

void CSubMessageView::CreateControls(const CRect& client) {
  const SiteProfileValues profile = Profile();
  const CString viewNames[3] = {QStringLiteral("받은 쪽지 목록"), QStringLiteral("보낸 쪽지 목록"), QStringLiteral("알림 목록")};
  for (int slot = 0; slot < 3; ++slot) {
    // An unused alarm list gets no window; later loops over the slots therefore ask ListUsed
    // first.
    if (!ListUsed(static_cast<Slot>(slot))) continue;
    CUMessageList& list = lists_[slot]->list;
    if (profile.noteScrollTiming != 0 && slot != kAlarm) list.SetTooltipPlacement(1000, 200, 60, -1, -1);
    // The control ids follow the slots: 2000 received, 2001 sent, 2002 alarms.
    list.Create(viewNames[slot], CRect(0, kListTop, client.right, client.bottom), this, 2000 + slot,
                RGB(255, 255, 255), QStringLiteral("scrollbar_white.png"), TRUE, FALSE, FALSE, TRUE, 16);
    list.OnInitialUpdate();
    list.RequestRedraw(FALSE);
    if (slot != kReceived) list.ShowWindow(SW_HIDE);
  }
  CreateNoteSearchBar(this, searchBox_, searchButton_, typeBox_);
  // A second search button with the same command id 1003, created without WS_VISIBLE. OnSize puts
  // it at the same place as searchButton_.
  searchButtonPressed_.Create(QStringLiteral("검색"), WS_CHILD, CRect(0, 0, 0, 0), this, 1003);
  searchButtonPressed_.SetSkin(GetSkinImagePath("form_btn_search_active.png"), RGB(255, 255, 255), RGB(255, 255, 255),
                               16, TRUE);
  // A first set of types for the box; SetSearchTypes replaces it with the items of the particular
  // list as soon as one is shown.
  CStringArray items;
  if (profile.noteUnifiedSearch != 0) items << QStringLiteral("통합검색");
  items << QStringLiteral("제목") << QStringLiteral("내용") << Text("ST_MESSAGE_SEARCH_RECEIVE_NAME", u"수신인")
        << Text("ST_MESSAGE_SEARCH_SEND_NAME", u"발신인") << QStringLiteral("파일명");
  if (profile.noteDateSearch != 0) items << Text("ST_MESSAGE_SEARCH_SEND_TIME", u"발신일자");
  searchItems_ = items;
  typeBox_.SetItems(items);

  writeButton_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 1005);
  writeButton_.SetSkin(GetSkinImagePath("btn_msg_write.png"), RGB(0xF8, 0xF8, 0xF8), 0, 16, TRUE);
  SetToolTipText(&writeButton_, QStringLiteral("쪽지 작성"));
  // The tabs start with an empty rectangle and get their place in OnSize. The id ties each one to
  // its ON_COMMAND entry.
  auto makeTab = [this](CUSkinButton& button, const CString& caption, UINT id) {
    button.Create(caption, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, id);
    button.SetSkin(GetSkinImagePath("btn_msg1.png"), RGB(0xF8, 0xF8, 0xF8), RGB(255, 255, 255), 15, TRUE);
    SetToolTipText(&button, caption);
  };
  // Without alarms this button has no window, which is why the code elsewhere tests its handle
  // before using it.
  if (alarmInUse_) makeTab(alarmTab_, Text("ST_NOTICE", u"알림"), 1006);
  makeTab(receivedTab_, Text("ST_RECEIVE_BOX", u"수신함"), 1007);
  makeTab(sentTab_, Text("ST_SEND_BOX", u"발신함"), 1008);
  banner_.CreateLabel(CRect(0, 0, 0, 0), this, 0xFFF8F8F8, 0xFF333333, 16, 0, FALSE, CString());
  auto makeButton = [this](CUSkinButton& button, const CString& caption, UINT id, const CString& icon) {
    button.Create(caption, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, id);
    button.SetSkin(GetSkinImagePath("btn_msg2.png"), RGB(0xF8, 0xF8, 0xF8), RGB(0x33, 0x33, 0x33), 15, TRUE,
                   icon.isEmpty() ? CString() : GetSkinImagePath(icon));
    SetToolTipText(&button, caption);
  };
  makeButton(sortButton_, QStringLiteral("정렬"), 1009, QStringLiteral("icon_sorting.png"));
  makeButton(deleteAllButton_, QStringLiteral("전체 삭제"), 1010, CString());
  makeButton(readAllButton_, QStringLiteral("전체 읽음"), 1011, CString());
}

// ---- layout and drawing ----

bool CSubMessageView::AlarmReadAllShown() const {
  // Either setting is enough. ShowList uses the answer for the alarm list's read-all button and
  // OnSize for the width of the unread banner, so both have to ask the same question.
  const SiteProfileValues profile = Profile();
  return profile.noteAlarmReadAll != 0 || profile.readAllByAlarm != 0;
}

void CSubMessageView::OnSize(UINT type, int cx, int cy) {
  CSubMessageInterface::OnSize(type, cx, cy);
  if (cx == 0 && cy == 0) return;
  // The search button's width decides how much is left for the input. With cx 400 and a 60 pixel
  // image the button stands at 330, and the input runs from 115 for 210 pixels to 325, which
  // leaves a gap of 5.
  const int w = searchButton_.GetSafeHwnd() != 0 ? searchButton_.GetImageWidth() : 0;
  if (searchButton_.GetSafeHwnd() != 0 && searchButtonPressed_.GetSafeHwnd() != 0) {
    searchButton_.MoveWindow(cx - w - 10, 8, w, searchButton_.GetImageHeight());
    searchButtonPressed_.MoveWindow(cx - w - 10, 8, w, searchButtonPressed_.GetImageHeight());
  }
  if (typeBox_.GetSafeHwnd() != 0) typeBox_.MoveWindow(10, 8, 100, 26);
  if (searchBox_.GetSafeHwnd() != 0) searchBox_.MoveWindow(115, 8, std::max(cx - w - 130, 0), 26);
  if (writeButton_.GetSafeHwnd() != 0) writeButton_.MoveWindow(15, 54, 63, 18);
  // From the last list name to the first, each 80 pixels further left.
  int x = cx;
  // The index expression visits sent, received, alarms, from right to left. With cx 400 they land
  // at x 320, 240 and 160; a width of 75 leaves 5 pixels between them. x moves on even if a tab is
  // missing, so the others keep their places.
  for (int i = 2; i >= 0; --i) {
    x -= 80;
    if (CUSkinButton* tab = GetTabButtonByListName(QLatin1String(kListNames[i == 0 ? 2 : i - 1])))
      tab->MoveWindow(x, 52, 75, 22);
  }
  if (sortButton_.GetSafeHwnd() != 0) sortButton_.MoveWindow(cx - 155, 91, 70, 22);
  if (readAllButton_.GetSafeHwnd() != 0) readAllButton_.MoveWindow(cx - 230, 91, 70, 22);
  if (deleteAllButton_.GetSafeHwnd() != 0) deleteAllButton_.MoveWindow(cx - 80, 91, 70, 22);
  // The banner ends 15 pixels before the leftmost button. With read-all at cx - 230 it may reach
  // cx - 245, which from x 10 is a width of cx - 255; without it the sort button at cx - 155 sets
  // the limit, giving cx - 180.
  const int bannerWidth = AlarmReadAllShown() && currentCode_ != NOTE_TAB_SENT ? cx - 255 : cx - 180;
  if (banner_.GetSafeHwnd() != 0) banner_.MoveWindow(10, 91, std::max(bannerWidth, 0), 19);
  // bottom adds up the height taken from below, first the slogan and then the web banner, and the
  // lists get the rest. With cy 600, a slogan of 30 and a banner of 100, the browser starts at
  // 471, bottom becomes 131 and the lists are 600 - 131 - 123 = 346 high, ending at 469.
  int bottom = slogan_.ReservedHeight();
  if (browser_ && browser_->GetSafeHwnd() != 0) {
    // Without an address the browser is hidden and takes no height, so the lists reach down to the
    // slogan.
    if (bannerUrl_.isEmpty()) {
      browser_->ShowWindow(SW_HIDE);
    } else {
      const int height = Profile().noteBannerHeight;
      browser_->ShowWindow(SW_SHOW);
      browser_->MoveWindow(5, cy - height - bottom + 1, std::max(cx - 10, 0), std::max(height - 6, 0));
      bottom += height + 1;
    }
    if (SessionConfig().banner.load() == 0) browser_->ShowWindow(SW_HIDE);
  }
  for (int slot = 0; slot < 3; ++slot)
    if (ListUsed(static_cast<Slot>(slot)) && lists_[slot]->list.GetSafeHwnd() != 0)
      lists_[slot]->list.MoveWindow(0, kListTop, cx, std::max(cy - bottom - kListTop, 0));
}

void CSubMessageView::DrawContent(CDC* dc, Gdiplus::Graphics* graphics) {
  CRect client;
  GetClientRect(&client);
  const int width = client.Width();
  if (SessionConfig().banner.load() != 0) {
    const int height = Profile().noteBannerHeight;
    dc->FillSolidRect(client.left, client.bottom - height, width, height + 1, RGB(0xF8, 0xF8, 0xF8));
    dc->FillSolidRect(client.left, client.bottom - height - 1, width, 1, RGB(0xDB, 0xDB, 0xDB));
  }
  // The order of the fills matters: the band from 43 is 40 high and covers row 82, and the one
  // from 83 covers row 122, so each separator line must be drawn after its band.
  dc->FillSolidRect(0, 0, width, 42, RGB(0xF2, 0xF2, 0xF2));
  dc->FillSolidRect(0, 42, width, 1, RGB(0xDB, 0xDB, 0xDB));
  dc->FillSolidRect(0, 43, width, 40, RGB(0xF8, 0xF8, 0xF8));
  dc->FillSolidRect(0, 82, width, 1, RGB(0xDB, 0xDB, 0xDB));
  dc->FillSolidRect(0, 83, width, 40, RGB(0xF8, 0xF8, 0xF8));
  dc->FillSolidRect(0, 122, width, 1, RGB(0xDB, 0xDB, 0xDB));
  slogan_.DrawSlogan(dc, graphics, client);
}

// The worker goes first: it never touches a list again once joined.
void CSubMessageView::OnDestroy() {
  StopWorker();
  // The shared handle is cleared only while it still names this page, so that another page
  // registered in the meantime keeps its entry.
  if (GetNoteTabWindow() == GetSafeHwnd()) SetNoteTabWindow(0);
  // Unregistering comes before the members are freed, as the broadcaster would otherwise hold a
  // dangling pointer.
  if (bannerObserver_) GETSINGLE(CBroadCaster).RemoveSloganObserver(bannerObserver_.get());
  slogan_.UnregisterSlogan();
  CSubMessageInterface::OnDestroy();
}

// ---- the lists ----

CUMessageList* CSubMessageView::GetCurrentList() {
  // The result is null when the current code means the alarms and this page has none, so callers
  // have to test it.
  const Slot slot = SlotOfCode(currentCode_);
  if (!ListUsed(slot)) return nullptr;
  return &lists_[slot]->list;
}

CUSkinButton* CSubMessageView::GetTabButtonByListName(const CString& listName) {
  CUSkinButton* button = nullptr;
  if (listName == QLatin1String(kListNames[kReceived])) button = &receivedTab_;
  else if (listName == QLatin1String(kListNames[kSent])) button = &sentTab_;
  else if (listName == QLatin1String(kListNames[kAlarm]) && alarmInUse_) button = &alarmTab_;
  // Unknown names, unused alarms and buttons not yet created all give null.
  return button != nullptr && button->GetSafeHwnd() != 0 ? button : nullptr;
}

// The stored value is a position in searchItems_, so SetSearchTypes must have filled in the items
// of this list first. A text that is no number or a position out of range picks the first item: a
// stored 6 with five items gives item 0. Inserting an item before others changes what the saved
// positions mean.
void CSubMessageView::RestoreSearchType(Slot slot) {
  const CString stored = CDBEmulator::GetInstance().GetConfigValue(QLatin1String(kSearchTypeKeys[slot]));
  bool number = false;
  const int index = stored.toInt(&number);
  if (searchItems_.isEmpty()) return;
  typeBox_.SetText(number && index >= 0 && index < searchItems_.size() ? searchItems_.at(index) : searchItems_.at(0));
}

void CSubMessageView::ShowList(Slot slot) {
  NoteList& entry = *lists_[slot];
  if (slot == kAlarm && typeBox_.GetText() == QLatin1String("파일명")) typeBox_.SetText(QStringLiteral("내용"));
  // This replaces searchItems_, which RestoreSearchType below indexes, so it has to come first.
  SetSearchTypes(slot == kReceived ? NOTE_TAB_RECEIVED : (slot == kSent ? NOTE_TAB_SENT : NOTE_TAB_ALARMS));
  // Set before the OnSize call at the end, which reads it to choose the width of the unread
  // banner.
  currentCode_ = slot == kReceived ? NOTE_TAB_RECEIVED : (slot == kSent ? NOTE_TAB_SENT : NOTE_TAB_ALARMS);
  if (slot != kAlarm) sortButton_.ShowWindow(SW_SHOW);
  const SiteProfileValues profile = Profile();
  bool readAll = false;
  if (slot == kReceived) readAll = profile.readAllByAlarmNotes != 0;
  if (slot == kAlarm) readAll = AlarmReadAllShown();
  if (slot != kAlarm || alarmInUse_) readAllButton_.ShowWindow(readAll ? SW_SHOW : SW_HIDE);
  for (int other = 0; other < 3; ++other) {
    const Slot s = static_cast<Slot>(other);
    if (!ListUsed(s)) continue;
    // tabButtons_ is in slot order too, so one index serves the button and its list, and exactly
    // the shown list's tab is marked.
    if (tabButtons_[other]->GetSafeHwnd() != 0) tabButtons_[other]->SetSelected(other == slot);
    lists_[other]->list.ShowWindow(other == slot ? SW_SHOW : SW_HIDE);
  }
  // Showing a list lets it page again.
  entry.endOfList = 0;
  // During a search by sender the stored choice is not restored, as it would replace the type that
  // search has put in the box.
  if (!searchInProgress_) RestoreSearchType(slot);
  searchBox_.SetText(ListKeyword(slot));
  // Reading and clearing the flag is one atomic step, so the list is loaded when first shown and
  // not again at each switch. Later showings find 0 and keep the rows.
  if (ListUsed(slot) && entry.needsFirstLoad.exchange(0) != 0) {
    if (slot == kReceived) WriteDebugLog("OnBnClickedReceiveBox : m_bNeedReloadReceive = TRUE");
    RequestWork(slot, NOTE_WORK_RELOAD);
  }
  CRect client;
  GetClientRect(&client);
  // The layout depends on the list shown, so it is run again although the window's size is
  // unchanged.
  OnSize(0, client.Width(), client.Height());
}

void CSubMessageView::ShowReceivedList() { ShowList(kReceived); }
void CSubMessageView::ShowSentList() { ShowList(kSent); }
void CSubMessageView::ShowAlarmList() { ShowList(kAlarm); }

void CSubMessageView::RefreshCurrentList() {
  const int first = Profile().firstNoteFolder;
  if (first == NOTE_TAB_ALARMS && alarmInUse_) ShowAlarmList();
  else if (first == NOTE_TAB_SENT) ShowSentList();
  else ShowReceivedList();
  CDBEmulator::GetInstance().QueueResetUnreadMessageCount();
  WriteDebugLog("SetList : m_bNeedReloadReceive = TRUE");
  for (int slot = 0; slot < 3; ++slot) {
    // Every list in use gets a reload right here, so the pending first load is dropped; otherwise
    // showing the list later would load it a second time.
    lists_[slot]->needsFirstLoad = 0;
    // Or-ing the bit in keeps other work already requested for the list. One Wake after the loop
    // serves all the slots.
    if (ListUsed(static_cast<Slot>(slot))) lists_[slot]->work.fetch_or(NOTE_WORK_RELOAD);
  }
  Wake();
  // The setting counts as Y when absent. With N the tab button is hidden, while the alarm list
  // itself stays in use and is reloaded like the others.
  if (ReadIniCached("MESSAGE", "SHOW_NOTICE_BOX", "Client.ini", "Y") == QLatin1String("N") &&
      alarmTab_.GetSafeHwnd() != 0)
    alarmTab_.ShowWindow(SW_HIDE);
}

LRESULT CSubMessageView::OnSelectListTab(WPARAM, LPARAM lParam) {
  SetSearchTypes(NOTE_TAB_ALARMS);
  if (lParam == NOTE_TAB_ALARMS) {
    typeBox_.SetText(QStringLiteral("내용"));
    ShowAlarmList();
  } else if (lParam == NOTE_TAB_RECEIVED) {
    ShowReceivedList();
  } else if (lParam == NOTE_TAB_SENT) {
    ShowSentList();
  }
  // The list may be null when the alarms are asked for but this page has none.
  if (CUMessageList* list = GetCurrentList()) list->ScrollToTop();
  return 0;
}

// ---- the search bar ----

void CSubMessageView::SetSearchTypes(int listCode) {
  const Slot slot = SlotOfCode(listCode);
  NoteList& entry = *lists_[slot];
  if (entry.savedSearchType.isEmpty()) {
    typeBox_.SetText(QStringLiteral("내용"));
    entry.savedSearchType = QStringLiteral("내용");
  } else {
    typeBox_.SetText(entry.savedSearchType);
  }
  const SiteProfileValues profile = Profile();
  const CString receiver = Text("ST_MESSAGE_SEARCH_RECEIVE_NAME", u"수신인");
  const CString sender = Text("ST_MESSAGE_SEARCH_SEND_NAME", u"발신인");
  CStringArray items;
  if (listCode == NOTE_TAB_ALARMS) {
    items << QStringLiteral("제목") << QStringLiteral("내용") << sender;
  } else if (listCode == NOTE_TAB_RECEIVED) {
    if (profile.noteUnifiedSearch != 0) items << QStringLiteral("통합검색");
    items << QStringLiteral("제목") << QStringLiteral("내용") << receiver << sender << QStringLiteral("파일명");
    if (profile.noteSenderPartSearch != 0) items << Text("ST_MESSAGE_SEARCH_SENDERPART", u"부서");
    if (profile.noteDateSearch != 0) items << Text("ST_MESSAGE_SEARCH_RECEIVE_TIME", u"수신일자");
  } else {
    if (profile.noteUnifiedSearch != 0) items << QStringLiteral("통합검색");
    items << QStringLiteral("제목") << QStringLiteral("내용") << receiver << QStringLiteral("파일명");
    if (profile.noteDateSearch != 0) items << Text("ST_MESSAGE_SEARCH_SEND_TIME", u"발신일자");
  }
  searchItems_ = items;
  typeBox_.SetItems(items);
}

// Turns the displayed type into the column to search. Matching is by the text itself, so a label
// changed where the items are built must be changed here as well. The title item gives sSubject
// for notes and sMsgTitle for alarms; a text without a match falls back to the content column.
CString CSubMessageView::MapSearchColumn(const CString& typeText, bool alarmList) const {
  struct Row {
    CString text;
    const char* note;
    const char* alarm;
  };
  const Row table[] = {
      {Text("ST_MESSAGE_SEARCH_TOTAL", u"통합검색"), "%ALLITEM%", "%ALLITEM%"},
      {Text("ST_MESSAGE_SEARCH_SEND_NAME", u"발신인"), "sSenderName", "sSenderName"},
      {Text("ST_MESSAGE_SEARCH_SENDERPART", u"부서"), "sSenderPart", "sSenderPart"},
      {Text("ST_MESSAGE_SEARCH_RECEIVE_NAME", u"수신인"), "sReceiverNames", ""},
      {QStringLiteral("제목"), "sSubject", "sMsgTitle"},
      {QStringLiteral("내용"), "sContent", "sMsgContent"},
      {QStringLiteral("파일명"), "sAttach", ""},
      {QStringLiteral("발신일자"), "sDate", ""},
      {QStringLiteral("수신일자"), "sDate", ""},
  };
  for (const Row& row : table)
    if (row.text == typeText) return QLatin1String(alarmList ? row.alarm : row.note);
  return QLatin1String(alarmList ? "sMsgContent" : "sContent");
}

CString CSubMessageView::SearchTypeText() const { return typeBox_.GetSafeHwnd() != 0 ? typeBox_.GetText() : CString(); }

CString CSubMessageView::ListKeyword(Slot slot) const {
  // The worker reads the keyword as well, so the copy is made under the lock and returned.
  std::lock_guard<std::mutex> hold(lists_[slot]->keywordLock);
  return lists_[slot]->keyword;
}

void CSubMessageView::SetListKeyword(Slot slot, const CString& keyword) {
  NoteList& entry = *lists_[slot];
  {
    // Keyword and column change under one lock, so that a reader holding it cannot pair a new
    // keyword with the previous column. The column comes from savedSearchType, which must
    // therefore be up to date before this method is called.
    std::lock_guard<std::mutex> hold(entry.keywordLock);
    entry.keyword = keyword;
    entry.searchColumn = MapSearchColumn(entry.savedSearchType, slot == kAlarm);
  }
  // The list control gets the keyword too, but a list that was never created is left out.
  if (ListUsed(slot)) entry.list.SetSearchKeyword(keyword);
}

void CSubMessageView::RunSearch() {
  if (currentCode_ != NOTE_TAB_RECEIVED && currentCode_ != NOTE_TAB_SENT && currentCode_ != NOTE_TAB_ALARMS) return;
  const Slot slot = SlotOfCode(currentCode_);
  // The order counts: SetListKeyword derives the column from this type, and the worker must not be
  // asked before both are stored.
  lists_[slot]->savedSearchType = SearchTypeText();
  SetListKeyword(slot, searchBox_.GetText());
  RequestWork(slot, NOTE_WORK_SEARCH);
}

LRESULT CSubMessageView::OnSearchRequest(WPARAM wParam, LPARAM) {
  // The sender is recognised by the address of the search box object, so requests from other boxes
  // are ignored.
  if (wParam == reinterpret_cast<WPARAM>(&searchBox_)) RunSearch();
  return 0;
}

LRESULT CSubMessageView::OnSearchCleared(WPARAM, LPARAM) {
  const Slot slot = SlotOfCode(currentCode_);
  if (!ListUsed(slot)) return 0;
  // Clearing goes the same way as searching, with an empty keyword and the search bit; the chosen
  // search type stays.
  SetListKeyword(slot, CString());
  RequestWork(slot, NOTE_WORK_SEARCH);
  return 0;
}

LRESULT CSubMessageView::OnSearchBoxCleared(WPARAM, LPARAM lParam) {
  // Here the sender is identified by its window handle, unlike in OnSearchRequest, which compares
  // object addresses.
  if (static_cast<HWND>(lParam) == searchBox_.GetSafeHwnd()) OnSearchCleared(0, 0);
  return 0;
}

// Empties the input box and makes no work request of its own.
void CSubMessageView::ClearSearch(int) { searchBox_.SetText(CString()); }

LRESULT CSubMessageView::OnSearchTypeChanged(WPARAM wParam, LPARAM lParam) {
  const int index = static_cast<int>(wParam);
  // The box may be named in lParam either by its object address or by its window handle; both are
  // accepted.
  if (lParam != reinterpret_cast<LPARAM>(&typeBox_) && static_cast<HWND>(lParam) != typeBox_.GetSafeHwnd()) return 0;
  if (index < 0 || index >= searchItems_.size()) return 0;
  const Slot slot = SlotOfCode(currentCode_);
  // The choice is kept per list as a position, which RestoreSearchType reads at the next showing.
  // No search starts here; RunSearch reads the box's text when one is requested.
  CDBEmulator::GetInstance().SetConfigValue(QLatin1String(kSearchTypeKeys[slot]), QString::number(index));
  typeBox_.SetText(searchItems_.at(index));
  return 0;
}

// The switch to the received list is done by hand and not through ShowList, which would put the
// list's previous type and keyword back into the bar. The type, the text and currentCode_ must all
// be set before RunSearch, because it takes its input from them.
LRESULT CSubMessageView::OnSearchBySender(WPARAM wParam, LPARAM) {
  // Takes over the posted value, so the message must not be handled a second time with the same
  // wParam.
  const CString sender = qv::TakePostedValue<UserIdsAndNames>(wParam).names;
  searchInProgress_ = true;
  typeBox_.SetText(Text("ST_MESSAGE_SEARCH_SEND_NAME", u"발신인"));
  searchBox_.SetText(sender);
  currentCode_ = NOTE_TAB_RECEIVED;
  for (int slot = 0; slot < 3; ++slot) {
    if (!ListUsed(static_cast<Slot>(slot))) continue;
    if (tabButtons_[slot]->GetSafeHwnd() != 0) tabButtons_[slot]->SetSelected(slot == kReceived);
    lists_[slot]->list.ShowWindow(slot == kReceived ? SW_SHOW : SW_HIDE);
  }
  RunSearch();
  return 0;
}

LRESULT CSubMessageView::OnNoticeText(WPARAM wParam, LPARAM) {
  const CString text = qv::TakePostedValue<CString>(wParam);
  CWnd* parent = GetParent();
  CWnd* grand = parent != nullptr ? parent->GetParent() : nullptr;
  // The alert belongs to the window two levels up if there is one, else to the page itself.
  ShowAlertBox(text, grand != nullptr ? grand->GetSafeHwnd() : GetSafeHwnd());
  return 0;
}

// ---- the web banner ----

void CSubMessageView::SetBannerUrl(const CString& url) {
  // The browser is made on the first call. If that fails, bannerUrl_ stays as it was, so a later
  // call tries again with the same address.
  if (!browser_) {
    browser_ = std::make_unique<CUBrowser>();
    if (!browser_->CreateTabPage(this, kBannerBrowserId)) {
      browser_.reset();
      return;
    }
    browser_->ShowWindow(SW_SHOW);
  }
  // Repeating the current address does nothing; a new one resets bannerOpened_, without which
  // NavigateWebPage would return at once.
  if (url != bannerUrl_) {
    bannerUrl_ = url;
    bannerOpened_ = false;
    NavigateWebPage();
  }
}

LRESULT CSubMessageView::OnBannerUrlMessage(WPARAM, LPARAM lParam) {
  SetBannerUrl(qv::TakePostedValue<CString>(lParam));
  return 0;
}

// The organisation's bearer block travels only to https pages and only when the
// installation holds a secret; the block itself is never logged.
void CSubMessageView::NavigateWebPage() {
  // Further calls for an address already handled have no effect until SetBannerUrl brings a
  // different one.
  if (bannerOpened_) return;
  if (!bannerUrl_.isEmpty() && browser_ && browser_->GetSafeHwnd() != 0)
    browser_->PostNavigate(bannerUrl_, WebPageBearerHeaderBlock(bannerUrl_));
  // Set for an empty address too: nothing is loaded then, but the resize below still runs and lets
  // OnSize give the banner's space back to the lists.
  bannerOpened_ = true;
  CRect client;
  GetClientRect(&client);
  // The size is unchanged; the posted WM_SIZE makes OnSize place the browser and lists anew once
  // the current message is done.
  PostTabMessage(WM_SIZE, 0, MAKELPARAM(client.Width(), client.Height()));
}

// The page is owned here until its window exists, so a failed creation frees it and returns null.
// On success the caller receives the pointer and has to show the page itself.
CSubMessageView* CreateNotePage(CWnd* parent) {
  auto page = std::make_unique<CSubMessageView>();
  if (!page->CreatePage(parent)) return nullptr;
  page->ShowWindow(SW_HIDE);
  return page.release();
}
