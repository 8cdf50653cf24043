#pragma once
// CSubTalkView: the chat page of the main view (navigation id 1010). A search header
// (the search-kind box, the search box and its buttons, the optional sync button),
// the room list below it and the optional new-chat button. The page keeps the list
// in step with the room model through its worker, "SubTalkView ThreadProc": the
// interface thread only sets requests (clear, reload, redraw) and queues the room
// changes the store reports; the worker builds and changes the rows (through the
// list's locked row operations only) and posts the chat tab's unread badge. The
// search text and kind are read on the interface thread and handed over with the
// reload.
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "chat/rooms/room_list.h"
#include "common/wait_event.h"
#include "mainview/slogan_banner.h"
#include "mainview/tab_page_interfaces.h"
#include "ui/skin/navi_tab.h"
#include "ui/skin/popup_button.h"
#include "ui/skin/search_box.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_combo_box.h"

// The chat page's own messages (the store's UM_ROOM_LIST_CHANGED and UM_RELOAD_LIST,
// the main view's UM_TAB_CHAT_LEFT and UM_TAB_CHAT_RELOAD come as they are, and so do
// the page messages of mainview/tab_page_messages.h: the logout's UM_PAGE_RESET and
// UM_CHAT_PAGE_LOGOUT, the room search by a user UM_TAB_CHAT_PARTICIPANT).
constexpr UINT UM_TALK_REDRAW_LIST = WM_USER + 898;
constexpr UINT UM_TALK_NO_SEARCH_RESULT = WM_USER + 850;
constexpr UINT UM_TALK_HIDE_WRITE_BUTTON = WM_USER + 102;
constexpr UINT UM_TALK_SHOW_WRITE_BUTTON = WM_USER + 658;
constexpr UINT UM_TALK_PLACE_WRITE_BUTTON = WM_USER + 295;
// wParam and lParam heap texts (member ids, names): a chat with those users.
constexpr UINT UM_TALK_OPEN_WITH_USERS = WM_USER + 66;
// From the worker to the page: the search box is emptied after an all-kinds search.
constexpr UINT UM_TALK_EMPTY_SEARCH_BOX = WM_USER + 1202;
// lParam an owned CString: the address the web strip is to show.
constexpr UINT UM_TALK_WEB_STRIP_URL = WM_USER + 1204;

class CUBrowser;

// One queued room change: a heap room id (or "%ALL%", or null) and its kind.
struct UPDATE_CHATROOMINFO_PARAM {
  std::unique_ptr<CString> text;  // null: reload the whole list
  int kind = 0;
};

// Search modes of a build.
enum RoomSearchMode { kSearchRoomName = 0, kSearchParticipant = 1, kSearchContent = 2, kSearchAll = 3 };

class CSubTalkView : public CNaviTabView, public CChatPageOperations {
 public:
  static constexpr UINT kListId = 1000;
  static constexpr UINT kSearchBoxId = 1001;
  static constexpr UINT kSearchCommand = 1002;
  static constexpr UINT kSecondSearchCommand = 1003;
  static constexpr UINT kKindBoxId = 1004;
  static constexpr UINT kNewChatCommand = 1004;
  static constexpr UINT kSyncCommand = 1005;
  static constexpr UINT kWebStripId = 9999;

  CSubTalkView();
  ~CSubTalkView() override;

  BOOL CreatePage(CWnd* parent);

  // The page's requests to its worker (interface thread).
  void RequestReload();
  void RequestClear();
  void RequestRedraw();
  // The unread badge as the main view gets it.
  void PostBadge();

  // What the main view asks of the page when it comes to the front: the web strip
  // opens its address unless it already did.
  void ReloadWebBanner() override { NavigateWebPage(); }
  // The slogan hook's address: the strip's browser is made with the first address.
  void SetWebPageUrl(const CString& address);
  void NavigateWebPage();
  CUBrowser* WebStrip() const { return webStrip_.get(); }

  // ---- the worker's parts, public for the tests that drive them ----
  // The mode the kind text selects, -1 when the text is no item of the box.
  int SearchModeOf(const CString& kindText) const;
  void BuildRoomRows(int mode, const CString& keyword);
  bool IsSearchOutdated(int mode, const CString& keyword) const;
  void ApplyRoomUpdate(const CString& text, bool hasText, int kind);
  // The queue's records, oldest first (text, kind).
  std::vector<std::pair<CString, int>> QueuedChanges() const;
  bool IsSearchActive() const { return searchActive_.load(); }
  int LastBuildMode() const { return lastMode_; }
  // Passes the worker has finished (a test waits on it growing).
  int CompletedPasses() const { return passes_.load(); }
  bool IsReloadPending() const { return reload_.load(); }
  // The worker sleeps with no request and no change waiting.
  bool IsWorkerIdle() const;

