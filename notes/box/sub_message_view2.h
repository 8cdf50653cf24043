#pragma once
// CSubMessageView2: the main view's note tab in its second generation. Three lists
// of the same kind (received notes, sent notes and, unless the edition leaves it
// out, the notifications), one shown at a time under a tab strip; a search box, the
// "more" and notes-box buttons, and a floating write button.
//
// A worker "Test ThreadProc" fills the lists page by page (20 rows) and applies the
// queued changes. The window thread only sets bits in one atomic word per list (and
// queues changes) and wakes it. The worker does one piece of work per pass, received
// list first, and claims a bit before its step (fetch_and), so a request made while
// the step runs stays set for the next pass. It changes rows only through the list
// controls' locked row operations and posts everything else to the tab (scrolling,
// the loading animations, the empty-search notice with a heap copy of its text), so
// it never waits on the window thread and the tab joins it without a time limit.
//
// The files: sub_message_view2.cpp (controls, layout, switching, counts, stepping),
// sub_message_worker2.cpp (its steps and loaders) and sub_message_intake2.cpp (the
// changes the store, the protocol handlers and the note windows report). The worker
// thread and its loop are NoteTabWorker (note_tab_worker.h), shared with the first
// generation.
#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "common/note_tab_messages.h"  // the messages lower windows send the tab
#include "mainview/slogan_banner.h"
#include "mainview/tab_page_interfaces.h"
#include "notes/box/note_tab_worker.h"
#include "notes/lists/message_list2.h"
#include "ui/skin/animated_image.h"
#include "ui/skin/popup_button.h"
#include "ui/skin/rclick_menu_build.h"
#include "ui/skin/search_box.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_combo_box.h"
#include "ui/skin/tab_strip.h"

// The tab's own messages (the store's and the lists' come from their headers; those
// the trees and the search results send, common/note_tab_messages.h; the main view's
// logout reset, UM_PAGE_RESET of mainview/tab_page_messages.h).
inline constexpr UINT UM_NOTE_TAB2_HIDE_WRITE = WM_USER + 102;
inline constexpr UINT UM_NOTE_TAB2_NOTICE_TEXT = WM_USER + 327;  // wParam an owned text (the worker's)
inline constexpr UINT UM_NOTE_TAB2_SHOW_NOTIFY = WM_USER + 376;
inline constexpr UINT UM_NOTE_TAB2_SCROLL_TOP = WM_USER + 534;
inline constexpr UINT UM_PREV_NOTE_KEY = WM_USER + 647;  // wParam a 1,024-character buffer, lParam the note id
inline constexpr UINT UM_NEXT_NOTE_KEY = WM_USER + 648;
inline constexpr UINT UM_NOTE_TAB2_SHOW_WRITE = WM_USER + 658;  // wParam a ShowWindow command
inline constexpr UINT UM_SET_NOTE_ROW_FLAG = WM_USER + 803;     // wParam the owned key (CString), lParam the flag
inline constexpr UINT UM_REFRESH_NOTE_ROWS = WM_USER + 804;     // wParam an owned NoteRowsChange: keys, folder ids
inline constexpr UINT UM_NOTE_ROWS_CHANGED = WM_USER + 807;     // wParam an owned NoteRowsChange: keys, "flags#kind"
// The rows a change names (their keys, as the store lists them) and what it says of
// them: the folder ids they moved to, or "flags#kind".
struct NoteRowsChange {
  CString keys;
  CString change;
};
// From the worker to the tab: wParam the list slot.
inline constexpr UINT UM_NOTE_TAB2_WORKER_SCROLL = WM_USER + 1511;
inline constexpr UINT UM_NOTE_TAB2_WORKER_LOADING = WM_USER + 1512;  // lParam 1 show, 0 hide
inline constexpr UINT UM_NOTE_TAB2_WORKER_RESET_OVERLAYS = WM_USER + 1513;

inline constexpr int kNoteKeyBufferLength = 1024;

// Bits of a list's pending word.
inline constexpr uint32_t NOTE2_RELOAD = 0x01;
inline constexpr uint32_t NOTE2_CLEAR = 0x02;
inline constexpr uint32_t NOTE2_NEXT_PAGE = 0x04;
inline constexpr uint32_t NOTE2_RELOAD_ANIMATED = 0x08;
inline constexpr uint32_t NOTE2_SCROLL_TOP = 0x10;

