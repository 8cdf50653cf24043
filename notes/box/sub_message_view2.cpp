// CSubMessageView2's controls, layout and drawing, the interface operations, the
// switching between its lists, the unread counts and the stepping through the
// received notes for a reading note window.
#include "notes/box/sub_message_view2.h"

#include <cstring>

#include "common/alert_box.h"
#include "common/screen_reader.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "common/user_ids_and_names.h"
#include "common/window_factory.h"
#include "common/window_handles.h"
#include "common/window_openers.h"
#include "mainview/tab_page_messages.h"
#include "net/signin_values.h"
#include "notes/box/sub_message_view.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"
#include "storage/note_messages.h"
#include "ui/web/web_tab_view.h"

// The trees' list choice (caption and code) comes in as the tab strip's own choice.
static_assert(UM_NOTE_TAB_SELECT_LIST == UM_TAB_SELECTED);

BEGIN_MESSAGE_MAP(CSubMessageView2, CSubMessageInterface)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_WM_SHOWWINDOW()
  ON_WM_COPYDATA()
  ON_COMMAND(1003, &CSubMessageView2::OnNotesBoxButton)
  ON_COMMAND(1004, &CSubMessageView2::OnWriteButton)
  ON_MESSAGE(UM_NOTE_UNREAD_COUNTS, &CSubMessageView2::OnUnreadCounts)
  ON_MESSAGE(UM_PAGE_RESET, &CSubMessageView2::OnResetLists)
  ON_MESSAGE(UM_LIST_LAST_ROW_DRAWN, &CSubMessageView2::OnListEndReached)
  ON_MESSAGE(UM_NOTE_TAB2_HIDE_WRITE, &CSubMessageView2::OnHideWriteButton)
  ON_MESSAGE(UM_NOTE_LIST_CHANGED, &CSubMessageView2::OnNoteListChanged)
  ON_MESSAGE(UM_NOTE_ROW_CHANGED, &CSubMessageView2::OnNoteRowChanged)
  ON_MESSAGE(UM_TAB_SELECTED, &CSubMessageView2::OnSelectListMessage)
  ON_MESSAGE(UM_SEARCH_REQUEST, &CSubMessageView2::OnSearchSubmitted)
  ON_MESSAGE(UM_NOTE_TAB2_NOTICE_TEXT, &CSubMessageView2::OnNoticeText)
  ON_MESSAGE(UM_NOTE_TAB2_SHOW_NOTIFY, &CSubMessageView2::OnShowNotifyList)
  ON_MESSAGE(UM_NOTE_TAB2_SCROLL_TOP, &CSubMessageView2::OnScrollListTop)
  ON_MESSAGE(UM_NOTE_TAB_SEARCH_SENDER, &CSubMessageView2::OnSearchReceivedNotes)
  ON_MESSAGE(UM_PREV_NOTE_KEY, &CSubMessageView2::OnPrevNoteKey)
  ON_MESSAGE(UM_NEXT_NOTE_KEY, &CSubMessageView2::OnNextNoteKey)
  ON_MESSAGE(UM_NOTE_TAB2_SHOW_WRITE, &CSubMessageView2::OnShowWriteButton)
  ON_MESSAGE(UM_SET_NOTE_ROW_FLAG, &CSubMessageView2::OnSetNoteRowFlag)
  ON_MESSAGE(UM_REFRESH_NOTE_ROWS, &CSubMessageView2::OnRefreshNoteRows)
  ON_MESSAGE(UM_NOTE_ROWS_CHANGED, &CSubMessageView2::OnNoteRowsChanged)
  ON_MESSAGE(UM_NOTE_ROW_SELECTED, &CSubMessageView2::OnNoteRowClicked)
  ON_MESSAGE(UM_NOTE_ROW_MENU, &CSubMessageView2::OnRowMenu)
  ON_MESSAGE(UM_COMBO_SELECTED, &CSubMessageView2::OnComboSelected)
  ON_COMMAND(1002, &CSubMessageView2::OnTabMenuButton)
  ON_MESSAGE(UM_NOTE_LIST_DELETE_KEY, &CSubMessageView2::OnDeleteSelectedRequest)
  ON_MESSAGE(UM_PEER_ANSWER, &CSubMessageView2::OnConfirmAnswer)
  ON_MESSAGE(UM_SEARCH_CLEARED_SITE, &CSubMessageView2::OnClearSearchWords)
  ON_MESSAGE(UM_NOTE_TAB_REPEAT_SEARCH, &CSubMessageView2::OnRepeatSearch)
  ON_MESSAGE(UM_NOTE_TAB_BANNER_URL, &CSubMessageView2::OnBannerAddress)
  ON_MESSAGE(UM_NOTE_TAB2_WORKER_SCROLL, &CSubMessageView2::OnWorkerScroll)
  ON_MESSAGE(UM_NOTE_TAB2_WORKER_LOADING, &CSubMessageView2::OnWorkerLoading)
