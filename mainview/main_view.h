#pragma once
// The main view: the main window's child while a user is signed in. Its tabs, quick
// menus and navigation bar come with the main view itself; what the main window calls
// of it is here: the logout reset, the visibility notice, the maximised state, modal
// on and off, the quick-menu state, and the messages the main window passes on.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "common/note_tab_messages.h"  // UM_NOTE_TAB_SELECT_LIST and UM_NOTE_TAB_SEARCH_SENDER to the pages
#include "common/user_ids_and_names.h"
#include "common/window_factory.h"
#include "login/login_module.h"
#include "mainview/main_view_messages.h"
#include "mainview/main_view_top_bar.h"
#include "mainview/navigation_bar.h"
#include "mainview/tab_page_messages.h"
#include "ui/skin/skin_view.h"

class CNaviTab;
class CQuickMenus;
class CSubLockInterface;

// The quick-menu bar is deleted where its type is known (main_view_quick_menu.cpp).
struct QuickMenuBarDeleter {
  void operator()(CQuickMenus* bar) const;
};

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

// UM_SELECT_TAB and UM_SEARCH_ROOMS_WITH_USER, the main view's from other windows,
// are in main_view_messages.h.
constexpr UINT UM_TAB_HIGHLIGHT = WM_USER + 289;
// To the chat page: it is no longer in front (wParam 1 after sign-in: it is in front).
constexpr UINT UM_TAB_CHAT_LEFT = WM_USER + 386;
// To the note and alarm pages: show the list lParam names, the note tab's
// UM_NOTE_TAB_SELECT_LIST (common/note_tab_messages.h), which the alarm page takes too.
// To the note page: its search by a user, UM_NOTE_TAB_SEARCH_SENDER, both ids and
// names empty to clear the search.
// To the chat page: its room search by a user, UM_TAB_CHAT_PARTICIPANT; at logout to
// the pages UM_PAGE_RESET, then to the chat page UM_CHAT_PAGE_LOGOUT (all three in
// tab_page_messages.h, which the pages include).
// To the main view, passed on to the navigation bar: a page's counter and mark image
// (the tab kind, an owned CString of the image's name in lParam).
constexpr UINT UM_TAB_COUNT_MAINVIEW = WM_USER + 147;
constexpr UINT UM_TAB_MARK_IMAGE = WM_USER + 854;

// To the main window at a SITE11 logout: the team lists the server filled are gone.
constexpr UINT UM_TEAM_LISTS_RESET = WM_USER + 800;

// From the main window's start after sign-in: the post-login set-up starts (wParam the
// lock-mode flag).
constexpr UINT UM_PROCESS_LOGIN_MAINVIEW = WM_USER + 41;
// Posted by the view to itself at the end of the set-up: the login module's action.
constexpr UINT UM_LOGIN_ACTION = WM_USER + 337;
// To the current page once the set-up is through: the main window is shown (1, 0).
constexpr UINT UM_TAB_MAIN_SHOWN = WM_USER + 658;
// To the web page of the SITE22 family after sign-in.
constexpr UINT UM_WEB_PAGE_SIGNED_IN = WM_USER + 1046;
// To the pages, each once per sign-in: start for the signed-in user. The users page
// opens its tree and asks for the own department, the note and alarm pages refresh
// their current list, the chat page reloads, the cloud and more pages start, the
// video page synchronises with its server.
constexpr UINT UM_TAB_USERS_AFTER_LOGIN = WM_USER + 1901;
constexpr UINT UM_TAB_REFRESH_CURRENT_LIST = WM_USER + 1902;
constexpr UINT UM_TAB_CHAT_RELOAD = WM_USER + 1903;
constexpr UINT UM_TAB_CLOUD_AFTER_LOGIN = WM_USER + 1904;
constexpr UINT UM_TAB_MORE_AFTER_LOGIN = WM_USER + 1905;
constexpr UINT UM_TAB_VIDEO_START_SYNC = WM_USER + 1906;

// What the view asks of its bars (the navigation bar, the top bar's buttons and the
// quick-menu bar). A hook left empty stands for a bar that does not exist yet: the
// view then asks nothing of it.
struct MainViewBarHooks {
  std::function<void(bool)> showNavigationBar;
  // The dimmed look of the minimise, maximise, restore, close and main-menu buttons.
  std::function<void(bool)> dimWindowButtons;
  std::function<void(bool)> showLogoButton;
  // Whether the quick menu is enabled and its bar has a window.
  std::function<bool()> quickMenuBarReady;
  std::function<void(bool)> showQuickMenuBar;
  // Only the bar's small tab beside the main window.
  std::function<void()> collapseQuickMenuBar;
};

// A counter of an outside system the server reports (mail, or one other system).
struct ExternalCounter {
  CString name;
  int value = 0;
};

