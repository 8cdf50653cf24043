#pragma once
// CSubMessageView: the main view's note tab (first generation). Three note lists,
// one shown at a time: received notes, sent notes and, unless the site has its own
// alarm tab or system-alarm type "1", the alarms. Above them the search bar, the
// write button, the list tabs and a line with the unread banner and the sort,
// delete-all and read-all buttons; below them an optional web banner.
//
// The lists are filled by the page's worker "ThreadProc", never by the window
// thread: the window thread sets bits in one atomic work word per list (and queues
// row updates) and wakes the worker, which claims a bit before its step, so a
// request made while the step runs is served by the next turn. The worker changes
// rows only through the lists' locked row operations and posts everything else
// (scrolling, the loading pop-ups) back to the page. The page files are
// sub_message_view.cpp (the controls, layout, list switching, search, banner),
// sub_message_worker.cpp (loading and the store's change messages) and
// sub_message_actions.cpp (menus, confirm answers, counts). The worker thread and
// its loop are NoteTabWorker (note_tab_worker.h), shared with the second generation.
#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "common/note_tab_messages.h"  // the messages lower windows send the tab
#include "mainview/slogan_banner.h"
#include "mainview/tab_page_interfaces.h"
#include "notes/box/note_tab_worker.h"
#include "notes/lists/message_list.h"
#include "ui/skin/animated_image.h"
#include "ui/skin/search_box.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_combo_box.h"
#include "ui/skin/skin_label.h"

class CMenu;
class CUBrowser;

// The note tab's messages that are its own (the store's come as note_messages.h
// has them; those the trees and the search results send, common/note_tab_messages.h;
// the main view's logout reset, UM_PAGE_RESET of mainview/tab_page_messages.h).
inline constexpr UINT UM_NOTE_TAB_SEARCH = WM_USER + 260;        // wParam the search box
inline constexpr UINT UM_NOTE_TAB_NOTICE_TEXT = WM_USER + 327;   // wParam an owned text (UM_NOTICE_TEXT)
inline constexpr UINT UM_NOTE_TAB_ALARM_TOP = WM_USER + 376;
inline constexpr UINT UM_NOTE_TAB_RECEIVED_TOP = WM_USER + 534;
inline constexpr UINT UM_NOTE_TAB_SEARCH_CLEARED = WM_USER + 640;
// To the page's parent: wParam 3, lParam the unread total.
inline constexpr UINT UM_TAB_BADGE_COUNT = WM_USER + 147;
// From the worker to the page: wParam the list slot.
inline constexpr UINT UM_NOTE_TAB_SCROLL_TOP = WM_USER + 1501;
inline constexpr UINT UM_NOTE_TAB_LOADING = WM_USER + 1502;  // lParam 1 show, 0 hide
inline constexpr UINT UM_NOTE_TAB_BANNER_URL = WM_USER + 1503;  // lParam the address, an owned CString
inline constexpr UINT UM_NOTE_TAB_SELECT_BUTTON = WM_USER + 1504;  // the tab button of the slot, alone

// The bits of the work words (the list codes are common/note_tab_messages.h's).
inline constexpr uint32_t NOTE_WORK_RELOAD = 0x01;
inline constexpr uint32_t NOTE_WORK_CLEAR = 0x02;
inline constexpr uint32_t NOTE_WORK_APPEND = 0x04;
inline constexpr uint32_t NOTE_WORK_SEARCH = 0x08;
inline constexpr uint32_t NOTE_WORK_SCROLL_TOP = 0x10;

// Command ids of the row menu (IDR_MESSAGE_LIST_MENU, 319) and its run-time items.
inline constexpr UINT ID_NOTE_OPEN = 32860;
inline constexpr UINT ID_NOTE_DELETE = 32861;
inline constexpr UINT ID_NOTE_REPLY = 32862;
inline constexpr UINT ID_NOTE_MARK_READ = 32904;
inline constexpr UINT ID_NOTE_MARK_UNREAD = 32905;
inline constexpr UINT ID_NOTE_RECALL = 1001;
inline constexpr UINT ID_NOTE_READ_STATUS = 1012;
inline constexpr UINT ID_NOTE_CHAT = 32802;

// One queued row update: the read flag and a note id (empty for every row).
struct UPDATE_MESSAGELIST_PARAM {
  int flag = 0;
  CString id;
};

class CSubMessageView : public CSubMessageInterface {
 public:
  static constexpr int kPageSize = 20;
  // The list slots, also the order the worker serves them in.
  enum Slot { kReceived = 0, kSent = 1, kAlarm = 2 };

  CSubMessageView();
  ~CSubMessageView() override;

  BOOL CreatePage(CWnd* parent);

