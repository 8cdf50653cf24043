#pragma once
// The checks a command makes before it contacts other users: the information
// barrier (CHINESS_WALL) and the concurrent-position mark (the block list's
// filter is net/messenger_targets).
#include "platform/win_types.h"

// Contact kinds of the information barrier.
inline constexpr int kContactTalk = 1;
inline constexpr int kContactMessage = 2;
inline constexpr int kContactRemoteControl = 3;

// 1 when the contact is allowed: always while CHINESS_WALL is not "Y"; with the
// barrier on, remote control (kind 3) only with users whose remote-control
// availability is not 0.
int IsChineseWallCleared(const CString& userId, int kind);

// Whether the user's record marks a concurrent position that refuses a chat. No
// record carries that mark here, so the answer is the one of a site without it.
bool IsUserRecordField23Zero(const CString& userId);