// Whether the logout clears the launch login pair: its key is set and either its id
// is, or the key is the password-free launch marker U+0008.
bool LaunchPairClearedAtLogout(const CString& id, const CString& key);
// The spoken unread summary of the navigation captions and counters.
CString UnreadSummaryText(const std::vector<std::pair<CString, int>>& counters);
// The backup's suggested file name: "<application name>_<18-character time key>.bak".
CString MainMenuBackupFileName();

class CMainView : public CUSkinView {
 public:
  // ---- web pages and counters (main_view_web_pages.cpp) ----
  // The top-bar commands beside the counters.
  static constexpr UINT kMailCounterCommand = 1020;
  static constexpr UINT kOtherCounterCommand = 1021;
  static constexpr UINT kCounterRefreshCommand = 1022;
  static constexpr UINT kChatbotCommand = 1029;
  // What the top bar draws of a counter (999 at most).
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
  // The chat page lists the rooms with that user (the page frees both texts).
  void SearchChatRoomsWith(const CString& userId, const CString& userName);
  LRESULT OnSearchRoomsWithUser(WPARAM id, LPARAM name);

  // The main window tells the view when it became the visible view.
  void OnBecameVisible() { ++visibleNotices_; }
  int VisibleNotices() const { return visibleNotices_; }
  void OnMaximizedChanged(BOOL maximized) override;
  bool IsMaximizedLayout() const { return maximized_; }
  // Modal state: the view takes no input while another window runs modally over it.
  void EnterModal() { EnterModalState(); }
  void LeaveModal() { LeaveModalState(); }
  void SetQuickMenuState(int state) { quickMenuState_ = state; }
  int QuickMenuState() const { return quickMenuState_; }
  // The quick-menu bar beside the main window (main_view_quick_menu.cpp): made hidden
  // with the view and attached to the main window's frame, which tells it of moves.
  void CreateQuickMenuBar(CWnd* mainWindow);
  // The main window's start after sign-in: the bar open where the user keeps it open
  // (Client.ini SHOW_QUICKMENU "Y"), else its tab only; a SITE11 sign-in into lock mode
  // shows the tab only too.
  void ApplyQuickMenuStartState(bool lockModeFlag);
  CQuickMenus* QuickMenuBar() const {
    const_cast<CMainView*>(this)->BuildWaitingBars();
    return quickMenuBar_.get();
  }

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
  // By the module that Client.ini [LOGINVIEW] LOGIN_DLL names: at creation, with the
  // module's page, and again wherever that name may have changed.
  void LookUpLoginModuleEntries();

  // ---- top bar and navigation bar (main_view_frame.cpp) ----
  CMainViewTopBar& TopBar() {
    BuildWaitingBars();
    return *topBar_;
  }
  CUNavigationButtonView& NavigationView() {
    BuildWaitingBars();
    return navigationView_;
  }
  // Builds the quick-menu bar, the caption buttons and the navigation bar the creation
  // left waiting (nothing once they are built). What the bars would have posted to the
  // view when made is kept and handled where their posts stood in the queue.
  void BuildWaitingBars();
  bool BarsWaiting() const { return barsWaiting_; }
  void PostToUsersPage(UINT message, WPARAM wParam, LPARAM lParam) {
    PostToPage(TabPageKind::Users, message, wParam, lParam);
  }
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // ---- tab pages (main_view_pages.cpp) ----
  // The navigation id of a tab key (exact; any other key gives 1010).
  static int GetTabCommandId(const CString& key);
  // The pages of the main-function bits held now, each from its page creator (the
  // video page comes last, after the buttons: CreateVideoPage). They wait to be built
  // until the sign-in or until a page is first asked for.
  void CreateTabPages();
  void CreateVideoPage();
  // The page set of the mask, creating what has no window yet; the current page
  // stays. Never a second factory page, never the lock page; mask 0 keeps the more page.
  void RebuildTabPages(int mask);
  // With bit 0x02: the note page replaced by one of the factory's present generation.
  void RecreateNotePage(int mask);
  int FindTabIndex(const CNaviTab* page) const;
  const std::vector<CNaviTab*>& TabPages() const;
  // Builds the pages CreateTabPages left waiting (nothing once they are built).
  void BuildWaitingTabPages();
  bool TabPagesWaiting() const { return tabPagesWaiting_; }
  CNaviTab* PageOf(TabPageKind kind) const;
  CNaviTab* CurrentPage() const { return currentPage_; }
  // The navigation bar the selection marks its button in (0 until it exists).
  void SetNavigationBarWindow(HWND hwnd) { navigationBar_ = hwnd; }

