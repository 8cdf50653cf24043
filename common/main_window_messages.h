#pragma once
// The messages the main window handles (WM_USER + n), for every folder that posts or
// sends to it: the feature folders reach the main window through these or through a
// service installed at start-up. Numbers belong to the main window; the same number
// may mean something else to another window. Its timers and the messages it sends to
// other windows stay with it in app/.
#include "common/user_ids_and_names.h"
#include "platform/win_types.h"

constexpr UINT UM_SWITCH_VIEW = WM_USER + 32;
constexpr UINT UM_OPEN_TALK = WM_USER + 66;
constexpr UINT UM_CHILD_CLOSED = WM_USER + 102;
constexpr UINT UM_TRAY_NOTIFY = WM_USER + 151;
// Posted to itself: the tray icon starts blinking (wParam 1) at the next turn.
constexpr UINT UM_TRAY_BLINK_START = WM_USER + 1176;
// The tray refresh (+261) is the protocol's UM_MY_STATUS_CHANGED, in net/directory_messages.h.
constexpr UINT UM_FORWARD_1301 = WM_USER + 277;
// UM_NOTICE_TEXT (+327) is the connection's, in net/net_messages.h.
constexpr UINT UM_FORWARD_1361 = WM_USER + 337;
// Posted by a chat transcript in the SITE13 edition when a department shortcut is
// dropped on it: an owned DepartmentInvite, passed on to the main view.
constexpr UINT UM_FORWARD_1625 = WM_USER + 601;
struct DepartmentInvite {
  CString shortcutArguments;
  CString roomId;
};
constexpr UINT UM_CLOSE_EMOTICON = WM_USER + 611;
constexpr UINT UM_FORWARD_1649 = WM_USER + 625;
constexpr UINT UM_QUERY_PRESENCE = WM_USER + 650;
// A chat asked for with a text (+841) is the protocol's UM_START_WHISPER, in net/peer_messages.h.
constexpr UINT UM_QUICKMENU_STATE = WM_USER + 897;
constexpr UINT UM_MAINVIEW_MODAL_ON = WM_USER + 919;
constexpr UINT UM_MAINVIEW_MODAL_OFF = WM_USER + 920;
// Posted, wParam and lParam 0, after the quick-menu records (+821) or the tab
// records (+896) were rebuilt: the bars rebuild from them.
constexpr UINT UM_QUICKMENU_CHANGED = WM_USER + 821;
constexpr UINT UM_TAB_CONFIG_CHANGED = WM_USER + 896;
// Rebuild the main view's pages from the main-function bits (also open to outside
// modules), and replace the note page for the note generation the server chose.
constexpr UINT UM_REBUILD_TABS = WM_USER + 1024;
constexpr UINT UM_RECREATE_NOTE_TAB = WM_USER + 1025;
// Sent: the main view builds its waiting tab pages now (a window that answers to a
// page's list needs the list made).
constexpr UINT UM_BUILD_TAB_PAGES = WM_USER + 1184;