// One queued change: kind 1 a list change (param the list kind, text an id, "%ALL%",
// a number or null), kind 2 a read-state change (param non-zero for read, text the id).
struct UPDATE_MESSAGELIST2_PARAM {
  std::int16_t kind = 0;
  int param = 0;
  CString text;
};

class CUBrowser;

class CSubMessageView2 : public CSubMessageInterface {
 public:
  static constexpr int kPageSize = 20;
  enum Slot { kReceived = 0, kSent = 1, kNotify = 2 };

  CSubMessageView2();
  ~CSubMessageView2() override;

  BOOL CreatePage(CWnd* parent);

  // ---- CSubMessageInterface ----
  void RefreshCurrentList() override;
  void ReloadAllLists() override;
  void ClearSearch(int reload) override;
  // The web page along the bottom (sub_message_web2.cpp): the server's address,
  // navigated once per address; the organisation's bearer block only to https.
  void NavigateWebPage() override;
  void ShowBannerPage(const CString& address);
  CUBrowser* BannerBrowser() { return browser_.get(); }
  CString WebPageUrl() const { return webPageUrl_; }

  void ReloadReceivedList();
  void ReloadSentList();
  void ReloadNotifyList();

  // ---- lists ----
  bool HasNotifyList() const { return notifyInUse_; }
  int CurrentKind() const { return currentKind_; }
  CUMessageList2& List(Slot slot) { return lists_[slot]->list; }
  int LoadedRows(Slot slot) const { return lists_[slot]->loaded.load(); }
  bool IsComplete(Slot slot) const { return lists_[slot]->complete.load() != 0; }
  uint32_t Pending(Slot slot) const { return lists_[slot]->pending.load(); }
  // Switching by a caption (tab strip) or a kind (4, 8, 1).
  void SelectList(const CString& caption, int kind);
  // The search words of a list as the search box sets them; the worker reads a copy.
  void SetSearchWords(Slot slot, const CString& words);
  CString SearchWords(Slot slot) const;
  void SetSortKey(Slot slot, const CString& key, int direction);
  // The received list's row before or after the note (empty at the ends).
  CString SteppedKey(const CString& noteId, bool next);

  // ---- the menus, the confirmed deletes and the search types (sub_message_menus2.cpp) ----
  // The menu behind the "more" button for the shown list, and its commands.
  void BuildTabMenu(CMenu& menu) const;
  void RunTabCommand(UINT id);
  using TabCommand = void (CSubMessageView2::*)();
  struct TabCommandEntry {
    UINT id;
    TabCommand run;
  };
  static const std::vector<TabCommandEntry>& TabCommandTable();
  // Sorting: the list's own key flips its direction; another key starts at 0 ("Name" at 1).
  void SortBy(const CString& key);
  CString SortKey(Slot slot) const { return ReadQuery(slot).sortKey; }
  int SortDirection(Slot slot) const { return ReadQuery(slot).sortDirection; }
  // The right-click menu of the shown list's selection, and its commands.
  void BuildRowMenu(CMenu& menu);
  void RunRowCommand(UINT id);
  // The row menu's commands on the selected notes (never empty); the folder and
  // group ranges have their own lists.
  using RowCommand = void (CSubMessageView2::*)(const CStringArray& ids);
  struct RowCommandEntry {
    UINT id;
    RowCommand run;
  };
  static const std::vector<RowCommandEntry>& RowCommandTable();
  // The rule menus a text module may give the lists ("MESSAGE_LIST_RECEIVE",
  // "MESSAGE_LIST_SEND", "MESSAGE_LIST_ALARM"; sub_message_rule_menus2.cpp).
  int GetRClickMenuContext() override;
  BOOL IsRClickMenuItemAllowed(const RClickMenu* rule, int context) override;
  void BuildRClickMenu(int index, CMenu* menu, const RClickMenu* rule, RClickSubMenus* subMenus, BOOL allowed,
                       int context, RClickCommandData* commandData, CString* title) override;
  // The shown list's rule menu; false when the text module has none for it.
  bool BuildRuleRowMenu(CMenu& menu, RClickSubMenus& subMenus, CString& title);
  // The forwarded note's sender line: "name position (office number, department)".
  static CString ForwardSenderLabel(const CString& senderId, const CString& senderName, const CString& department);
  // The search-type items of a list, the type each maps to, and the chosen index.
  static CStringArray SearchTypeTexts(Slot slot);
  static int SearchTypeOf(Slot slot, int index);
  bool ChooseSearchType(int index);
  void RestoreSearchType();
  int SearchType(Slot slot) const { return ReadQuery(slot).searchType; }

