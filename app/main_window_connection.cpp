// The main window's side of the server connection: when it connects and to which of the
// configured addresses, the sign-in timers, what a lost connection does, how it is
// retried, and the deliberate ends (logout, give-up, dual login, sleep).
//
// A deliberate end never waits on the user-interface thread: it closes the socket and
// leaves what must follow to the socket's UM_SOCKET_CLOSED, so the connection's own
// sends to this window keep being served meanwhile.
#include <chrono>

#include "alerts/notice_window.h"
#include "app/connection_messages.h"
#include "app/main_window.h"
#include "common/alert_box.h"
#include "common/debug_log.h"
#include "common/error_report.h"
#include "common/identifiers.h"
#include "common/launch_values.h"
#include "common/main_window_messages.h"
#include "common/messenger_mgr.h"
#include "common/server_addresses.h"
#include "common/session_state.h"
#include "common/shared_helpers.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "login/second_factor_dialog.h"
#include "net/io_timeout_socket.h"
#include "net/net_messages.h"
#include "net/processor.h"
#include "net/signin_values.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "storage/store_neighbours.h"
#include "ui/skin/lock_window.h"

namespace {

constexpr char16_t kSignOnMarker = u'\b';

int SiteFlag(int SiteProfileValues::*member) { return qv::SiteProfile().Get(member); }

CString ServerIniIp() {
  CString value;
  ReadProfileText(GetProgramFolder() + "Server.ini", "SERVER", "IP", CString(), value, 1024);
  return value;
}

// Server.ini [SERVER] PROBE_PORT lets the development server name its probe port; the
// fixed 18000 stays the default.
int ProbePort() {
  CString value;
  ReadProfileText(GetProgramFolder() + "Server.ini", "SERVER", "PROBE_PORT", CString(), value, 16);
  bool ok = false;
  const int port = value.toInt(&ok);
  return ok && port > 0 && port < 65536 ? port : kProbePort;
}

int ReconnectSeconds() {
  const CString fallback = GetSiteCode() == "SITE31" ? "20" : "40";
  bool ok = false;
  const int seconds = ReadSetting("CLIENT", "RECONNECT_TIME", "Client.ini", fallback).toInt(&ok);
  return ok && seconds >= 0 ? seconds : fallback.toInt();
}

bool FixedReconnect() { return ReadSetting("CLIENT", "USE_RECONNECT_TYPE", "Client.ini", "RANDOM") == "FIX"; }

bool IsOddHost(const CString& address) {
  const int dot = address.lastIndexOf('.');
  bool ok = false;
  const int last = address.mid(dot + 1).toInt(&ok);
  return ok && (last % 2) == 1;
}

}  // namespace

// ---- hand-over from the login view ----

void CMainWindow::Connect(const CString& id, const CString& password) {
  // The pages take the session's messages through their registered windows.
  mainView_.BuildWaitingTabPages();
  SetMyUserId(id);
  const bool marker = password.size() == 1 && password.at(0) == QChar(kSignOnMarker);
  // A kept password serves a sign-on identity of the same account only: another
  // account never signs in with the previous user's password.
  const bool keepPassword = marker && !GetLoginPassword().isEmpty() && keptPasswordOwner_ == GetMyUserId();
  if (!keepPassword) {
    SetLoginPassword(password);
    keptPasswordOwner_ = GetMyUserId();
  }
  // Every sign-in the user starts passes the second factor again, whatever an earlier
  // session of this process settled.
  SetSecondFactorRequired(true);
  DebugLog("Connect : Id(%s)\n", id);
  PostMessage(UM_CONNECT, 0, 0);
}

void CMainWindow::SendLogin(HWND loginView) { CProcessor::GetInstance().SendLogin(&socket_, loginView, mainView_.m_hWnd); }

CStringArray CMainWindow::ProbeOrder(const CStringArray& pieces, const CString& localAddress) {
  if (pieces.size() < 2) return {};
  if (IsOddHost(localAddress)) return {pieces[1], pieces[0]};
  return {pieces[0], pieces[1]};
}

