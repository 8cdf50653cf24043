#pragma once
// Calls placed for a user of the lists and trees: the mobile number through the web
// call service, and the SITE11 confirmed call.
#include "platform/win_types.h"

// Calls the user's mobile number (the sixth "#" part of the directory text) from the
// signed-in user's own number; nothing for a user the cache does not hold.
void ClickToCallUser(const CString& userId);
// The user's mobile number (the sixth part) and the own office extension, cut as the
// site asks; both are left as given for a user the cache does not hold.
void GetMobileCallNumbers(const CString& userId, CString& called, CString& calling);
// Transfers the current call to the user's mobile number (as stored) from the own
// office extension; nothing without both records.
void CallUserMobilePhone(const CString& userId);
// Transfers the current call to the user's office extension from the own one;
// nothing without both records.
void CallUserOfficePhone(const CString& userId);
// Places a call to a number of the user; nothing for an empty number.
void CallUserNumber(const CString& userId, const CString& number);
// The call the user confirmed in the call box (SITE11): `number` from the own office
// number as it stands, through the web call service (which routes SITE11's calls
// through the main window); nothing for an empty number or without the own record.
void PlaceConfirmedCall(const CString& userId, const CString& number);
