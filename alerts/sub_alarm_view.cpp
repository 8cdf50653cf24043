// CSubAlarmView's controls, layout and drawing, the page reset and activation, the
// search bar, and what the store and the main view tell the page.
#include "alerts/sub_alarm_view.h"

#include <algorithm>

#include "common/site_profile_values.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "common/window_factory.h"
#include "common/window_handles.h"
#include "mainview/main_view.h"
#include "notes/box/note_search_bar.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"
#include "storage/note_change_record.h"
#include "storage/note_messages.h"
#include "ui/list/list_messages.h"

// Runs the window-thread side of the alarm tab: it builds and lays out the controls and turns
// clicks, search input and store notices into request bits or queued row changes for the loader
// thread. The loader fills the list and posts back scroll and loading messages, which are handled
// here. The search words and their column are shared under one lock, and the paging and reload
// flags are atomic. The loader may start once the list and the sort mode are set, and it must be
// joined before the list goes away. A reset empties the list and leaves a pending mark, which the
// next page reset turns into a reload.
BEGIN_MESSAGE_MAP(CSubAlarmView, CSubAlarmInterface)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_WM_COPYDATA()
  ON_COMMAND(1002, &CSubAlarmView::OnSearchCommand)
  ON_COMMAND(1009, &CSubAlarmView::OnSortMenu)
  ON_COMMAND(1010, &CSubAlarmView::OnDeleteAll)
  ON_COMMAND(1011, &CSubAlarmView::OnReadAll)
  ON_MESSAGE(UM_NOTE_UNREAD_COUNTS, &CSubAlarmView::OnUnreadCount)
  ON_MESSAGE(UM_COMBO_SELECTED, &CSubAlarmView::OnSearchTypeChosen)
  ON_MESSAGE(UM_PAGE_RESET, &CSubAlarmView::OnTabReset)
  ON_MESSAGE(UM_LIST_ROW_RCLICK, &CSubAlarmView::OnRowMenu)
  ON_MESSAGE(UM_LIST_LAST_ROW_DRAWN, &CSubAlarmView::OnListMore)
  ON_MESSAGE(UM_NOTE_LIST_CHANGED, &CSubAlarmView::OnNoteListChanged)
  ON_MESSAGE(UM_NOTE_ROW_CHANGED, &CSubAlarmView::OnNoteRowChanged)
  ON_MESSAGE(UM_PEER_ANSWER, &CSubAlarmView::OnConfirmAnswer)
  ON_MESSAGE(UM_NOTE_TAB_SELECT_LIST, &CSubAlarmView::OnTabActivated)
  ON_MESSAGE(UM_SEARCH_REQUEST, &CSubAlarmView::OnSearchSubmit)
  ON_MESSAGE(UM_ALARM_TAB_SHOW_ALARMS, &CSubAlarmView::OnShowAlarms)
  ON_MESSAGE(UM_SEARCH_CLEARED_SITE, &CSubAlarmView::OnSearchCleared)
  ON_MESSAGE(UM_SEARCH_CLEARED, &CSubAlarmView::OnSearchBoxCleared)
  ON_MESSAGE(UM_NOTE_LIST_DELETE_KEY, &CSubAlarmView::OnDeleteKey)
  ON_MESSAGE(UM_TAB_REFRESH_CURRENT_LIST, &CSubAlarmView::OnRefreshCurrentList)
  ON_MESSAGE(UM_ALARM_TAB_SCROLL_TOP, &CSubAlarmView::OnLoaderScrollTop)
  ON_MESSAGE(UM_ALARM_TAB_LOADING, &CSubAlarmView::OnLoaderLoading)
END_MESSAGE_MAP()

namespace {

// The sum of what DrawContent paints above the list: a 42 pixel search strip, a line, a 39 pixel
// button strip and a line, 42 + 1 + 39 + 1 = 83. Change them together.
constexpr int kListTop = 83;
constexpr UINT kListId = 2000;
const char kSearchTypeKey[] = "ALARM_SEARCH_TYPE";
const char kSortKey[] = "NOTIFY_SORT";

// Both the combo items and SearchColumnOf take the text from here, so the comparison there holds
// whatever wording the text resource gives.
CString SenderSearchType() { return Text("ST_MESSAGE_SEARCH_SEND_NAME", u"발신인"); }

}  // namespace