BOOL CMainWindow::ProbeServer(const CString& address) {
  CIOTimeOutSocket probe;
  if (!probe.Create()) return FALSE;
  probe.ArmTimeout(kProbeTimeoutMs);
  if (!probe.Connect(address, static_cast<UINT>(ProbePort()))) {
    probe.Close();
    return FALSE;
  }
  ServerAddresses addresses = qv::GetServerAddresses();
  addresses.serverHost = addresses.proxyHost = addresses.cloudHost = address;
  qv::SetServerAddresses(addresses);
  probe.ShutDown();
  probe.Close();
  return TRUE;
}

LRESULT CMainWindow::OnConnect(WPARAM, LPARAM) {
  // The old connection's end comes first; its UM_SOCKET_CLOSED starts this one.
  if (socket_.IsConnected()) {
    connectPending_ = true;
    if (disconnecting_ == 0) Disconnect(AfterClose::kNothing);
    return 0;
  }
  const CStringArray pieces = ServerIniIp().split(',');
  const CStringArray order = ProbeOrder(pieces, GetLocalIpAddress());
  if (!order.isEmpty() && !ProbeServer(order[0])) ProbeServer(order[1]);
  StartConnectThread();
  return 0;
}

void CMainWindow::StartConnectThread() {
  const ServerAddresses addresses = qv::GetServerAddresses();
  socket_.Connect(addresses.serverHost, addresses.serverPort, m_hWnd);
}

// ---- the connection is up ----

LRESULT CMainWindow::OnSocketConnected(WPARAM, LPARAM) {
  // A connection opened for the login view's account requests signs nobody in.
  if (TakeAccountSocketConnected()) return 0;
  // Error reports go out only while this flag says the server is there.
  SetServerConnectedFlag(1);
  SetTimer(TIMER_SEND_LOGIN, kSendLoginDelayMs);
  SetTimer(TIMER_TIME_REQUEST, kTimeRequestPeriodMs);
  if (disconnecting_ == 0) BroadcastConnectionState(1);
  disconnecting_ = 0;
  return 0;
}

bool CMainWindow::OnConnectionTimer(UINT_PTR id) {
  const bool authPortOnly = IsSite11Edition() && socket_.Port() == qv::GetServerAddresses().authPort;
  switch (id) {
    case TIMER_SEND_LOGIN:
      KillTimer(id);
      if (!authPortOnly) CProcessor::GetInstance().SendLogin(&socket_, loginView_.m_hWnd, mainView_.m_hWnd);
      return true;
    case TIMER_TIME_REQUEST:
      if (authPortOnly) KillTimer(id);
      if (!authPortOnly) CProcessor::GetInstance().SendString("timeRequest");
      return true;
    case TIMER_SIGNIN_TIMEOUT:
      KillTimer(id);
      // An open second factor has the login view's longer time instead.
      if (IsSecondFactorDialogOpen()) return true;
      if (!IsSignedInFlag() && socket_.IsConnected()) {
        DebugLog("sign-in not completed in time; closing the connection\n");
        socket_.Close();
      }
      return true;
    case TIMER_RECONNECT_FIX:
      KillTimer(id);
      StartConnectThread();
      return true;
    default:
      return false;
  }
}

LRESULT CMainWindow::OnArmSignInTimer(WPARAM wParam, LPARAM) {
  if (wParam == 0) {
    KillTimer(TIMER_SIGNIN_TIMEOUT);
  } else {
    SetTimer(TIMER_SIGNIN_TIMEOUT, static_cast<UINT>(wParam));
  }
  return 0;
}

LRESULT CMainWindow::OnResumeLoginTimers(WPARAM, LPARAM) {
  SetTimer(TIMER_SEND_LOGIN, kSendLoginDelayMs);
  SetTimer(TIMER_TIME_REQUEST, kTimeRequestPeriodMs);
  disconnecting_ = 0;
  return 0;
}

