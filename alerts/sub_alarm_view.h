#pragma once
// CSubAlarmView: the main view's alarm tab. A search bar (type, text, button), a
// line with the unread count and the read-all, sort and delete-all buttons, and the
// alarm list below them, filled in pages of 20 by the page's loader "ThreadProc".
//
// The window thread never reads the store to fill the list: it sets bits in one
// atomic request word (and queues read-flag changes of single rows) and wakes the
// loader, which claims a bit before its step, so a request made while the step runs
// is served by the next turn. The loader changes rows only through the list's
// locked row operations under the list's update mark and posts the scroll and the
// loading pop-up back to the page. The page files are sub_alarm_view.cpp (controls,
// layout, search, the store's change notices), sub_alarm_loader.cpp (the loader)
// and sub_alarm_actions.cpp (menus, confirm answers, the unread line).
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "common/wait_event.h"
#include "mainview/slogan_banner.h"
#include "mainview/tab_page_interfaces.h"
#include "notes/lists/message_list.h"
#include "ui/skin/animated_image.h"
#include "ui/skin/search_box.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_combo_box.h"
#include "ui/skin/skin_label.h"

class CMenu;

// The page's own messages (the store's come as note_messages.h has them, the main
// view's as main_view.h has them).
inline constexpr UINT UM_ALARM_TAB_SHOW_ALARMS = WM_USER + 376;  // the main view, after selecting the tab
inline constexpr UINT UM_ALARM_TAB_BADGE_COUNT = WM_USER + 147;  // to the parent: wParam 8, lParam the count
// From the loader to the page.
inline constexpr UINT UM_ALARM_TAB_SCROLL_TOP = WM_USER + 1511;
inline constexpr UINT UM_ALARM_TAB_LOADING = WM_USER + 1512;  // wParam 1 show, 0 hide

// The bits of the loader's request word.
inline constexpr uint32_t ALARM_LOAD_RELOAD = 0x01;
inline constexpr uint32_t ALARM_LOAD_CLEAR = 0x02;
inline constexpr uint32_t ALARM_LOAD_NEXT_PAGE = 0x04;
inline constexpr uint32_t ALARM_LOAD_SEARCH = 0x08;
inline constexpr uint32_t ALARM_LOAD_SCROLL_TOP = 0x10;

// The sort modes and the ids of the sort menu.
inline constexpr int ALARM_SORT_DATE = 1;
inline constexpr int ALARM_SORT_UNREAD = 7;
inline constexpr int ALARM_SORT_BOOKMARK = 8;
inline constexpr UINT ID_ALARM_SORT_DATE = 1000;
inline constexpr UINT ID_ALARM_SORT_UNREAD = 1001;
inline constexpr UINT ID_ALARM_SORT_BOOKMARK = 1007;

// One queued read-flag change: 1 read, 0 unread, and the alarm id (empty: every row).
struct UPDATE_ALARMLIST_PARAM {
  int read = 0;
  CString msgId;
};

class CSubAlarmView : public CSubAlarmInterface {
 public:
  static constexpr int kPageSize = 20;

  CSubAlarmView();
  ~CSubAlarmView() override;

  BOOL CreatePage(CWnd* parent);

  // ---- CSubAlarmInterface ----
  void RefreshCurrentList() override;
  void ReloadAllLists() override {}
  void ClearSearch(int flag) override;

  // ---- the list and its loader ----
  CUMessageList& List() { return list_; }
  bool AllLoaded() const { return allLoaded_.load(); }
  int LoadedCount() const { return loadedCount_.load(); }
  int SortMode() const { return sortMode_.load(); }
  int SortAscending() const { return sortAscending_.load(); }
  uint32_t RequestBits() const { return requestBits_.load(); }
  // The loader waits with nothing to do (a test waits on it).
  bool IsLoaderIdle() const;
  int FullReloads() const { return fullReloads_.load(); }
  // Sets a request bit and wakes the loader.
  void Request(uint32_t bit);

  // ---- the search bar ----
  CUSearchTextInput& SearchBox() { return searchBox_; }
  CUSkinComboBox& SearchTypeBox() { return typeBox_; }
  const CStringArray& SearchTypes() const { return searchTypes_; }
  // The tblAlarm column a search type searches.
  static CString SearchColumnOf(const CString& typeText);
  void RunSearch();
  void SetKeyword(const CString& keyword);
  void ResetPage();