CSubAlarmView::CSubAlarmView() = default;

// The loader uses members of this object, so it is joined before any of them is destroyed. A
// second StopLoader from OnDestroy does no harm, because the thread is then no longer joinable.
CSubAlarmView::~CSubAlarmView() {
  StopLoader();
  DestroyWindow();
}

BOOL CSubAlarmView::CreatePage(CWnd* parent) {
  // Set before the window is created, since creation already runs OnCreate; without a parent it
  // stays 0.
  parentView_ = parent != nullptr ? parent->GetSafeHwnd() : 0;
  if (!CreateTabPage(parent)) return FALSE;
  SetWindowText(QStringLiteral("알림"));
  return TRUE;
}

int CSubAlarmView::OnCreate(LPCREATESTRUCT cs) {
  if (CSubAlarmInterface::OnCreate(cs) == -1) return -1;
  SetAlarmTabWindow(GetSafeHwnd());
  CRect client;
  GetClientRect(&client);
  CreateControls(client);
  const CString stored = CDBEmulator::GetInstance().GetConfigValue(QLatin1String(kSortKey));
  // The loader reads the sort mode for every page, so it is set before StartLoader. Text that is
  // not a number becomes 0, which SortKeyOf sorts by date like any mode other than 7 and 8.
  sortMode_ = stored.isEmpty() ? ALARM_SORT_DATE : stored.toInt();
  slogan_.RegisterSlogan(this);
  loading_.Create(&list_);
  // Last, because the loader works on list_ and posts to this window as soon as its first wait
  // ends.
  StartLoader();
  return 0;
}

void CSubAlarmView::CreateControls(const CRect& client) {
  list_.Create(QStringLiteral("알림 목록"), CRect(0, kListTop, client.right, client.bottom), this, kListId,
               RGB(255, 255, 255), QStringLiteral("scrollbar_white.png"), TRUE, FALSE, FALSE, TRUE, 16);
  list_.OnInitialUpdate();
  list_.RequestRedraw(FALSE);
  CreateNoteSearchBar(this, searchBox_, searchButton_, typeBox_);
  // The config stores the chosen type as an index into this list, so its order must stay the same
  // here and in SetSearchTypeItems: 0 title, 1 body, 2 sender.
  searchTypes_ = {QStringLiteral("제목"), QStringLiteral("내용"), SenderSearchType()};
  typeBox_.SetItems(searchTypes_);
  // The 0xF8F8F8 here and in the button skins below repeats the strip DrawContent paints behind
  // them. The empty rectangles are filled in by OnSize.
  unreadLine_.CreateLabel(CRect(0, 0, 0, 0), this, 0xFFF8F8F8, 0xFF333333, 16, 0, FALSE, CString());
  // "읽지 않은 알림(3)이 있습니다." needs about 166 pixels at 16, more than the row leaves
  // beside the three buttons in a window of the default 400: it steps down to show whole.
  unreadLine_.ShrinkToFit(12);
  const COLORREF accent = qv::SiteProfile().Get(&SiteProfileValues::mainColour);
  auto makeButton = [this, accent](CUSkinButton& button, const CString& caption, UINT id, const CString& icon) {
    button.Create(caption, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, id);
    button.SetSkin(GetSkinImagePath("btn_msg2.png"), RGB(0xF8, 0xF8, 0xF8), accent, 15, TRUE,
                   icon.isEmpty() ? CString() : GetSkinImagePath(icon));
    SetToolTipText(&button, caption);
  };
  makeButton(sortButton_, QStringLiteral("정렬"), 1009, QStringLiteral("icon_sorting.png"));
  makeButton(deleteAllButton_, QStringLiteral("전체 삭제"), 1010, CString());
  makeButton(readAllButton_, QStringLiteral("전체 읽음"), 1011, CString());
}

// ---- layout and drawing ----

bool CSubAlarmView::ReadAllShown() const { return qv::SiteProfile().Get(&SiteProfileValues::noteAlarmReadAll) != 0; }