END_MESSAGE_MAP()

namespace {

constexpr int kLeftMargin = 10;
constexpr int kSearchRowTop = 15;
constexpr int kSearchRowHeight = 34;
constexpr int kTabOffset = 10;
constexpr int kTabTop = 63;
constexpr int kTabHeight = 27;
const char16_t* const kReceivedCaption = u"받은쪽지";
const char16_t* const kSentCaption = u"보낸쪽지";

SiteProfileValues Profile() { return qv::SiteProfile().Get(); }

bool SignedIn() { return IsSignedInFlag(); }

}  // namespace

CSubMessageView2::CSubMessageView2() {
  for (auto& list : lists_) list = std::make_unique<NoteList>();
  notifyInUse_ = Profile().noteTabWithoutNotify == 0;
  noteBoxInUse_ = ReadIniCached("CLIENT", "USE_MESSAGE_BOX", "Client.ini", "N") == QLatin1String("Y");
}

CSubMessageView2::~CSubMessageView2() {
  StopWorker();
  DestroyWindow();
}

CString CSubMessageView2::NotifyCaption() { return Text("ST_NOTIFICATION", u"알림"); }

CString CSubMessageView2::CaptionWithCount(const CString& caption, int count) {
  if (count >= 100) return caption + QStringLiteral("(99+)");
  if (count > 0) return caption + QStringLiteral("(%1)").arg(count);
  return caption;
}

CSubMessageView2::Slot CSubMessageView2::SlotOfKind(int kind) {
  if (kind == 8) return kSent;
  if (kind == 1) return kNotify;
  return kReceived;
}

int CSubMessageView2::KindOfSlot(Slot slot) { return slot == kSent ? 8 : (slot == kNotify ? 1 : 4); }

BOOL CSubMessageView2::CreatePage(CWnd* parent) {
  if (!CreateTabPage(parent)) return FALSE;
  SetWindowText(QStringLiteral(u"쪽지"));
  return TRUE;
}

int CSubMessageView2::OnCreate(LPCREATESTRUCT cs) {
  if (CSubMessageInterface::OnCreate(cs) == -1) return -1;
  SetNoteTabWindow(GetSafeHwnd());
  CRect client;
  GetClientRect(&client);
  CreateLists(client);
  CreateControls();
  for (int slot = 0; slot < 3; ++slot)
    if (ListUsed(static_cast<Slot>(slot))) lists_[slot]->loading.Create(&lists_[slot]->list);
  StartWorker();
  CreateWebPage();
  return 0;
}

