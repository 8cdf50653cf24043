#pragma once
// The client's hub window: found by its class name by the companion programs and a
// second instance, it holds the login view before sign-in and the main view after it,
// owns the server connection and the tray icon, and is where every exit goes through.
// Closing it by hand only hides it: the client keeps running in the tray.
#include <array>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <vector>
#include <mutex>
#include <thread>

#include "app/main_window_services.h"
#include "app/main_window_jobs.h"
#include "app/update_check.h"
#include "login/login_host.h"
#include "login/login_view.h"
#include "mainview/main_view.h"
#include "net/ssl_socket.h"
#include "platform/draw/icon.h"
#include "platform/window/tray_icon.h"
#include "ui/skin/skin_frame_wnd.h"

class CMigrationWnd;

class CMainWindow : public CUSkinFrameWnd, public ILoginHost {
 public:
  CMainWindow();
  ~CMainWindow() override;

  // Creates the hidden frame at the rectangle with the main-window class name.
  BOOL CreateMainFrame(const RECT& rect);

  CLoginView& LoginView() { return loginView_; }
  CMainView& MainView() { return mainView_; }
  CSSLSocket& Socket() { return socket_; }
  CUpdateChecks& UpdateChecks() { return updateChecks_; }

  // ---- the login view's host (login/login_host.h) ----
  void SendLogin(HWND loginView) override;
  void StartManualUpdateCheck() override { updateChecks_.StartManual(m_hWnd); }
  void ShowMessengerInfo() override;

  // ---- views ----
  void ShowLoginView();

  // ---- tray ----
  void AddTrayIcon();
  void UpdateTrayIcon(int status);
  void SetTrayIconImage(int kind);
  void StartTrayBlink();
  void StopTrayBlink();
  bool IsTrayBlinking() const { return blinking_.load(); }
  CString GetStatusText(int status, bool parenthesised) const;
  const CStringArray& StatusNames() const { return statusNames_; }

  // ---- exit ----
  void OnExitProgram();
  LRESULT OnQueryEndSession(WPARAM wParam, LPARAM lParam);
  void RestoreLoginFields();
  bool IsClosing() const { return closing_ != 0; }
  // The logout's local steps: nothing queued for the old session goes out later, and
  // the session's pictures are forgotten.
  void EndSessionLocally();

  // ---- account requests (made by the login view and the password dialog before or
  // outside sign-in; main_window_account_requests.cpp) ----
  // Each opens a connection on the auth port when none is up; the request is kept and
  // written when that connection comes up, and it carries nothing else.
  void SendChangePassword(const CString& id, const CString& newPassword) override;
  void SendOtpRequest(const CString& id, const CString& value) override;
  void SendVerifyRequest(const CString& id, const CString& value) override;
  void SendVerifyOtpRequest(const CString& first, const CString& second, const CString& third,
                            const CString& fourth) override;
  // The socket's connection is one opened for account requests.
  bool IsAuthConnection() const { return accountConnection_; }
  // For the connection handlers: true when the event belonged to an account
  // connection and was handled (no sign-in, no reconnect follows).
  bool TakeAccountSocketConnected();
  bool TakeAccountSocketClosed();
  // The answer has come: the account connection ends.
  void CloseAccountConnection() override;
  size_t PendingAccountRequests() const { return accountRequests_.size(); }
  // The clock, presence menu, requests of other programs and peers, calls and updates.
  CMainWindowServices& Services() { return services_; }
  // A disconnect the client asked for itself.
  void SetDisconnectingFlag() { disconnecting_ = 1; }

  // Win+arrow over a skinned frame snaps the frame instead of reaching the desktop;
  // Win+Ctrl+arrow goes on. Installed once, for the program's lifetime.
  static LRESULT KeyboardHookProc(int code, WPARAM wParam, LPARAM lParam);