void CSubAlarmView::OnSize(UINT type, int cx, int cy) {
  CSubAlarmInterface::OnSize(type, cx, cy);
  if (cx == 0 && cy == 0) return;
  const bool button = searchButton_.GetSafeHwnd() != 0;
  const int bw = button ? searchButton_.GetImageWidth() : 0;
  // The search row keeps gaps of 5: the type box ends at 110, the text starts at 115 and is cx -
  // bw - 130 wide, so it ends at cx - bw - 15, 5 before the button.
  if (button) searchButton_.MoveWindow(cx - bw - 10, 8, bw, searchButton_.GetImageHeight());
  if (typeBox_.GetSafeHwnd() != 0) typeBox_.MoveWindow(10, 8, 100, 26);
  if (searchBox_.GetSafeHwnd() != 0) searchBox_.MoveWindow(115, 8, std::max(cx - bw - 130, 0), 26);
  // The button's own shown state: the page is often laid out while it is still hidden.
  const bool readAll = readAllButton_.GetSafeHwnd() != 0 && (readAllButton_.GetStyle() & WS_VISIBLE) != 0;
  // The line runs to 5 pixels before the first button, the gap the buttons keep.
  if (unreadLine_.GetSafeHwnd() != 0) unreadLine_.MoveWindow(10, 52, std::max(readAll ? cx - 245 : cx - 170, 0), 19);
  // Three buttons of 70 with gaps of 5, counted from the right edge. At a width of 400 they start
  // at 170, 245 and 320, and the unread line ends at 165, or at 240 when the read-all button is
  // hidden.
  if (readAllButton_.GetSafeHwnd() != 0) readAllButton_.MoveWindow(cx - 230, 52, 70, 22);
  if (sortButton_.GetSafeHwnd() != 0) sortButton_.MoveWindow(cx - 155, 52, 70, 22);
  if (deleteAllButton_.GetSafeHwnd() != 0) deleteAllButton_.MoveWindow(cx - 80, 52, 70, 22);
  if (list_.GetSafeHwnd() != 0)
    list_.MoveWindow(0, kListTop, cx, std::max(cy - kListTop - slogan_.ReservedHeight(), 0));
}

void CSubAlarmView::DrawContent(CDC* dc, Gdiplus::Graphics* graphics) {
  CRect client;
  GetClientRect(&client);
  const int width = client.Width();
  dc->FillSolidRect(0, 0, width, 42, RGB(0xF2, 0xF2, 0xF2));
  dc->FillSolidRect(0, 42, width, 1, RGB(0xDB, 0xDB, 0xDB));
  dc->FillSolidRect(0, 43, width, 39, RGB(0xF8, 0xF8, 0xF8));
  dc->FillSolidRect(0, 82, width, 1, RGB(0xDB, 0xDB, 0xDB));
  slogan_.DrawSlogan(dc, graphics, client);
}

// The loader goes first: once joined it never touches the list again.
void CSubAlarmView::OnDestroy() {
  StopLoader();
  // Cleared only while it still names this window, so a page that registered itself later keeps
  // its entry.
  if (GetAlarmTabWindow() == GetSafeHwnd()) SetAlarmTabWindow(0);
  slogan_.UnregisterSlogan();
  CSubAlarmInterface::OnDestroy();
}

// ---- reset, activation, refresh ----

void CSubAlarmView::SetSearchTypeItems() {
  // Until a first search the type is the body, which SearchColumnOf maps to sMsgContent.
  if (lastSearchType_.isEmpty()) lastSearchType_ = QStringLiteral("내용");
  typeBox_.SetText(lastSearchType_);
  searchTypes_ = {QStringLiteral("제목"), QStringLiteral("내용"), SenderSearchType()};
  typeBox_.SetItems(searchTypes_);
}

void CSubAlarmView::ResetPage() {
  SetSearchTypeItems();
  readAllButton_.ShowWindow(ReadAllShown() ? SW_SHOW : SW_HIDE);
  // Lets paging go on: OnListMore ignores the last row while this is true. If the store has no
  // further rows, NextPage gets a short page and sets it again.
  allLoaded_ = false;
  const CString stored = CDBEmulator::GetInstance().GetConfigValue(QLatin1String(kSearchTypeKey));
  bool number = false;
  const int index = stored.toInt(&number);
  // A missing, non-numeric or out-of-range value selects the title: "1" gives the body, "5" the
  // title. at(0) is valid because SetSearchTypeItems has just filled the list.
  typeBox_.SetText(number && index >= 0 && index < searchTypes_.size() ? searchTypes_.at(index) : searchTypes_.at(0));
  searchBox_.SetText(Keyword());
  list_.ShowWindow(SW_SHOW);
  // The flag is taken down before the request, so one reset of the tab leads to one reload from
  // here, however often the page is reset afterwards.
  if (reloadPending_) {
    reloadPending_ = false;
    Request(ALARM_LOAD_RELOAD);
  }
  CRect client;
  GetClientRect(&client);
  // Showing or hiding the read-all button changes the width of the unread line, so the layout is
  // run again without a size change.
  OnSize(0, client.Width(), client.Height());
}

