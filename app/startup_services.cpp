#include "app/startup_services.h"

#include <functional>
#include <mutex>

#include "alerts/alert_window.h"
#include "alerts/sub_alarm_view.h"
#include "alerts/system_alert_window.h"
#include "alerts/system_notify_select_window.h"
#include "app/connection_messages.h"
#include "app/about_window.h"
#include "app/feature_window_openers.h"
#include "app/main_window.h"
#include "app/setup_download.h"
#include "app/main_window_jobs.h"
#include "app/new_talk.h"
#include "app/quorvexdesk_app.h"
#include "common/main_window_messages.h"
#include "net/directory_reply_state.h"
#include "platform/window/owned_post.h"
#include "common/messenger_mgr.h"
#include "common/old_note_box.h"
#include "notes/lists/old_note_import_dialog.h"
#include "common/ring_ledger.h"
#include "net/notify_intake.h"
#include "common/browser_open.h"
#include "common/clipboard_paste.h"
#include "common/region_capture.h"
#include "common/text_convert.h"
#include "common/debug_log.h"
#include "common/error_report.h"
#include "common/group_name_asker.h"
#include "common/server_command.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/user_directory.h"
#include "common/user_folders.h"
#include "common/upward_hooks.h"
#include "common/web_layer.h"
#include "platform/clipboard.h"
#include "users/buddies/coworker_add_window.h"
#include "users/buddies/edit_buddy_window.h"
#include "users/detail/user_detail_window.h"
#include "users/phone/call_phone_window.h"
#include "users/phone/divert_call_window.h"
#include "users/phone/forward_window.h"
#include "users/edit_group_name_dialog.h"
#include "chat/extras/chat_forward_workers.h"
#include "chat/rooms/share_picker_window.h"
#include "chat/window/talk_window_setting_window.h"
#include "chat/rooms/room_delete.h"
#include "users/pickers/custom_nick_dialog.h"
#include "users/pickers/user_picker_window.h"
#include "common/tree_menu_services.h"
#include "common/window_factory.h"
#include "common/window_openers.h"
#include "common/message_markup.h"
#include "conference/rooms/cfrc_parser.h"
#include "conference/rooms/create_conference_window.h"
#include "conference/rooms/sub_conference_view.h"
#include "conference/video/create_video_window.h"
#include "conference/video/sub_video_view.h"
#include "files/cloud/sub_cloud_view.h"
#include "login/login_module.h"
#include "mainview/lock_view.h"
#include "mainview/login_module_page.h"
#include "mainview/main_menu_services.h"
#include "mainview/main_view.h"
#include "mainview/more_page.h"
#include "mainview/more_page_services.h"
#include "mainview/pop_menu_page.h"
#include "mainview/quick_menu_services.h"
#include "files/cloud/cloud_up_down_progress.h"
#include "net/chat_store_services.h"
#include "net/cloud_progress_service.h"
#include "net/connection_services.h"
#include "net/notify_fields.h"
#include "net/processor.h"
#include "net/record_toast_closers.h"
#include "net/server_database_commands.h"
#include "notes/box/sub_message_view.h"
#include "notes/box/sub_message_view2.h"
#include "notes/box/message_box_window.h"
#include "files/album/album_window.h"
#include "reservation/reserve_conference_window.h"
#include "storage/line_delivery.h"
#include "notes/write/read_receipt_openers.h"
#include "notes/write/note_window_services.h"
#include "platform/window/messages.h"
#include "platform/window/modal.h"
#include "platform/window/window_api.h"
#include "settings/configuration_window.h"
#include "storage/server_database_sender.h"
#include "storage/database_backup.h"
#include "storage/database_recovery.h"
#include "app/remote_authorize.h"
#include "storage/db_emulator.h"
#include "storage/history_purge.h"
#include "storage/notice_windows.h"
#include "storage/room_info.h"
#include "storage/store_messages.h"
#include "storage/store_services.h"
#include "users/profile/my_info_window.h"
#include "users/profile/profile_edit_window.h"
#include "users/remote_authorize_dialog.h"
#include "chat/rooms/sub_talk_view.h"
#include "chat/team/sub_team_view.h"
#include "chat/team/tribune_window.h"
#include "chat/transcript/line_shell.h"
#include "chat/window/talk_openers.h"
#include "chat/window/talk_window_services.h"
#include "users/sub_user_view.h"
#include "org/tree_rclick_trees.h"
#include "ui/skin/navi_tab.h"
#include "ui/web/inner_web_browser.h"
#include "ui/web/web_tab_page.h"
#include "common/tribune_window_creator.h"
#include "ui/list/pop_menu_list.h"
#include "org/rclick_menu_rules.h"
#include "org/rclick_trees.h"

