#pragma once
// Closing the toast pop-ups near the tray that announce one item: every open toast of
// a kind (2 a chat room, 7 a conference room, ...) whose key is the item's key (the
// room id for chat toasts). The toasts keep their kind and key in the open-toast list,
// so any window may close them without knowing the toast class. User-interface thread.
#include "platform/win_types.h"

inline constexpr int kNoticeKindChatRoom = 2;
inline constexpr int kNoticeKindConferenceRoom = 7;
inline constexpr int kNoticeKindSystemAlert = 3;  // an alarm's detail window, keyed by the alarm id

// Sends WM_CLOSE to each such toast; returns how many were closed.
int CloseNoticeWindowsOfKey(int kind, const CString& key);
// Sends WM_CLOSE to the first such window only; false when none is open.
bool CloseFirstNoticeWindowOfKey(int kind, const CString& key);
// Posts WM_CLOSE to every open toast of the kind, whatever its key; returns how many.
int PostCloseToNoticeWindowsOfKind(int kind);
