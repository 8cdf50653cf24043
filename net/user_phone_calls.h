#pragma once
// Calls placed for a user of the lists and trees: the mobile number through the web
// call service, and the SITE11 confirmed call.
#include "platform/win_types.h"

// Calls the user's mobile number (the sixth "#" part of the directory text) from the
// signed-in user's own number; nothing for a user the cache does not hold.
void ClickToCallUser(const CString& userId);
// SITE11: the call the user confirmed in the call box, on the line of `number`. Its
// exchange is not part of this client yet: the request is logged.
void PlaceConfirmedCall(const CString& userId, const CString& number);