void CSubAlarmView::RefreshCurrentList() {
  ResetPage();
  CDBEmulator::GetInstance().QueueResetUnreadMessageCount();
  reloadPending_ = false;
  // Asked for whether or not a reload was pending. If ResetPage has just set the same bit and the
  // loader has not claimed it, the two requests become one reload.
  Request(ALARM_LOAD_RELOAD);
}

LRESULT CSubAlarmView::OnRefreshCurrentList(WPARAM, LPARAM) {
  RefreshCurrentList();
  return 0;
}

LRESULT CSubAlarmView::OnTabActivated(WPARAM, LPARAM) {
  SetSearchTypeItems();
  typeBox_.SetText(QStringLiteral("내용"));
  ResetPage();
  if (reloadPending_) {
    reloadPending_ = false;
    Request(ALARM_LOAD_RELOAD);
  }
  list_.ScrollToTop();
  return 0;
}

LRESULT CSubAlarmView::OnTabReset(WPARAM, LPARAM) {
  SetAlarmTabWindow(GetSafeHwnd());
  Request(ALARM_LOAD_CLEAR);
  // The clear step only empties the list; this mark makes the next ResetPage fetch the rows again.
  reloadPending_ = true;
  return 0;
}

LRESULT CSubAlarmView::OnShowAlarms(WPARAM, LPARAM) {
  // A scroll still waiting in the request word means an earlier show has not been served yet, so
  // repeated messages do not reset the page again.
  if ((requestBits_.load() & ALARM_LOAD_SCROLL_TOP) != 0) return 0;
  ResetPage();
  // The loader takes this bit after all its other work, so a reload requested by ResetPage is
  // finished before the list scrolls.
  Request(ALARM_LOAD_SCROLL_TOP);
  return 0;
}

// ---- the search bar ----

CString CSubAlarmView::SearchColumnOf(const CString& typeText) {
  if (typeText == SenderSearchType()) return QStringLiteral("sSenderName");
  if (typeText == QStringLiteral("제목")) return QStringLiteral("sMsgTitle");
  return QStringLiteral("sMsgContent");
}

CString CSubAlarmView::Keyword() const {
  std::lock_guard<std::mutex> hold(searchLock_);
  return keyword_;
}

void CSubAlarmView::SetKeyword(const CString& keyword) {
  {
    // Words and column change under one lock, so AddPage cannot pair new words with the old
    // column.
    std::lock_guard<std::mutex> hold(searchLock_);
    keyword_ = keyword;
    searchColumn_ = SearchColumnOf(lastSearchType_);
  }
  list_.SetSearchKeyword(keyword);
}

void CSubAlarmView::RunSearch() {
  // Must come before SetKeyword, which derives the search column from lastSearchType_.
  lastSearchType_ = typeBox_.GetText();
  SetKeyword(searchBox_.GetText());
  Request(ALARM_LOAD_SEARCH);
}

LRESULT CSubAlarmView::OnSearchSubmit(WPARAM wParam, LPARAM) {
  if (wParam == reinterpret_cast<WPARAM>(&searchBox_)) RunSearch();
  return 0;
}

LRESULT CSubAlarmView::OnSearchCleared(WPARAM, LPARAM) {
  SetKeyword(CString());
  // The search step with empty words passes no column either, so it lists all alarms page by page.
  Request(ALARM_LOAD_SEARCH);
  return 0;
}

LRESULT CSubAlarmView::OnSearchBoxCleared(WPARAM, LPARAM lParam) {
  if (static_cast<HWND>(lParam) == searchBox_.GetSafeHwnd()) OnSearchCleared(0, 0);
  return 0;
}

