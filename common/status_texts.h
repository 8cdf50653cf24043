#pragma once
// The presence texts of the tray tip and the list tool tips, and the tray icon of each
// status: one implementation for the main window and the lists that name a presence.
#include "platform/win_types.h"

// The status names: CUSTOM_STATUS split at "," when it is set, else the built-in six.
CStringArray StatusNames(const CString& customStatus);
// " - name" (or "(name)" when parenthesised) with CUSTOM_STATUS set; otherwise the fixed
// text of the status, which ignores the parenthesised flag.
CString StatusText(int status, bool parenthesised, const CString& customStatus);
// StatusText with the installed Client.ini [CLIENT] CUSTOM_STATUS.
CString PresenceStatusText(int status, bool parenthesised);
// The presence icon a status shows: 1 to 5 their own, anything else offline (0).
int TrayIconKindForStatus(int status);
// APP_NAME and the status text, cut to what the tip field holds.
CString TrayTipText(const CString& appName, const CString& statusText);
