#include "app/quorvexdesk_app.h"


#include <QFile>
#include <QTimer>

#include "app/command_line.h"
#include "app/font_warm_up.h"
#include "app/main_window.h"
#include "app/restart.h"
#include "app/site_profile.h"
#include "app/startup_services.h"
#include "app/tab_configuration.h"
#include "app/startup_values.h"
#include "app/window_placement.h"
#include "common/close_all_windows.h"
#include "common/debug_log.h"
#include "common/emoticon_table.h"
#include "common/file_cleanup.h"
#include "common/file_types.h"
#include "common/idle_detector.h"
#include "common/launch_values.h"
#include "common/main_window_messages.h"
#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/shell_shortcuts.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/startup_switches.h"
#include "common/tag_fonts.h"
#include "common/text_convert.h"
#include "common/user_folders.h"
#include "net/connection_settings.h"
#include "net/file_transfer_mgr.h"
#include "net/signin_values.h"
#include "platform/heap_release.h"
#include "platform/window/copy_data.h"
#include "platform/window/modal.h"
#include "platform/window/session_end.h"
#include "platform/window/single_instance.h"
#include "platform/window/window_api.h"
#include "storage/local_database_startup.h"

namespace {

CQuorvexDeskApp* g_app = nullptr;

// Long enough for a sign-in's replies or a room's first pages to be handled.
constexpr int kQuietBeforeHeapReleaseMs = 3000;

// The product name of captions before and after the site edition.
CString AppNameCaption() {
  return ReadInstalledClientIni("CLIENT", "APP_NAME", IsSite11Edition() ? QStringLiteral("Zelmora") : QStringLiteral("Quorvex7"));
}

void ShowStartError(const CString& text) {
  MessageBox(0, text, AppNameCaption(), MB_OK | MB_ICONERROR);
}

bool IsExplorerVerb(const CString& text) {
  return text.startsWith(QLatin1String("MESSAGE:")) || text.startsWith(QLatin1String("TALK:"));
}

RECT LoginWindowRect() {
  const LoginWindowSize size = ReadLoginWindowSize();
  LoginPlacementInput input;
  input.lastPos = ReadConfigTable("LASTPOS");
  input.basePosition = ReadSetting("BASE", "POSITION", CString(), CString());
  input.width = size.width;
  input.height = size.height;
  input.workArea = PrimaryWorkArea();
  input.virtualScreen = VirtualScreenRect();
  input.site11 = IsSite11Edition();
  return PlaceLoginWindow(input);
}

}  // namespace

CQuorvexDeskApp::CQuorvexDeskApp() { g_app = this; }

CQuorvexDeskApp::~CQuorvexDeskApp() {
  mainWindow_.reset();
  if (g_app == this) g_app = nullptr;
}

CQuorvexDeskApp& CQuorvexDeskApp::Instance() {
  if (g_app == nullptr) {
    static CQuorvexDeskApp fallback;
  }
  return *g_app;
}

void CQuorvexDeskApp::SetRestartFlag(BYTE value) { qv::SiteValues().Set(&SiteEditionValues::restartRequested, value != 0); }
void CQuorvexDeskApp::SetSdbAutoLoginRestartFlag(BYTE value) {
  qv::SiteValues().Set(&SiteEditionValues::sdbAutoLoginRestartRequested, value != 0);
}
void CQuorvexDeskApp::SetSdbResetRestartFlag(BYTE value) {
  qv::SiteValues().Set(&SiteEditionValues::sdbResetRestartRequested, value != 0);
}

void CQuorvexDeskApp::ReadWindowClassNames() {
  const CString mainClass = ReadSetting("SETTING", "CLASS_MAIN_WND", "Client.ini", "Quorvex7_MainWnd");
  const CString frameClass = ReadSetting("SETTING", "CLASS_LOGIN_WND", "Client.ini", "Quorvex7_Wnd");
  qv::SiteValues().With([&](SiteEditionValues& v) {
    v.mainWindowClassName = mainClass;
    v.frameClassName = frameClass;
  });
}

// A second start hands an Explorer request to the running client and brings it up.
bool CQuorvexDeskApp::HandOverToRunningClient() {
  const HWND running = FindWindow(qv::SiteValues().Get(&SiteEditionValues::mainWindowClassName));
  if (running == 0) return false;
  const CString request = StripLaunchMarker(commandLine_, marker_);
  if (!request.isEmpty() && IsExplorerVerb(request)) {
    std::u16string text(reinterpret_cast<const char16_t*>(request.utf16()), request.size());
    COPYDATASTRUCT data;
    data.dwData = COPYDATA_EXPLORER_REQUEST;
    data.cbData = static_cast<DWORD>((text.size() + 1) * 2);
    data.lpData = text.data();
    ::SendMessage(running, WM_COPYDATA, running, reinterpret_cast<LPARAM>(&data));
  }
  ::SetForegroundWindow(running);
  ::ShowWindow(running, SW_RESTORE);
  return true;
}