namespace {

std::mutex g_standInLock;
CStringArray g_standIns;
CStringArray g_standInDoings;

// Records a service that runs on a stand-in until its owner is built. The services are
// installed before the log's switch is read, so the line waits for
// LogStartupServiceNotes.
void NoteStandIn(const CString& name, const char* whatItDoes) {
  std::lock_guard<std::mutex> hold(g_standInLock);
  if (g_standIns.contains(name)) return;
  g_standIns.append(name);
  g_standInDoings.append(QString::fromUtf8(whatItDoes));
}

// A stand-in that writes what it was asked to do and does nothing else.
template <typename... Args>
std::function<void(Args...)> LoggingStandIn(const char* name) {
  return [name](Args...) { DebugLog("start-up: %s was asked, but its owner is not built\n", name); };
}

// ---- the window layer: message boxes and the main window's report path ----

void InstallRepairPrompts() {
  SetRepairPrompts(RepairPrompts{
      [](const CString& question) { return AfxMessageBox(question, MB_YESNO | MB_ICONINFORMATION) == IDYES; },
      [](const CString& notice) { AfxMessageBox(notice, MB_OK); },
  });
}

// From any thread, the report goes to the main window, which sends it; without a main
// window there is no connection to send it on.
void InstallErrorReportSink() {
  SetErrorReportSink([](const CString& reportText) {
    qv::PostOwned(GETSINGLE(CMessengerMgr).GetMainWnd(), UM_REPORT_ERROR, std::make_unique<CString>(reportText));
  });
}

// ---- windows that the common helpers open ----

void InstallWindowCreators() {
  GETSINGLE(CUWindowFactory).SetAlertWindowCreator(&CreatePlainAlertWindow);
  InstallWebWindowOpener();
  InstallNoteWindowCreator();
  SetRemoteRequesterConfirm(&ConfirmRemoteRequesterWithDialog);
  InstallSharePickerCreator();
  InstallUserPickerCreator();
  SetChatForwardWorkers(MakeChatForwardWorkers());
  InstallTalkSettingWindowCreator();
  InstallSettingsWindowCreators();
  InstallNoteBoxWindowCreator();
  InstallReservationWindowCreator();
  InstallAlbumWindowCreator();
  InstallProfileEditWindowCreator();
  InstallModUserInfoWindowCreator();
  InstallEditBuddyWindowCreator();
  InstallUserDetailWindowCreator();
  InstallForwardWindowCreator();
  InstallDivertCallWindowCreator();
}

// The chat, note, picker and settings windows install their openers when they come;
// until then every request opens nothing and answers "no window".
void InstallGroupNameDialog() { InstallGroupNameAsker(&AskGroupNameWithDialog); }

// The private drag format that marks the trees' own drags, registered once.
void RegisterPrivateFormats() { RegisterClipboardFormat(QStringLiteral("QuorvexLine")); }

void InstallFeatureWindowOpeners() {
  WindowOpeners openers;
  openers.showSystemAlertWindow = &ShowSystemAlertWindowFor;
  openers.openSystemNotifySelect = &OpenSystemNotifySelectWindowNow;
  // The chat rooms, the chat file-size check, the pickers, the user details.
  FillChatWindowOpeners(openers);
  openers.openUserPicker = &OpenUserPicker;
  // The settings, note box, call-forwarding, album, block-list and buddy-editor
  // openers; their windows open once their creators are installed.
  FillFeatureWindowOpeners(openers);
  FillNoteWindowOpeners(openers);
  FillReadReceiptOpeners(openers);
  InstallWindowOpeners(openers);
}

// The trees' menus: the nickname dialog, the room deletion, the profile editor, a
// room's settings, the conference window and the link opener.
void InstallTreeMenuWindows() {
  TreeMenuServices services;
  services.askCustomNickname = &AskCustomNicknameWithDialog;
  // A favourite room of the tree is deleted as the room list deletes it: the list
  // takes the answer (its names escaped, for "/" joins the rooms).
  services.deleteRoomConfirm = [](const CString& roomId, const CString& ids, const CString& names, HWND parent) {
    DeleteRoomConfirm(roomId, ids, EscapeReservedChars(names, 15, true), parent,
                      RegisteredWindowHandle(RegisteredWindow::kRoomList));
  };
  services.showProfileEditor = [](const RECT& rect) {
    return ShowProfileEditWindowChecked(rect, GETSINGLE(CMessengerMgr).GetMainWnd());
  };
  // The room settings of a tree's or the room list's menu stand beside the main window.
  services.createTalkSettings = [](const CString& roomId, const CString& memberIds) -> HWND {
    const HWND main = GETSINGLE(CMessengerMgr).GetMainWnd();
    CWnd* window = GETSINGLE(CUWindowFactory)
                       .CreateTalkWindowSettingWindow(main != 0 ? CWnd::FromHandle(main) : nullptr, roomId, memberIds);
    return window != nullptr ? window->GetSafeHwnd() : HWND(0);
  };
  services.createConference = [](HWND tree, const CStringArray& ids, int layout) -> HWND {
    CCreateVideoWindow* window = OpenCreateVideoRoomWithUsers(tree, ids, layout);
    return window != nullptr ? window->GetSafeHwnd() : HWND(0);
  };
  services.openLink = [](const CString& address, HWND) { OpenUrlAsync(address); };
  InstallTreeMenuServices(services);
}

// The chat input's paste windows come with the chat input; until then a paste that
// needs them is logged and does nothing.
void InstallPasteWindowStandIns() {
  SetPasteWindows(PasteWindows{LoggingStandIn<const CStringArray&, CWnd*, HWND>("PasteWindows.openChoices"),
                               LoggingStandIn<CWnd*, HWND, const QImage&, const CString&>("PasteWindows.openCapture")});
  NoteStandIn("PasteWindows", "the paste choice and capture windows log the request and open nothing");
}

// The rich-text viewer belongs to the chat extras; until they come a "내용 보기"
// click in the transcript logs the request and opens nothing.
void InstallRichTextViewerStandIn() {
  LineShellServices shell;
  shell.openRichTextViewer = LoggingStandIn<const CString&, POINT, HWND>("CRichTextViewer");
  InstallLineShellServices(shell);
  NoteStandIn("CRichTextViewer", "the transcript's rich-text lines open no viewer");
}

// The broadcast-channel window the main window opens on UM_OPEN_TRIBUNE.
void InstallTribuneWindow() { InstallTribuneWindowCreator(&CreateTribuneWindowFrame); }

// The screen-capture window comes from the creator the chat extras install; until
// then a capture button's request is logged by the opener and opens nothing.
void InstallRegionCaptureOpener() { SetRegionCaptureOpener(&StartRegionCaptureChecked); }

// The "more" tab's entries that open outside programs and the approval page.
void InstallPopMenuActions() {
  PopMenuActions actions;
  actions.openApprovalPage = [] { OpenApprovalPage(); };
  actions.openRingLedger = [](const CString& userId, const CString& firstTab, int atUser) {
    OpenRingLedger(userId, firstTab.toInt(), atUser != 0);
  };
  actions.openOldNoteBox = [] { OpenOldNoteBox(); };
  SetPopMenuActions(std::move(actions));
}

// SITE11's old note box is the import of the old notes into the notes box.
void InstallOldNoteImport() { qv::SetOldNoteImportOpener(OpenOldNoteImportDialog); }

// The "more" page's services: the main window's about window and update check; the
// local data's backup and restore of the store; the profile editor and the
// blocked-users window.
void InstallMorePageServices() {
  MorePageServices s;
  s.showAbout = [] {
    if (CMainWindow* window = CQuorvexDeskApp::Instance().MainWindow()) window->ShowMessengerInfo();
  };
  s.startUpdateCheck = [] {
    if (CMainWindow* window = CQuorvexDeskApp::Instance().MainWindow()) window->StartManualUpdateCheck();
  };
  s.showProfileEditor = [](const CRect& rect) { ShowProfileEditWindowChecked(rect, GETSINGLE(CMessengerMgr).GetMainWnd()); };
  s.showBlockedUsers = [](const CString& type, HWND parent) { ShowBlockUserSettingWindow(type, parent); };
  s.chooseBackupFile = ChooseBackupFileByDialog;
  s.chooseRestoreFile = ChooseRestoreFileByDialog;
  s.backupLocalData = [](const CString& path, HWND) { BackupLocalDatabase(path); };
  s.restoreLocalData = [](const CString& path, HWND) { RestoreLocalDatabase(path); };
  SetMorePageServices(std::move(s));
}

// ---- outside modules that this machine does not have ----

void InstallAbsentModules() {
  DrmDocumentModule drm;
  drm.absent = true;
  SetDrmDocumentModule(drm);
  // The driver itself is made at the first decryption; here it is only named.
  NoteStandIn("DrmAutomation", "every protected document is taken as a plain one");
}

// ---- services whose owners are later subsystems ----

// The note and alarm records close the toasts they make stale.
void InstallRecordToastClosers() {
  RecordToastClosers closers;
  closers.closeFirst = [](int kind, const CString& key) { CloseFirstNoticeWindowOfKey(kind, key); };
  closers.closeAll = [](int kind) { PostCloseToNoticeWindowsOfKind(kind); };
  SetRecordToastClosers(std::move(closers));
}

// The right-click rules the lists' and views' menus check, reading the users page's
// trees through their registered handles.
void InstallRClickMenuRules() {
  SetRClickRuleChecks(&CRClickMenuRules::GetInstance());
  SetRClickMenuTrees(MakeRegisteredTreesForRClickMenus());
}

// The tab pages of the main view. A feature that supplies its page replaces its
// stand-in line here with its own creator (CUWindowFactory::SetPageCreator).
void InstallTabPageCreators() {
  CUWindowFactory& factory = GETSINGLE(CUWindowFactory);
  factory.SetPageCreator(TabPageKind::Lock, [](int, CWnd* parent, CWnd*) -> CNaviTab* {
    return CreateLockView(parent, CRect());
  });
  factory.SetPageCreator(TabPageKind::Users, [](int, CWnd* parent, CWnd*) -> CNaviTab* {
    return CreateUsersPage(parent, CRect(), 0);
  });
  factory.SetPageCreator(TabPageKind::Chat, [](int, CWnd* parent, CWnd*) -> CNaviTab* { return CreateChatPage(parent); });
  // The more page's second generation is its pop-up form.
  factory.SetPageCreator(TabPageKind::More, [](int variant, CWnd* parent, CWnd*) -> CNaviTab* {
    if (variant == 2) return CreatePopMenuPage(parent);
    return CreateMorePage(parent);
  });
  factory.SetPageCreator(TabPageKind::Custom, [](int, CWnd* parent, CWnd*) -> CNaviTab* {
    return CreateLoginModulePage(parent);
  });
  factory.SetPageCreator(TabPageKind::Conference, [](int, CWnd* parent, CWnd*) -> CNaviTab* {
    return CreateConferencePage(parent);
  });
  InstallCreateConferenceWindowCreator();
  factory.SetPageCreator(TabPageKind::Video, [](int, CWnd* parent, CWnd*) -> CNaviTab* {
    return CreateVideoTabPage(parent);
  });
  factory.SetPageCreator(TabPageKind::Cloud, [](int, CWnd* parent, CWnd*) -> CNaviTab* { return CreateCloudPage(parent); });
  factory.SetPageCreator(TabPageKind::TeamTalk, [](int, CWnd* parent, CWnd*) -> CNaviTab* {
    return CreateTeamTalkPage(parent);
  });
  factory.SetPageCreator(TabPageKind::Alarm, [](int, CWnd* parent, CWnd*) -> CNaviTab* { return CreateAlarmPage(parent); });
  // The web page: the web layer loads with its first address, not here.
  factory.SetPageCreator(TabPageKind::Web, [](int, CWnd* parent, CWnd*) { return CreateWebTabPage(parent, 1017); });
  // The note page in the generation of the note-tab value.
  factory.SetPageCreator(TabPageKind::Note, [](int variant, CWnd* parent, CWnd*) -> CNaviTab* {
    if (variant == 2) return CreateNotePage2(parent);
    return CreateNotePage(parent);
  });
}

void InstallStoreStandIns() {
  SetDirectoryClearSteps([] { CRoomInfoMgr::GetInstance().RemoveAll(); },
                         [] { CDBEmulator::GetInstance().ClearMessageBoxCache(); });
}

// The quick menu's sticky-note button starts the program the way the sign-in does.
void InstallQuickMenuServices() {
  SetCallPhoneWindowOpener([] { OpenCallPhoneWindow(); });
  SetForwardWindowOpener([] { ShowForwardWindowChecked(); });
  SetStickyNotesLauncher([] {
    if (CMainWindow* window = CQuorvexDeskApp::Instance().MainWindow()) window->LaunchStickyNotes();
  });
}

// The main menu's windows above the main view.
void InstallMainMenuServices() {
  MainMenuServices s;
  s.showMessengerInfo = [] { ShowMessengerInfoWindow(); };
  s.startUpdateCheck = [] {
    if (CMainWindow* window = CQuorvexDeskApp::Instance().MainWindow()) window->StartManualUpdateCheck();
  };
  s.runInstallerDownload = [](CWnd* parent) { return RunSetupDownload(parent); };
  s.launchStickyNotes = [] {
    if (CMainWindow* window = CQuorvexDeskApp::Instance().MainWindow()) window->LaunchStickyNotes();
  };
  s.openProfileChange = [] { ShowModUserInfoWindowChecked(); };
  s.openCoworkerRegistration = [](CWnd* parent) { OpenCoworkerRegistrationWindow(parent); };
  s.showProfileEditor = [](const RECT& rect) { ShowProfileEditWindowChecked(rect, GETSINGLE(CMessengerMgr).GetMainWnd()); };
  ::InstallMainMenuServices(std::move(s));
}

// A received line goes to the main window's worker to be stored, and a stored line
// goes to it again on its way to the chat window or a toast.
void InstallLineDelivery() { InstallLineDeliveryService(CMainWindowJobQueue::RunningQueueDelivery()); }

// The received records' use of the main window: lines of a batch are stored at once.
void InstallNotifyIntakeServices() {
  NotifyIntakeServices s;
  s.onNewTalkNow = [](std::unique_ptr<TALK_RECORD> record, const CString& roomName) {
    OnNewTalk(CDBEmulator::GetInstance(), std::move(record), roomName);
  };
  s.startTrayBlink = [] {
    if (CMainWindow* window = CQuorvexDeskApp::Instance().MainWindow()) window->StartTrayBlink();
  };
  s.isLockMode = [] { return CMessengerMgr::GetInstance().IsLockMode(); };
  SetNotifyIntakeServices(std::move(s));
}

void InstallProcessorServices() {
  ProcessorServices s;
  s.talkSyncMark = [] { return CDBEmulator::GetInstance().GetTalkSyncMark(); };

  s.conferenceCommand = [](const CString& word, const CStringArray& args) { ProcessCfrcCommand(word, args); };
  s.processCustom = [](const CString& line) { ProcessCustom(line); };
  s.reloadQuickMenu = [] { GETSINGLE(CMessengerMgr).ReloadQuickMenuList(); };
  s.loadNoteFolders = [] { CDBEmulator::GetInstance().LoadMessageBoxes(); };
  s.purgeExpiredHistory = [] { PurgeExpiredHistory(CDBEmulator::GetInstance()); };
  // An empty mark (none stored yet) keeps the processor's own.
  s.notiSyncMark = [] { return CDBEmulator::GetInstance().GetNotiSyncMark(); };
  // Called on the receive thread: the dialog is the main window's, on its own thread.
  s.startSecondFactor = [](const CString& userId) {
    qv::PostOwned(GETSINGLE(CMessengerMgr).GetMainWnd(), UM_START_SECOND_FACTOR, std::make_unique<CString>(userId));
  };
  // Called on the receive thread: the page opens from the main window's thread.
  s.openTokenService = [](const CString& serviceName, bool portalMode) {
    qv::PostOwned(GETSINGLE(CMessengerMgr).GetMainWnd(), UM_OPEN_TOKEN_SERVICE, std::make_unique<CString>(serviceName),
                  portalMode ? 1 : 0);
  };
  // Called on the receive thread: the link opens from the main window's thread.
  s.openLinkItem = [](const CString& itemName) {
    qv::PostOwned(GETSINGLE(CMessengerMgr).GetMainWnd(), UM_OPEN_LINK_ITEM, std::make_unique<CString>(itemName));
  };
  // collectOwnerIds and requestServerDatabase: the server-database sync.
  AddServerDatabaseServices(s);
  CProcessor::GetInstance().SetServices(std::move(s));
  // A USER_DETAIL answer (receive thread) opens the user's window from the main window's thread.
  DirectoryReplyServices directory = DirectoryReplyState::Instance().Services();
  directory.showUserDetailWindow = [](const CString& userId) {
    qv::PostOwned(GETSINGLE(CMessengerMgr).GetMainWnd(), UM_SHOW_USER_DETAIL, std::make_unique<CString>(userId));
  };
  DirectoryReplyState::Instance().SetServices(std::move(directory));
  // "SUCCESS", "RoomInfo", "ReadComplete" and the sign-in's room-list rebuild.
  InstallChatStoreServices();
  InstallLineDelivery();
  InstallNotifyIntakeServices();
}

}  // namespace

