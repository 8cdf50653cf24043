// The main view's menu: which of its three forms the menu button opens, where it is
// shown, and what each of its commands does.
#include <QFile>
#include <QFileDialog>

#include "common/alert_box.h"
#include "common/debug_log.h"
#include "common/installed_extras.h"
#include "common/main_window_messages.h"
#include "common/messenger_mgr.h"
#include "common/old_note_box.h"
#include "common/outside_program_windows.h"
#include "common/retention_limits.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/shared_helpers.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/time_key.h"
#include "common/user_folders.h"
#include "common/window_openers.h"
#include "login/change_password_dialog.h"
#include "login/gpki_register.h"
#include "login/login_messages.h"
#include "mainview/main_menu.h"
#include "mainview/main_menu_services.h"
#include "mainview/main_view.h"
#include "mainview/sticky_notes_messages.h"
#include "net/net_messages.h"
#include "net/processor.h"
#include "net/quick_menu_link.h"
#include "platform/file_dialogs.h"
#include "platform/menu.h"
#include "platform/window/copy_data.h"
#include "platform/window/modal.h"
#include "platform/window/shell.h"
#include "platform/window/window_api.h"
#include "storage/database_backup.h"
#include "storage/db_emulator.h"
#include "ui/skin/rclick_menu_build.h"
#include "ui/skin/skin_frame_wnd.h"
#include "ui/skin/skin_menu.h"
#include "platform/window/owned_post.h"

namespace {

HWND MainWindow() { return GETSINGLE(CMessengerMgr).GetMainWnd(); }

CUSkinFrameWnd* MainFrame() { return dynamic_cast<CUSkinFrameWnd*>(CWnd::FromHandle(MainWindow())); }

template <typename Service, typename... Args>
void RunService(const Service& service, const char* name, Args&&... args) {
  if (service) service(std::forward<Args>(args)...);
  else DebugLog("main menu: %s is not installed\n", name);
}

HWND StickyNoteWindow() { return FindWindow(CString(), QString::fromLatin1(outside::kStickyNoteClass1)); }

// The sticky-note program is another process: its window takes the number and the
// two plain parameters as a remote message.
void SendToStickyNotes(HWND target, UINT message) {
  if (qv::IsRemoteWindow(target)) qv::SendRemoteMessage(target, message, 0, 0, false, nullptr);
  else ::SendMessage(target, message, 0, 0);
}

void BringStickyNotesForward() {
  if (const HWND notes = FindWindow(GetStickyNoteWindowClass(), CString())) {
    ::SetForegroundWindow(notes);
    ::ShowWindow(notes, SW_RESTORE);
    return;
  }
  RunService(GetMainMenuServices().launchStickyNotes, "the sticky-note program");
}

bool OptionIs(const CString& section, const char* key, const char* value) {
  return ReadIniCached(section, key, "OtherList.ini", CString()) == QLatin1String(value);
}

// OtherList.ini [MOD_USER_INFO] when it has a LINK, else [CHG_PWD]: the web page of
// the own details.
void OpenOwnDetailsPage() {
  const bool ownSection = !ReadIniCached("MOD_USER_INFO", "LINK", "OtherList.ini", CString()).isEmpty();
  const CString section = ownSection ? QStringLiteral("MOD_USER_INFO") : QStringLiteral("CHG_PWD");
  const CString code = ReadIniCached(section, "SYSTEMCODE", "OtherList.ini",
                                     ownSection ? QStringLiteral("MOD_USER_INFO") : QStringLiteral("CHGPWD"));
  OpenUrlTemplateLink(ownSection ? QStringLiteral("MOD_USER_INFO") : QStringLiteral("CHGPWD"),
                      OptionIs(section, "ISPOST", "TRUE"), OptionIs(section, "ISMENU", "TRUE"),
                      OptionIs(section, "ISRESIZE", "TRUE"), code);
}

void OpenPasswordPage() {
  const CString section = QStringLiteral("CHG_PWD");
  OpenUrlTemplateLink(QStringLiteral("CHGPWD"), OptionIs(section, "ISPOST", "TRUE"), OptionIs(section, "ISMENU", "TRUE"),
                      OptionIs(section, "ISRESIZE", "TRUE"),
                      ReadIniCached(section, "SYSTEMCODE", "OtherList.ini", QStringLiteral("CHGPWD")));
}

void SynchroniseData() {
  const int answer = MessageBox(MainWindow(),
                                QStringLiteral(u"대화/쪽지 내용을 동기화 하시겠습니까? \r\n메신저가 재로그인 됩니다."),
                                MainMenuApplicationName(), MB_YESNO | MB_ICONQUESTION);
  if (answer != IDYES) return;
  CDBEmulator::GetInstance().SaveDatabaseVersion(CString());
  MessageBox(MainWindow(), QStringLiteral(u"메신저를 재시작 합니다."), MainMenuApplicationName(), MB_OK);
  RequestLogoutExit();
}

}  // namespace