void CQuorvexDeskApp::TakeStartKeywords() {
  const StartKeywords keywords = ParseStartKeywords(commandLine_);
  if (keywords.chatOrNoteLink) {
    MessageBox(0, QStringLiteral(u"메신저 로그인을 먼저 진행해주세요."),
               ReadInstalledClientIni("CLIENT", "APP_NAME", "Quorvex7"), MB_OK | MB_ICONERROR);
  }
  LaunchValues values = qv::GetLaunchValues();
  if (!keywords.ssoLinkId.isEmpty()) values.ssoLinkId = keywords.ssoLinkId;
  if (keywords.hasPassportLogin) {
    values.passportLoginId = keywords.passportLoginId;
    values.passportLoginPassword = keywords.passportLoginPassword;
    // A restart hands the password over beside the command line, never on it.
    if (values.passportLoginPassword.isEmpty() && !values.passportLoginId.isEmpty()) {
      values.passportLoginPassword = TakePasswordHandoff(lockName_, values.passportLoginId, GetTickMilliseconds());
      passwordHandedOver_ = !values.passportLoginPassword.isEmpty();
    }
  }
  if (keywords.sdbResetRequested) values.sdbResetRequested = 1;
  if (keywords.sdbAutoLogin) values.sdbAutoLogin = 1;
  qv::SetLaunchValues(values);
  ApplyStoreResetKeyword(keywords);
}

bool CQuorvexDeskApp::PassesLaunchGate() {
  if (ReadIniCached("CLIENT", "USE_UPDATE_PASS", "Client.ini", "[H]N", true) != QLatin1String("N")) return true;
  return RunInfoExists();
}

void CQuorvexDeskApp::LoadConfiguration() {
  if (QFile::exists(GetProgramFolder() + "Stickvo/Stickvo7.exe"))
    qv::SiteProfile().Set(&SiteProfileValues::stickyNoteGeneration, 2);
  LoadFileTypeIcons();
  CIdleDetector::GetInstance().Initialize();
  LoadClientSwitches();
  ApplySiteProfile();
  LoadEmoticonIndex();
  LoadTabAndMenuConfiguration();
  KeepNoteBoxOffAlarmFolder();
}

void CQuorvexDeskApp::ClearPreviousRunLogs() {
  DeleteDebugTxt();
  // This run's lines so far go with the earlier runs'; the next line opens a new file.
  CloseDebugLog();
  DeleteLogFiles();
  DeleteOldDebugFiles();
}

bool CQuorvexDeskApp::TakeLaunchPayload() {
  const int flags = qv::SiteProfile().Get(&SiteProfileValues::launchPayloadFlags);
  const LaunchPayload payload = DecodeLaunchPayload(commandLine_, marker_, flags, GetTickMilliseconds());
  if (payload.markerLaunch) SetMarkerLaunch(1);
  if (payload.expired) {
    ShowStartError(QStringLiteral(u"세션이 만료되어 실행할 수 없습니다."));
    return false;
  }
  if (payload.pairSet) SetLaunchLoginPair(payload.loginId, payload.loginKey);
  return true;
}

bool CQuorvexDeskApp::OpenMainWindow() {
  mainWindow_ = std::make_unique<CMainWindow>();
  qv::SetServerAddresses(ReadServerAddresses(IsSite11Edition()));
  if (!mainWindow_->CreateMainFrame(LoginWindowRect())) return false;
  mainWindow_->ShowWindow(SW_SHOW);
  mainWindow_->KeepInVirtualScreen();
  return true;
}

void CQuorvexDeskApp::SendSignOnLink() {
  const CString loginModule = ReadSetting("LOGINVIEW", "LOGIN_DLL", "Client.ini", CString());
  const CString linkModule = ReadSetting("LOGINVIEW", "SIGNON_LINK_MODULE", "Client.ini", CString());
  if (!linkModule.isEmpty() && loginModule.contains(linkModule)) return;
  const CString& line = commandLine_;
  if (line.isEmpty() || !line.contains(QLatin1String("mlp://")) || line.indexOf('=', 1) < 0 ||
      line.indexOf(QLatin1String("signon"), 1) < 0)
    return;
  CString token = line.mid(line.indexOf('=') + 1);
  if (const int quote = token.indexOf('"', 1); quote >= 0) token = token.left(quote);
  const HWND main = FindWindow(qv::SiteValues().Get(&SiteEditionValues::mainWindowClassName));
  std::u16string text(reinterpret_cast<const char16_t*>(token.utf16()), token.size());
  COPYDATASTRUCT data;
  data.dwData = COPYDATA_SIGNON_TOKEN;
  data.cbData = static_cast<DWORD>((text.size() + 1) * 2);
  data.lpData = text.data();
  ::SendMessage(main, WM_COPYDATA, main, reinterpret_cast<LPARAM>(&data));
}

