// What the login view does with its own buttons, its menu and its fields' notices:
// the title-bar buttons, the link buttons, the login menu and its commands, Tab,
// clicks and list choices in the fields, and the notices its handlers post.
#include <QDir>
#include <QFileInfo>

#include "common/alert_box.h"
#include "common/browser_open.h"
#include "common/settings_reader.h"
#include "common/shared_helpers.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/text_convert.h"
#include "common/text_helpers.h"
#include "common/user_folders.h"
#include "common/web_link_values.h"
#include "common/window_openers.h"
#include "login/company_list.h"
#include "login/login_host.h"
#include "login/login_menu.h"
#include "login/login_view.h"
#include "net/net_messages.h"
#include "platform/menu.h"
#include "platform/window/modal.h"
#include "platform/window/owned_post.h"
#include "platform/window/shell.h"
#include "platform/window/system_metrics.h"
#include "platform/window/window_api.h"
#include "ui/skin/skin_frame_wnd.h"
#include "ui/skin/skin_menu.h"

namespace {


CString NotReadyText() { return QStringLiteral(u"준비중입니다."); }

bool QuickMenuSwitch(const char* key) { return ReadIniCached("SMS", key, "QuickMenu.ini", CString()) == "TRUE"; }

// A size setting as a number; the screen's own size when it is empty.
int SizeOrScreen(const char* key, int screenMetric) {
  const CString value = ReadIniCached("LOGINVIEW", key, "Client.ini", CString());
  return value.isEmpty() ? GetSystemMetrics(screenMetric) : LeadingInt(value);
}

void OpenLink(const CString& link, const char* widthKey, const char* heightKey) {
  OpenUrlInBrowser(link, false, SizeOrScreen(widthKey, SM_CXSCREEN), SizeOrScreen(heightKey, SM_CYSCREEN),
                   QuickMenuSwitch("ISPOST"), QuickMenuSwitch("ISMENU"), QuickMenuSwitch("ISRESIZE"));
}

// The manual installed beside the program, when there is one.
bool OpenLocalManual() {
  const CString folder = GetProgramFolder();
  if (!QFileInfo(folder + "help").isDir()) return false;
  ShellExecute(0, "open", folder + "help/messenger_html/index.html", CString(), folder, SW_SHOWNORMAL);
  return true;
}

}  // namespace

void CLoginView::PostNoticeText(const CString& text) {
  qv::PostOwned(m_hWnd, UM_NOTICE_TEXT, std::make_unique<CString>(text));
}

LRESULT CLoginView::OnNoticeText(WPARAM wParam, LPARAM) {
  const CString text = qv::TakePostedValue<CString>(wParam);
  ShowAlertBox(text, GetParent() != nullptr ? GetParent()->m_hWnd : m_hWnd);
  return 0;
}

// ---- title-bar buttons ----

void CLoginView::OnMinimize() {
  if (CWnd* main = GetParent()) main->ShowWindow(SW_MINIMIZE);
}