CString MainMenuBackupFileName() { return MainMenuApplicationName() + QLatin1Char('_') + MakeTimeKey(18) + ".bak"; }

void CMainView::OnGpkiRegisterCommand() { OpenGpkiRegisterWindow(); }

void CMainView::OnMainMenu() {
  CMenu popup;
  popup.CreatePopupMenu();
  RClickSubMenus subMenus;
  RClickCommandData commandData;
  CString title;
  CRect button;
  BuildWaitingBars();
  if (CUSkinButton* menuButton = topBar_ != nullptr ? topBar_->Button(ID_TOP_MENU) : nullptr) {
    if (menuButton->GetSafeHwnd() != 0) menuButton->GetWindowRect(&button);
  }
  SetRClickMenuName(QStringLiteral("MAINVIEW"));
  if (BuildRuleMenu(&popup, &subMenus, &commandData, &title) && popup.GetMenuItemCount() > 0) {
    PrependApplicationName(popup, MainMenuApplicationName());
    RunMainMenuCommand(TrackSkinnedPopupMenu(&popup, this, button.left, button.bottom, -1, CString(), CString(), 15, 1));
    return;
  }
  popup.DestroyMenu();
  if (IsSite11Edition()) {
    BuildSite11MainMenu(popup);
    RunMainMenuCommand(TrackSkinnedPopupMenu(&popup, this, 0, 0, -1, CString(), CString(), 15, 1));
    return;
  }
  CUSkinFrameWnd* frame = MainFrame();
  BuildStandardMainMenu(popup, frame != nullptr && frame->IsTopMost());
  PrependApplicationName(popup, MainMenuApplicationName());
  RunMainMenuCommand(TrackSkinnedPopupMenu(&popup, this, button.left, button.bottom, -1, CString(), CString(), 15, 1));
}

void CMainView::LogOutByUser() {
  if (LogoutExitsProgram()) {
    if (const HWND main = MainWindow()) ::SendMessage(main, UM_EXIT_PROGRAM, 0, 0);
    return;
  }
  LogOutWithNotice(UM_MODULE_LOGOUT);
}

void CMainView::LogOutWithNotice(UINT loginViewMessage) {
  const HWND main = MainWindow();
  const CString userId = GetMyUserId();
  // Marked first: the connection's end that follows is the logout's, not a loss to
  // reconnect after.
  if (markLoggingOut_) markLoggingOut_();
  if (main != 0) ::PostMessage(main, UM_DISCONNECT, 0, 0);
  ResetForLogout();
  if (loginView_ == 0) return;
  if (loginViewMessage == UM_MODULE_LOGOUT) {
    qv::PostOwned(loginView_, UM_MODULE_LOGOUT, std::make_unique<CString>(userId));
  } else {
    ::PostMessage(loginView_, loginViewMessage, 0, 0);
  }
}

void CMainView::SetPresenceFromMenu(int presence) {
  // Sent even when the entry already carries the check: the server may have another
  // view of the presence than the menu.
  ConfirmRestartAfterOffline(CString::number(GetMyStatus()), CString::number(presence));
  CProcessor::GetInstance().Send("ICN\t%s\t%d", GetMyUserId(), presence);
}

