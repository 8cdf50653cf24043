#pragma once
// The login view's menu: the first pop-up of the main menu (shared with the main
// view's menu), trimmed for a user who is not signed in, and the site edition's
// own short menu. The builders only fill the menu; the view tracks it and runs the
// chosen command.
#include "platform/win_types.h"

class CMenu;
struct SiteProfileValues;

inline constexpr UINT ID_LOGIN_MENU_LOGIN = 32790;
inline constexpr UINT ID_LOGIN_MENU_LOGOUT = 32791;
inline constexpr UINT ID_LOGIN_MENU_TOPMOST = 32792;
inline constexpr UINT ID_LOGIN_MENU_SETTINGS = 32793;
inline constexpr UINT ID_LOGIN_MENU_TALK_FOLDER = 32794;
inline constexpr UINT ID_LOGIN_MENU_NOTE_FOLDER = 32795;
inline constexpr UINT ID_LOGIN_MENU_ABOUT = 32796;
inline constexpr UINT ID_LOGIN_MENU_UPDATE = 32797;
inline constexpr UINT ID_LOGIN_MENU_EXIT = 32799;
inline constexpr UINT ID_LOGIN_MENU_HIDE = 32800;
inline constexpr UINT ID_LOGIN_MENU_NEW_NOTE = 32867;
inline constexpr UINT ID_LOGIN_MENU_NOTE_SETTINGS = 32869;
inline constexpr UINT ID_LOGIN_MENU_HIDE_NOTES = 32870;
inline constexpr UINT ID_LOGIN_MENU_SHOW_NOTES = 32871;
inline constexpr UINT ID_LOGIN_MENU_LOCK_MODE = 32874;
inline constexpr UINT ID_LOGIN_MENU_OTHER_ACCOUNT = 40015;
inline constexpr UINT ID_LOGIN_MENU_STICKY_PROGRAM = 40025;

// The presence command of a status 0-5 in this menu; 0 for any other status.
UINT LoginMenuStatusCommand(int status);

// Steps the login menu and the main view's menu share, over the first pop-up's commands.
CMenu* NewPopupMenu();
// Hands the child's menu to the parent as a sub-menu and deletes the wrapper.
void AppendPopupMenu(CMenu& parent, CMenu* child, const CString& text);
// The logout entry goes where the sign-in is the directory's or the logout option hides it.
bool IsMenuLogoutHidden(const SiteProfileValues& profile);
// The "내 상태 변경" sub-menu, or null.
CMenu* FindStatusSubMenu(CMenu& popup);
// The folder entries go without attachments (USE_ADD_FILE "N") or without their tab.
void ApplyMenuFolderEntries(CMenu& popup);

// The main menu's first pop-up as the resource holds it (18 entries).
void BuildMainMenuFirstPopup(CMenu& popup);

// The whole login menu for the current settings and edition: topmost checks "항상 위",
// signInBusy disables "로그인".
void BuildLoginMenu(CMenu& popup, bool topmost, bool signInBusy);
// The short menu of the SITE11 edition.
void BuildSite11LoginMenu(CMenu& popup);
