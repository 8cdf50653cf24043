#pragma once
// Where a toast stands and how long it stays, as plain rules over the settings: its
// size (the generation's, or CALL_NOTICE_WIDTH/HEIGHT for the first generation), its
// place (stacked up from the bottom-right corner of the work area, a new column to
// the left when one is full, a gap left by a closed toast taken by the next; or the
// middle of the screen), the close delay and which kinds keep their timer or stay
// when it fires. The toast window applies them; tests read them directly.
#include <vector>

#include "platform/geometry.h"
#include "platform/win_types.h"

// Toast kinds the rules name.
inline constexpr WORD TOAST_NOTE = 1;
inline constexpr WORD TOAST_CHAT = 2;
inline constexpr WORD TOAST_ALARM = 3;
inline constexpr WORD TOAST_CALL_INCOMING = 4;
inline constexpr WORD TOAST_SIGN_IN = 5;
inline constexpr WORD TOAST_REMOTE = 6;
inline constexpr WORD TOAST_CONFERENCE_CHAT = 7;
inline constexpr WORD TOAST_CALL_MISSED = 8;
inline constexpr WORD TOAST_NOTE_CHANNEL_ALARM = 9;
inline constexpr WORD TOAST_CALL_DIALLING = 10;
inline constexpr WORD TOAST_VIDEO = 11;
inline constexpr WORD TOAST_TEAM = 16;
inline constexpr WORD TOAST_NOTICE = 19;
inline constexpr WORD TOAST_CALL_RESERVATION = 20;
inline constexpr WORD TOAST_CALL_CONNECTED_OUT = 21;
inline constexpr WORD TOAST_CALL_CONNECTED_IN = 22;
inline constexpr WORD TOAST_REMOTE_NOTICE = 23;

inline bool IsSystemNoticeKind(WORD kind) { return kind == TOAST_ALARM || kind == TOAST_NOTE_CHANNEL_ALARM; }
// Kinds 16 to 31 are flagged kinds (bit 0x10): sender and message.
inline bool IsFlaggedToastKind(WORD kind) { return (kind & 0x10) != 0 && kind < 32; }

// Only a live remote-control or video-chat request of this user has a cancel link.
inline bool ToastHasCancelLink(WORD kind, const CString& key) {
  return (kind == TOAST_REMOTE && key == QLatin1String("REMOTE")) || (kind == TOAST_VIDEO && key == QLatin1String("VIDEO"));
}

// The generation's default size: 280 x 123, SITE11 250 x 109.
CSize DefaultNoticeSize();
// The size of a toast of the generation: the second takes the default, the first
// CALL_NOTICE_WIDTH and CALL_NOTICE_HEIGHT where each is a number of at least 1.
CSize NoticeSize(int generation);

// Top-left corner of a new toast of `size`. position "MID" centres it on the
// screen; anything else stacks it from the work area's bottom right past the
// corners of the toasts already open.
CPoint NoticePlacement(const CString& position, const CSize& size, const CRect& workArea, const CRect& screen,
                       const std::vector<CPoint>& openCorners);

// Seconds before a toast closes: closeDelay when not 0, else ALERT_DELAY. A delay
// that is not a whole number of at least 0 counts as the default 60.
int NoticeDelaySeconds(int closeDelay);
// The close timer a new toast starts, in seconds; -1 for none (system notices that
// stay until closed).
int NoticeTimerSeconds(WORD kind, int closeDelay);
// Whether the toast stays when its timer fires (ALERT_DELAY "0", and the call, remote
// and reservation kinds that wait for the user).
bool NoticeStaysWhenTimerFires(WORD kind);