// The application name's entry (0) and unknown ids do nothing.
const std::vector<CMainView::MainMenuCommandEntry>& CMainView::MainMenuCommandTable() {
  static const std::vector<MainMenuCommandEntry> table = {
      {ID_MAIN_MENU_LOGOUT, &CMainView::MainMenuLogout},
      {ID_MAIN_MENU_EXIT, &CMainView::MainMenuExit},
      {ID_MAIN_MENU_HIDE, &CMainView::MainMenuHide},
      {ID_MAIN_MENU_LOCK, &CMainView::MainMenuLock},
      {ID_MAIN_MENU_TOPMOST, &CMainView::MainMenuTopmost},
      {ID_MAIN_MENU_SETTINGS, &CMainView::MainMenuSettings},
      {ID_MAIN_MENU_RESERVATION, &CMainView::MainMenuReservation},
      {ID_MAIN_MENU_NOTIFY_SETTINGS, &CMainView::MainMenuNotifySettings},
      {ID_MAIN_MENU_TALK_FOLDER, &CMainView::MainMenuTalkFolder},
      {ID_MAIN_MENU_NOTE_FOLDER, &CMainView::MainMenuNoteFolder},
      {ID_MAIN_MENU_ABOUT, &CMainView::MainMenuAbout},
      {ID_MAIN_MENU_RULE_ABOUT, &CMainView::MainMenuAbout},
      {ID_MAIN_MENU_UPDATE, &CMainView::MainMenuUpdate},
      {ID_MAIN_MENU_RULE_UPDATE, &CMainView::MainMenuUpdate},
      {ID_MAIN_MENU_FULL_UPDATE, &CMainView::MainMenuFullUpdate},
      {ID_MAIN_MENU_STICKY_PROGRAM, &CMainView::MainMenuStickyProgram},
      {ID_MAIN_MENU_NEW_NOTE, &CMainView::MainMenuNewStickyNote},
      {ID_MAIN_MENU_SHOW_NOTES, &CMainView::MainMenuShowStickyNotes},
      {ID_MAIN_MENU_HIDE_NOTES, &CMainView::MainMenuHideStickyNotes},
      {ID_MAIN_MENU_NOTE_SETTINGS, &CMainView::MainMenuStickyNoteSettings},
      {ID_MAIN_MENU_MY_INFO, &CMainView::MainMenuMyInfo},
      {ID_MAIN_MENU_CHANGE_PASSWORD, &CMainView::MainMenuChangePassword},
      {ID_MAIN_MENU_ADMIN_PAGE, &CMainView::MainMenuAdminPage},
      {ID_MAIN_MENU_COWORKER, &CMainView::MainMenuCoworker},
      {ID_MAIN_MENU_CERTIFICATE, &CMainView::MainMenuCertificate},
      {ID_MAIN_MENU_MANUAL, &CMainView::MainMenuManual},
      {ID_MAIN_MENU_BACKUP, &CMainView::MainMenuBackup},
      {ID_MAIN_MENU_RESTORE, &CMainView::MainMenuRestore},
      {ID_MAIN_MENU_OLD_NOTE_BOX, &CMainView::MainMenuOldNoteBox},
      {ID_MAIN_MENU_INSTALLER, &CMainView::MainMenuInstaller},
      {ID_MAIN_MENU_OTHER_ACCOUNT, &CMainView::MainMenuOtherAccount},
      {ID_MAIN_MENU_PROFILE_EDIT, &CMainView::MainMenuProfileEdit},
      {ID_MAIN_MENU_RESET_DB, &CMainView::MainMenuResetDatabase},
      {ID_MAIN_MENU_DATA_SYNC, &CMainView::MainMenuDataSync},
  };
  return table;
}

void CMainView::RunMainMenuCommand(UINT command) {
  const int presence = MainMenuCommandPresence(command);
  if (presence >= 0) {
    SetPresenceFromMenu(presence);
    return;
  }
  for (const MainMenuCommandEntry& entry : MainMenuCommandTable()) {
    if (entry.id == command) {
      (this->*entry.run)();
      return;
    }
  }
}

void CMainView::MainMenuLogout() { LogOutByUser(); }

void CMainView::MainMenuExit() {
  if (const HWND main = MainWindow()) ::SendMessage(main, UM_EXIT_PROGRAM, 0, 0);
}

void CMainView::MainMenuHide() {
  if (const HWND main = MainWindow()) ::ShowWindow(main, SW_HIDE);
}

void CMainView::MainMenuLock() { SetLockMode(true); }

void CMainView::MainMenuTopmost() {
  if (CUSkinFrameWnd* frame = MainFrame()) frame->SetTopMost(!frame->IsTopMost());
}

void CMainView::MainMenuSettings() { ShowConfigurationWindow(-1); }

void CMainView::MainMenuReservation() {
  if (const HWND main = MainWindow()) ::PostMessage(main, UM_OPEN_RESERVATION, 0, 0);
}

void CMainView::MainMenuNotifySettings() { ShowConfigurationWindow(3); }

void CMainView::MainMenuTalkFolder() {
  ShellExecute(0, "open", GetTalkDownloadFolder(), CString(), CString(), SW_SHOW);
}

