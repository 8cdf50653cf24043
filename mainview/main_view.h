#pragma once
// The main view: the main window's child while a user is signed in. Its tabs, quick
// menus and navigation bar come with the main view itself; what the main window calls
// of it is here: the logout reset, the visibility notice, the maximised state, modal
// on and off, the quick-menu state, and the messages the main window passes on.
#include <functional>
#include <memory>
#include <vector>

#include "common/window_factory.h"
#include "login/login_module.h"
#include "ui/skin/skin_view.h"

class CNaviTab;
class CSubLockInterface;

// Navigation ids: one per tab key; UM_SELECT_TAB carries them.
inline constexpr int NAVI_CHAT = 1010;
inline constexpr int NAVI_USER = 1011;
inline constexpr int NAVI_MESSAGE = 1012;
inline constexpr int NAVI_CLOUD = 1013;
inline constexpr int NAVI_MORE = 1014;
inline constexpr int NAVI_GROUPWARE = 1015;
inline constexpr int NAVI_CONFERENCE = 1016;
inline constexpr int NAVI_ORGANIZATION = 1017;
inline constexpr int NAVI_SEARCH = 1018;
inline constexpr int NAVI_TEAMTALK = 1019;
inline constexpr int NAVI_QUICK = 1020;
inline constexpr int NAVI_POPMENU = 1022;
inline constexpr int NAVI_DALVIN = 1023;
inline constexpr int NAVI_COMMONGROUP = 1024;
inline constexpr int NAVI_AGENCYGROUP = 1025;
inline constexpr int NAVI_WEBVIEW = 1026;
inline constexpr int NAVI_VIDEO = 1028;
inline constexpr int NAVI_ALARM = 1029;

// To the main view: select a page (wParam a navigation id; lParam 1 keeps the
// keyboard focus where it is). Posted to the navigation bar after a selection: mark
// the button of the id in wParam.
constexpr UINT UM_SELECT_TAB = WM_USER + 257;
constexpr UINT UM_TAB_HIGHLIGHT = WM_USER + 289;
// To the chat page: it is no longer in front. To the note and alarm pages: show the
// list lParam names.
constexpr UINT UM_TAB_CHAT_LEFT = WM_USER + 386;
constexpr UINT UM_TAB_SHOW_NOTE_LIST = WM_USER + 257;
// To the note page: its search text (wParam and lParam heap texts the page frees).
constexpr UINT UM_NOTE_SEARCH_TEXT = WM_USER + 549;
// To the main view, passed on to the navigation bar: a page's counter and mark image.
constexpr UINT UM_TAB_COUNT_MAINVIEW = WM_USER + 147;
constexpr UINT UM_TAB_MARK_IMAGE = WM_USER + 854;

// From the main window's start after sign-in: the post-login set-up starts (wParam the
// lock-mode flag).
constexpr UINT UM_PROCESS_LOGIN_MAINVIEW = WM_USER + 41;

// A counter of an outside system the server reports (mail, or one other system).
struct ExternalCounter {
  CString name;
  int value = 0;
};

class CMainView : public CUSkinView {
 public:
  // ---- web pages and counters (main_view_web_pages.cpp) ----
  // The top-bar commands beside the counters.
  static constexpr UINT kMailCounterCommand = 1020;
  static constexpr UINT kOtherCounterCommand = 1021;
  static constexpr UINT kCounterRefreshCommand = 1022;
  static constexpr UINT kChatbotCommand = 1029;
  // What the top bar draws of a counter (999 at most).
  static CString CounterDisplayText(int value);
  const ExternalCounter& MailCounter() const { return mailCounter_; }
  const ExternalCounter& OtherCounter() const { return otherCounter_; }
  void ShowGroupwarePage();
  void ShowWebViewPage();
  // QuickMenu.ini [section]'s link (ISPOST, ISMENU, ISRESIZE, SYSTEMCODE).
  void OpenQuickMenuSection(const CString& section);
  void OnCounterCommand(UINT id);

  CMainView();
  ~CMainView() override;
  BOOL CreateView(CWnd* parent, const RECT& rect, COLORREF backColour);

  // The logout: stops the view's timers, closes its dialogs, resets the tabs and asks
  // the main window to restore the login fields.
  void ResetForLogout();
  void SetLoginFieldRestore(std::function<void()> restore) { restoreLoginFields_ = std::move(restore); }

