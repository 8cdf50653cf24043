#pragma once
// The web telephony pages a call toast opens (DELIVERED_URL, UCMAIN_URL) with their
// placeholders filled: <USER_ID> the user, <CALL_ID> and <SESSIONID> of the current
// call, <DEVICE_ID> the toast's key, each percent-encoded so a value cannot add query
// fields; <TOKEN> the web access token, only ever into an https address (empty
// otherwise), or without one the quick-menu token of QuickMenu.ini [WEB_UC] SYSTEMCODE.
#include "platform/win_types.h"

CString FillTelephonyPage(CString address, const CString& deviceKey);