void CMainView::MainMenuNoteFolder() {
  ShellExecute(0, "open", GetMessageDownloadFolder(), CString(), CString(), SW_SHOW);
}

void CMainView::MainMenuAbout() { RunService(GetMainMenuServices().showMessengerInfo, "the about window"); }

void CMainView::MainMenuUpdate() { RunService(GetMainMenuServices().startUpdateCheck, "the update check"); }

// Without the version list the starter program fetches every file again.
void CMainView::MainMenuFullUpdate() {
  QFile::remove(GetProgramFolder() + "FileVersionInfo.txt");
  RequestProgramRestart();
}

void CMainView::MainMenuStickyProgram() { BringStickyNotesForward(); }

void CMainView::MainMenuNewStickyNote() {
  if (const HWND notes = StickyNoteWindow()) SendToStickyNotes(notes, UM_STICKY_NEW_NOTE);
  else BringStickyNotesForward();
}

void CMainView::MainMenuShowStickyNotes() {
  if (const HWND notes = StickyNoteWindow()) SendToStickyNotes(notes, UM_STICKY_SHOW_ALL);
}

void CMainView::MainMenuHideStickyNotes() {
  if (const HWND notes = StickyNoteWindow()) SendToStickyNotes(notes, UM_STICKY_HIDE_ALL);
}

void CMainView::MainMenuStickyNoteSettings() {
  if (const HWND notes = StickyNoteWindow()) SendToStickyNotes(notes, UM_STICKY_SETTINGS);
}

void CMainView::MainMenuMyInfo() {
  if (ReadSetting("CLIENT", "MOD_USER_INFO_TYPE", "Client.ini", "CS") == "WEB") OpenOwnDetailsPage();
  else RunService(GetMainMenuServices().openProfileChange, "the profile-change window");
}

void CMainView::MainMenuChangePassword() {
  if (ReadSetting("CLIENT", "USE_CHANGE_PWD_TYPE", "Client.ini", CString()) == "WEB") {
    OpenPasswordPage();
  } else {
    RunChangePasswordDialog(CWnd::FromHandle(MainWindow()), 1);
  }
}

void CMainView::MainMenuAdminPage() {
  OpenUrlTemplateLink(QStringLiteral("ADMIN"), true, true, true, QStringLiteral("adm"));
}

void CMainView::MainMenuCoworker() {
  RunService(GetMainMenuServices().openCoworkerRegistration, "the co-worker registration", static_cast<CWnd*>(this));
}

void CMainView::MainMenuCertificate() { OpenGpkiRegisterWindow(); }

void CMainView::MainMenuManual() { OpenManual(); }

void CMainView::MainMenuBackup() {
  const CString path =
      qv::GetSaveFileName(nullptr, CString(), MainMenuBackupFileName(), QStringLiteral("Backup Files (bak) (*.bak)"));
  if (!path.isEmpty()) BackupLocalDatabase(path);
}

void CMainView::MainMenuRestore() {
  QFileDialog dialog(nullptr, CString(), CString(), QStringLiteral("Backup Files (bak) (*.bak)"));
  dialog.setDefaultSuffix(QStringLiteral("BAK"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (qv::ExecFileDialog(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
    RestoreLocalDatabase(dialog.selectedFiles().first());
}

void CMainView::MainMenuOldNoteBox() { OpenOldNoteBox(); }

// The download opens the installer itself, and only a whole, checked file.
void CMainView::MainMenuInstaller() {
  RunService(GetMainMenuServices().runInstallerDownload, "the installer download", static_cast<CWnd*>(this));
}

void CMainView::MainMenuOtherAccount() { LogOutWithNotice(UM_SHOW_AUTHENTICATION_VIEW); }

// The profile editor, 340 pixels left of the main window.
void CMainView::MainMenuProfileEdit() {
  CRect rect;
  if (const HWND main = MainWindow()) ::GetWindowRect(main, &rect);
  rect.OffsetRect(-340, 0);
  RunService(GetMainMenuServices().showProfileEditor, "the profile editor", rect);
}

void CMainView::MainMenuResetDatabase() {
  ShowConfirmBox(QStringLiteral(u"DB 리셋시 기존 데이터는 사라집니다.\n진행하시겠습니까?"), MainWindow(),
                 CStringArray{QStringLiteral("RESET_DB")}, MainWindow(), QStringLiteral(u"확인"),
                 QStringLiteral(u"취소"));
}

void CMainView::MainMenuDataSync() { SynchroniseData(); }
