#pragma once
// The messages the alert and confirm boxes accept (WM_USER = 0x400). Their answers
// (UM_PEER_ANSWER) and the close notice (UM_ALERT_CLOSED) are the receivers' own, in
// common/window_factory.h; the owner's modal state messages are ui/skin's.
#include "platform/window/messages.h"

// The box's view to itself: wParam an owned CString, spoken once the box is visible.
inline constexpr UINT UM_SPEAK_ALERT = WM_USER + 825;
