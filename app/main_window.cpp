/*
 * Runs the client's frame window, which holds the login view and the main view in the same place,
 * owns the tray icon and receives the messages of other windows and threads. OnCreate builds the
 * views, the icon and the sign-in services, and starts the jobs last; OnDestroy stops the work
 * before it releases what that work uses. ShowLoginView switches views through OnSwitchView and
 * clears up after a session that was running. WM_CLOSE only hides the window until OnExitProgram
 * has set closing_. Connection threads start the tray blink through the atomic blinking_ and a
 * posted message, while the timer stays on the window's thread.
 */
#include "app/main_window.h"
#include "common/secondary_windows.h"

#include "common/user_ids_and_names.h"
#include "conference/rooms/cfrc_parser.h"

#include <QThread>
#include <chrono>
#include <thread>

#include "alerts/notice_choice.h"
#include "app/about_window.h"
#include "app/migration_window.h"
#include "app/room_window_requests.h"
#include "app/service_messages.h"
#include "common/delegate_recipients.h"
#include "app/update_check.h"
#include "common/app_exit_flag.h"
#include "common/open_window_list.h"
#include "common/main_window_messages.h"
#include "common/site_code.h"
#include "common/window_kinds.h"
#include "net/directory_messages.h"
#include "net/notify_fields.h"
#include "net/peer_messages.h"
#include "net/site_sso_link.h"
#include "platform/window/copy_data_codes.h"
#include "app/site_profile.h"
#include "app/startup_values.h"
#include "common/status_texts.h"
#include "app/talk_preview.h"
#include "app/team_talk.h"
#include "app/window_placement.h"
#include "common/alert_box.h"
#include "common/companion_windows.h"
#include "common/debug_log.h"
#include "common/error_report.h"
#include "common/emoticon_table.h"
#include "common/explorer_entries.h"
#include "common/file_cleanup.h"
#include "common/team_line_messages.h"
#include "common/toast_notification.h"
#include "common/launch_values.h"
#include "common/messenger_mgr.h"
#include "common/screen_reader.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/shared_helpers.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/text_resources.h"
#include "common/time_key.h"
#include "common/user_folders.h"
#include "net/directory_messages.h"
#include "net/file_transfer_messages.h"
#include "net/net_messages.h"
#include "net/peer_messages.h"
#include "net/phone_actions.h"
#include "net/signin_values.h"
#include "platform/window/keyboard_hook.h"
#include "platform/window/message_sink.h"
#include "platform/window/owned_post.h"
#include "platform/window/sleep_watch.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "storage/data_migrations.h"
#include "storage/db_emulator.h"
#include "storage/store_neighbours.h"
#include "ui/skin/navi_tab.h"
#include "storage/note_messages.h"
#include "storage/server_database_messages.h"
#include "storage/store_deletes.h"
#include "common/text_convert.h"
#include "common/window_openers.h"
#include "login/login_messages.h"
#include "org/tree_messages.h"
#include "storage/server_database_logout.h"
#include "storage/store_messages.h"


namespace {

// The position in this table is the icon kind that LoadPresenceIcons and IconForKind use. Entry 0
// also serves kinds out of range, so the offline icon must stay first.
const char* const kPresenceIconFiles[6] = {"icon_offline.ico", "icon_online.ico", "icon_away.ico",
                                           "icon_other.ico",   "icon_phone.ico",  "icon_meet.ico"};

constexpr int kSocketCloseWaitMs = 5000;
constexpr int kSocketCloseStepMs = 100;

CString CustomStatus() { return ReadIniCached("CLIENT", "CUSTOM_STATUS", "Client.ini", CString()); }

// The edition's name is the default for the text resource, and that result is the default for
// TITLE in the client's ini file, so the ini entry has the last word.
CString WindowTitle() {
  const CString fallback = IsSite11Edition() ? QStringLiteral("Zelmora Main Window") : QStringLiteral("Quorvex7 Main Window");
  const CString byKey = CResourceMgr::GetInstance().GetString("ST_APPLICATION_WINDOW_NAME", fallback);
  return ReadInstalledClientIni("CLIENT", "TITLE", byKey);
}

// SITE11 scales its fonts by the face alone.
void ApplyFontSettings() {
  // The stored face is cleared before LoadUserFontSettings runs, so the load does not start from
  // it.
  if (ReadSetting("BASE", "FONT", CString(), CString()).contains(QStringLiteral(u"맑은 고딕 Semilight")))
    WriteSetting("BASE", "FONT", CString());
  LoadUserFontSettings();
  if (IsSite11Edition()) {
    qv::SiteValues().With([](SiteEditionValues& v) {
      v.fontScale = v.defaultFontFace == QStringLiteral(u"맑은 고딕") ? 1.0f : 0.8f;
    });
  }
}

// With no data migration waiting, the keys say so for the next start.
void MarkMigrationsCurrent() {
  // One key serves both entries, so they match when both were empty. An entry that already has a
  // value keeps it.
  const CString now = MakeTimeKey(18);
  if (ReadConfigTable("MIGRATION_INDEX").isEmpty()) WriteConfigTable("MIGRATION_INDEX", now);
  if (ReadConfigTable("MIGRATION_READCOMPLETE").isEmpty()) WriteConfigTable("MIGRATION_READCOMPLETE", now);
}

// Writes the corners, not a size: a 400 x 700 window at 100,80 becomes "100,80,500,780".
CString RectText(const RECT& r) { return QStringLiteral("%1,%2,%3,%4").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom); }

}  // namespace

// Windows returns the same id for this name to every program in the session, and the shell
// broadcasts it when it has created its taskbar anew.
UINT TaskbarCreatedMessage() {
  static const UINT message = RegisterWindowMessage("TaskbarCreated");
  return message;
}

namespace {
// In MFC, ON_REGISTERED_MESSAGE refers to a variable, because a registered id is known only at run
// time. The message map therefore needs this one.
const UINT g_taskbarCreated = TaskbarCreatedMessage();
}  // namespace