  // ---- CSubMessageInterface ----
  void RefreshCurrentList() override;
  void ReloadAllLists() override {}
  void ClearSearch(int flag) override;
  void NavigateWebPage() override;
  // The banner address (the slogan observers' web-banner call lands here).
  void SetBannerUrl(const CString& url);

  // ---- lists ----
  bool HasAlarmList() const { return alarmInUse_; }
  int CurrentListCode() const { return currentCode_; }
  CUMessageList* GetCurrentList();
  CUMessageList& List(Slot slot) { return lists_[slot]->list; }
  CUSkinButton* GetTabButtonByListName(const CString& listName);
  void ShowReceivedList();
  void ShowSentList();
  void ShowAlarmList();
  void RequestReload(Slot slot);
  // The work word of a list type (1 received, 2 sent, 4 alarm), 0 for another type.
  uint32_t GetListWorkBits(int listType) const;
  bool IsEndOfList(Slot slot) const { return lists_[slot]->endOfList.load() != 0; }
  int LoadedRows(Slot slot) const { return lists_[slot]->loaded.load(); }
  int SortCode(Slot slot) const { return lists_[slot]->sortCode.load(); }
  int SortDirection(Slot slot) const { return lists_[slot]->direction.load(); }
  // The worker has nothing to do and waits (a test waits on it).
  bool IsWorkerIdle() const;
  int CompletedSteps() const { return worker_.CompletedSteps(); }

  // ---- search bar ----
  void SetSearchTypes(int listCode);
  const CStringArray& SearchTypeItems() const { return searchItems_; }
  CString MapSearchColumn(const CString& typeText, bool alarmList) const;
  void RunSearch();
  CUSearchTextInput& SearchBox() { return searchBox_; }
  CUSkinComboBox& SearchTypeBox() { return typeBox_; }
  CString SearchTypeText() const;
  CString ListKeyword(Slot slot) const;

  // ---- menus and actions (sub_message_actions.cpp) ----
  // The sort menu of the current list (ids 1000-1008), checked at the current code.
  void BuildSortMenu(CMenu& menu);
  void RunSortCommand(UINT id);
  // The row menu for the current list's selection.
  void BuildRowMenu(CMenu& menu);
  void RunRowCommand(UINT id, int row);
  // The row menu's commands: the selected notes and the note of the clicked row.
  struct RowCommandTarget {
    CStringArray ids;
    CString rowKey;
  };
  using RowCommand = void (CSubMessageView::*)(const RowCommandTarget&);
  struct RowCommandEntry {
    UINT id;
    RowCommand run;
  };
  static const std::vector<RowCommandEntry>& RowCommandTable();
  void OnDeleteAll();
  void OnReadAll();
  void OnWriteNote();
  void ShowReadStatus(const CString& noteId);
  // The banner text of the unread counts (n notes, a alarms).
  static CString UnreadBannerText(int notes, int alarms);
  static CString CountSuffix(int count);
  CUSkinLabel& UnreadBanner() { return banner_; }
  CUSkinButton& TabButton(Slot slot) { return *tabButtons_[slot]; }
  CUBrowser* BannerBrowser() { return browser_.get(); }
  CString BannerUrl() const { return bannerUrl_; }

  // ---- the worker's parts (worker thread; public for the tests that drive them) ----
  int AddPageRows(Slot slot, int offset, bool search);
  void ReloadList(Slot slot);
  void AppendPage(Slot slot);
  void SearchList(Slot slot);
  void ApplyRowUpdate(Slot slot, int flag, const CString& id);

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  BOOL OnCopyData(CWnd* from, COPYDATASTRUCT* data);
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;
  void OnSearchCommand() { RunSearch(); }
  void OnSortMenu();
  void OnAlarmTab() { ShowAlarmList(); }
  void OnReceivedTab() { ShowReceivedList(); }
  void OnSentTab() { ShowSentList(); }
  LRESULT OnUnreadCounts(WPARAM wParam, LPARAM lParam);
  LRESULT OnSearchTypeChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnResetLists(WPARAM, LPARAM);
  LRESULT OnRowMenu(WPARAM wParam, LPARAM);
  LRESULT OnListBottomReached(WPARAM, LPARAM);
  LRESULT OnNoteListChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnNoteRowChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnConfirmAnswer(WPARAM wParam, LPARAM lParam);
  LRESULT OnSelectListTab(WPARAM, LPARAM lParam);
  LRESULT OnSearchRequest(WPARAM wParam, LPARAM);
  LRESULT OnNoticeText(WPARAM wParam, LPARAM);
  LRESULT OnShowAlarmListTop(WPARAM, LPARAM);
  LRESULT OnShowReceivedListTop(WPARAM, LPARAM);
  LRESULT OnSearchBySender(WPARAM wParam, LPARAM lParam);
  LRESULT OnSearchCleared(WPARAM, LPARAM);
  LRESULT OnSearchBoxCleared(WPARAM, LPARAM lParam);
  LRESULT OnDeleteSelectedRequest(WPARAM, LPARAM);
  LRESULT OnWorkerScrollTop(WPARAM wParam, LPARAM);
  LRESULT OnWorkerLoading(WPARAM wParam, LPARAM lParam);
  LRESULT OnWorkerSelectTabButton(WPARAM wParam, LPARAM lParam);
  LRESULT OnBannerUrlMessage(WPARAM, LPARAM lParam);