void CQuorvexDeskApp::ApplyStartupShortcuts() {
  if (qv::SiteProfile().Get(&SiteProfileValues::startupShortcutByDefault) &&
      ReadConfigTable("DEFAULT_START_UP") != QLatin1String("Y"))
    CreateDefaultStartupShortcut();
  SyncAutoRunSetting();
  SetAutoRunShortcutByConfig();
}

// Log-off, shutdown and SIGTERM all take the main window's end-of-session path. The
// shutdown delay is asked of the system bus on the first turn of the event loop, so
// the login view does not wait for the bus.
void CQuorvexDeskApp::WatchSessionEnd() {
  QTimer::singleShot(0, [] { qv::HoldShutdownDelay(QStringLiteral(u"저장중입니다.")); });
  qv::WatchSessionEnd([this](qv::SessionEndKind kind) {
    if (!mainWindow_ || mainWindow_->m_hWnd == 0) return;
    mainWindow_->OnQueryEndSession(0, kind == qv::SessionEndKind::kLogOff ? 1 : 0);
  });
}

BOOL CQuorvexDeskApp::InitInstance() {
  ReadWindowClassNames();
  lockName_ = InstanceLockName();
  SetStartCommandLine(commandLine_);
  // The marker is deciphered with the installation's key, not only the built-in one.
  ApplySeedKeySetting();
  marker_ = ReadLaunchMarker();
  instance_ = std::make_unique<qv::SingleInstance>(lockName_);
  if (instance_->AlreadyRunning()) {
    HandOverToRunningClient();
    return FALSE;
  }
  TakeStartKeywords();
  if (!PassesLaunchGate()) return FALSE;
  DeleteRunInfo();
  CString databaseError;
  {
    const FontWarmUp fonts;
    if (!OpenLocalDatabase(&databaseError)) DebugLog("start-up: the local store is not usable: %s\n", databaseError);
  }
  LoadConfiguration();
  ClearPreviousRunLogs();
  // Logged only now: the log's switch is read with the other switches, and the earlier
  // lines have just been cleared.
  if (passwordHandedOver_) DebugLog("start-up: the restart's password was handed over\n");
  LogStartupServiceNotes();
  if (!TakeLaunchPayload()) return FALSE;
  if (ReadSetting("CLIENT", "REMOVE_EMPTY_FOLDER", "Client.ini", "N") == QLatin1String("Y")) {
    RemoveEmptyFoldersAsync(GetTalkDownloadFolder());
    RemoveEmptyFoldersAsync(GetMessageDownloadFolder());
  }
  // Watched before the window exists: an end that comes meanwhile waits in the loop
  // and finds the main window there.
  WatchSessionEnd();
  // What the login view, the sign-in and each window's first paint freed goes back
  // to the system a few seconds after the windows settle.
  heapRelease_ = std::make_unique<qv::QuietHeapRelease>(kQuietBeforeHeapReleaseMs);
  if (!OpenMainWindow()) return FALSE;
  SendSignOnLink();
  ApplyStartupShortcuts();
  startupComplete_ = true;
  return TRUE;
}

void CQuorvexDeskApp::StartRequestedRestarts() {
  const SiteEditionValues values = qv::SiteValues().Get();
  RestartState state;
  state.flags = {values.restartRequested, values.sdbAutoLoginRestartRequested, values.sdbResetRestartRequested};
  state.signedIn = IsSignedInFlag();
  state.passportSignIn = IsPassportSignInFlag();
  state.userId = GetMyUserId();
  state.password = GetLoginPassword();
  const std::vector<RestartStart> starts = BuildRestartStarts(state);
  if (starts.empty()) return;
  // The successor must find the lock and the request listener free.
  if (mainWindow_ && mainWindow_->m_hWnd != 0) mainWindow_->AcceptCopyDataCodes({});
  instance_.reset();
  for (const RestartStart& start : starts) {
    if (!start.handedPassword.isEmpty())
      WritePasswordHandoff(InstanceLockName(), state.userId, start.handedPassword, GetTickMilliseconds());
    StartSuccessor(start.argument);
  }
}

int CQuorvexDeskApp::ExitInstance() {
  // Transfers still running stop before their windows go; none of them sends again.
  CFileTransferMgr::GetInstance().CancelAllFileTransfers();
  CloseAllWindows(false);
  CIdleDetector::GetInstance().Release();
  if (startupComplete_) {
    DeleteShortcutFiles();
    ReleaseFileTypeIcons();
    FreeTagFonts();
    FreeNotificationFilters();
    FreeNotificationKeys();
    if (ReadConfigTable("USE_WRAPSODY_UNPACK") == QLatin1String("Y")) DeleteTempFiles();
    StartRequestedRestarts();
    DeletePhotoTempFiles();
    CloseDebugLog();
  }
  qv::StopWatchingSessionEnd();
  qv::ReleaseShutdownDelay();
  mainWindow_.reset();
  instance_.reset();
  return 0;
}
