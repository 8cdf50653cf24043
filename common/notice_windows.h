#pragma once
// Closing the toast pop-ups near the tray that announce one item: every open toast of
// a kind (2 a chat room, 7 a conference room, ...) whose key is the item's key (the
// room id for chat toasts). The toasts keep their kind and key in the open-toast list,
// so any window may close them without knowing the toast class. User-interface thread.
#include "platform/win_types.h"

inline constexpr int kNoticeKindChatRoom = 2;
inline constexpr int kNoticeKindConferenceRoom = 7;

// Sends WM_CLOSE to each such toast; returns how many were closed.
int CloseNoticeWindowsOfKey(int kind, const CString& key);