LRESULT CMainWindow::OnDropConnection(WPARAM, LPARAM) {
  disconnecting_ = 1;
  if (socket_.IsConnected()) socket_.Close();
  return 0;
}

// ---- the connection is gone ----

void CMainWindow::BroadcastConnectionState(int state) {
  const bool persistentOnly = IsSite11Edition() && state == 0;
  for (CUSkinFrameWnd* frame : OpenFrameList()) {
    if (frame == nullptr || frame->m_hWnd == 0) continue;
    if (persistentOnly && frame != this) {
      frame->PostMessage(WM_CLOSE);
      continue;
    }
    frame->PostMessage(UM_SERVER_STATE, static_cast<WPARAM>(state), 0);
  }
}

void CMainWindow::CloseOpenNotices() {
  std::vector<CNoticeWindow*> notices = CNoticeWindow::OpenNotices();
  for (auto it = notices.rbegin(); it != notices.rend(); ++it) {
    if (*it != nullptr && (*it)->m_hWnd != 0) (*it)->SendMessage(WM_CLOSE);
  }
}

LRESULT CMainWindow::OnSocketClosed(WPARAM, LPARAM) {
  // Signed in until here, whatever ended the connection.
  SetSignedInFlag(false);
  if (TakeAccountSocketClosed()) return 0;
  SetServerConnectedFlag(0);
  KillTimer(TIMER_TIME_REQUEST);
  KillTimer(TIMER_SEND_LOGIN);
  GETSINGLE(CMessengerMgr).SetNotificationsReady(false);
  // Lines held for an open second factor belong to the connection that just ended.
  CProcessor::GetInstance().DropHeldLines();
  SetSecondFactorRequired(true);
  CDBEmulator::GetInstance().ClearDirectoryCache();
  CloseOpenNotices();
  BroadcastConnectionState(0);
  if (disconnecting_ == 0) {
    const bool noRetryAfterPassport = IsPassportSignInFlag() && SiteFlag(&SiteProfileValues::noReconnectAfterPassport);
    if (!noRetryAfterPassport) {
      if (FixedReconnect()) {
        SetTimer(TIMER_RECONNECT_FIX, static_cast<UINT>(ReconnectSeconds() * 1000));
      } else if (!reconnectRunning_.load()) {
        StartReconnectThread();
      }
    }
  } else {
    DebugLog("연결 종료 Show Login\r\n");
    RunAfterClose();
  }
  disconnecting_ = 0;
  if (connectPending_) {
    connectPending_ = false;
    PostMessage(UM_CONNECT, 0, 0);
  }
  return 0;
}

// ---- deliberate ends ----

void CMainWindow::Disconnect(AfterClose after) {
  if (IsMainViewShownFlag() && !IsZoomed() && !IsIconic() && !IsMaximizedByFrame() && !IsMinimizedByFrame()) {
    CRect rect;
    GetWindowRect(&rect);
    WriteConfigTable("LASTPOS", QStringLiteral("%1,%2,%3,%4").arg(rect.left).arg(rect.top).arg(rect.right).arg(rect.bottom));
  }
  disconnecting_ = 1;
  stopReconnect_.store(true);
  reconnectWake_.notify_all();
  KillTimer(TIMER_RECONNECT_FIX);
  if (after != AfterClose::kNothing) afterClose_ = after;
  if (socket_.IsConnected()) {
    socket_.Close();
    return;
  }
  // No connection to wait for: what follows its end follows now.
  RunAfterClose();
}

void CMainWindow::RunAfterClose() {
  const AfterClose after = afterClose_;
  afterClose_ = AfterClose::kNothing;
  switch (after) {
    case AfterClose::kNothing:
      if (IsMainViewShownFlag()) ShowLoginAndReset();
      break;
    case AfterClose::kShowLogin:
      ShowLoginAndReset();
      break;
    case AfterClose::kPowerResume: {
      ShowLoginAndReset();
      disconnecting_ = 0;
      if (!resumeUserId_.isEmpty() && signedInAtPowerEvent_) {
        loginView_.SetLoginStatus(QStringLiteral(u"재접속 중입니다."));
        loginView_.EnableLoginForm(false);
        // The logout reset empties an unsaved password field: the kept password of the
        // same account signs in again then, as after a lost connection.
        const CString typed = loginView_.GetPasswordText();
        Connect(resumeUserId_, typed.isEmpty() ? CString(QChar(kSignOnMarker)) : typed);
        powerEventSeen_ = false;
      }
      break;
    }
  }
}

