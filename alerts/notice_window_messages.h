#pragma once
// The messages a toast accepts besides those the connection sends it
// (UM_TOAST_ADD_ALARM, UM_TOAST_REMOVE_ALARM, UM_TOAST_MISSED_CALL,
// UM_PROFILE_IMAGE_READY). Both are posted through the open-toast list's routes.
#include "platform/win_types.h"

// wParam an owned NoteToast (qv::PostOwned): the toast takes its texts, and its kind
// when that changed.
inline constexpr UINT UM_NOTICE_REFILL = WM_APP + 41;
// wParam an owned CString: the peer withdrew the request (ShowCancelled).
inline constexpr UINT UM_NOTICE_CANCEL = WM_APP + 42;