  // The main window tells the view when it became the visible view.
  void OnBecameVisible() { ++visibleNotices_; }
  int VisibleNotices() const { return visibleNotices_; }
  void OnMaximizedChanged(BOOL maximized) override { maximized_ = maximized != FALSE; }
  bool IsMaximizedLayout() const { return maximized_; }
  // Modal state: the view takes no input while another window runs modally over it.
  void EnterModal() { EnterModalState(); }
  void LeaveModal() { LeaveModalState(); }
  void SetQuickMenuState(int state) { quickMenuState_ = state; }
  int QuickMenuState() const { return quickMenuState_; }

  // ---- creation (main_view_creation.cpp) ----
  // The main window's notices that the tab records or the quick-menu records were
  // rebuilt: the navigation bar and the quick-menu bar follow them. The page set does
  // not: it changes only by RebuildTabPages.
  void OnTabConfigChanged();
  void OnQuickMenuChanged();
  int TabConfigChanges() const { return tabConfigChanges_; }
  int QuickMenuChanges() const { return quickMenuChanges_; }
  // Client.ini [CLIENT] USE_QUICK_MENU of the user, read at creation.
  bool QuickMenuEnabled() const { return quickMenuEnabled_; }
  // 0 while the note and alarm lists still wait for their first load from the
  // server database (its kinds hold the notes and the JSON bit), else 1.
  int ListsLoaded() const { return listsLoaded_; }
  void RecomputeListsLoaded() { listsLoaded_ = ListsLoadedAtStart(); }
  static int ListsLoadedAtStart();
  // The login module's entries the view calls, null when the module lacks them.
  qv::login_module::LoginActionFn LoginActionEntry() const { return loginAction_; }
  qv::login_module::LoginWithBuffersFn Site69SignOnEntry() const { return site69SignOn_; }
  qv::login_module::Site69SessionFn Site69SessionEntry() const { return site69Session_; }

  // ---- tab pages (main_view_pages.cpp) ----
  // The navigation id of a tab key (exact; any other key gives 1010).
  static int GetTabCommandId(const CString& key);
  // The pages of the main-function bits held now, each from its page creator (the
  // video page comes last, after the buttons: CreateVideoPage).
  void CreateTabPages();
  void CreateVideoPage();
  // The page set of the mask, creating what has no window yet; the current page
  // stays. Never a second factory page, never the lock page; mask 0 keeps the more page.
  void RebuildTabPages(int mask);
  // With bit 0x02: the note page replaced by one of the factory's present generation.
  void RecreateNotePage(int mask);
  int FindTabIndex(const CNaviTab* page) const;
  const std::vector<CNaviTab*>& TabPages() const { return pages_; }
  CNaviTab* PageOf(TabPageKind kind) const;
  CNaviTab* CurrentPage() const { return currentPage_; }
  // The navigation bar the selection marks its button in (0 until it exists).
  void SetNavigationBarWindow(HWND hwnd) { navigationBar_ = hwnd; }

  // ---- page selection (main_view_selection.cpp) ----
  void OnSelectTab(int id, LPARAM lParam);
  int CurrentNavigationId() const { return currentNavigationId_; }

  // ---- lock mode (main_view_lock.cpp) ----
  // On: every other skinned frame is hidden and the lock page covers the view until
  // the password is given again; off: what was hidden comes back.
  void SetLockMode(bool on);
  bool IsLockMode() const { return lockMode_; }
  CSubLockInterface* LockPage() const { return lockPage_.get(); }
  // After sign-in: the idle thresholds from the settings and the one-second idle poll.
  void StartIdleWatch();
  void StopIdleWatch();
  static constexpr UINT_PTR kIdleTimerId = 2002;

  // The selection of the visible tree or list (departments and users); empty until
  // the tabs exist.
  void GetSelectedItems(CStringArray& departmentIds, CStringArray& departmentNames, CStringArray& userIds,
                        CStringArray& userNames) const;
  // The confirmed reset of the local database (main_view_database_reset.cpp): logs
  // out, writes what is still queued, closes the file and moves it aside under a
  // dated backup name (nothing is deleted), then restarts into a fresh file.
  void ResetLocalDatabase();