void CMainWindow::ShowLoginAndReset() {
  ShowLoginView();
  mainView_.ResetForLogout();
}

LRESULT CMainWindow::OnDisconnect(WPARAM, LPARAM) {
  Disconnect(AfterClose::kNothing);
  return 0;
}

void CMainWindow::OnLogout() { Disconnect(AfterClose::kShowLogin); }

LRESULT CMainWindow::OnGiveUpReconnect(WPARAM wParam, LPARAM) {
  if (wParam != 0) ForgetWaitOverlay();
  Disconnect(AfterClose::kShowLogin);
  return 0;
}

// The reconnect thread's give-up when no notice covers the main view (lost during the
// sign-in, or the notice was never shown): back to the login view.
LRESULT CMainWindow::OnReconnectGaveUp(WPARAM, LPARAM) {
  if (CLockWindow* overlay = WaitOverlay()) {
    // As if its cancel button were pressed.
    overlay->PostMessage(WM_COMMAND, CLockWindow::kCancelButtonId, 0);
    if (!qv::SiteProfile().Get(&SiteProfileValues::giveUpToLogin)) ForgetWaitOverlay();
    return 0;
  }
  Disconnect(AfterClose::kShowLogin);
  return 0;
}

bool CMainWindow::SiteIdentityLogin() const {
  return SiteFlag(&SiteProfileValues::windowsUserLogin) != 0 || SiteFlag(&SiteProfileValues::computerNameLogin) != 0;
}

LRESULT CMainWindow::OnDualLogin(WPARAM wParam, LPARAM) {
  const CString address = qv::TakePostedValue<CString>(wParam);
  Disconnect(AfterClose::kShowLogin);
  if (SiteIdentityLogin()) {
    if (SiteFlag(&SiteProfileValues::identityLoginExits)) OnExitProgram();
    return 0;
  }
  if (SiteFlag(&SiteProfileValues::logoutExits)) {
    OnExitProgram();
    return 0;
  }
  CString text = CResourceMgr::GetInstance().GetString("ST_DUAL_MONITOR_MESSAGE",
                                                       QStringLiteral(u"다른 PC에서 동일한 아이디로 로그인 하였습니다."));
  if (!address.isEmpty() && address == GetLocalIpAddress()) {
    text = CResourceMgr::GetInstance().GetString(
        "ST_NETWORK_MESSAGE", QStringLiteral(u"네트워크가 변경되어 접속을 종료합니다.\r\n네트워크 상태를 확인해주세요."));
  }
  text.replace("<BR>", "\r\n");
  text.replace("<LOCAL_IP>", address);
  ShowAlertBox(text, m_hWnd);
  return 0;
}

LRESULT CMainWindow::OnPowerBroadcast(WPARAM wParam, LPARAM) {
  const int event = static_cast<int>(wParam);
  if (!powerEventSeen_) {
    powerEventSeen_ = true;
    signedInAtPowerEvent_ = IsMainViewShownFlag();
  }
  const bool suspend = event == 0 || event == 1 || event == 4 || event == 5;
  if (!suspend && event != 7) return TRUE;
  const CString userId = GetMyUserId();
  const bool exits = SiteIdentityLogin() ? SiteFlag(&SiteProfileValues::identityLoginExits) != 0
                                         : SiteFlag(&SiteProfileValues::logoutExits) != 0;
  if (SiteIdentityLogin() || exits) {
    Disconnect(AfterClose::kNothing);
    if (exits) OnExitProgram();
    return TRUE;
  }
  if (suspend) {
    DebugLog("전원 알림 Show Login : %d\r\n", event);
    Disconnect(AfterClose::kShowLogin);
    return TRUE;
  }
  DebugLog("시스템 대기모드 복귀 Show Login\r\n");
  resumeUserId_ = userId;
  ShowWindow(SW_SHOW);
  KeepInVirtualScreen();
  Disconnect(AfterClose::kPowerResume);
  return TRUE;
}