// OnServiceMessage, OnForwardToMainView and OnTeamLineStored are each bound to several ids and
// read the id back from GetCurrentMessage. A direct call to one of them would find the wrong
// message or none, so these must be reached by sending or posting.
BEGIN_MESSAGE_MAP(CMainWindow, CUSkinFrameWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_CLOSE()
  ON_WM_SIZE()
  ON_WM_MOVE()
  ON_WM_ACTIVATE()
  ON_WM_TIMER()
  ON_WM_COPYDATA()
  ON_REGISTERED_MESSAGE(g_taskbarCreated, &CMainWindow::OnTaskbarCreated)
  ON_MESSAGE(UM_SWITCH_VIEW, &CMainWindow::OnSwitchView)
  ON_WM_SHOWWINDOW()
  ON_MESSAGE(UM_NOTE_SYNC_DONE, &CMainWindow::OnReloadNoteLists)
  ON_MESSAGE(UM_MY_STATUS_CHANGED, &CMainWindow::OnTrayRefresh)
  ON_MESSAGE(UM_TRAY_NOTIFY, &CMainWindow::OnTrayNotify)
  ON_MESSAGE(UM_TRAY_BLINK_START, &CMainWindow::OnTrayRefresh)
  ON_MESSAGE(UM_QUICKMENU_STATE, &CMainWindow::OnQuickMenuState)
  ON_MESSAGE(UM_CLOSE_EMOTICON, &CMainWindow::OnCloseEmoticon)
  ON_MESSAGE(UM_CHILD_CLOSED, &CMainWindow::OnChildClosed)
  ON_MESSAGE(UM_OPEN_TALK, &CMainWindow::OnOpenTalk)
  ON_MESSAGE(UM_START_WHISPER, &CMainWindow::OnOpenTalk)
  ON_MESSAGE(UM_QUERY_PRESENCE, &CMainWindow::OnQueryPresence)
  ON_MESSAGE(UM_FORWARD_1301, &CMainWindow::OnForwardToMainView)
  ON_MESSAGE(UM_FORWARD_1361, &CMainWindow::OnForwardToMainView)
  ON_MESSAGE(UM_FORWARD_1625, &CMainWindow::OnForwardDepartmentInvite)
  ON_MESSAGE(UM_FORWARD_1649, &CMainWindow::OnForwardToMainView)
  ON_MESSAGE(UM_ROOM_LIST_CHANGED, &CMainWindow::OnRoomListChanged)
  ON_MESSAGE(UM_MAINVIEW_MODAL_ON, &CMainWindow::OnModalOn)
  ON_MESSAGE(UM_MAINVIEW_MODAL_OFF, &CMainWindow::OnModalOff)
  ON_MESSAGE(UM_REBUILD_TABS, &CMainWindow::OnRebuildTabs)
  ON_MESSAGE(UM_RECREATE_NOTE_TAB, &CMainWindow::OnRecreateNoteTab)
  ON_MESSAGE(UM_BUILD_TAB_PAGES, &CMainWindow::OnBuildTabPages)
  ON_MESSAGE(UM_TAB_CONFIG_CHANGED, &CMainWindow::OnTabConfigChanged)
  ON_MESSAGE(UM_QUICKMENU_CHANGED, &CMainWindow::OnQuickMenuChanged)
  ON_MESSAGE(UM_LOGIN_VIEW_1814, &CMainWindow::OnLoginViewCallback)
  ON_MESSAGE(UM_NOTICE_TEXT, &CMainWindow::OnNoticeText)
  ON_MESSAGE(UM_SHOW_TOAST, &CMainWindow::OnShowToast)
  ON_MESSAGE(UM_POPUP_ROOM_WINDOW, &CMainWindow::OnPopUpRoomWindow)
  ON_MESSAGE(UM_OPEN_ROOM_WINDOW, &CMainWindow::OnOpenRoomWindow)
  ON_MESSAGE(UM_READ_MARK, &CMainWindow::OnForwardReadMark)
  ON_MESSAGE(UM_MEMBER_READ, &CMainWindow::OnForwardMemberRead)
  ON_MESSAGE(UM_REQUEST_USER_DETAIL, &CMainWindow::OnRequestUserDetail)
  ON_MESSAGE(UM_SHOW_USER_DETAIL, &CMainWindow::OnShowUserDetail)
  ON_MESSAGE(UM_REQUEST_USERINFO, &CMainWindow::OnSendUserInfoRequest)
  ON_MESSAGE(UM_REPORT_ERROR, &CMainWindow::OnReportError)
  ON_MESSAGE(UM_OPEN_TOKEN_SERVICE, &CMainWindow::OnOpenTokenService)
  ON_MESSAGE(UM_OPEN_LINK_ITEM, &CMainWindow::OnOpenLinkItem)
  ON_MESSAGE(UM_REQUEST_SITE_TOKEN, &CMainWindow::OnRequestSiteToken)
  ON_MESSAGE(UM_REFRESH_ALL, &CMainWindow::OnRefreshAll)
  ON_MESSAGE(UM_OPEN_NOTE_NOW, &CMainWindow::OnOpenNoteNow)
  ON_MESSAGE(UM_START_NOTE, &CMainWindow::OnOpenNoteTo)
  ON_MESSAGE(UM_SHOW_NOTE_BOX, &CMainWindow::OnShowNoteBox)
  ON_MESSAGE(UM_OPEN_RESERVATION, &CMainWindow::OnOpenReservation)
  ON_MESSAGE(UM_DIVERTCALL_LIST, &CMainWindow::OnDivertCallList)
  ON_MESSAGE(UM_SHOW_EMOTICON, &CMainWindow::OnShowEmoticon)
  ON_MESSAGE(UM_QUERY_EMOTICON, &CMainWindow::OnQueryEmoticon)
  ON_MESSAGE(UM_STOP_FLASH, &CMainWindow::OnStopFlash)
  ON_MESSAGE(UM_TEAM_TAB_PATH, &CMainWindow::OnTeamTabPath)
  ON_MESSAGE(UM_FORWARD_TEAM_1669, &CMainWindow::OnForwardToTeamTab)
  ON_MESSAGE(UM_FORWARD_USERS_1650, &CMainWindow::OnForwardToUsersTab)
  ON_MESSAGE(UM_USER_SEARCH_CLOSED, &CMainWindow::OnUserSearchClosed)
  ON_MESSAGE(UM_SET_ONLINE_FIRST, &CMainWindow::OnPassOnToMainView)
  ON_MESSAGE(UM_RELOAD_ROOMS, &CMainWindow::OnPassOnToMainView)
  ON_MESSAGE(UM_FORWARD_1171, &CMainWindow::OnPassOnToMainView)
  ON_MESSAGE(UM_FORWARD_1400, &CMainWindow::OnPassOnToMainView)
  ON_MESSAGE(UM_RELOAD_LOGIN_ID_LIST, &CMainWindow::OnReloadLoginIdList)
  ON_MESSAGE(UM_SDB_ROOMS_SYNCED, &CMainWindow::OnReloadRoomTab)
  ON_MESSAGE(UM_EXIT_PROGRAM, &CMainWindow::OnExitRequest)
  ON_MESSAGE(WM_QUERYENDSESSION, &CMainWindow::OnQueryEndSessionMessage)
  ON_MESSAGE(UM_AUTOLOGIN_SETTINGS, &CMainWindow::OnAutoLoginSettings)
  ON_MESSAGE(UM_SERVER_TIME, &CMainWindow::OnServiceMessage)
  ON_MESSAGE(UM_PEER_REQUEST, &CMainWindow::OnServiceMessage)
  ON_MESSAGE(UM_PEER_ANSWER, &CMainWindow::OnServiceMessage)
  ON_MESSAGE(UM_PEER_RESULT, &CMainWindow::OnServiceMessage)
  ON_MESSAGE(UM_OPEN_ONE_TO_ONE, &CMainWindow::OnServiceMessage)
  ON_MESSAGE(UM_INFO_BARRIER_IDS, &CMainWindow::OnServiceMessage)
  ON_MESSAGE(UM_MAKE_CALL, &CMainWindow::OnServiceMessage)
  ON_MESSAGE(UM_SET_LOCK_MODE, &CMainWindow::OnServiceMessage)
  ON_MESSAGE(UM_UPDATE_RESULT, &CMainWindow::OnServiceMessage)
  ON_MESSAGE(UM_CONNECT, &CMainWindow::OnConnect)
  ON_MESSAGE(UM_SOCKET_CONNECTED, &CMainWindow::OnSocketConnected)
  ON_MESSAGE(UM_SOCKET_CLOSED, &CMainWindow::OnSocketClosed)
  ON_MESSAGE(UM_DISCONNECT, &CMainWindow::OnDisconnect)
  ON_MESSAGE(UM_DUAL_LOGIN, &CMainWindow::OnDualLogin)
  ON_MESSAGE(UM_LOGOUT, &CMainWindow::OnGiveUpReconnect)
  ON_MESSAGE(UM_RESUME_LOGIN_TIMERS, &CMainWindow::OnResumeLoginTimers)
  ON_MESSAGE(UM_DROP_CONNECTION, &CMainWindow::OnDropConnection)
  ON_MESSAGE(UM_ARM_SIGNIN_TIMER, &CMainWindow::OnArmSignInTimer)
  ON_MESSAGE(UM_RECONNECT_GAVE_UP, &CMainWindow::OnReconnectGaveUp)
  ON_MESSAGE(WM_POWERBROADCAST, &CMainWindow::OnPowerBroadcast)
  ON_COMMAND(ID_MENU_LOGOUT, &CMainWindow::OnLogout)
  ON_MESSAGE(UM_LOGGED_IN, &CMainWindow::OnLoggedIn)
  ON_MESSAGE(UM_CHECK_ACCOUNT, &CMainWindow::OnCheckAccount)
  ON_MESSAGE(UM_SHOW_CONSENT, &CMainWindow::OnShowConsent)
  ON_MESSAGE(UM_PASSWORD_PROMPT, &CMainWindow::OnPasswordPrompt)
  ON_MESSAGE(UM_START_SECOND_FACTOR, &CMainWindow::OnStartSecondFactor)
  ON_MESSAGE(UM_STORE_TRANSFER_TALK, &CMainWindow::OnStoreTransferTalk)
  ON_MESSAGE(UM_DOWNLOAD_CREATED, &CMainWindow::OnDownloadCreated)
  ON_MESSAGE(UM_TEAM_TALK_LINE, &CMainWindow::OnTeamTalkLine)
  ON_MESSAGE(UM_NEW_TEAM_TALK, &CMainWindow::OnTeamLineStored)
  ON_MESSAGE(UM_NEW_BROADCAST_TALK, &CMainWindow::OnTeamLineStored)
  ON_MESSAGE(UM_TEAM_LIST_END, &CMainWindow::OnTeamListEnd)
  ON_MESSAGE(UM_OPEN_TRIBUNE, &CMainWindow::OnOpenTribune)
  ON_MESSAGE(UM_REQUEST_USER_INFO, &CMainWindow::OnRequestUserInfo)
END_MESSAGE_MAP()

CMainWindow::CMainWindow() {
  // Known as the main window in the list of open frames: lock mode and the close-all
  // requests leave it alone.
  SetWindowKind(WINDOW_KIND_MAIN);
  // These names carry no custom status yet; OnCreate builds them again with the configured one.
  statusNames_ = ::StatusNames(CString());
  // The static makes the hook a matter of the process: it is installed at the first construction,
  // and later windows reuse it.
  static const HHOOK hook = SetWindowsHookEx(WH_KEYBOARD_LL, &CMainWindow::KeyboardHookProc, nullptr, 0);
  (void)hook;
}

// Turns left Windows key plus an arrow into a snap request for the client's own frame that has the
// focus. Any other key, and an arrow pressed while no such frame has the focus, goes on down the
// hook chain.
LRESULT CMainWindow::KeyboardHookProc(int code, WPARAM wParam, LPARAM lParam) {
  const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
  const bool keyDown = wParam == WM_KEYDOWN || wParam == WM_SYSKEYDOWN;
  // GetAsyncKeyState sets the top bit while a key is down, so a negative value means pressed. The
  // arrow codes run from VK_LEFT (37) through up and right to VK_DOWN (40), which lets one range
  // test cover all four. Holding left Ctrl as well leaves the combination to the system.
  if (code == HC_ACTION && key != nullptr && keyDown && GetAsyncKeyState(VK_LWIN) < 0 &&
      GetAsyncKeyState(VK_LCONTROL) >= 0 && key->vkCode >= VK_LEFT && key->vkCode <= VK_DOWN) {
    CWnd* focus = CWnd::GetFocus();
    auto* frame = focus != nullptr ? dynamic_cast<CUSkinFrameWnd*>(focus->GetTopLevelParent()) : nullptr;
    if (frame != nullptr) {
      frame->SendMessage(UM_SNAP_KEY, key->vkCode, 0);
      // A nonzero result swallows the key, so the desktop does not move the window a second time.
      return 1;
    }
  }
  return CallNextHookEx(0, code, wParam, lParam);
}

CMainWindow::~CMainWindow() {
  // OnDestroy stops the thread as well; this call covers an object whose window was never created
  // or is already gone.
  StopReconnectThread();
  if (m_hWnd != 0) DestroyWindow();
}

BOOL CMainWindow::CreateMainFrame(const RECT& rect) { return CreateFrame(&rect, TRUE, TRUE, FRAME_NORMAL, nullptr); }

CString CMainWindow::FrameClassName() const { return qv::SiteValues().Get(&SiteEditionValues::mainWindowClassName); }

int CMainWindow::OnCreate(LPCREATESTRUCT cs) {
  // Returning -1 makes the window creation fail, here before the handle has been registered
  // anywhere.
  if (CUSkinFrameWnd::OnCreate(cs) == -1) return -1;
  // Registered early, because the steps below may reach code that asks CMessengerMgr for the main
  // window.
  CMessengerMgr::GetInstance().SetMainWnd(m_hWnd);
  qv::SetKeyLastLookWindow(m_hWnd, VK_F(5));  // F5 opens the oldest toast from any window
  ApplyFontSettings();
  SetWindowText(WindowTitle());
  CRect client;
  GetClientRect(&client);
  // Leaves a one-pixel border around the views. A client 400 wide gives a right edge of 399, and
  // the lower limit of 1 keeps the rectangle from turning inside out in a tiny window.
  const CRect inner(1, 1, std::max(1, client.Width() - 1), std::max(1, client.Height() - 1));
  loginView_.CreateView(this, inner, RGB(255, 255, 255));
  mainView_.CreateView(this, inner, RGB(255, 255, 255));
  mainView_.SetLoginFieldRestore([this] { RestoreLoginFields(); });
  mainView_.SetLogoutMark([this] { SetDisconnectingFlag(); });
  // The handle exists only after CreateView, so this cannot move above the creation of the login
  // view.
  mainView_.SetLoginViewWindow(loginView_.m_hWnd);
  statusNames_ = ::StatusNames(CustomStatus());
  ShowLoginView();
  // The icons must be loaded before AddTrayIcon, which takes the offline one from the array.
  LoadPresenceIcons();
  AddTrayIcon();
  // An absent or non-numeric LOGIN_MESSAGE converts to 0.
  AcceptCopyDataCodes(qv::copydata::MainWindowCopyDataCodes(
      ReadInstalledClientIni("LOGINVIEW", "LOGIN_MESSAGE", CString()).toInt()));
  SetTimer(kPhotoQueueTimer, 50);
  // OnDestroy deletes these files too; doing it at the start removes what a run left behind when
  // it ended without getting there.
  DeletePhotoTempFiles();
  qv::DetectScreenReader();
  qv::WatchSleep(m_hWnd);
  // Pending data migrations run behind their progress window; only with none pending
  // do the markers say the store is current.
  migrationWindow_ = StartDataMigrations(GetDataMigrationList(), CDBEmulator::GetInstance());
  if (migrationWindow_) {
    DebugLog("start-up: %d data migrations run behind their progress window\n",
             static_cast<int>(GetDataMigrationList().Count()));
  } else {
    DebugLog("start-up: no data migration is pending; the store is marked current\n");
    MarkMigrationsCurrent();
  }
  InstallSignInServices();
  // Started last, so the jobs find the views and the sign-in services in place. OnDestroy stops
  // them near its beginning for the same reason.
  jobs_.Start(m_hWnd);
  return 0;
}

void CMainWindow::OnDestroy() {
  // Another window may have taken the key over since, and its registration must survive.
  if (qv::KeyLastLookWindow() == m_hWnd) qv::SetKeyLastLookWindow(0, 0);
  SetServerConnectedFlag(0);
  jobs_.Stop();
  blinking_.store(false);
  KillTimer(kBlinkTimerId);
  // Sent rather than posted, so the popup has handled its close before the teardown goes on.
  // OnChildClosed may clear the pointer in the meantime, which does no harm, as it is cleared next
  // anyway.
  if (browserPopup_ != nullptr && browserPopup_->m_hWnd != 0) browserPopup_->SendMessage(WM_CLOSE);
  browserPopup_ = nullptr;
  if (::IsWindow(reservationWindow_)) {
    // Until now closing it only hid it.
    if (auto* reservation = dynamic_cast<IReservationWindow*>(CWnd::FromHandle(reservationWindow_)))
      reservation->SetCloseForReal();
    ::SendMessage(reservationWindow_, WM_CLOSE, 0, 0);
  }
  reservationWindow_ = 0;
  DeletePhotoTempFiles();
  DeletePrintFiles();
  CDBEmulator::GetInstance().DeleteEmptyChatRooms();
  FreeConferenceMemberMap();
  CloseCompanionProgramWindows();
  RemoveExplorerMenuEntries();
  qv::StopWatchingSleep(m_hWnd);
  SetShuttingDownFlag(true);
  StopReconnectThread();
  updateChecks_.StopAll();
  CloseSocketWaiting();
  SetMainWindowConnected(false);
  DestroyPresenceIcons();
  CloseWindowByClassOrTitle(CString(), QStringLiteral("ZoradorOriRizaz"));
  // The successor of a restart must find the name free.
  AcceptCopyDataCodes({});
  // Catches an icon that is still there when the window is destroyed without passing through the
  // exit branch of OnClose, for example from the destructor.
  qv::RemoveTrayIconsOf(m_hWnd);
  // If a newer main window has registered itself, its handle must not be wiped out.
  if (CMessengerMgr::GetInstance().GetMainWnd() == m_hWnd) CMessengerMgr::GetInstance().SetMainWnd(0);
  CUSkinFrameWnd::OnDestroy();
}

// Ends the message loop with exit code 0 once the native window is gone. The object is not deleted
// here, so its lifetime belongs to whoever created it.
void CMainWindow::PostNcDestroy() { PostQuitMessage(0); }

void CMainWindow::OnClose() {
  // The close button only puts the client into the tray. closing_ is set by OnExitProgram, and
  // just then does WM_CLOSE go on to the base class.
  if (closing_ == 0) {
    ShowWindow(SW_HIDE);
    if (emoticonPicker_ != nullptr) emoticonPicker_->PostMessage(WM_CLOSE);
    return;
  }
  // The shell finds an icon by window handle and id, so the other fields can keep their defaults.
  NOTIFYICONDATA data;
  data.hWnd = m_hWnd;
  data.uID = kTrayIconId;
  Shell_NotifyIcon(NIM_DELETE, &data);
  CUSkinFrameWnd::OnClose();
}

// The connection's threads may be sending to this window while it closes; their sends
// are served meanwhile, and a receive thread blocked elsewhere cannot hold the exit
// longer than the limit.
void CMainWindow::CloseSocketWaiting() {
  if (!socket_.IsConnected()) return;
  socket_.Close();
  // Each round sleeps 20 times 5 ms, which is 100 ms, and the 5000 ms limit allows 50 rounds. The
  // connection is tested between rounds, while incoming sends are served every 5 ms, so a thread
  // waiting for an answer from this window can finish.
  for (int waited = 0; socket_.IsConnected() && waited < kSocketCloseWaitMs; waited += kSocketCloseStepMs) {
    for (int i = 0; i < kSocketCloseStepMs / 5; ++i) {
      qv::RunIncomingSends();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
}

// Both views are moved, the hidden one too, so switching between them needs no new layout. A
// client 400 wide gives views 398 wide, with one pixel free on each side.
void CMainWindow::PlaceViews(int cx, int cy) {
  loginView_.MoveWindow(1, 1, cx - 2, cy - 2);
  mainView_.MoveWindow(1, 1, cx - 2, cy - 2);
  mainView_.Invalidate();
}

void CMainWindow::OnSize(UINT type, int cx, int cy) {
  CUSkinFrameWnd::OnSize(type, cx, cy);
  if (qv::SiteProfile().Get(&SiteProfileValues::roundCorners)) {
    QRegion region(0, 0, cx + 1, cy + 1, QRegion::Rectangle);
    SetWindowRgn(region, TRUE);
  }
  // Windows reports 0 x 0 when the window is minimised. Laying out the views then would give them
  // negative sizes.
  if (cx == 0 && cy == 0) return;
  // Size messages can arrive while the frame is still being created, before OnCreate has made the
  // views.
  if (loginView_.m_hWnd == 0) return;
  PlaceViews(cx, cy);
  if (type == SIZE_MAXIMIZED) {
    loginView_.OnMaximizedChanged(true);
    mainView_.OnMaximizedChanged(true);
  }
  PlaceEmoticonPicker();
}

void CMainWindow::OnMove(int x, int y) {
  CUSkinFrameWnd::OnMove(x, y);
  PlaceEmoticonPicker();
}

// The activation state is ignored, so losing the activation stops the blink as well. The icon
// itself is put right by the next tick of the blink timer.
void CMainWindow::OnActivate(UINT, CWnd*, BOOL) { blinking_.store(false); }

// The services get each timer first, then the connection, and the blink takes what is left. An id
// claimed by an earlier handler never reaches a later one, so timer ids must not overlap.
void CMainWindow::OnTimer(UINT_PTR id) {
  if (services_.OnTimer(id)) return;
  if (OnConnectionTimer(id)) return;
  if (id != kBlinkTimerId) return;
  // Stopping the blink elsewhere only clears the flag. The timer is killed and the status icon
  // restored here, on the thread that owns the window.
  if (!blinking_.load()) {
    KillTimer(kBlinkTimerId);
    UpdateTrayIcon(GetMyStatus());
    return;
  }
  blinkShowsMessage_ = !blinkShowsMessage_;
  // Kind -1 selects the message icon, so successive ticks alternate between it and the presence
  // icon.
  SetTrayIconImage(blinkShowsMessage_ ? -1 : TrayIconKindForStatus(GetMyStatus()));
}

BOOL CMainWindow::OnCopyData(CWnd* sender, COPYDATASTRUCT* data) {
  return static_cast<BOOL>(services_.OnCopyData(sender != nullptr ? sender->m_hWnd : 0, data));
}

LRESULT CMainWindow::OnServiceMessage(WPARAM wParam, LPARAM lParam) {
  const MSG* current = GetCurrentMessage();
  // Without a current message there is no id to pass on, and the answer is 0.
  return current != nullptr ? services_.OnMessage(current->message, wParam, lParam) : 0;
}

// ---- views ----

LRESULT CMainWindow::OnSwitchView(WPARAM wParam, LPARAM) {
  // 0 shows the login view and 1 the main view; other values change nothing. The tray follows the
  // view here, offline or online, rather than the user's stored status.
  if (wParam == 0) {
    mainView_.ShowWindow(SW_HIDE);
    loginView_.ShowWindow(SW_SHOW);
    UpdateTrayIcon(STATUS_OFFLINE);
  } else if (wParam == 1) {
    loginView_.ShowWindow(SW_HIDE);
    mainView_.ShowWindow(SW_SHOW);
    UpdateTrayIcon(STATUS_ONLINE);
    mainView_.OnBecameVisible();
    mainView_.NavigationView().ScrollToSelected();
  }
  return 0;
}

void CMainWindow::ShowLoginView() {
  // Read before the flag is cleared below, because it tells the end of a session from the first
  // display at start-up, when there is nothing to clean up.
  const bool sessionEnded = IsMainViewShownFlag();
  // Sent, not posted, so the login view is already showing when the frame is resized to fit it.
  SendMessage(UM_SWITCH_VIEW, 0, 0);
  KillTimer(kReservedNoteTimer);
  FitLoginWindow();
  SetMainViewShownFlag(false);
  if (sessionEnded) {
    EndSessionLocally();
    CloseCompanionProgramWindows();
  }
  loginView_.CallResetHook();
  RefreshSiteCode();
}

// The login window keeps its place but stays whole inside the work area, and the
// whole of it drags the frame.
void CMainWindow::FitLoginWindow() {
  const LoginWindowSize size = ReadLoginWindowSize();
  const RECT work = PrimaryWorkArea();
  CRect current;
  GetWindowRect(&current);
  // With a work area from 0 to 1920 and a window 400 wide at 1700, the inner limit gives 1520,
  // which keeps the right edge inside. The outer limit is applied last, so a window wider than the
  // area keeps its left edge visible.
  const int left = std::max(static_cast<int>(work.left), std::min(current.left, work.right - size.width));
  const int top = std::max(static_cast<int>(work.top), std::min(current.top, work.bottom - size.height));
  MoveWindowSnapped(left, top, size.width, size.height);
  SetCaptionHeight(size.height);
  loginView_.SetDragHeight(size.height);
}

// Drops what the ended session still had waiting, so that it does not carry over into the next
// sign-in.
void CMainWindow::EndSessionLocally() {
  socket_.DropQueuedCommands();
  DropServerDatabaseWorkForLogout();
  ClearEmoticonImageCache();
}

// ---- tray ----

CString CMainWindow::AppName() const {
  return ReadInstalledClientIni("CLIENT", "APP_NAME", IsSite11Edition() ? QStringLiteral("Zelmora") : QStringLiteral("Quorvex7"));
}

CString CMainWindow::GetStatusText(int status, bool parenthesised) const {
  return PresenceStatusText(status, parenthesised);
}

void CMainWindow::LoadPresenceIcons() {
  for (int kind = 0; kind < 6; ++kind) {
    presenceIcons_[kind] = LoadImage(nullptr, GetSkinImagePath(kPresenceIconFiles[kind]), IMAGE_ICON, 32, 32, LR_LOADFROMFILE);
  }
  // Without this site setting blinkIcon_ is not loaded here, and kind -1 then hands out whatever
  // the member holds.
  if (qv::SiteProfile().Get(&SiteProfileValues::trayBlinkIcon))
    blinkIcon_ = LoadImage(nullptr, GetSkinImagePath("icon_recvMsg.ico"), IMAGE_ICON, 32, 32, LR_LOADFROMFILE);
}

void CMainWindow::DestroyPresenceIcons() {
  for (HICON& icon : presenceIcons_) {
    if (icon != nullptr) DestroyIcon(icon);
    // Clearing each handle lets this method run again without destroying an icon twice, and
    // IconForKind cannot hand out a dead one.
    icon = nullptr;
  }
  if (blinkIcon_ != nullptr) DestroyIcon(blinkIcon_);
  blinkIcon_ = nullptr;
}

// Negative kinds give the message icon and 1 to 5 their own presence icon. 0 and anything above 5,
// such as 9, fall back to offline.
HICON CMainWindow::IconForKind(int kind) const {
  if (kind < 0) return blinkIcon_;
  return presenceIcons_[kind >= 1 && kind <= 5 ? kind : 0];
}

void CMainWindow::AddTrayIcon() {
  trayData_ = NOTIFYICONDATA();
  trayData_.hWnd = m_hWnd;
  trayData_.uID = kTrayIconId;
  // From version 4 on the shell suppresses the standard tooltip unless NIF_SHOWTIP is set, so the
  // updates that carry a tip repeat the flag.
  trayData_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP;
  trayData_.uCallbackMessage = UM_TRAY_NOTIFY;
  trayData_.hIcon = qv::IconOf(IconForKind(STATUS_OFFLINE));
  trayData_.szTip = TrayTipText(AppName(), GetStatusText(STATUS_OFFLINE, false));
  trayData_.uVersion = NOTIFYICON_VERSION_4;
  Shell_NotifyIcon(NIM_ADD, &trayData_);
  // The version applies to an icon that exists, so this must follow NIM_ADD. It also decides the
  // layout of the callback that OnTrayNotify takes apart.
  Shell_NotifyIcon(NIM_SETVERSION, &trayData_);
}

void CMainWindow::UpdateTrayIcon(int status) {
  trayData_.hWnd = m_hWnd;
  trayData_.uID = kTrayIconId;
  // NIF_MESSAGE is left out because the shell keeps the callback message given when the icon was
  // added.
  trayData_.uFlags = NIF_ICON | NIF_TIP | NIF_SHOWTIP;
  trayData_.szTip = TrayTipText(AppName(), GetStatusText(status, false));
  trayData_.hIcon = qv::IconOf(IconForKind(TrayIconKindForStatus(status)));
  Shell_NotifyIcon(NIM_MODIFY, &trayData_);
}

// Changes the picture alone, so the tooltip keeps naming the real status while the icon blinks.
void CMainWindow::SetTrayIconImage(int kind) {
  trayData_.hWnd = m_hWnd;
  trayData_.uID = kTrayIconId;
  trayData_.uFlags = NIF_ICON;
  trayData_.hIcon = qv::IconOf(IconForKind(kind));
  Shell_NotifyIcon(NIM_MODIFY, &trayData_);
}

// The connection's handlers call it from their own threads; the blink itself runs on
// a user-interface timer of this window.
void CMainWindow::StartTrayBlink() {
  // The exchange lets only the caller that turns the flag on post the start. Further calls during
  // a running blink return at once, even when several threads call together.
  if (blinking_.exchange(true)) return;
  ::PostMessage(m_hWnd, UM_TRAY_BLINK_START, 1, 0);
}

void CMainWindow::StopTrayBlink() { blinking_.store(false); }

LRESULT CMainWindow::OnTaskbarCreated(WPARAM, LPARAM) {
  NOTIFYICONDATA data;
  data.hWnd = m_hWnd;
  data.uID = kTrayIconId;
  // A leftover icon with the same id would make the add fail, so it is removed first. AddTrayIcon
  // then starts as offline, and the update after it brings back the current status.
  Shell_NotifyIcon(NIM_DELETE, &data);
  AddTrayIcon();
  UpdateTrayIcon(GetMyStatus());
  return 0;
}

LRESULT CMainWindow::OnTrayRefresh(WPARAM wParam, LPARAM) {
  // Several messages share this handler and wParam alone tells them apart, so a status change must
  // not be posted with 1. The flag is tested again because the blink may have been stopped while
  // the message was waiting, and then no timer is started.
  if (wParam == 1) {
    // The blink's start, posted by StartTrayBlink.
    if (blinking_.load()) SetTimer(kBlinkTimerId, kBlinkIntervalMs);
    return 0;
  }
  UpdateTrayIcon(GetMyStatus());
  mainView_.Invalidate();
  return 0;
}

LRESULT CMainWindow::OnTrayNotify(WPARAM, LPARAM lParam) {
  // In the version 4 layout the low word holds the mouse event and the high word the icon id.
  const UINT mouse = LOWORD(static_cast<DWORD>(lParam));
  if (mouse == WM_LBUTTONDBLCLK) {
    ShowWindow(SW_RESTORE);
    ShowWindow(SW_SHOW);
    SetForegroundWindow();
  } else if (mouse == WM_RBUTTONUP) {
    // A tray menu closes on a click elsewhere only if its owner is the foreground window, so this
    // must come before the menu.
    SetForegroundWindow();
    services_.ShowStatusMenu();
  }
  return 0;
}

// ---- small requests ----

LRESULT CMainWindow::OnQuickMenuState(WPARAM wParam, LPARAM) {
  mainView_.SetQuickMenuState(static_cast<int>(wParam));
  return 0;
}

LRESULT CMainWindow::OnCloseEmoticon(WPARAM, LPARAM) {
  if (emoticonPicker_ != nullptr) emoticonPicker_->PostMessage(WM_CLOSE);
  return 0;
}

// The emoticon picker tells its end by its own pointer after it deleted itself: it is
// compared, never read.
LRESULT CMainWindow::OnChildClosed(WPARAM wParam, LPARAM) {
  // wParam has two meanings: the picker sends its object pointer, the browser popup its window
  // handle. Both readings are prepared, and the pointer comparison goes first.
  const HWND closing = static_cast<HWND>(wParam);
  if (emoticonPicker_ != nullptr && reinterpret_cast<CWnd*>(wParam) == emoticonPicker_) {
    emoticonPicker_ = nullptr;
  } else if (browserPopup_ != nullptr && browserPopup_->m_hWnd == closing) {
    browserPopup_ = nullptr;
  }
  return 0;
}

// The owned id and name lists (a whisper's one user) open a chat through the shared
// opener of chats with users.
LRESULT CMainWindow::OnOpenTalk(WPARAM wParam, LPARAM) {
  const UserIdsAndNames users = qv::TakePostedValue<UserIdsAndNames>(wParam);
  if (!users.ids.isEmpty()) OpenTalkWithUsers(users.ids, users.names);
  return 0;
}

// Answers 100 only to question 1 while the status is not 0; everything else gets 0.
LRESULT CMainWindow::OnQueryPresence(WPARAM wParam, LPARAM) { return (wParam == 1 && GetMyStatus() != 0) ? 100 : 0; }

void CMainWindow::ShowMessengerInfo() { ShowMessengerInfoWindow(); }

LRESULT CMainWindow::OnForwardToMainView(WPARAM wParam, LPARAM lParam) {
  const MSG* current = GetCurrentMessage();
  const UINT message = current != nullptr ? current->message : 0;
  // Posted on under the same id, so the main view handles it after this handler has returned. For
  // UM_FORWARD_1649 lParam is replaced by 0.
  mainView_.PostMessage(message, wParam, message == UM_FORWARD_1649 ? 0 : lParam);
  return 0;
}

LRESULT CMainWindow::OnForwardDepartmentInvite(WPARAM wParam, LPARAM) {
  // The invite is taken over and posted again as an owned value, so at each moment exactly one
  // side is responsible for releasing it.
  qv::PostOwned(mainView_.m_hWnd, UM_FORWARD_1625, qv::TakePosted<DepartmentInvite>(wParam));
  return 0;
}

LRESULT CMainWindow::OnRoomListChanged(WPARAM wParam, LPARAM lParam) {
  // Taken before the test, so the string is released even when nobody is signed in and the message
  // goes no further.
  std::unique_ptr<CString> roomId = qv::TakePosted<CString>(wParam);
  if (IsSignedInFlag() && mainView_.m_hWnd != 0) qv::PostOwned(mainView_.m_hWnd, UM_ROOM_LIST_CHANGED, std::move(roomId), lParam);
  return 0;
}

LRESULT CMainWindow::OnModalOn(WPARAM, LPARAM) {
  mainView_.EnterModal();
  return 0;
}

LRESULT CMainWindow::OnModalOff(WPARAM, LPARAM) {
  mainView_.LeaveModal();
  return 0;
}

LRESULT CMainWindow::OnRebuildTabs(WPARAM wParam, LPARAM) {
  mainView_.RebuildTabPages(static_cast<int>(wParam));
  return 0;
}

LRESULT CMainWindow::OnBuildTabPages(WPARAM, LPARAM) {
  mainView_.BuildWaitingTabPages();
  return 0;
}

LRESULT CMainWindow::OnRecreateNoteTab(WPARAM wParam, LPARAM) {
  mainView_.RecreateNotePage(static_cast<int>(wParam));
  return 0;
}

// The records were rebuilt on this thread; the main view's bars follow them.
LRESULT CMainWindow::OnTabConfigChanged(WPARAM, LPARAM) {
  mainView_.OnTabConfigChanged();
  return 0;
}

LRESULT CMainWindow::OnQuickMenuChanged(WPARAM, LPARAM) {
  mainView_.OnQuickMenuChanged();
  return 0;
}

LRESULT CMainWindow::OnLoginViewCallback(WPARAM, LPARAM) {
  loginView_.CallCallbackHook();
  return 0;
}

LRESULT CMainWindow::OnShowToast(WPARAM wParam, LPARAM) {
  auto* record = reinterpret_cast<NOTICE_RECORD*>(wParam);
  if (record != nullptr) ShowAlertPopupAndSound(*record);
  // The sender allocates the record with new and gives it up by posting it. The popup must
  // therefore be finished with the reference when it returns; deleting null does nothing.
  delete record;
  return 0;
}

LRESULT CMainWindow::OnNoticeText(WPARAM wParam, LPARAM) {
  if (std::unique_ptr<CString> text = qv::TakePosted<CString>(wParam)) ShowAlertBox(*text, m_hWnd);
  return 0;
}

// ---- exit ----

void CMainWindow::StoreLastPositionUnlessSpecial() {
  // Windows' own states and those kept by the frame are both tested, because in any of them the
  // rectangle is not the place to restore at the next start.
  if (IsZoomed() || IsIconic() || IsMaximizedByFrame() || IsMinimizedByFrame()) return;
  CRect rect;
  GetWindowRect(&rect);
  WriteConfigTable("LASTPOS", RectText(rect));
}

void CMainWindow::OnExitProgram() {
  DebugLog("main window: the exit command runs\n");
  if (IsSignedInFlag()) StoreLastPositionUnlessSpecial();
  // Must be set before WM_CLOSE arrives, otherwise OnClose would only hide the window.
  closing_ = 1;
  qv::SetAppExiting(true);
  SetSessionLive(0);
  ClearEmoticonImageCache();
  // Posted, so the caller finishes first. OnQueryEndSession depends on this for the work it does
  // after the exit command.
  PostMessage(WM_CLOSE);
}

LRESULT CMainWindow::OnExitRequest(WPARAM, LPARAM) {
  OnExitProgram();
  return 0;
}

LRESULT CMainWindow::OnQueryEndSessionMessage(WPARAM wParam, LPARAM lParam) { return OnQueryEndSession(wParam, lParam); }

// The end of the session reaches the chat windows here (the desktop has no message
// for every window): each keeps its place before the exit closes it.
static void TellChatWindowsTheSessionEnds() {
  for (IOpenFrame* frame : OpenFrameWindows()) {
    const WORD kind = frame->GetWindowKind();
    // Sent, so each window has finished storing its place before the next one is told.
    if (kind == 2 || kind == 35) ::SendMessage(frame->GetFrameHwnd(), WM_QUERYENDSESSION, 0, 0);
  }
}

LRESULT CMainWindow::OnQueryEndSession(WPARAM, LPARAM lParam) {
  // Windows passes 0 for a plain shutdown or restart and flags for cases such as a logoff, so the
  // connection is closed early just for the flagged ones.
  if (lParam != 0 && IsMainViewShownFlag()) socket_.Close();
  // This only queues the close, so the chat windows and this window still exist for the two steps
  // that follow.
  OnExitProgram();
  TellChatWindowsTheSessionEnds();
  if (IsMainViewShownFlag()) StoreLastPositionUnlessSpecial();
  return 0;
}

void CMainWindow::RestoreLoginFields() {
  // The fields are restored only when leaving the main view, so this must run before ShowLoginView
  // clears the flag.
  if (!IsMainViewShownFlag()) return;
  const CString autoLogin = ReadConfigTable("AUTO_LOGIN");
  const CString usePassword = ReadSetting("CLIENT", "USE_SAVE_PASSWORD", "Client.ini", "Y");
  const CString useId = ReadSetting("CLIENT", "USE_SAVE_ID", "Client.ini", "N");
  const CString savePassword = ReadConfigTable("SAVE_PASSWORD");
  const CString saveId = ReadConfigTable("SAVE_ID");
  // With both USE settings at their defaults, Y for the password and N for the id, the password is
  // filled only if SAVE_PASSWORD is Y, while the id is filled in any case through its third
  // condition. With the password setting at N, automatic login alone decides about the password.
  const bool fillPassword = (autoLogin == QLatin1String("Y") && usePassword == QLatin1String("N")) ||
                            (usePassword == QLatin1String("Y") && savePassword == QLatin1String("Y"));
  const bool fillId = (autoLogin == QLatin1String("Y") && useId == QLatin1String("N")) ||
                      (useId == QLatin1String("Y") && saveId == QLatin1String("Y")) ||
                      (useId == QLatin1String("N") && usePassword == QLatin1String("Y"));
  // Both messages go out even when the answer is no, so the login view learns of that too.
  loginView_.SendMessage(UM_RESTORE_PASSWORD_FIELD, fillPassword ? 1 : 0, 0);
  loginView_.SendMessage(UM_RESTORE_ID_FIELD, fillId ? 1 : 0, 0);
}

LRESULT CMainWindow::OnStoreTransferTalk(WPARAM wParam, LPARAM lParam) {
  return StoreTransferredTalk(CDBEmulator::GetInstance(), wParam, lParam);
}

LRESULT CMainWindow::OnDownloadCreated(WPARAM wParam, LPARAM lParam) { return ForgetDownloadCreatedKey(wParam, lParam); }

// The team tab registers itself; until it does, the main view's team page takes the
// lines.
HWND CMainWindow::TeamTabWindow() const {
  // Returns 0 when neither a registered tab nor a team page exists, so callers must cope with a
  // missing window.
  if (const HWND registered = RegisteredWindowHandle(RegisteredWindow::kTeamTab)) return registered;
  const CNaviTab* page = mainView_.PageOf(TabPageKind::TeamTalk);
  return page != nullptr ? page->TabWindow() : HWND(0);
}

LRESULT CMainWindow::OnTeamTalkLine(WPARAM wParam, LPARAM) {
  // The targets are looked up anew for each line, because the team tab may register or disappear
  // between two of them.
  return StoreReceivedTeamLine(CDBEmulator::GetInstance(), m_hWnd, qv::TakePosted<TALK_RECORD>(wParam),
                               CurrentTeamLineTargets(TeamTabWindow()));
}

LRESULT CMainWindow::OnTeamLineStored(WPARAM wParam, LPARAM) {
  const MSG* current = GetCurrentMessage();
  // The id tells a team line from a broadcast line; without a current message the line is routed
  // as a team line.
  return RouteStoredTeamLine(current != nullptr ? current->message : UM_NEW_TEAM_TALK,
                             qv::TakePosted<TALK_RECORD>(wParam), CurrentTeamLineTargets(TeamTabWindow()));
}

LRESULT CMainWindow::OnTeamListEnd(WPARAM wParam, LPARAM lParam) {
  // Taken by value, so the posted string is released when the handler returns, whatever the
  // routing does with it.
  const CString resultSet = qv::TakePostedValue<CString>(wParam);
  RouteTeamResultSet(resultSet, lParam, CurrentTeamLineTargets(TeamTabWindow()));
  return 0;
}

LRESULT CMainWindow::OnOpenTribune(WPARAM, LPARAM) {
  OpenSecondTribuneWindow();
  return 0;
}