  // ---- after sign-in (main_view_after_login.cpp) ----
  // The connection came back: the tab pages read their lists again.
  void RefreshTabs() { ++tabRefreshes_; }
  int TabRefreshes() const { return tabRefreshes_; }
  // The buttons the reconnect notice leaves usable (none until the tabs exist).
  std::vector<CWnd*> PassThroughButtons() const { return {}; }
  int AfterLoginRuns() const { return afterLoginRuns_; }
  // What the page shows of the signed-in user.
  CString SignedInCaption() const;

 protected:
  LRESULT OnRoomListChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnSelectTabMessage(WPARAM wParam, LPARAM lParam);
  // passed on (main_view_routing.cpp)
  LRESULT OnToNavigationBar(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnToMainWindowWithWParam(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnToMainWindowPlain(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnToUsersPage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnToEveryPage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnShowUsersUnlessInFront(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnShowNoticeList(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnToNotePage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnToChatPage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnToWebPage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnGroupwareHome(WPARAM wParam, LPARAM lParam);
  LRESULT OnExternalCount(WPARAM wParam, LPARAM lParam);
  LRESULT OnUnlock(WPARAM wParam, LPARAM lParam);
  LRESULT OnUnlockChecked(WPARAM wParam, LPARAM lParam);
  void OnTimer(UINT_PTR id);
  void OnSysKeyDown(UINT key, UINT repeat, UINT flags);
  void OnSize(UINT type, int cx, int cy);
  LRESULT OnAfterLogin(WPARAM wParam, LPARAM lParam);
  void OnGpkiRegisterCommand();
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;
  DECLARE_MESSAGE_MAP()

 private:
  std::function<void()> restoreLoginFields_;
  int visibleNotices_ = 0;
  bool maximized_ = false;
  int quickMenuState_ = 0;
  // lock mode
  void EnsureLockPage();
  void PollIdleState();
  bool lockMode_ = false;
  bool autoAway_ = false;
  std::unique_ptr<CSubLockInterface> lockPage_;
  std::vector<HWND> hiddenFrames_;
  int tabRefreshes_ = 0;
  // creation steps, in their order after the skinned view exists
  void RunCreationSteps();
  void CreateFonts();
  void LoadSizeSettings();
  void ReadQuickMenuSwitch();
  void CreateQuickMenuBar();
  void LoadBarImages();
  void CreateCaptionButtons();
  void CreateNavigationBar();
  void LookUpLoginModuleEntries();
  void CreateCounterButtons();
  void CreateUserFilterButtons();
  void ShareNavigationBackground();
  void ToggleQuickMenuBar();
  bool quickMenuEnabled_ = true;
  int listsLoaded_ = ListsLoadedAtStart();
  int tabConfigChanges_ = 0;
  int quickMenuChanges_ = 0;
  qv::login_module::LoginActionFn loginAction_ = nullptr;
  qv::login_module::LoginWithBuffersFn site69SignOn_ = nullptr;
  qv::login_module::Site69SessionFn site69Session_ = nullptr;
  // tab pages
  CNaviTab* EnsurePage(TabPageKind kind);
  void PublishWebPage();
  void AppendCustomPage();
  void AppendPage(TabPageKind kind);
  CRect PageArea() const;
  void HideAllPages();
  void ShowPage(TabPageKind kind);
  bool ShowsLockPageInstead();
  BOOL PostToPage(TabPageKind kind, UINT message, WPARAM wParam, LPARAM lParam);
  // the preparation steps of a selected page (main_view_selection.cpp)
  void RefreshBanner(TabPageKind kind);
  void ClearUserSearch(TabPageKind alsoClears);
  void ResetNoteSearch();
  std::unique_ptr<CNaviTab> ownedPages_[kTabPageKinds];
  std::vector<CNaviTab*> pages_;
  CNaviTab* currentPage_ = nullptr;
  int currentNavigationId_ = 0;
  HWND navigationBar_ = 0;
  int afterLoginRuns_ = 0;
  // web pages and counters
  void ShowWebTab(int id, const char* configKey, const CString& systemCode, bool onlySignedIn);
  ExternalCounter mailCounter_;
  ExternalCounter otherCounter_;
};