  CRoomList& RoomList() { return list_; }
  CUSearchTextInput& SearchBox() { return searchBox_; }
  CUSkinComboBox& KindBox() { return kindBox_; }
  const CStringArray& KindItems() const { return kindItems_; }
  int MemberLimit() const { return memberLimit_; }

 protected:
  DECLARE_MESSAGE_MAP()
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  void OnShowWindow(BOOL show, UINT status);
  LRESULT OnPeerAnswer(WPARAM wParam, LPARAM lParam);
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;
  LRESULT OnRoomListChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnClearList(WPARAM, LPARAM);
  LRESULT OnRedrawRequest(WPARAM, LPARAM);
  LRESULT OnClearPictures(WPARAM, LPARAM);
  LRESULT OnSearchTextChanged(WPARAM wParam, LPARAM);
  LRESULT OnResetSearch(WPARAM wParam, LPARAM);
  LRESULT OnSearchParticipant(WPARAM wParam, LPARAM lParam);
  LRESULT OnNoSearchResult(WPARAM, LPARAM);
  LRESULT OnSearchKindPicked(WPARAM wParam, LPARAM);
  LRESULT OnHideWriteButton(WPARAM, LPARAM);
  LRESULT OnShowWriteButton(WPARAM wParam, LPARAM);
  LRESULT OnPlaceWriteButton(WPARAM, LPARAM);
  LRESULT OnOpenWithUsers(WPARAM wParam, LPARAM lParam);
  LRESULT OnReloadAfterLogin(WPARAM, LPARAM);
  LRESULT OnEmptySearchBox(WPARAM, LPARAM);
  LRESULT OnWebStripUrl(WPARAM, LPARAM lParam);
  void OnSetFocus(CWnd* old);

  void OnNewChat();
  void OnSyncContent();
  void SyncNow();

 private:
  class WebStripObserver;
  void StartWebStripObserver();
  void StopWebStripObserver();
  // Lays the strip out above the reserved bottom; returns the new reserved height.
  int PlaceWebStrip(int width, int height, int reserved);
  void CreateHeader();
  void StartWorker();
  void StopWorker();
  void WorkerProc();
  bool RunOnePass();
  void QueueRoomUpdate(std::unique_ptr<CString> text, int kind);
  void MoveRoomUnderPins(const CString& roomId);
  void BuildFromModel(int mode, const CString& keyword, bool forced);
  void BuildFromRows(const CStringTable& rows);
  void BuildAllKinds(const CString& keyword);
  std::vector<RoomRowValues> MatchingModelRooms(int mode, const CString& keyword) const;
  bool KeepsBuilding() const;
  CString VisibleSearchText() const;
  void SetVisibleSearchText(const CString& text);
  void PlaceWriteButton();

  CRoomList list_;
  int memberLimit_ = 0;
  CUSearchTextInput searchBox_;
  CUSkinButton searchButton_;
  CUSkinButton secondSearchButton_;
  CUSkinButton syncButton_;
  CUSearchTextInput2 unifiedBox_;
  CUSkinComboBox kindBox_;
  CStringArray kindItems_;
  std::vector<int> kindBits_;  // the kind bit of each item, in box order
  CPopupButton writeButton_;
  CSloganBanner banner_{SLOGAN_TAB_TALK};
  std::unique_ptr<WebStripObserver> webStripObserver_;
  std::unique_ptr<CUBrowser> webStrip_;
  CString webStripUrl_;
  bool webStripLoaded_ = false;
  HWND parentView_ = 0;

  // The worker and what the interface thread hands it.
  std::atomic<bool> stop_{false};
  std::atomic<bool> searchActive_{false};
  std::atomic<bool> reload_{false};
  std::atomic<bool> clear_{false};
  std::atomic<bool> redraw_{false};
  std::atomic<int> passes_{0};
  std::atomic<bool> waiting_{false};
  mutable std::mutex requestLock_;
  CString requestKeyword_;
  CString requestKindText_;
  CString keptSearchText_;
  int lastMode_ = -1;
  mutable std::mutex queueLock_;
  std::deque<std::unique_ptr<UPDATE_CHATROOMINFO_PARAM>> queue_;
  CWaitEvent wake_{QStringLiteral("SubTalkView ThreadProc"), 1000, false};
  std::thread worker_;
};

// The chat page's creator: a CSubTalkView made as a hidden child of the parent.
CSubTalkView* CreateChatPage(CWnd* parent);