void CSubMessageView2::CreateLists(const CRect& client) {
  const SiteProfileValues profile = Profile();
  const char16_t* const names[3] = {u"수신함 목록", u"발신함 목록", u"알림 목록"};
  const int boxValues[3] = {1, NOTE_LIST2_SENT, NOTE_LIST2_ALARMS};
  // The notification list's default search type is the received one, as the box
  // offers the same first item on both.
  const int searchTypes[3] = {15, 15, 15};
  for (int slot = 0; slot < 3; ++slot) {
    if (!ListUsed(static_cast<Slot>(slot))) continue;
    NoteList& entry = *lists_[slot];
    if (profile.noteTabScrollValues != 0) entry.list.SetTooltipPlacement(500, 250, 115, 8, 15);
    entry.list.SetListKind(boxValues[slot]);
    entry.list.Create(QString::fromUtf16(names[slot]), CRect(0, 0, client.right, client.bottom), this,
                      2000 + static_cast<UINT>(slot), RGB(255, 255, 255), QStringLiteral("scrollbar_white.png"),
                      slot == kReceived, FALSE, FALSE, TRUE, 16);
    entry.list.OnInitialUpdate();
    entry.list.RequestRedraw(FALSE);
    entry.searchType = searchTypes[slot];
  }
}

void CSubMessageView2::CreateControls() {
  if (Profile().noteTabSearchTypeBox != 0) {
    searchTypeBox_.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 1009);
    searchTypeBox_.CreateCombo(GetSkinImagePath("form_select_box_normal.png"),
                               GetSkinImagePath("form_select_box_over.png"),
                               GetSkinImagePath("form_select_box_disable.png"), RGB(255, 255, 255),
                               RGB(0x33, 0x33, 0x33), 15, 0, CString(), RGB(0x99, 0x99, 0x99), 100, 1,
                               RGB(255, 255, 255));
    searchTypeBox_.SetEditable(FALSE);
    searchTypeBox_.SetItems(SearchTypeTexts(kReceived));
    searchTypeBox_.SelectItem(0);
  }
  searchBox_.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 1001);
  searchBox_.CreateEdit(RGB(255, 255, 255), RGB(0, 0, 0), CString(), 15, 0, FALSE, 255, 1, FALSE, RGB(255, 255, 255),
                        FALSE);
  searchBox_.SetHint(Profile().noteTabSearchTypeBox != 0 ? QStringLiteral(u"검색어 입력")
                                                        : QStringLiteral(u"이름, 내용, 파일명 입력"),
                     RGB(0x99, 0x99, 0x99), RGB(0xDE, 0xDE, 0xDE));
  searchBox_.SetSearchIconImage(GetSkinImagePath("btn_inside_input_search_normal.png"), 10);
  searchBox_.SetDeleteButtonImage(GetSkinImagePath("btn_inside_input_delete.png"), 10);
  moreButton_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 1002);
  moreButton_.SetSkin(GetSkinImagePath("msg_list_btn_more.png"), RGB(255, 255, 255), 0, 15, TRUE);
  SetToolTipText(&moreButton_, QStringLiteral(u"쪽지메뉴"));
  if (noteBoxInUse_) {
    noteBoxButton_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 1003);
    noteBoxButton_.SetSkin(GetSkinImagePath("msg_list_btn_msgbox.png"), RGB(255, 255, 255), 0, 15, TRUE);
    SetToolTipText(&noteBoxButton_, QStringLiteral(u"쪽지관리함"));
  }
  const CStringArray pictures = {"msg_list_tab1_normal.png", "msg_list_tab1_normal.png", "msg_list_tab1_selected.png",
                                 "msg_list_tab2_normal.png", "msg_list_tab2_normal.png", "msg_list_tab2_selected.png"};
  tabStrip_.Create(CRect(0, 0, 0, 0), this, FALSE, FALSE, &pictures);
  tabStrip_.SetWindowText(QStringLiteral(u"쪽지 탭"));
  tabStrip_.SetBottomLineColor(RGB(0xDA, 0xDA, 0xDA));
  tabStrip_.AddTab(QString::fromUtf16(kReceivedCaption));
  tabStrip_.AddTab(QString::fromUtf16(kSentCaption));
  if (notifyInUse_) tabStrip_.AddTab(NotifyCaption());
  tabStrip_.SetSelected(0);
  slogan_.RegisterSlogan(this);
  writeButton_.Create(QStringLiteral("msg_list_btn_write.png"), 0, this, 1004, FALSE);
  writeButton_.SetTextAndToolTip(QStringLiteral(u"쪽지쓰기"));
}

