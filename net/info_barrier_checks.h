#pragma once
// The information-barrier checks of users about to be invited, one per request. The
// server answers "ChineseWallAvailable" in the order it was asked, so the waiting
// checks are kept in that order and each "ChineseWallTrueOrFalse" goes to the oldest.
// A check the asking window gave up on (its time-out) keeps its place: its late
// answer is dropped there instead of reaching the next window's check. Nothing here
// waits; the answer is posted to the asking window.
#include "platform/win_types.h"

// To the asking window: wParam the check's number, lParam 1 allowed, 0 refused.
inline constexpr UINT UM_INFO_BARRIER_ANSWER = WM_USER + 1207;
// How long a window waits for its answer before it counts the check as refused.
inline constexpr UINT kInfoBarrierTimeoutMs = 10000;

// Sends "ChineseWallAvailable\t<ids>" and returns the check's number (never 0).
unsigned StartInfoBarrierCheck(const CString& idList, HWND window, UINT message = UM_INFO_BARRIER_ANSWER);
// The protocol thread's answer: to the oldest check still in the queue.
void TakeInfoBarrierAnswer(bool allowed);
// The window gives up on the check: true when it had no answer yet (it counts as
// refused, and its answer will be dropped when it comes); false once answered.
bool ExpireInfoBarrierCheck(unsigned number);
// Every check forgotten (sign-out, tests).
void ClearInfoBarrierChecks();