  // ---- server connection (main_window_connection.cpp) ----
  // The login view's hand-over: keeps the id and password for the sign-in and posts
  // UM_CONNECT. The sign-on marker (U+0008) keeps the password already kept for the
  // same id only.
  void Connect(const CString& id, const CString& password) override;
  BOOL ProbeServer(const CString& address);
  bool IsOnline() const override { return online_.load(); }
  bool IsDisconnecting() const { return disconnecting_ != 0; }
  bool IsReconnectThreadRunning() const { return reconnectRunning_.load(); }
  // The Server.ini [SERVER] IP pieces in the order they are probed.
  static CStringArray ProbeOrder(const CStringArray& pieces, const CString& localAddress);
  // The extra reconnect wait of the thread, from the first adapter's address.
  static int ReconnectSpreadSeconds(const CStringArray& macAddresses);
  // ---- post-login start-up (main_window_after_login.cpp) ----
  void StartAfterLogin();
  void LaunchStickyNotes();
  void CloseStickyNotes();
  // The rectangle the signed-in window takes from LASTPOS (Part of StartAfterLogin).
  static CRect MainWindowPlacement(const CString& lastPos, const CRect& current, int* width, int* height);

  // The emoticon picker docked beside the window (app/main_window_pop_ups.cpp): made
  // on first use, then shown and brought to the front.
  void ShowEmoticonPicker();
  CWnd* EmoticonPicker() const { return emoticonPicker_; }
  HWND ReservationWindow() const { return reservationWindow_; }