// Empties the box only; keyword_ and the list are not changed here, and the flag is not used.
void CSubAlarmView::ClearSearch(int) { searchBox_.SetText(CString()); }

LRESULT CSubAlarmView::OnSearchTypeChosen(WPARAM wParam, LPARAM lParam) {
  // The sender may be named by the combo object's address or by its window handle; messages from
  // other combos are ignored.
  if (lParam != reinterpret_cast<LPARAM>(&typeBox_) && static_cast<HWND>(lParam) != typeBox_.GetSafeHwnd()) return 0;
  const int index = static_cast<int>(wParam);
  if (index < 0 || index >= searchTypes_.size()) return 0;
  // Only the choice is saved. The column changes with the next RunSearch, so pages of the current
  // search keep theirs.
  CDBEmulator::GetInstance().SetConfigValue(QLatin1String(kSearchTypeKey), QString::number(index));
  typeBox_.SetText(searchTypes_.at(index));
  return 0;
}

// ---- what the store tells the page ----

LRESULT CSubAlarmView::OnNoteListChanged(WPARAM, LPARAM lParam) {
  // The posted text is taken although its content is not needed: any list change leads to the same
  // full reload.
  qv::TakePosted<CString>(lParam);
  Request(ALARM_LOAD_RELOAD);
  return 0;
}

LRESULT CSubAlarmView::OnNoteRowChanged(WPARAM wParam, LPARAM lParam) {
  const CString id = qv::TakePostedValue<CString>(lParam);
  // A change of a row the list does not hold is dropped before it is queued.
  if (!id.isEmpty() && list_.FindRowByKey(id) < 0) return 0;
  // An empty id passes the check above and reaches every row in ApplyRowChange.
  QueueRowChange(static_cast<int>(wParam), id);
  return 0;
}

// In record mode new alarms and read marks come only as records: a new alarm
// reloads the list and a read mark is queued as in message mode, beside the
// bookmark and the repaint.
BOOL CSubAlarmView::OnCopyData(CWnd*, COPYDATASTRUCT* data) {
  NoteChangeCopy record;
  if (!ReadNoteChangeRecord(data, record)) return FALSE;  // another block: the default handling
  // TRUE although nothing is done: the block was a valid note record, just not one for the alarm
  // list.
  if ((record.listBits & NOTE_LIST_ALARMS) == 0) return TRUE;
  const CString& id = record.texts[NCF_ID];
  // The change bits are tested one by one, as a record may carry several. With new and read
  // together, the loader reloads first and then applies the queued mark to the fresh rows.
  if ((record.change & NOTE_CHANGE_NEW) != 0) Request(ALARM_LOAD_RELOAD);
  if ((record.change & NOTE_CHANGE_READ) != 0 && (id.isEmpty() || list_.FindRowByKey(id) >= 0))
    QueueRowChange(record.texts[NCF_READ] == QLatin1String("Y") ? 1 : 0, id);
  if ((record.change & 8) != 0) list_.UpdateRowByKey(id, record.texts[NCF_BOOKMARK]);
  if ((record.change & 1) != 0) list_.redraw();
  return TRUE;
}

LRESULT CSubAlarmView::OnListMore(WPARAM, LPARAM) {
  // Many draws of the last row before the loader's turn set the same bit and add one page.
  // NextPage tests the flag again, since an earlier step may have ended the list meanwhile.
  if (!allLoaded_.load()) Request(ALARM_LOAD_NEXT_PAGE);
  return 0;
}

LRESULT CSubAlarmView::OnLoaderScrollTop(WPARAM, LPARAM) {
  list_.ScrollToTop();
  return 0;
}

LRESULT CSubAlarmView::OnLoaderLoading(WPARAM wParam, LPARAM) {
  if (loading_.GetSafeHwnd() == 0) return 0;
  if (wParam != 0) loading_.Show();
  else loading_.Hide();
  return 0;
}

CSubAlarmView* CreateAlarmPage(CWnd* parent) {
  auto page = std::make_unique<CSubAlarmView>();
  // On failure the unique_ptr destroys the half-made page; on success the caller gets the raw
  // pointer and this function keeps no hold on it.
  if (!page->CreatePage(parent)) return nullptr;
  page->ShowWindow(SW_HIDE);
  return page.release();
}
