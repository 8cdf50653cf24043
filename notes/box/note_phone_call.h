#pragma once
// The office call of the note tab and the notes box: through the login module's
// "CallPhone" entry where the site's module has one, otherwise through the web call
// service from the user's extension to the other user's.
#include "platform/win_types.h"

// An extension as the call service takes it: with USE_SUB_STRING_PHONE_NUMBER "Y"
// (never in SITE11) the last four characters, or the part after "/" when it has one.
CString CallServiceExtension(const CString& number);
// Calls the user's office phone; a user the directory does not hold is not called
// through the service.
void CallUserExtension(const CString& userId);