  // ---- menus and actions (sub_alarm_actions.cpp) ----
  void BuildSortMenu(CMenu& menu) const;
  void RunSortCommand(UINT id);
  void BuildRowMenu(CMenu& menu) const;
  void RunRowCommand(UINT id);
  void OnDeleteAll();
  void OnReadAll();
  // The unread line's text for n unread alarms ("" below 1).
  static CString UnreadLineText(int count);
  CUSkinLabel& UnreadLine() { return unreadLine_; }
  CUSkinButton& ReadAllButton() { return readAllButton_; }

  // ---- the loader's steps (loader thread; public for the tests that drive them) ----
  void FullReload();
  void SearchLoad();
  void NextPage();
  void ApplyRowChange(const UPDATE_ALARMLIST_PARAM& change);

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  BOOL OnCopyData(CWnd* from, COPYDATASTRUCT* data);
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;
  void OnSearchCommand() { RunSearch(); }
  void OnSortMenu();
  LRESULT OnUnreadCount(WPARAM wParam, LPARAM lParam);
  LRESULT OnSearchTypeChosen(WPARAM wParam, LPARAM lParam);
  LRESULT OnTabReset(WPARAM, LPARAM);
  LRESULT OnRowMenu(WPARAM, LPARAM);
  LRESULT OnListMore(WPARAM, LPARAM);
  LRESULT OnNoteListChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnNoteRowChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnConfirmAnswer(WPARAM wParam, LPARAM lParam);
  LRESULT OnTabActivated(WPARAM, LPARAM);
  LRESULT OnSearchSubmit(WPARAM wParam, LPARAM);
  LRESULT OnShowAlarms(WPARAM, LPARAM);
  LRESULT OnSearchCleared(WPARAM, LPARAM);
  LRESULT OnSearchBoxCleared(WPARAM, LPARAM lParam);
  LRESULT OnDeleteKey(WPARAM, LPARAM);
  LRESULT OnRefreshCurrentList(WPARAM, LPARAM);
  LRESULT OnLoaderScrollTop(WPARAM, LPARAM);
  LRESULT OnLoaderLoading(WPARAM wParam, LPARAM);

 private:
  void CreateControls(const CRect& client);
  void SetSearchTypeItems();
  bool ReadAllShown() const;
  void QueueRowChange(int read, const CString& id);
  void AskConfirm(const CString& text, const CStringArray& reply, CWnd* over);
  void ApplyConfirmed(const CStringArray& reply);
  void OpenAlarms(const CStringArray& ids);
  void MarkRead(const CStringArray& ids, bool read);
  void DeleteConfirmedAlarms(const CStringArray& ids);
  void DeleteAllConfirmed();
  void BadgeUpdate(int count);
  void ReloadForSortChange();
  // The loader.
  void StartLoader();
  void StopLoader();
  void LoaderProc();
  bool RunOneStep();
  int AddPage(int offset, bool searched, bool subjectFromReload);
  void PaintFirstPage();
  CString Keyword() const;

  CUSearchTextInput searchBox_;
  CUSkinButton searchButton_;
  CUSkinComboBox typeBox_;
  CUSkinLabel unreadLine_;
  CUSkinButton sortButton_, deleteAllButton_, readAllButton_;
  CUMessageList list_;
  CLoading loading_;
  CStringArray searchTypes_;
  CString lastSearchType_;
  CString bookmarkSortKey_ = QStringLiteral("BookMark");
  CSloganBanner slogan_{SLOGAN_TAB_ALARM};
  HWND parentView_ = 0;
  std::atomic<bool> reloadPending_{true};  // the loader clears it too

  // Shared with the loader.
  std::atomic<uint32_t> requestBits_{0};
  std::mutex rowChangesLock_;
  std::deque<std::unique_ptr<UPDATE_ALARMLIST_PARAM>> rowChanges_;
  std::atomic<int> sortMode_{ALARM_SORT_DATE};
  std::atomic<int> sortAscending_{0};
  std::atomic<int> loadedCount_{0};
  std::atomic<bool> allLoaded_{false};
  mutable std::mutex searchLock_;
  CString searchColumn_;  // the column of lastSearchType_, for the loader
  CString keyword_;       // the list's highlight keyword, for the loader
  std::atomic<bool> stop_{false};
  std::atomic<bool> waiting_{false};
  std::atomic<int> fullReloads_{0};
  CWaitEvent wake_{QStringLiteral("ThreadProc"), 1000, false};
  std::thread loader_;
};

// The alarm tab's page creator: a hidden child of the parent.
CSubAlarmView* CreateAlarmPage(CWnd* parent);
