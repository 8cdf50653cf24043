#pragma once
// The tray icon's presence menu: what it holds and which command stands for which
// presence status.
#include <vector>

#include "platform/win_types.h"

class CMenu;

inline constexpr UINT ID_TRAY_SETTINGS = 32832;
inline constexpr UINT ID_TRAY_ONLINE = 32835;
inline constexpr UINT ID_TRAY_AWAY = 32836;
inline constexpr UINT ID_TRAY_BUSY = 32837;
inline constexpr UINT ID_TRAY_PHONE = 32838;
inline constexpr UINT ID_TRAY_MEETING = 32839;
inline constexpr UINT ID_TRAY_LOGIN = 32840;
inline constexpr UINT ID_TRAY_LOGOUT = 32841;
inline constexpr UINT ID_TRAY_OPEN = 32842;
inline constexpr UINT ID_TRAY_EXIT = 32843;
inline constexpr UINT ID_TRAY_OFFLINE = 32852;

// The command of a presence status 0-5; 0 for any other.
UINT StatusCommand(int status);
// The status of a presence command; -1 for any other command.
int CommandStatus(UINT command);

// The tray menu as its resource holds it: a pop-up with the settings, the status
// sub-menu "내 상태 변경", sign-in, sign-out, open and exit.
void BuildTrayMenu(CMenu& popup);

struct StatusSlot {
  CString text;
  UINT command = 0;
};
// The status sub-menu a Client.ini [CLIENT] STATUS value asks for: items
// "name|position|status" in any order, placed by position, each labelled with the
// presence label of its own place in the value. An item with fewer than three fields
// or a position outside the item count names no slot; a slot no item names is left
// out; a status outside 0-5 gives a slot with command 0 (choosing it does nothing).
std::vector<StatusSlot> StatusSlotsFromSetting(const CString& statusSetting, const CStringArray& labels);