// ---- layout and drawing ----

void CSubMessageView2::OnSize(UINT type, int cx, int cy) {
  CSubMessageInterface::OnSize(type, cx, cy);
  if (cx == 0 && cy == 0) return;
  if (searchTypeBox_.GetSafeHwnd() != 0) {
    searchTypeBox_.MoveWindow(kLeftMargin, kSearchRowTop, 100, kSearchRowHeight - 4);
    if (searchBox_.GetSafeHwnd() != 0)
      searchBox_.MoveWindow(kLeftMargin + 105, kSearchRowTop, std::max(cx - 2 * kLeftMargin - 105, 0),
                            kSearchRowHeight - 4);
  } else if (searchBox_.GetSafeHwnd() != 0) {
    searchBox_.MoveWindow(kLeftMargin, kSearchRowTop, std::max(cx - 2 * kLeftMargin, 0), kSearchRowHeight);
  }
  const int boxWidth = noteBoxButton_.GetSafeHwnd() != 0 ? noteBoxButton_.GetImageWidth() : 0;
  const int moreWidth = moreButton_.GetSafeHwnd() != 0 ? moreButton_.GetImageWidth() : 0;
  if (tabStrip_.GetSafeHwnd() != 0)
    tabStrip_.MoveWindow(kTabOffset, kTabTop, std::max(cx - kTabOffset - boxWidth - moreWidth - kTabOffset, 0),
                         kTabHeight);
  int right = cx - 15;
  if (noteBoxButton_.GetSafeHwnd() != 0) {
    right -= boxWidth;
    noteBoxButton_.MoveWindow(right, kTabTop, boxWidth, noteBoxButton_.GetImageHeight());
  }
  int moreHeight = 0;
  if (moreButton_.GetSafeHwnd() != 0) {
    moreHeight = moreButton_.GetImageHeight();
    moreButton_.MoveWindow(right - moreWidth, kTabTop, moreWidth, moreHeight);
  }
  const int top = moreHeight + 74;
  const int slogan = slogan_.ReservedHeight();
  const int reserve = slogan + WebPageHeight();
  PlaceWebPage(cx, cy, slogan);
  for (int slot = 0; slot < 3; ++slot)
    if (ListUsed(static_cast<Slot>(slot)) && lists_[slot]->list.GetSafeHwnd() != 0)
      lists_[slot]->list.MoveWindow(0, top, cx, std::max(cy - reserve - top, 0));
  OnRelayoutPopups(0, 0);
}

LRESULT CSubMessageView2::OnRelayoutPopups(WPARAM, LPARAM) {
  if (writeButton_.GetSafeHwnd() == 0) return 0;
  CRect window;
  GetWindowRect(&window);
  const int width = writeButton_.GetImageWidth();
  const int height = writeButton_.GetImageHeight();
  writeButton_.MoveWindow(window.right - width - 21, window.bottom - height - 38, width, height);
  return 0;
}

void CSubMessageView2::DrawContent(CDC* dc, Gdiplus::Graphics* graphics) {
  CRect client;
  GetClientRect(&client);
  dc->FillSolidRect(0, 89, client.Width(), 1, RGB(0xDB, 0xDB, 0xDB));
  slogan_.DrawSlogan(dc, graphics, client);
}

void CSubMessageView2::OnShowWindow(BOOL show, UINT status) {
  CSubMessageInterface::OnShowWindow(show, status);
  if (writeButton_.GetSafeHwnd() != 0 && !GetMyUserId().isEmpty())
    writeButton_.ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
}