void InstallStartupServices() {
  InstallConnectionServices();
  InstallServerDatabaseSender();
  InstallStoreServices();
  InstallRepairPrompts();
  InstallWindowCreators();
  InstallFeatureWindowOpeners();
  InstallGroupNameDialog();
  InstallTreeMenuWindows();
  RegisterPrivateFormats();
  InstallPopMenuActions();
  InstallMorePageServices();
  SetBrowserFrameHandlers(AddInnerWebBrowser);
  InstallPasteWindowStandIns();
  InstallRegionCaptureOpener();
  InstallErrorReportSink();
  InstallAbsentModules();
  InstallStoreStandIns();
  InstallRClickMenuRules();
  InstallRecordToastClosers();
  InstallTabAndMenuReloads();
  InstallTabPageCreators();
  InstallQuickMenuServices();
  InstallMainMenuServices();
  InstallProcessorServices();
  // The chat window frame with its chat view, and the frame the chat openers make.
  InstallChatWindowFrame();
  InstallOldNoteImport();
  InstallRichTextViewerStandIn();
  InstallTribuneWindow();
  SetCloudProgressMaker(&MakeCloudProgressPopup);
}

std::vector<StartupServiceState> StartupServiceStates() {
  std::vector<StartupServiceState> states;
  for (const UpwardHook& hook : qv::UpwardHooks()) states.push_back({hook.name, hook.installed()});
  return states;
}

CStringArray ReportEmptyStartupServices() {
  CStringArray empty;
  for (const StartupServiceState& state : StartupServiceStates()) {
    if (state.installed) continue;
    DebugLog("start-up: service %s is empty\n", state.name);
    empty.append(state.name);
  }
  return empty;
}

CStringArray StandInStartupServices() {
  std::lock_guard<std::mutex> hold(g_standInLock);
  return g_standIns;
}

void LogStartupServiceNotes() {
  {
    std::lock_guard<std::mutex> hold(g_standInLock);
    for (qsizetype i = 0; i < g_standIns.size(); ++i)
      DebugLog("start-up: %s is a stand-in (%s)\n", g_standIns[i], g_standInDoings[i]);
  }
  ReportEmptyStartupServices();
}
