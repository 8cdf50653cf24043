#pragma once
// Messages of the main window's services (WM_USER + n): those it handles and those it
// sends or posts to other windows. Each number is its receiver's own.
// The protocol and the phone actions send some of its messages: UM_SERVER_TIME,
// UM_PEER_REQUEST, UM_PEER_RESULT, UM_INFO_BARRIER_IDS and UM_MAKE_CALL.
#include "chat/window/talk_input_messages.h"  // UM_SEND_TALK, to a chat window
#include "net/directory_messages.h"
#include "net/net_messages.h"
#include "net/peer_messages.h"
#include "net/phone_actions.h"
#include "common/video_tab_messages.h"
#include "org/tree_messages.h"
#include "platform/win_types.h"

// Those it handles are in common/main_window_messages.h, those to the login view in
// login/login_messages.h.

// ---- sent or posted to other windows ----
constexpr UINT UM_ADD_FILE = WM_USER + 912;               // note file list or share picker: 1, owned path

// The buddy tree of the users tab (its own messages are in org/tree_messages.h).
constexpr UINT UM_TREE_REFRESH = WM_USER + 560;        // posted
// UM_TREE_COLLECT_GROUP_USERS (the users of a buddy group) is the tree's: org/tree_messages.h.
