#pragma once
// The checks a command makes before it contacts other users: the information
// barrier (CHINESS_WALL); the concurrent-position mark is common/user_record_fields and
// the block list's filter net/messenger_targets.
#include "common/user_record_fields.h"
#include "platform/win_types.h"

// Contact kinds of the information barrier.
inline constexpr int kContactTalk = 1;
inline constexpr int kContactMessage = 2;
inline constexpr int kContactRemoteControl = 3;

// 1 when the contact is allowed: always while CHINESS_WALL is not "Y"; with the
// barrier on, remote control (kind 3) only with users whose remote-control
// availability is not 0.
int IsChineseWallCleared(const CString& userId, int kind);