  CUTab& TabStrip() { return tabStrip_; }
  CUSearchTextInput2& SearchBox() { return searchBox_; }
  // The search-type box (no window without the site's switch).
  CUSkinComboBox& SearchTypeBox() { return searchTypeBox_; }
  CPopupButton& WriteButton() { return writeButton_; }
  // The worker has nothing to do and waits; the tests wait on it.
  bool IsWorkerIdle() const;
  // A hook the worker calls inside each page query (tests hold a query with it).
  static void SetPageQueryHook(std::function<void()> hook);

  // The caption of a list with its unread count: "(n)" under 100, "(99+)" from 100.
  static CString CaptionWithCount(const CString& caption, int count);
  static CString NotifyCaption();

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  void OnShowWindow(BOOL show, UINT status);
  BOOL OnCopyData(CWnd* from, COPYDATASTRUCT* data);
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;
  void OnNotesBoxButton();
  void OnWriteButton();
  LRESULT OnUnreadCounts(WPARAM wParam, LPARAM lParam);
  LRESULT OnResetLists(WPARAM, LPARAM);
  LRESULT OnListEndReached(WPARAM wParam, LPARAM);
  LRESULT OnHideWriteButton(WPARAM, LPARAM);
  LRESULT OnNoteListChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnNoteRowChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnSelectListMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnSearchSubmitted(WPARAM wParam, LPARAM);
  LRESULT OnRelayoutPopups(WPARAM, LPARAM);
  LRESULT OnNoticeText(WPARAM wParam, LPARAM);
  LRESULT OnShowNotifyList(WPARAM, LPARAM);
  LRESULT OnScrollListTop(WPARAM, LPARAM);
  LRESULT OnSearchReceivedNotes(WPARAM wParam, LPARAM lParam);
  LRESULT OnStepNote(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnPrevNoteKey(WPARAM wParam, LPARAM lParam) { return OnStepNote(UM_PREV_NOTE_KEY, wParam, lParam); }
  LRESULT OnNextNoteKey(WPARAM wParam, LPARAM lParam) { return OnStepNote(UM_NEXT_NOTE_KEY, wParam, lParam); }
  LRESULT OnShowWriteButton(WPARAM wParam, LPARAM);
  LRESULT OnSetNoteRowFlag(WPARAM wParam, LPARAM lParam);
  LRESULT OnRefreshNoteRows(WPARAM wParam, LPARAM lParam);
  LRESULT OnNoteRowsChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnNoteRowClicked(WPARAM wParam, LPARAM);
  LRESULT OnRowMenu(WPARAM wParam, LPARAM lParam);
  void OnTabMenuButton();
  LRESULT OnDeleteSelectedRequest(WPARAM, LPARAM);
  LRESULT OnConfirmAnswer(WPARAM wParam, LPARAM lParam);
  LRESULT OnClearSearchWords(WPARAM, LPARAM);
  LRESULT OnRepeatSearch(WPARAM, LPARAM);
  LRESULT OnBannerAddress(WPARAM, LPARAM lParam);
  LRESULT OnWorkerScroll(WPARAM wParam, LPARAM);
  LRESULT OnWorkerLoading(WPARAM wParam, LPARAM lParam);

 private:
  using QueuedChange = std::unique_ptr<UPDATE_MESSAGELIST2_PARAM, void (*)(UPDATE_MESSAGELIST2_PARAM*)>;
  // Everything of one list.
  struct NoteList {
    CUMessageList2 list;
    CLoading loading;
    std::atomic<uint32_t> pending{0};
    std::atomic<int> loaded{0};
    std::atomic<int> complete{0};
    std::mutex queueLock;
    std::deque<QueuedChange> queue;
    // What the worker reads as one copy; the window thread changes it under the lock.
    mutable std::mutex queryLock;
    CString sortKey = QStringLiteral("sDate");
    int sortDirection = 0;
    CString searchWords;
    int searchType = 0;
  };
  struct QueryValues {
    CString sortKey;
    int sortDirection = 0;
    CString searchWords;
    int searchType = 0;
  };

  bool ListUsed(Slot slot) const { return slot != kNotify || notifyInUse_; }
  static Slot SlotOfKind(int kind);
  static int KindOfSlot(Slot slot);
  void CreateLists(const CRect& client);
  void CreateControls();
  void ShowOnly(Slot slot);
  void Request(Slot slot, uint32_t bits);
  void Wake();
  QueryValues ReadQuery(Slot slot) const;
  // The worker.
  void StartWorker();
  void StopWorker();
  bool RunOneStep(Slot slot);
  void LoadList(Slot slot, bool reload);
  int AddNoteRows(Slot slot, const CStringTable& rows);
  int AddNotifyRows(const CStringTable& rows);
  void ApplyQueuedChange(Slot slot, const UPDATE_MESSAGELIST2_PARAM& change);
  void PostToSelf(UINT message, WPARAM wParam, LPARAM lParam);
  // The intake.
  void QueueChange(Slot slot, std::int16_t kind, int param, const CString& text);
  void AddRowFromRecord(Slot slot, const std::array<CString, 16>& fields);
  void ApplyRecordToList(Slot slot, int flags, const std::array<CString, 16>& fields);
  void CloseNoteWindowsOfIds(const CStringArray& ids);
  // The menus' helpers.
  CStringArray SelectedIds() const;
  void AskConfirm(const CString& text, const CStringArray& replies);
  void DeleteAllOf(const CString& list);
  void DeleteSelected(bool alarms, const CStringArray& ids);
  void ReloadShown(Slot slot);
  void TabMenuWrite();
  void TabMenuDeleteAll();
  void TabMenuReadAll();
  void TabMenuNotesBox();
  void TabMenuOldNotes();
  bool InNotifyList() const;
  bool InReceivedList() const;
  bool InSentList() const;
  void RowMenuDelete(const CStringArray& ids);
  void RowMenuOutOfFolders(const CStringArray& ids);
  void RowMenuWrite(const CStringArray& ids);
  void RowMenuRecall(const CStringArray& ids);
  void RowMenuChat(const CStringArray& ids);
  void RowMenuReply(const CStringArray& ids);
  void RowMenuReplyAll(const CStringArray& ids);
  void RowMenuForward(const CStringArray& ids);
  void RowMenuBlock(const CStringArray& ids);
  void RowMenuEditBuddies(const CStringArray& ids);
  void RowMenuCall(const CStringArray& ids);
  void RowMenuReadReceipts(const CStringArray& ids);
  void RowMenuDetails(const CStringArray& ids);
  void RecallNotes(const CStringArray& ids);
  void ReplyTo(const CString& id, UINT command);
  void WriteTo(const CString& id);
  void ChatAbout(const CString& id);
  void BlockSenders(const CStringArray& ids);
  void ShowReadReceipts(const CString& id);
  void MoveToFolder(const CStringArray& ids, const CString& folder);
  void CallAbout(const CString& noteId);
  CStringArray menuFolders_;
  // The buddy groups of the row menu's "그룹에추가", by position (80000 + n).
  CStringArray menuGroups_;
  // What a rule menu's dynamic items stand for, and the build of its rules.
  RClickCommandData ruleData_;
  RClickMenuBuild ruleBuild_;
  bool RunRuleDataCommand(UINT id);
  void AddSendersToGroup(const CStringArray& ids, const CString& groupId);
  void EditBuddiesOf(const CString& id);
  void OnSearchTypeChosen(int index);
  LRESULT OnComboSelected(WPARAM wParam, LPARAM lParam);
  CUSkinComboBox searchTypeBox_;
  // The web page.
  void CreateWebPage();
  void DestroyWebPage();
  int WebPageHeight() const;
  void PlaceWebPage(int cx, int cy, int bottom);
  std::unique_ptr<CUBrowser> browser_;
  std::unique_ptr<CSloganInterface> bannerObserver_;
  CString webPageUrl_;
  bool webPageShown_ = false;

  CUSearchTextInput2 searchBox_;
  CUTab tabStrip_;
  CUSkinButton moreButton_;
  CUSkinButton noteBoxButton_;
  std::array<std::unique_ptr<NoteList>, 3> lists_;
  CPopupButton writeButton_;
  CSloganBanner slogan_{SLOGAN_TAB_MESSAGE};
  bool settingTitles_ = false;
  CString lastSearchText_;
  int currentKind_ = 4;
  bool notifyInUse_ = true;
  bool noteBoxInUse_ = false;
  NoteTabWorker worker_{QStringLiteral("Test ThreadProc")};
};

// The note tab's page creator (second generation): a hidden child of the parent.
CSubMessageView2* CreateNotePage2(CWnd* parent);