  static constexpr UINT_PTR kBlinkTimerId = 1175;
  static constexpr UINT kBlinkIntervalMs = 500;

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnClose();
  void OnSize(UINT type, int cx, int cy);
  void OnMove(int x, int y);
  void OnActivate(UINT state, CWnd* other, BOOL minimized);
  void OnTimer(UINT_PTR id);
  BOOL OnCopyData(CWnd* sender, COPYDATASTRUCT* data);
  // The application object owns the main window: its end ends the message loop only.
  void PostNcDestroy() override;
  CString FrameClassName() const override;
  LRESULT OnSwitchView(WPARAM wParam, LPARAM lParam);
  // The main view's services (main_window_view_keys.cpp): F1, Ctrl+Tab, the show
  // and hide notices and the lists' first reload.
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnShowWindow(BOOL show, UINT status);
  LRESULT OnReloadNoteLists(WPARAM wParam, LPARAM lParam);
  LRESULT OnTaskbarCreated(WPARAM wParam, LPARAM lParam);
  LRESULT OnTrayRefresh(WPARAM wParam, LPARAM lParam);
  LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);
  LRESULT OnQuickMenuState(WPARAM wParam, LPARAM lParam);
  LRESULT OnCloseEmoticon(WPARAM wParam, LPARAM lParam);
  LRESULT OnChildClosed(WPARAM wParam, LPARAM lParam);
  LRESULT OnOpenTalk(WPARAM wParam, LPARAM lParam);
  LRESULT OnQueryPresence(WPARAM wParam, LPARAM lParam);
  LRESULT OnRequestUserInfo(WPARAM wParam, LPARAM lParam);
  LRESULT OnForwardToMainView(WPARAM wParam, LPARAM lParam);
  LRESULT OnForwardDepartmentInvite(WPARAM wParam, LPARAM lParam);
  LRESULT OnRoomListChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnModalOn(WPARAM wParam, LPARAM lParam);
  LRESULT OnModalOff(WPARAM wParam, LPARAM lParam);
  LRESULT OnRebuildTabs(WPARAM wParam, LPARAM lParam);
  LRESULT OnRecreateNoteTab(WPARAM wParam, LPARAM lParam);
  LRESULT OnBuildTabPages(WPARAM wParam, LPARAM lParam);
  LRESULT OnTabConfigChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnQuickMenuChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnLoginViewCallback(WPARAM wParam, LPARAM lParam);
  LRESULT OnNoticeText(WPARAM wParam, LPARAM lParam);
  LRESULT OnShowToast(WPARAM wParam, LPARAM lParam);
  LRESULT OnPopUpRoomWindow(WPARAM wParam, LPARAM lParam);  // app/room_window_requests.cpp
  // app/main_window_small_requests.cpp
  LRESULT OnOpenRoomWindow(WPARAM wParam, LPARAM lParam);
  LRESULT OnForwardReadMark(WPARAM wParam, LPARAM lParam);
  LRESULT OnForwardMemberRead(WPARAM wParam, LPARAM lParam);
  LRESULT OnRequestUserDetail(WPARAM wParam, LPARAM lParam);
  LRESULT OnShowUserDetail(WPARAM wParam, LPARAM lParam);
  LRESULT OnSendUserInfoRequest(WPARAM wParam, LPARAM lParam);
  LRESULT OnReportError(WPARAM wParam, LPARAM lParam);
  LRESULT OnOpenTokenService(WPARAM wParam, LPARAM lParam);
  LRESULT OnOpenLinkItem(WPARAM wParam, LPARAM lParam);
  LRESULT OnRequestSiteToken(WPARAM wParam, LPARAM lParam);
  LRESULT OnRefreshAll(WPARAM wParam, LPARAM lParam);
  LRESULT OnOpenNoteNow(WPARAM wParam, LPARAM lParam);
  LRESULT OnOpenNoteTo(WPARAM wParam, LPARAM lParam);
  // app/main_window_pop_ups.cpp
  LRESULT OnShowNoteBox(WPARAM wParam, LPARAM lParam);
  LRESULT OnOpenReservation(WPARAM wParam, LPARAM lParam);
  LRESULT OnDivertCallList(WPARAM wParam, LPARAM lParam);
  LRESULT OnShowEmoticon(WPARAM wParam, LPARAM lParam);
  LRESULT OnQueryEmoticon(WPARAM wParam, LPARAM lParam);
  LRESULT OnStopFlash(WPARAM wParam, LPARAM lParam);
  // app/main_window_page_forwards.cpp
  LRESULT OnTeamTabPath(WPARAM wParam, LPARAM lParam);
  LRESULT OnForwardToTeamTab(WPARAM wParam, LPARAM lParam);
  LRESULT OnForwardToUsersTab(WPARAM wParam, LPARAM lParam);
  // UM_USER_SEARCH_CLOSED: passed on to the users tab.
  LRESULT OnUserSearchClosed(WPARAM wParam, LPARAM lParam);
  LRESULT OnPassOnToMainView(WPARAM wParam, LPARAM lParam);
  LRESULT OnReloadLoginIdList(WPARAM wParam, LPARAM lParam);
  LRESULT OnReloadRoomTab(WPARAM wParam, LPARAM lParam);
  LRESULT OnExitRequest(WPARAM wParam, LPARAM lParam);
  LRESULT OnQueryEndSessionMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnAutoLoginSettings(WPARAM wParam, LPARAM lParam);
  LRESULT OnServiceMessage(WPARAM wParam, LPARAM lParam);
  // ---- server connection ----
  LRESULT OnConnect(WPARAM wParam, LPARAM lParam);
  LRESULT OnSocketConnected(WPARAM wParam, LPARAM lParam);
  LRESULT OnSocketClosed(WPARAM wParam, LPARAM lParam);
  LRESULT OnDisconnect(WPARAM wParam, LPARAM lParam);
  LRESULT OnDualLogin(WPARAM wParam, LPARAM lParam);
  LRESULT OnGiveUpReconnect(WPARAM wParam, LPARAM lParam);
  LRESULT OnResumeLoginTimers(WPARAM wParam, LPARAM lParam);
  LRESULT OnDropConnection(WPARAM wParam, LPARAM lParam);
  LRESULT OnArmSignInTimer(WPARAM wParam, LPARAM lParam);
  LRESULT OnPowerBroadcast(WPARAM wParam, LPARAM lParam);
  LRESULT OnReconnectGaveUp(WPARAM wParam, LPARAM lParam);
  void OnLogout();
  void OnServerConnected() override;
  void OnServerDisconnected() override;
  bool OnConnectionTimer(UINT_PTR id);
  // ---- post-login start-up ----
  LRESULT OnLoggedIn(WPARAM wParam, LPARAM lParam);
  LRESULT OnCheckAccount(WPARAM wParam, LPARAM lParam);
  LRESULT OnShowConsent(WPARAM wParam, LPARAM lParam);
  LRESULT OnPasswordPrompt(WPARAM wParam, LPARAM lParam);
  LRESULT OnStartSecondFactor(WPARAM wParam, LPARAM lParam);
  // The preview download of a received line has ended: the line is stored.
  LRESULT OnStoreTransferTalk(WPARAM wParam, LPARAM lParam);
  LRESULT OnDownloadCreated(WPARAM wParam, LPARAM lParam);
  // A team-channel line from the server, and the store's notice that it was stored.
  LRESULT OnTeamTalkLine(WPARAM wParam, LPARAM lParam);
  LRESULT OnTeamLineStored(WPARAM wParam, LPARAM lParam);
  // The end of a team list, and the request to open the second channel window.
  LRESULT OnTeamListEnd(WPARAM wParam, LPARAM lParam);
  LRESULT OnOpenTribune(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  HWND TeamTabWindow() const;
  void FitLoginWindow();
  void LoadPresenceIcons();
  void DestroyPresenceIcons();
  HICON IconForKind(int kind) const;
  CString AppName() const;
  void StoreLastPositionUnlessSpecial();
  void CloseSocketWaiting();
  void PlaceViews(int cx, int cy);
  void PlaceEmoticonPicker();
  enum class AccountRequestKind { kChangePassword, kOtp, kVerify, kVerifyOtp };
  struct AccountRequest {
    AccountRequestKind kind;
    CString command;
    bool written = false;
  };
  void SendAccountRequest(AccountRequestKind kind, const CString& command);
  void ReportAccountRequestFailed(AccountRequestKind kind);
  // ---- server connection ----
  // What follows the end of a deliberate disconnect, run from UM_SOCKET_CLOSED (or at
  // once when no connection was up): the callers never wait for the socket.
  enum class AfterClose { kNothing, kShowLogin, kPowerResume };
  void InstallSignInServices();
  void Disconnect(AfterClose after);
  void RunAfterClose();
  void StartConnectThread();
  void ShowLoginAndReset();
  void StartReconnectThread();
  void StopReconnectThread();
  void ReconnectThreadProc(int seconds, int attempts, int spread);
  bool WaitUnlessDisconnecting(int seconds);
  void BroadcastConnectionState(int state);
  void CloseOpenNotices();
  bool SiteIdentityLogin() const;
  void PlaceForMainView();

  NOTIFYICONDATA trayData_;
  std::array<HICON, 6> presenceIcons_{};
  HICON blinkIcon_ = nullptr;
  int closing_ = 0;
  CStringArray statusNames_;
  CSSLSocket socket_;
  CLoginView loginView_;
  CMainView mainView_;
  int disconnecting_ = 0;
  std::atomic<bool> online_{false};
  std::atomic<bool> stopReconnect_{false};
  std::atomic<bool> reconnectRunning_{false};
  std::mutex reconnectLock_;
  std::condition_variable reconnectWake_;
  std::thread reconnectThread_;
  AfterClose afterClose_ = AfterClose::kNothing;
  bool connectPending_ = false;  // a Connect waits for the old socket's end
  CString keptPasswordOwner_;
  CString resumeUserId_;
  bool powerEventSeen_ = false;
  bool signedInAtPowerEvent_ = false;
  std::atomic<bool> blinking_{false};
  bool blinkShowsMessage_ = false;
  CWnd* emoticonPicker_ = nullptr;
  HWND reservationWindow_ = 0;  // by handle: the window goes with its own close
  CWnd* browserPopup_ = nullptr;
  std::vector<AccountRequest> accountRequests_;
  std::unique_ptr<CMigrationWnd> migrationWindow_;
  bool accountConnection_ = false;
  CMainWindowServices services_{*this};
  CMainWindowJobQueue jobs_;
  CUpdateChecks updateChecks_;
};

// The registered "TaskbarCreated" message: the tray came back and needs its icon again.
UINT TaskbarCreatedMessage();
