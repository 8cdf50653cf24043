#pragma once
// The information barrier refused to let a user of another department be invited or
// added: the one notice of that, for every window that receives the message.
#include "platform/win_types.h"

// Posted to a window that shows the notice over itself (or over its frame).
inline constexpr UINT UM_INVITE_BARRIER_NOTICE = WM_USER + 624;

// "해당 부서의 사용자를 초대할 수 없습니다." (the site text when it has one).
CString InviteBarrierNoticeText();

// Shows the notice in an alert box over the owner.
void ShowInviteBarrierNotice(HWND owner);
