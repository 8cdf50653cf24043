#pragma once
// Where every event that may raise a notice pop-up ends: the user's notification
// settings, the room's own switch and the site edition decide whether a pop-up shows,
// an open pop-up of the same item is refreshed instead of stacking a second, some
// kinds flash the main window, and the notification sound plays.
#include "common/toast_notification.h"
#include "platform/win_types.h"

// Event kinds of notices.
inline constexpr WORD NOTICE_NOTE = 1;
inline constexpr WORD NOTICE_CHAT = 2;
inline constexpr WORD NOTICE_SYSTEM_ALARM = 3;
inline constexpr WORD NOTICE_SIGN_IN = 5;
inline constexpr WORD NOTICE_SYSTEM = 9;

// first: when not 0, second alone decides whether the sound plays. sixth: for notes,
// show the pop-up even when note pop-ups are off. User-interface thread.
void ShowAlertPopupAndSound(WORD kind, const CString& a, const CString& b, const CString& c, const CString& d,
                            const CString& e, const CString& f, int first, int second, int third, int fourth,
                            int fifth, int sixth);
// The same for a record the main window received with UM_SHOW_TOAST.
void ShowAlertPopupAndSound(const NOTICE_RECORD& record);