// The worker leaves first: it never touches a list once joined.
void CSubMessageView2::OnDestroy() {
  StopWorker();
  if (GetNoteTabWindow() == GetSafeHwnd()) SetNoteTabWindow(0);
  if (writeButton_.GetSafeHwnd() != 0) writeButton_.DestroyWindow();
  slogan_.UnregisterSlogan();
  DestroyWebPage();
  CSubMessageInterface::OnDestroy();
}

// ---- the interface ----

void CSubMessageView2::Wake() { worker_.Wake(); }

void CSubMessageView2::Request(Slot slot, uint32_t bits) {
  if (ListUsed(slot)) lists_[slot]->pending.fetch_or(bits);
  Wake();
}

void CSubMessageView2::ReloadReceivedList() {
  if (SignedIn()) Request(kReceived, NOTE2_RELOAD);
}
void CSubMessageView2::ReloadSentList() { Request(kSent, NOTE2_RELOAD); }
void CSubMessageView2::ReloadNotifyList() { Request(kNotify, NOTE2_RELOAD); }

void CSubMessageView2::RefreshCurrentList() {
  for (auto& list : lists_) list->loaded = 0;
  if (SignedIn()) lists_[kReceived]->pending.fetch_or(NOTE2_RELOAD);
  lists_[kSent]->pending.fetch_or(NOTE2_RELOAD);
  if (notifyInUse_) lists_[kNotify]->pending.fetch_or(NOTE2_RELOAD);
  Wake();
  SetNoteTabWindow(GetSafeHwnd());
  CDBEmulator::GetInstance().QueueResetUnreadMessageCount();
}

void CSubMessageView2::ReloadAllLists() {
  ReloadReceivedList();
  ReloadSentList();
  ReloadNotifyList();
}

void CSubMessageView2::ShowOnly(Slot slot) {
  for (int other = 0; other < 3; ++other)
    if (ListUsed(static_cast<Slot>(other)) && lists_[other]->list.GetSafeHwnd() != 0)
      lists_[other]->list.ShowWindow(other == slot ? SW_SHOW : SW_HIDE);
}

void CSubMessageView2::ClearSearch(int reload) {
  const Slot slot = SlotOfKind(currentKind_);
  ShowOnly(slot);
  if (reload != 0) {
    if (slot == kReceived) ReloadReceivedList();
    else Request(slot, NOTE2_RELOAD);
  }
  if (slot == kReceived && tabStrip_.GetSafeHwnd() != 0) tabStrip_.SetSelected(0);
}

// ---- the search words and sort of a list (window thread; the worker copies them) ----

void CSubMessageView2::SetSearchWords(Slot slot, const CString& words) {
  NoteList& entry = *lists_[slot];
  {
    std::lock_guard<std::mutex> hold(entry.queryLock);
    entry.searchWords = words;
  }
  if (ListUsed(slot)) entry.list.SetHighlightKeyword(words, kMsg2ColTitle);
}

CString CSubMessageView2::SearchWords(Slot slot) const {
  std::lock_guard<std::mutex> hold(lists_[slot]->queryLock);
  return lists_[slot]->searchWords;
}

void CSubMessageView2::SetSortKey(Slot slot, const CString& key, int direction) {
  std::lock_guard<std::mutex> hold(lists_[slot]->queryLock);
  lists_[slot]->sortKey = key;
  lists_[slot]->sortDirection = direction;
}

CSubMessageView2::QueryValues CSubMessageView2::ReadQuery(Slot slot) const {
  const NoteList& entry = *lists_[slot];
  std::lock_guard<std::mutex> hold(entry.queryLock);
  return QueryValues{entry.sortKey, entry.sortDirection, entry.searchWords, entry.searchType};
}

