#pragma once
// The navigation tabs and quick-menu entries as Tab.ini and QuickMenu.ini describe
// them, and the two key maps from a tab or quick-menu key to the main-function bit
// that must be granted for it.
#include "platform/win_types.h"

// USING_MAIN_FUNC bits: one per main function the user may be granted.
inline constexpr int MAIN_FUNCTION_CHAT = 0x01;
inline constexpr int MAIN_FUNCTION_MESSAGE = 0x02;
inline constexpr int MAIN_FUNCTION_USER = 0x04;
inline constexpr int MAIN_FUNCTION_ORGANIZATION = 0x08;
inline constexpr int MAIN_FUNCTION_CONFERENCE = 0x10;
inline constexpr int MAIN_FUNCTION_SEARCH = 0x20;
inline constexpr int MAIN_FUNCTION_MORE = 0x40;
inline constexpr int MAIN_FUNCTION_CLOUD = 0x80;
inline constexpr int MAIN_FUNCTION_GROUPWARE = 0x100;
inline constexpr int MAIN_FUNCTION_TEAMTALK = 0x200;
inline constexpr int MAIN_FUNCTION_COMMONGROUP = 0x400;
inline constexpr int MAIN_FUNCTION_AGENCYGROUP = 0x800;
inline constexpr int MAIN_FUNCTION_CUSTOM = 0x1000;  // the login module's own page
inline constexpr int MAIN_FUNCTION_VIDEO = 0x2000;
inline constexpr int MAIN_FUNCTION_ALARM = 0x4000;

// One navigation tab (Tab.ini, section = its key).
struct MENU_ITEM {
  CString key;
  CString icon;
  CString normalIcon;
  CString hoverIcon;
  CString pushedIcon;
  CString selectedIcon;
  int actionId = 0;
  CString caption;
  int visible = 1;  // 0 when the tab order wrote the key with a leading "#"
  CString settingsIcon;
};

// One quick-menu entry (QuickMenu.ini, section = its key).
struct QUICK_MENU_ITEM {
  CString key;
  CString icon;
  CString action;
  CString caption;
  int isPost = 0;
  int isMenu = 1;
  int isResize = 1;
  int shown = 1;  // the quick-menu bar clears it for a selection entry written with "!"
  CString systemCode;
  int hasBadge = 0;
};

// The bit of a tab key (TAB_MORE and TAB_POPMENU share one) or of a quick-menu key;
// 0 for a key outside the map, which is never filtered.
int TabKeyBit(const CString& key);
int QuickMenuKeyBit(const CString& key);
// Every tab-key map entry, for the start-up's search of the tab order.
const CStringArray& TabKeys();

// A flag value of QuickMenu.ini: empty keeps the default, else true only for "TRUE".
int ParseQuickMenuFlag(const CString& value, int defaultValue);

// The pieces of a comma-separated list whose key bit is 0 or granted; kept in order,
// joined with "," (empty when none remain). A piece with a "!" or "#" mark has no bit.
CString FilterKeyList(const CString& list, int grantedBits, int (*bitOf)(const CString&));