  // ---- page selection (main_view_selection.cpp) ----
  void OnSelectTab(int id, LPARAM lParam);
  int CurrentNavigationId() const { return currentNavigationId_; }

  // ---- lock mode (main_view_lock.cpp) and the timers (main_view_timers.cpp) ----
  // On: every other frame is hidden and the lock page covers the view until the
  // password is given again; off: the page last asked for and what was hidden come
  // back.
  void SetLockMode(bool on);
  bool IsLockMode() const { return lockMode_; }
  CSubLockInterface* LockPage() const { return lockPage_.get(); }
  // The lock check of every page-show step: all pages hidden, the lock page shown.
  void ShowLockPage();
  // After sign-in: the idle thresholds from the settings and the one-second idle poll.
  void StartIdleWatch();
  void StopIdleWatch();
  static constexpr UINT_PTR kIdleTimerId = 2002;
  static constexpr UINT_PTR kSignOnRenewalTimerId = 2224;
  static constexpr UINT_PTR kWebTokenTimerId = 2225;
  // The interval of a running timer of the view, 0 when it is not running.
  UINT TimerInterval(UINT_PTR id) const;

  // The bars the view shows, hides and dims (empty hooks until they exist).
  void SetBarHooks(MainViewBarHooks hooks) { bars_ = std::move(hooks); }
  // The login view, told when the set-up is through.
  void SetLoginViewWindow(HWND hwnd) { loginView_ = hwnd; }

  // ---- logout and the main window's services (main_view_logout.cpp) ----
  // Another program's question for the selection: the selected rows of the users
  // page's visible tree or list (departments and users); empty unless the page shows.
  void CollectCheckedUsers(CStringArray& departmentIds, CStringArray& departmentNames, CStringArray& userIds,
                           CStringArray& userNames);
  // F1: the navigation counters above 0, spoken.
  void SpeakUnreadSummary();
  // Ctrl+Tab (forward) and Ctrl+Shift+Tab.
  void StepNavigation(bool forward);
  // The main window was shown (true) or hidden: the current page is told.
  void NotifyShown(bool shown);
  void RepaintMorePage();
  // The first reload of the note lists of the second note generation.
  void ReloadNoteListsOnce();
  // The users, cloud and chat pages drop what they show of the user.
  void ResetUserPages();

  // ---- the main menu (main_view_menu_commands.cpp) ----
  // The menu button: the rule menu, the SITE11 menu or the standard menu, shown and
  // its command run.
  void OnMainMenu();
  void RunMainMenuCommand(UINT command);
  // The menu's commands but the presence entries, one member each.
  using MainMenuCommand = void (CMainView::*)();
  struct MainMenuCommandEntry {
    UINT id;
    MainMenuCommand run;
  };
  static const std::vector<MainMenuCommandEntry>& MainMenuCommandTable();
  // The user's logout, from the main menu and the top bar's button alike: the exit where
  // the logout option ends the program, else the main window marked as logging out and
  // disconnected, the view reset and the login view told who logged out.
  void LogOutByUser();
  // How the view marks the main window as logging out (its disconnecting flag), before
  // it asks it to disconnect.
  void SetLogoutMark(std::function<void()> mark) { markLoggingOut_ = std::move(mark); }

  // ---- the favourites menu (main_view_favorite_menu.cpp) ----
  LRESULT OnFavoriteMenu(WPARAM wParam, LPARAM lParam);
  // Command n from 1 opens addresses[n - 1]; 40043 adds, 40044 edits.
  void RunFavoriteMenuCommand(UINT command, const CStringArray& addresses);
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

