#pragma once
// The messages the main window handles itself (WM_USER + n). Numbers belong to the
// main window; the same number may mean something else to another window.
#include "net/net_messages.h"
#include "platform/win_types.h"

constexpr UINT UM_SWITCH_VIEW = WM_USER + 32;
constexpr UINT UM_OPEN_TALK = WM_USER + 66;
constexpr UINT UM_CHILD_CLOSED = WM_USER + 102;
constexpr UINT UM_TRAY_NOTIFY = WM_USER + 151;
// UM_MY_STATUS_CHANGED (+261) is the presence replies', in net/directory_messages.h.
constexpr UINT UM_FORWARD_1301 = WM_USER + 277;
// UM_NOTICE_TEXT (+327) is the connection's, in net/net_messages.h.
constexpr UINT UM_FORWARD_1361 = WM_USER + 337;
constexpr UINT UM_FORWARD_1625 = WM_USER + 601;
constexpr UINT UM_CLOSE_EMOTICON = WM_USER + 611;
constexpr UINT UM_FORWARD_1649 = WM_USER + 625;
constexpr UINT UM_QUERY_PRESENCE = WM_USER + 650;
// UM_START_WHISPER (+841) is the away replies', in net/peer_messages.h.
constexpr UINT UM_QUICKMENU_STATE = WM_USER + 897;
constexpr UINT UM_MAINVIEW_MODAL_ON = WM_USER + 919;
constexpr UINT UM_MAINVIEW_MODAL_OFF = WM_USER + 920;
constexpr UINT UM_MAINVIEW_2048 = WM_USER + 1024;
// Sent to a frame before the main window closes it with its attached windows.
constexpr UINT UM_FRAME_CLOSING = WM_USER + 536;

// The WM_COPYDATA codes a second instance and the sign-on link hand over.
constexpr UINT_PTR COPYDATA_EXPLORER_REQUEST = 1381;
constexpr UINT_PTR COPYDATA_SIGNON_TOKEN = 1678;

// The tray icon's id.
constexpr UINT kTrayIconId = 128;
