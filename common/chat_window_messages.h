#pragma once
// The chat window's messages that windows below chat/ send it: the trees and the search
// results open a room through OpenTalkWithUsers (common/window_openers.h) and hand its
// window the files the user dropped or the line a conference page answered. The chat
// window passes both on to its chat view, which takes them from its own input too.
#include "platform/win_types.h"

// wParam an owned TalkLineToSend (qv::PostOwned or qv::SendOwned); lParam 0 for a typed
// line (the view adds the font tag), 1 for a line sent unchanged.
inline constexpr UINT UM_SEND_TALK = WM_USER + 72;
// Sent: wParam a const CStringArray* of file paths, lent for the call; lParam 0. The view
// sends each file into the room.
inline constexpr UINT UM_TALK_SEND_FILES = WM_USER + 388;
