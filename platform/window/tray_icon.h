#pragma once
// The notification-area icon (Shell_NotifyIcon): icon, tooltip, balloon, and the
// owner window's callback message for clicks and the menu. The callback carries the
// mouse message in lParam's low word (WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONUP,
// WM_MBUTTONUP, NIN_BALLOONUSERCLICK) and, from version 4 on, the icon id in its
// high word; before version 4 wParam is the icon id.
//
// Where the desktop has no tray (offscreen, some desktops) the icon is kept all the
// same: its state stays readable (TrayIconState), so features and tests work.
// Calls from other threads are carried out on the user-interface thread.
#include <QIcon>
#include <optional>

#include "platform/window/messages.h"

class QSystemTrayIcon;

constexpr DWORD NIM_ADD = 0;
constexpr DWORD NIM_MODIFY = 1;
constexpr DWORD NIM_DELETE = 2;
constexpr DWORD NIM_SETFOCUS = 3;
constexpr DWORD NIM_SETVERSION = 4;
constexpr UINT NIF_MESSAGE = 0x01;
constexpr UINT NIF_ICON = 0x02;
constexpr UINT NIF_TIP = 0x04;
constexpr UINT NIF_STATE = 0x08;
constexpr UINT NIF_INFO = 0x10;
constexpr UINT NIF_SHOWTIP = 0x80;
constexpr DWORD NIIF_NONE = 0;
constexpr DWORD NIIF_INFO = 1;
constexpr DWORD NIIF_WARNING = 2;
constexpr DWORD NIIF_ERROR = 3;
constexpr DWORD NIS_HIDDEN = 0x1;
constexpr UINT NOTIFYICON_VERSION_4 = 4;
constexpr UINT NIN_SELECT = WM_USER + 0;
constexpr UINT NIN_BALLOONUSERCLICK = WM_USER + 5;
constexpr int kTrayTipChars = 128;  // the tip field's size, terminator included

struct NOTIFYICONDATA {
  DWORD cbSize = sizeof(NOTIFYICONDATA);
  HWND hWnd = 0;
  UINT uID = 0;
  UINT uFlags = 0;
  UINT uCallbackMessage = 0;
  QIcon hIcon;
  CString szTip;
  DWORD dwState = 0;
  DWORD dwStateMask = 0;
  CString szInfo;
  UINT uVersion = 0;
  CString szInfoTitle;
  DWORD dwInfoFlags = 0;
};

BOOL Shell_NotifyIcon(DWORD message, NOTIFYICONDATA* data);

namespace qv {

struct TrayIconSnapshot {
  QIcon icon;
  CString tip;
  bool visible = true;
  UINT callbackMessage = 0;
  UINT version = 0;
  CString lastBalloonTitle;
  CString lastBalloonText;
  int balloons = 0;
  bool systemTray = false;  // shown by the desktop's tray, not only kept
};
std::optional<TrayIconSnapshot> TrayIconState(HWND owner, UINT id);
// The Qt object behind an icon (null without one), for code that reacts to its signals.
QSystemTrayIcon* TrayIconObject(HWND owner, UINT id);
// Icons go with their owner window.
void RemoveTrayIconsOf(HWND owner);
// When a tray appears (a panel started after the program, or restarted), every owner of
// an icon is posted the registered message "TaskbarCreated", as the shell does, so that
// it adds its icon again. The platform watches the desktop for it; this is that step.
void AnnounceTrayCreated();

}  // namespace qv