void CLoginView::OnCloseButton() {
  CWnd* main = GetParent();
  if (main == nullptr) return;
  if (ReadSetting("MAINVIEW", "CLOSE_BUTTON_EVENT", "Client.ini", "TRAY") != "EXIT") {
    main->PostMessage(WM_CLOSE);  // the main window hides itself to the tray
    return;
  }
  const int answer = MessageBox(main->m_hWnd, QStringLiteral(u"메신저를 종료하시겠습니까?"), GetApplicationName(),
                                MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
  if (answer != IDYES) return;
  main->SendMessage(UM_EXIT_PROGRAM, 0, 0);
  main->PostMessage(WM_CLOSE);
}

void CLoginView::OnSettingsButton() { ShowConfigurationWindow(-1); }

// ---- link buttons ----

void CLoginView::OnChangePasswordButton() {
  const CString link = ReadIniCached("LOGINVIEW", "CHGPWD_LINK", "Client.ini", CString());
  if (link.isEmpty()) {
    PostNoticeText(NotReadyText());
    return;
  }
  OpenLink(link, "CHGPWD_LINK_WIDTH", "CHGPWD_LINK_HEIGHT");
}

void CLoginView::OnHelpButton() {
  const CString link = ReadIniCached("LOGINVIEW", "MANUAL_LINK", "Client.ini", CString());
  if (link.isEmpty()) {
    PostNoticeText(NotReadyText());
    return;
  }
  if (link == "<HELP>" && OpenLocalManual()) return;
  OpenLink(link, "MANUAL_LINK_WIDTH", "MANUAL_LINK_HEIGHT");
}

void CLoginView::OnPasswordSettingButton() {
  const CString url = ReadSetting("LOGINVIEW", "SETTING_PASSWORD_URL", "Client.ini", CString());
  if (url.isEmpty()) return;
  const int width = LeadingInt(ReadSetting("LOGINVIEW", "SETTING_PASSWORD_WIDTH", "Client.ini", "350"));
  const int height = LeadingInt(ReadSetting("LOGINVIEW", "SETTING_PASSWORD_HEIGHT", "Client.ini", "220"));
  OpenUrlInBrowser(url, false, width, height, false, false, false);
}

void CLoginView::OnQnaButton() {
  const CString link = ReadIniCached("LOGINVIEW", "QNA_LINK", "Client.ini", CString());
  if (ReadIniCached("CLIENT", "USE_DEFAULT_BROWSER", "Client.ini", "Y") == "Y") {
    if (!link.isEmpty()) OpenInDefaultBrowser(link);
    return;
  }
  if (link.isEmpty()) {
    PostNoticeText(NotReadyText());
    return;
  }
  // Without the desktop's browser the client's own web window shows the page.
  OpenUrlInBrowser(link, false, 0, 0, false, true, true);
}

// ---- the login menu ----

void CLoginView::OnMenuButton() {
  CMenu popup;
  if (IsSite11Edition()) {
    BuildSite11LoginMenu(popup);
    RunLoginMenuCommand(TrackSkinnedPopupMenu(&popup, this, 0, 0, -1, CString(), CString(), 15, 1));
    return;
  }
  auto* frame = dynamic_cast<CUSkinFrameWnd*>(GetParent());
  BuildLoginMenu(popup, frame != nullptr && frame->IsTopMost(), signInBusy_ != 0);
  CRect button;
  if (HasControl(menuButton_)) menuButton_.GetWindowRect(&button);
  // The skinned menu destroys the menu it showed.
  RunLoginMenuCommand(TrackSkinnedPopupMenu(&popup, this, button.left, button.bottom, -1, GetApplicationName(),
                                            CString(), 15, 1));
}

void CLoginView::RunLoginMenuCommand(UINT command) {
  CWnd* main = GetParent();
  switch (command) {
    case ID_LOGIN_MENU_LOGIN:
      OnLoginButton();
      return;
    case ID_LOGIN_MENU_EXIT:
      if (main != nullptr) main->SendMessage(UM_EXIT_PROGRAM, 0, 0);
      return;
    case ID_LOGIN_MENU_HIDE:
      if (main != nullptr) main->ShowWindow(SW_HIDE);
      return;
    case ID_LOGIN_MENU_TOPMOST:
      if (auto* frame = dynamic_cast<CUSkinFrameWnd*>(main)) frame->SetTopMost(!frame->IsTopMost());
      return;
    case ID_LOGIN_MENU_SETTINGS:
      ShowConfigurationWindow(-1);
      return;
    case ID_LOGIN_MENU_TALK_FOLDER:
      ShellExecute(0, "open", GetTalkDownloadFolder(), CString(), CString(), SW_SHOW);
      return;
    case ID_LOGIN_MENU_NOTE_FOLDER:
      ShellExecute(0, "open", GetMessageDownloadFolder(), CString(), CString(), SW_SHOW);
      return;
    case ID_LOGIN_MENU_ABOUT:
      if (ILoginHost* host = LoginHostOf(this)) host->ShowMessengerInfo();
      return;
    case ID_LOGIN_MENU_UPDATE:
      if (ILoginHost* host = LoginHostOf(this)) host->StartManualUpdateCheck();
      return;
    case ID_LOGIN_MENU_OTHER_ACCOUNT:
      if (module_.LoginAnotherAccount) module_.LoginAnotherAccount();
      return;
    default:
      return;  // presence entries and a dismissed menu
  }
}

// ---- the fields' notices ----

LRESULT CLoginView::OnTabKey(WPARAM wParam, LPARAM) {
  const auto* from = reinterpret_cast<const CWnd*>(wParam);
  const bool otpInUse = HasControl(otpField_);
  if (from == &idField_) {
    passwordField_.SetFocus();
  } else if (from == &passwordField_) {
    if (otpInUse) {
      otpField_.SetFocus();
    } else {
      loginButton_.SetFocus();
    }
  } else if (from == &otpField_) {
    loginButton_.SetFocus();
  }
  return 0;
}

LRESULT CLoginView::OnEditClicked(WPARAM wParam, LPARAM) {
  if (reinterpret_cast<const CWnd*>(wParam) != &idField_) return 0;
  const bool nameInput = ReadIniCached("LOGINOPTION", "NAMELOGIN", "Client.ini", CString()) == "Y" &&
                         ReadSetting("LOGINOPTION", "LOGIN_OPTION", "Client.ini", "NAME") == "NAME";
  if (nameInput) {
    SetImeNativeMode(&idField_);
  } else {
    SetImeAlphanumericMode(&idField_);
  }
  return 0;
}

LRESULT CLoginView::OnComboSelected(WPARAM wParam, LPARAM lParam) {
  const auto from = static_cast<HWND>(lParam);
  const qsizetype index = static_cast<qsizetype>(wParam);
  if (HasControl(idField_) && from == idField_.m_hWnd) {
    if (index >= 0 && index < savedIds_.size()) idField_.SetText(savedIds_[index]);
    return 0;
  }
  if (HasControl(companyField_) && from == companyField_.m_hWnd && index >= 0 && index < companyNames_.size()) {
    const CString& name = companyNames_[index];
    companyCode_ = GetSiteCode() == "SITE46" ? GetCompanyCodeByName(name) : IntToString(static_cast<int>(index));
    companyField_.SetText(name);
  }
  return 0;
}

// The module's own password change goes out on the main window's account connection.
LRESULT CLoginView::OnModuleChangePassword(WPARAM wParam, LPARAM) {
  const LoginPair pair = qv::TakePostedValue<LoginPair>(wParam);
  if (ILoginHost* mainWindow = LoginHostOf(this)) mainWindow->SendChangePassword(pair.id, pair.password);
  return 0;
}