// The box's text becomes the shown list's words; the list loads again from its
// first page, with the animation.
LRESULT CSubMessageView2::OnSearchSubmitted(WPARAM wParam, LPARAM) {
  if (wParam != reinterpret_cast<WPARAM>(&searchBox_)) return 0;
  const Slot slot = SlotOfKind(currentKind_);
  lastSearchText_ = searchBox_.GetText();
  SetSearchWords(slot, lastSearchText_);
  if (!ListUsed(slot)) return 0;
  lists_[slot]->complete = 0;
  Request(slot, NOTE2_RELOAD_ANIMATED);
  return 0;
}

LRESULT CSubMessageView2::OnClearSearchWords(WPARAM, LPARAM) {
  const Slot slot = SlotOfKind(currentKind_);
  SetSearchWords(slot, CString());
  Request(slot, NOTE2_RELOAD_ANIMATED);
  return 0;
}

LRESULT CSubMessageView2::OnRepeatSearch(WPARAM, LPARAM) {
  PostMessage(UM_SEARCH_REQUEST, reinterpret_cast<WPARAM>(&searchBox_), 0);
  return 0;
}

// ---- switching lists ----

void CSubMessageView2::SelectList(const CString& caption, int kind) {
  const bool resetWords =
      ReadIniCached("USER", "RESET_SEARCH_KEY_WHEN_TAB", "Setting.ini", "Y") == QLatin1String("Y");
  const CString notify = NotifyCaption();
  Slot slot = kSent;
  if (caption.contains(QString::fromUtf16(kReceivedCaption)) || kind == 4) {
    slot = kReceived;
  } else if (!caption.contains(QString::fromUtf16(kSentCaption)) && kind != 8 &&
             ((!caption.isEmpty() && caption.contains(notify)) || kind == 1)) {
    slot = kNotify;
  }
  const CString spoken = slot == kReceived ? QString::fromUtf16(kReceivedCaption)
                                           : (slot == kSent ? QString::fromUtf16(kSentCaption) : notify);
  if (slot == kNotify && !notifyInUse_) {
    qv::SpeakText(spoken);
    return;
  }
  ShowOnly(slot);
  if (tabStrip_.GetSafeHwnd() != 0) tabStrip_.SetSelected(static_cast<int>(slot));
  currentKind_ = KindOfSlot(slot);
  RestoreSearchType();
  const CString words = SearchWords(slot);
  if (resetWords && !words.isEmpty()) {
    searchBox_.SetText(CString());
    SetSearchWords(slot, CString());
    if (slot == kReceived) ReloadReceivedList();
    else Request(slot, NOTE2_RELOAD);
  } else if (!words.isEmpty()) {
    searchBox_.SetText(words);
  }
  qv::SpeakText(spoken);
}

LRESULT CSubMessageView2::OnSelectListMessage(WPARAM wParam, LPARAM lParam) {
  // The strip tells the parent of a changed title too; a count is no choice.
  if (settingTitles_) return 0;
  const auto* caption = reinterpret_cast<const CString*>(wParam);
  SelectList(caption != nullptr ? *caption : CString(), static_cast<int>(lParam));
  return 0;
}

LRESULT CSubMessageView2::OnShowNotifyList(WPARAM, LPARAM) {
  SelectList(CString(), 1);
  return 0;
}

LRESULT CSubMessageView2::OnScrollListTop(WPARAM, LPARAM) {
  const Slot slot = SlotOfKind(currentKind_);
  if (ListUsed(slot)) lists_[slot]->list.ScrollToTop();
  return 0;
}

// The main view's search of received notes: the words go into the box, the
// received list is shown.
LRESULT CSubMessageView2::OnSearchReceivedNotes(WPARAM wParam, LPARAM) {
  const CString words = qv::TakePostedValue<UserIdsAndNames>(wParam).names;
  searchBox_.SetTextScrollEnd(words);
  SelectList(QString::fromUtf16(kReceivedCaption), 0);
  return 0;
}