 protected:
  LRESULT OnRoomListChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnSelectTabMessage(WPARAM wParam, LPARAM lParam);
  // passed on (main_view_routing.cpp)
  LRESULT OnToNavigationBar(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnToMainWindowWithWParam(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnToMainWindowPlain(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnToUsersPage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnAddUsersToBuddyList(WPARAM wParam, LPARAM lParam);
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
  LRESULT OnLoginAction(WPARAM wParam, LPARAM lParam);
  void OnGpkiRegisterCommand();
  void DrawChrome(CDC* dc, Gdiplus::Graphics* graphics) override;
  void OnTopBarCommand(UINT id);
  LRESULT OnUserFilterState(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  // top bar and navigation bar
  void LayoutTopAndNavigation(int width, int height);
  BOOL PreTranslateToPage(MSG* msg);
  std::unique_ptr<CMainViewTopBar> topBar_;
  CUNavigationButtonView navigationView_;
  std::unique_ptr<Gdiplus::Image> navigationImage_;
  std::function<void()> restoreLoginFields_;
  std::function<void()> markLoggingOut_;
  int visibleNotices_ = 0;
  bool maximized_ = false;
  int quickMenuState_ = 0;
  std::unique_ptr<CQuickMenus, QuickMenuBarDeleter> quickMenuBar_;
  // lock mode
  // after sign-in
  void StartPagesForUser();
  void ApplyIdleThresholds();
  void StartSessionTimers();
  void RequestCoEditToken();
  void StartWebTokenRenewal();
  void ShowQuickMenuAndAttachedWindows();
  void TellPagesTheViewIsShown();
  void ApplySiteOptionsAfterLogin(bool lockModeFlag);
  void SendBadgeTotal();
  void ShowFirstTabUnlessChosen();
  void SelectBuddyListForFcFmUsers();
  void ShowQuickMenuBar(bool show);
  // logout and the main menu
  void ResetPagesForLogout();
  void ResetTeamPageForLogout();
  void LogOutWithNotice(UINT loginViewMessage);
  void SetPresenceFromMenu(int presence);
  void MainMenuLogout();
  void MainMenuExit();
  void MainMenuHide();
  void MainMenuLock();
  void MainMenuTopmost();
  void MainMenuSettings();
  void MainMenuReservation();
  void MainMenuNotifySettings();
  void MainMenuTalkFolder();
  void MainMenuNoteFolder();
  void MainMenuAbout();
  void MainMenuUpdate();
  void MainMenuFullUpdate();
  void MainMenuStickyProgram();
  void MainMenuNewStickyNote();
  void MainMenuShowStickyNotes();
  void MainMenuHideStickyNotes();
  void MainMenuStickyNoteSettings();
  void MainMenuMyInfo();
  void MainMenuChangePassword();
  void MainMenuAdminPage();
  void MainMenuCoworker();
  void MainMenuCertificate();
  void MainMenuManual();
  void MainMenuBackup();
  void MainMenuRestore();
  void MainMenuOldNoteBox();
  void MainMenuInstaller();
  void MainMenuOtherAccount();
  void MainMenuProfileEdit();
  void MainMenuResetDatabase();
  void MainMenuDataSync();
  // lock mode and the timers
  void EnsureLockPage();
  CRect LockPageArea() const;
  void PollIdleState();
  void RenewSignOn();
  void RenewWebToken();
  void StartViewTimer(UINT_PTR id, UINT intervalMs);
  void StopViewTimer(UINT_PTR id);
  bool lockMode_ = false;
  bool autoAway_ = false;
  std::unique_ptr<CSubLockInterface> lockPage_;
  std::map<UINT_PTR, UINT> timers_;
  MainViewBarHooks bars_;
  HWND loginView_ = 0;
  int tabRefreshes_ = 0;
  // creation steps, in their order after the skinned view exists
  void RunCreationSteps(CWnd* mainWindow);
  void WaitWithBars(CWnd* mainWindow);
  LRESULT OnBuildBars(WPARAM wParam, LPARAM lParam);
  // Posted at creation in place of the bars' own first posts.
  static constexpr UINT kBuildBarsMessage = WM_USER + 2226;
  bool barsWaiting_ = false;
  bool barPostsHeld_ = false;
  CWnd* barsOwner_ = nullptr;
  WPARAM heldUserFilterState_ = 0;
  int openingTab_ = 0;
  // The opening tab's selection, held until the pages it shows are built.
  bool openingTabHeld_ = false;
  void SelectOpeningTabOncePagesExist();
  void ConnectOwnBars();
  void CreateFonts();
  void LoadSizeSettings();
  void ReadQuickMenuSwitch();
  void LoadBarImages();
  void CreateCaptionButtons();
  void CreateNavigationBar();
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
  void AppendCreationPages();
  CRect PageArea() const;
  void HideAllPages();
  void ShowPage(TabPageKind kind);
  bool ShowsLockPageInstead();
  BOOL PostToPage(TabPageKind kind, UINT message, WPARAM wParam, LPARAM lParam);
  // The page's window, 0 when the page was never created (an owned post to it frees
  // its payload at once).
  HWND PageWindow(TabPageKind kind) const;
  // the preparation steps of a selected page (main_view_selection.cpp)
  void RefreshBanner(TabPageKind kind);
  void ClearUserSearch(TabPageKind alsoClears);
  void ResetNoteSearch();
  std::unique_ptr<CNaviTab> ownedPages_[kTabPageKinds];
  std::vector<CNaviTab*> pages_;
  bool tabPagesWaiting_ = false;
  bool videoPageWaiting_ = false;
  CNaviTab* currentPage_ = nullptr;
  int currentNavigationId_ = 0;
  HWND navigationBar_ = 0;
  int afterLoginRuns_ = 0;
  // web pages and counters
  void ShowWebTab(int id, const char* configKey, const CString& systemCode, bool onlySignedIn);
  ExternalCounter mailCounter_;
  ExternalCounter otherCounter_;
};