 private:
  class BannerObserver;
  // Everything of one list.
  struct NoteList {
    CUMessageList list;
    CLoading loading;
    std::atomic<uint32_t> work{0};
    std::mutex queueLock;
    std::deque<std::unique_ptr<UPDATE_MESSAGELIST_PARAM, void (*)(UPDATE_MESSAGELIST_PARAM*)>> queue;
    std::atomic<int> loaded{0};
    std::atomic<int> endOfList{0};
    std::atomic<int> needsFirstLoad{1};
    std::atomic<int> sortCode{1};  // read by the worker
    std::atomic<int> direction{0};
    CString specialSort = QStringLiteral("BookMark");
    CString savedSearchType;     // window thread
    mutable std::mutex keywordLock;
    CString keyword;             // the list's search keyword, read by the worker
    CString searchColumn;        // the column of the saved search type, for the worker
  };

  bool ListUsed(Slot slot) const { return slot != kAlarm || alarmInUse_; }
  static Slot SlotOfCode(int code);
  void CreateControls(const CRect& client);
  void ShowList(Slot slot);
  void RestoreSearchType(Slot slot);
  void SetListKeyword(Slot slot, const CString& keyword);
  void RequestWork(Slot slot, uint32_t bits);
  void Wake();
  void QueueRowUpdate(Slot slot, int flag, const CString& id);
  void ResetSelectionOf(Slot slot);
  bool AlarmReadAllShown() const;
  // The worker.
  void StartWorker();
  void StopWorker();
  bool RunOneStep(Slot slot);
  void PostLoading(Slot slot, bool show);
  void PostScrollTop(Slot slot);
  void PostSelectTabButton(Slot slot);
  void AddNoteRows(Slot slot, const CStringTable& rows);
  void AddAlarmRows(const CStringTable& rows);
  bool QueryNotes(Slot slot, CStringTable& rows, int offset, bool filtered);
  bool QueryAlarms(CStringTable& rows, int offset, bool filtered);
  // The actions.
  void RowMenuOpen(const RowCommandTarget& rows);
  void RowMenuDelete(const RowCommandTarget& rows);
  void RowMenuReply(const RowCommandTarget& rows);
  void RowMenuMarkRead(const RowCommandTarget& rows);
  void RowMenuMarkUnread(const RowCommandTarget& rows);
  void RowMenuRecall(const RowCommandTarget& rows);
  void RowMenuReadStatus(const RowCommandTarget& rows);
  void RowMenuChat(const RowCommandTarget& rows);
  void OpenRows(const CStringArray& ids);
  void ReplyTo(const CString& id);
  void MarkRead(const CStringArray& ids, bool read);
  void RecallNote(const CString& id);
  void ChatWithNotePeople(const CString& id);
  void AskConfirm(const CString& text, const CStringArray& reply, CWnd* parent);
  void ApplyConfirmed(const CStringArray& reply);
  CString NoteListName(Slot slot) const;

  CUSearchTextInput searchBox_;
  CUSkinComboBox typeBox_;
  CUSkinButton searchButton_;
  CUSkinButton searchButtonPressed_;
  CUSkinButton writeButton_;
  CUSkinButton alarmTab_, receivedTab_, sentTab_;
  std::array<CUSkinButton*, 3> tabButtons_{&receivedTab_, &sentTab_, &alarmTab_};
  CUSkinLabel banner_;
  CUSkinButton sortButton_, deleteAllButton_, readAllButton_;
  std::array<std::unique_ptr<NoteList>, 3> lists_;
  int currentCode_ = NOTE_TAB_RECEIVED;
  CStringArray searchItems_;
  bool alarmInUse_ = true;
  std::unique_ptr<CUBrowser> browser_;
  CString bannerUrl_;
  bool bannerOpened_ = false;
  std::unique_ptr<BannerObserver> bannerObserver_;
  CSloganBanner slogan_{SLOGAN_TAB_MESSAGE};
  std::atomic<bool> searchInProgress_{false};
  NoteTabWorker worker_{QStringLiteral("ThreadProc")};
  HWND parentView_ = 0;
};

// The note tab's page creator (first generation): a hidden child of the parent.
CSubMessageView* CreateNotePage(CWnd* parent);