// ---- retrying ----

int CMainWindow::ReconnectSpreadSeconds(const CStringArray& macAddresses) {
  if (macAddresses.isEmpty()) return 5;
  bool ok = false;
  const int last = macAddresses.first().right(2).toInt(&ok, 16);
  return ((ok ? last : 0) % 5 + 1) * 5;
}

bool CMainWindow::WaitUnlessDisconnecting(int seconds) {
  std::unique_lock<std::mutex> hold(reconnectLock_);
  reconnectWake_.wait_for(hold, std::chrono::seconds(seconds), [this] { return stopReconnect_.load(); });
  return !stopReconnect_.load();
}

void CMainWindow::StartReconnectThread() {
  StopReconnectThread();
  stopReconnect_.store(false);
  CStringArray macs;
  ListMacAddresses(macs);
  const int attempts = SiteFlag(&SiteProfileValues::logoutExits) ? 1 : 3;
  reconnectRunning_.store(true);
  reconnectThread_ = std::thread(&CMainWindow::ReconnectThreadProc, this, ReconnectSeconds(), attempts,
                                 ReconnectSpreadSeconds(macs));
}

void CMainWindow::StopReconnectThread() {
  stopReconnect_.store(true);
  reconnectWake_.notify_all();
  if (reconnectThread_.joinable()) reconnectThread_.join();
}

void CMainWindow::ReconnectThreadProc(int seconds, int attempts, int spread) {
  const HWND window = m_hWnd;
  bool connectFailedAfterProbe = false;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    if (!WaitUnlessDisconnecting(seconds)) break;
    if (!socket_.ProbeReachable()) {
      connectFailedAfterProbe = false;
      continue;
    }
    if (!connectFailedAfterProbe && !WaitUnlessDisconnecting(spread)) break;
    if (stopReconnect_.load()) break;
    if (socket_.ConnectSync()) {
      reconnectRunning_.store(false);
      return;
    }
    connectFailedAfterProbe = true;
  }
  if (!stopReconnect_.load()) ::PostMessage(window, UM_RECONNECT_GAVE_UP, 0, 0);
  reconnectRunning_.store(false);
}

// ---- the connection state as the main window shows it ----

void CMainWindow::OnServerConnected() {
  mainView_.RefreshTabs();
  online_.store(true);
  GETSINGLE(CMessengerMgr).SetClientOnline(true);
  // The store tells open chat windows of read marks only while this is set.
  SetMainWindowConnected(true);
  if (WaitOverlay() != nullptr) CloseWaitOverlay();
}

void CMainWindow::OnServerDisconnected() {
  if (::IsWindow(reservationWindow_)) ::PostMessage(reservationWindow_, WM_CLOSE, 0, 0);  // hidden, kept
  online_.store(false);
  GETSINGLE(CMessengerMgr).SetClientOnline(false);
  SetMainWindowConnected(false);
  if (disconnecting_ != 0 || !mainView_.IsWindowVisible() || WaitOverlay() != nullptr) return;
  ShowWaitOverlay(QStringLiteral(u"서버에 재접속 중입니다."), QStringLiteral(u"잠시만 기다려 주세요."));
  SetWaitOverlayTarget(&mainView_);
  for (CWnd* button : mainView_.PassThroughButtons()) AddWaitOverlayWindow(button);
}

void CMainWindow::InstallSignInServices() {
  CProcessor& processor = CProcessor::GetInstance();
  processor.SetMainWindow(m_hWnd);
  const HWND window = m_hWnd;
  processor.SetSignInTimerArm([window](int ms) { ::PostMessage(window, UM_ARM_SIGNIN_TIMER, static_cast<WPARAM>(ms), 0); });
}