// Posted: run the exit command (which honours the restart flags).
constexpr UINT UM_EXIT_PROGRAM = WM_USER + 262;
// Posted: log out to the login view, as the logout request (wParam its flag) and the
// reconnect notice's give-up (wParam 1: the notice closes itself) ask.
constexpr UINT UM_LOGOUT = WM_USER + 899;
constexpr UINT UM_OPEN_ONE_TO_ONE = WM_USER + 528;  // wParam an owned UserIdsAndNames of one user
constexpr UINT UM_SET_LOCK_MODE = WM_USER + 659;    // wParam 1 on, 0 off
// Small requests of the features; their texts are owned CStrings (qv::PostOwned).
constexpr UINT UM_OPEN_ROOM_WINDOW = WM_USER + 146;      // wParam x | y << 16, lParam owned room id
constexpr UINT UM_REQUEST_USER_DETAIL = WM_USER + 274;   // wParam owned user id: "USER_DETAIL"
constexpr UINT UM_SHOW_USER_DETAIL = WM_USER + 1182;     // wParam owned CString: the answered user's details
constexpr UINT UM_REQUEST_USERINFO = WM_USER + 354;      // wParam owned user ids (TAB-separated): "USERINFO"
constexpr UINT UM_REPORT_ERROR = WM_USER + 406;          // wParam owned text: "ReportError"
constexpr UINT UM_OPEN_TOKEN_SERVICE = WM_USER + 1181;   // wParam owned service name, lParam 1 portal mode
constexpr UINT UM_OPEN_LINK_ITEM = WM_USER + 1197;       // wParam owned link item name ("SSO")
// The pop-up windows the main window opens, and what it passes on to the main view's
// pages. +898 (storage's UM_RELOAD_ROOMS), +1032 (the trees' UM_SET_ONLINE_FIRST) and
// +901 (UM_SDB_ROOMS_SYNCED) keep the senders' names.
constexpr UINT UM_SHOW_NOTE_BOX = WM_USER + 802;         // wParam heap note-box key
constexpr UINT UM_OPEN_RESERVATION = WM_USER + 868;      // the meeting-room reservation window
constexpr UINT UM_DIVERTCALL_LIST = WM_USER + 405;       // wParam owned CallPickupList: the pick-up window
constexpr UINT UM_TEAM_TAB_PATH = WM_USER + 104;         // wParam heap path: its "/name/" goes to the team tab
constexpr UINT UM_FORWARD_TEAM_1669 = WM_USER + 645;     // wParam, to the team tab
constexpr UINT UM_FORWARD_USERS_1650 = WM_USER + 626;    // wParam, to the users tab
// Posted, 0 and 0, when the user search dialog or the read-status dialog of a sent
// note closes (the same number for both); passed on to the users tab, which frees its
// search dialog once that window is gone.
constexpr UINT UM_USER_SEARCH_CLOSED = WM_USER + 916;
constexpr UINT UM_FORWARD_1171 = WM_USER + 147;          // wParam, lParam, to the main view
constexpr UINT UM_FORWARD_1400 = WM_USER + 376;          // to the main view
constexpr UINT UM_SHOW_EMOTICON = WM_USER + 610;         // the picker docked beside the main window
constexpr UINT UM_QUERY_EMOTICON = WM_USER + 612;        // wParam the asking window; answered by a post
constexpr UINT UM_STOP_FLASH = WM_USER + 1026;           // wParam non-zero: SITE11/SITE24 also end the tray blink
// Sent by the main window to the reservation window before it is shown (wParam 1).
constexpr UINT UM_RESERVATION_SHOWN = WM_USER + 257;
// Posted to the team tab with a heap "/name/" (lParam 1): the picked emoticon to send.
constexpr UINT UM_TEAM_TAB_SEND_EMOTICON = WM_USER + 72;

// ---- the server connection and the start-up after sign-in ----
constexpr UINT UM_CONNECT = WM_USER + 39;
// Open to outside programs holding the main window's handle.
constexpr UINT UM_RESUME_LOGIN_TIMERS = WM_USER + 788;
constexpr UINT UM_DROP_CONNECTION = WM_USER + 789;
// The processor's sign-in time arms timer 2003 through this (wParam the milliseconds;
// 0 stops it), as it may do so from the receive thread.
constexpr UINT UM_ARM_SIGNIN_TIMER = WM_USER + 1178;
// The processor's "Passport" asks for the second factor (wParam the user id, an owned CString).
constexpr UINT UM_START_SECOND_FACTOR = WM_USER + 1179;
// The reconnect thread's last attempt failed and no notice was there to take it.
constexpr UINT UM_RECONNECT_GAVE_UP = WM_USER + 1180;
constexpr UINT UM_CHECK_ACCOUNT = WM_USER + 519;
constexpr UINT UM_SHOW_CONSENT = WM_USER + 517;
constexpr UINT UM_PASSWORD_PROMPT = WM_USER + 516;

// The main menu's logout command.
constexpr UINT ID_MENU_LOGOUT = 32791;

// The WM_COPYDATA codes a second instance and the sign-on link hand over.
constexpr UINT_PTR COPYDATA_EXPLORER_REQUEST = 1381;
constexpr UINT_PTR COPYDATA_SIGNON_TOKEN = 1678;

// The tray icon's id.
constexpr UINT kTrayIconId = 128;
