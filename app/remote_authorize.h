#pragma once
// Before this PC may be controlled (in the site edition that asks for it), the user
// types the requester's id again; only the exact id lets the acceptance go out.
#include <functional>

#include "platform/win_types.h"

// True when the user confirmed with the requester's id. Runs the installed dialog;
// with none installed the request is declined.
bool ConfirmRemoteRequester(HWND parent, const CString& peerId, const CString& ownId);
using RemoteRequesterConfirm = std::function<bool(HWND parent, const CString& peerId, const CString& ownId)>;
void SetRemoteRequesterConfirm(RemoteRequesterConfirm confirm);