LRESULT CSubMessageView2::OnNoticeText(WPARAM wParam, LPARAM) {
  const CString text = qv::TakePostedValue<CString>(wParam);
  CWnd* parent = GetParent();
  ShowAlertBox(text, parent != nullptr ? parent->GetSafeHwnd() : GetSafeHwnd());
  return 0;
}

// ---- the buttons ----

void CSubMessageView2::OnNotesBoxButton() { ShowMessageBoxWindow(CString()); }

void CSubMessageView2::OnWriteButton() {
  OpenNoteWindow(OPEN_MESSAGE_PARAM::Write());
}

LRESULT CSubMessageView2::OnHideWriteButton(WPARAM, LPARAM) {
  if (writeButton_.GetSafeHwnd() != 0) writeButton_.ShowWindow(SW_HIDE);
  return 0;
}

LRESULT CSubMessageView2::OnShowWriteButton(WPARAM wParam, LPARAM) {
  if (writeButton_.GetSafeHwnd() != 0) writeButton_.ShowWindow(static_cast<int>(wParam));
  return 0;
}

// ---- unread counts ----

LRESULT CSubMessageView2::OnUnreadCounts(WPARAM wParam, LPARAM lParam) {
  const int notes = static_cast<int>(wParam);
  const int notifications = static_cast<int>(lParam);
  const bool notesOnly =
      ReadSetting("NOTIFICATION", "NOTIFY_TOTAL_COUNT", "Client.ini", "ALERT+MESSAGE") == QLatin1String("MESSAGE");
  const int total = notesOnly ? notes : notes + notifications;
  const int bits = Profile().noteTabCountBits;
  settingTitles_ = true;
  if ((bits & 2) != 0 && tabStrip_.GetSafeHwnd() != 0)
    tabStrip_.SetTabTitle(0, CaptionWithCount(QString::fromUtf16(kReceivedCaption), notes));
  if (notifyInUse_ && (bits & 1) != 0 && tabStrip_.GetSafeHwnd() != 0)
    tabStrip_.SetTabTitle(2, CaptionWithCount(NotifyCaption(), notifications));
  settingTitles_ = false;
  if (CWnd* parent = GetParent()) parent->PostMessage(UM_TAB_BADGE_COUNT, 3, total);
  return 0;
}

// ---- stepping through the received notes ----

CString CSubMessageView2::SteppedKey(const CString& noteId, bool next) {
  CUMessageList2& list = lists_[kReceived]->list;
  int row = -1;
  if (!list.FindRowByKey(noteId, &row)) return CString();
  const int target = next ? row + 1 : row - 1;
  if (target < 0 || target >= list.GetRowCount()) return CString();
  const CString key = list.GetItemText(target, kMsg2ColId);
  if (target < list.GetFirstVisibleRow() || target > list.GetLastVisibleRow()) list.ScrollToRow(target, FALSE);
  list.SelectOnly(target);
  return key;
}

LRESULT CSubMessageView2::OnStepNote(UINT message, WPARAM wParam, LPARAM lParam) {
  auto* buffer = reinterpret_cast<char16_t*>(wParam);
  if (buffer == nullptr) return 0;
  const auto* id = reinterpret_cast<const char16_t*>(lParam);
  const CString key = id != nullptr ? SteppedKey(QString::fromUtf16(id), message == UM_NEXT_NOTE_KEY) : CString();
  const qsizetype length = std::min<qsizetype>(key.size(), kNoteKeyBufferLength - 1);
  std::memcpy(buffer, key.utf16(), static_cast<size_t>(length) * sizeof(char16_t));
  buffer[length] = 0;
  return 0;
}

CSubMessageView2* CreateNotePage2(CWnd* parent) {
  auto page = std::make_unique<CSubMessageView2>();
  if (!page->CreatePage(parent)) return nullptr;
  page->ShowWindow(SW_HIDE);
  return page.release();
}
