#pragma once
// The checks a command makes before it contacts other users: the information
// barrier (CHINESS_WALL), the concurrent-position mark and the block list, which
// drops blocked users from a chat's or note's recipients.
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

// Drops the own id and the users blocked for the type ("T" chats, "M" notes) from
// the comma lists; the names at the same positions follow their ids. 1 when a
// blocked user was dropped, else 0; 0 after telling the user (over the main
// window) when nobody is left.
int CheckMessengerTargets(const CString& ids, const CString& names, CString& outIds, CString& outNames,
                          const CString& type);
int CheckMessengerTargetArrays(const CStringArray& ids, const CStringArray& names, CStringArray& outIds,
                               CStringArray& outNames, const CString& type);
