/*
 * Runs two account steps at most once per login, each guarded by its own flag in the shared
 * OncePerLogin state. One posts a message to the main window; the other compares the login
 * password with the configured initial one and, on a match, opens a web link or a dialog.
 */
#include "users/tab/account_check.h"

#include "common/main_window_messages.h"
#include "common/once_per_login.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "login/change_password_dialog.h"
#include "login/initial_password.h"
#include "net/quick_menu_link.h"
#include "platform/window/window_api.h"

namespace {

CString ClientSetting(const char* key, const char* defaultValue) {
  return ReadSetting(QStringLiteral("CLIENT"), QString::fromLatin1(key), QStringLiteral("Client.ini"),
                     QString::fromLatin1(defaultValue));
}

// Only the exact text "TRUE" turns a flag on, so the empty defaults mean off.
bool LinkFlag(const char* key, const char* defaultValue) {
  return ReadSetting(QStringLiteral("CHG_PWD"), QString::fromLatin1(key), QStringLiteral("OtherList.ini"),
                     QString::fromLatin1(defaultValue)) == QLatin1String("TRUE");
}

void OpenPasswordLink() {
  const CString systemCode =
      ReadSetting(QStringLiteral("CHG_PWD"), QStringLiteral("SYSTEMCODE"), QStringLiteral("OtherList.ini"), CString());
  OpenUrlTemplateLink(QStringLiteral("CHGPWD"), LinkFlag("ISPOST", ""), LinkFlag("ISMENU", "TRUE"),
                      LinkFlag("ISRESIZE", ""), systemCode);
}

}  // namespace

void PostAccountCheckOnce(HWND mainWindow) {
  // A null window returns before the flag is set, so a later call can still post.
  if (OncePerLogin().accountCheckPosted || mainWindow == 0) return;
  OncePerLogin().accountCheckPosted = true;
  ::PostMessage(mainWindow, UM_CHECK_ACCOUNT, 0, 0);
}

bool InitialPasswordPromptDue() {
  if (OncePerLogin().passwordPromptShown) return false;
  if (ClientSetting("USE_CHANGE_PWD_CHECK", "N") != QLatin1String("Y")) return false;
  // Exact and case-sensitive: "Demo1234" is not the initial "demo1234".
  return GetLoginPassword() == ConfiguredInitialPassword();
}

void PromptInitialPasswordChange(CWnd* owner) {
  if (!InitialPasswordPromptDue()) return;
  // Set before anything opens, so a call arriving while the dialog is up finds the prompt no
  // longer due.
  OncePerLogin().passwordPromptShown = true;
  if (ClientSetting("USE_CHANGE_PWD_TYPE", "WEB") == QLatin1String("WEB")) {
    OpenPasswordLink();
  } else {
    RunChangePasswordDialog(owner, 1);
  }
}
