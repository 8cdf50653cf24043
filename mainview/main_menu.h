#pragma once
// The main view's menu as the menu button opens it: the fixed menu of the SITE11
// edition, and the standard menu, which starts from the main menu's first pop-up
// (shared with the login view) and is edited by the settings, the site switches, the
// signed-in user's presence and the main window's topmost state. The builders only
// fill the menu; the view shows it and runs the chosen command.
#include "login/login_menu.h"
#include "platform/win_types.h"

class CMenu;

// The entries of the first pop-up keep the login menu's commands.
inline constexpr UINT ID_MAIN_MENU_LOGIN = ID_LOGIN_MENU_LOGIN;
inline constexpr UINT ID_MAIN_MENU_LOGOUT = ID_LOGIN_MENU_LOGOUT;
inline constexpr UINT ID_MAIN_MENU_ONLINE = 32845;
inline constexpr UINT ID_MAIN_MENU_AWAY = 32846;
inline constexpr UINT ID_MAIN_MENU_MEETING = 32847;
inline constexpr UINT ID_MAIN_MENU_OTHER = 32848;
inline constexpr UINT ID_MAIN_MENU_OFFLINE = 32850;
inline constexpr UINT ID_MAIN_MENU_PHONE = 32851;
inline constexpr UINT ID_MAIN_MENU_NEW_NOTE = ID_LOGIN_MENU_NEW_NOTE;
inline constexpr UINT ID_MAIN_MENU_NOTE_SETTINGS = ID_LOGIN_MENU_NOTE_SETTINGS;
inline constexpr UINT ID_MAIN_MENU_HIDE_NOTES = ID_LOGIN_MENU_HIDE_NOTES;
inline constexpr UINT ID_MAIN_MENU_SHOW_NOTES = ID_LOGIN_MENU_SHOW_NOTES;
inline constexpr UINT ID_MAIN_MENU_TOPMOST = ID_LOGIN_MENU_TOPMOST;
inline constexpr UINT ID_MAIN_MENU_SETTINGS = ID_LOGIN_MENU_SETTINGS;
inline constexpr UINT ID_MAIN_MENU_TALK_FOLDER = ID_LOGIN_MENU_TALK_FOLDER;
inline constexpr UINT ID_MAIN_MENU_NOTE_FOLDER = ID_LOGIN_MENU_NOTE_FOLDER;
inline constexpr UINT ID_MAIN_MENU_ABOUT = ID_LOGIN_MENU_ABOUT;
inline constexpr UINT ID_MAIN_MENU_UPDATE = ID_LOGIN_MENU_UPDATE;
inline constexpr UINT ID_MAIN_MENU_EXIT = ID_LOGIN_MENU_EXIT;
inline constexpr UINT ID_MAIN_MENU_HIDE = ID_LOGIN_MENU_HIDE;
inline constexpr UINT ID_MAIN_MENU_LOCK = ID_LOGIN_MENU_LOCK_MODE;
inline constexpr UINT ID_MAIN_MENU_FULL_UPDATE = 32939;
inline constexpr UINT ID_MAIN_MENU_COWORKER = 40000;
inline constexpr UINT ID_MAIN_MENU_CERTIFICATE = 40001;
inline constexpr UINT ID_MAIN_MENU_MANUAL = 40002;
inline constexpr UINT ID_MAIN_MENU_RULE_ABOUT = 40003;
inline constexpr UINT ID_MAIN_MENU_RULE_UPDATE = 40004;
inline constexpr UINT ID_MAIN_MENU_BACKUP = 40005;
inline constexpr UINT ID_MAIN_MENU_RESTORE = 40006;
inline constexpr UINT ID_MAIN_MENU_OLD_NOTE_BOX = 40007;
inline constexpr UINT ID_MAIN_MENU_INSTALLER = 40008;
inline constexpr UINT ID_MAIN_MENU_NOTIFY_SETTINGS = 40009;
inline constexpr UINT ID_MAIN_MENU_OTHER_ACCOUNT = 40010;
inline constexpr UINT ID_MAIN_MENU_PROFILE_EDIT = 40011;
inline constexpr UINT ID_MAIN_MENU_RESET_DB = 40012;
inline constexpr UINT ID_MAIN_MENU_STICKY_PROGRAM = 40025;
inline constexpr UINT ID_MAIN_MENU_DATA_SYNC = 40035;
// Only while the reservation server is configured (CALLLOG_IP).
inline constexpr UINT ID_MAIN_MENU_RESERVATION = 40036;
inline constexpr UINT ID_MAIN_MENU_MY_INFO = 60002;
inline constexpr UINT ID_MAIN_MENU_CHANGE_PASSWORD = 60003;
inline constexpr UINT ID_MAIN_MENU_ADMIN_PAGE = 60005;

// The presence of a presence command (0-5), -1 for any other command.
int MainMenuCommandPresence(UINT command);
// The presence command of a presence 0-5, 0 for any other.
UINT MainMenuPresenceCommand(int presence);

// The standard menu for the present settings; topmost checks "항상 위".
void BuildStandardMainMenu(CMenu& popup, bool topmost);
// The SITE11 edition's fixed menu.
void BuildSite11MainMenu(CMenu& popup);
// Puts the application name first, as the bold default entry with id 0 (choosing it
// does nothing).
void PrependApplicationName(CMenu& popup, const CString& name);
// Client.ini [CLIENT] APP_NAME, by edition.
CString MainMenuApplicationName();
// The logout entry exits the program (LOGOUT_EVENT_EXIT, or the SITE07 edition).
bool LogoutExitsProgram();
