#pragma once
// The kept passwords of the settings table (LAST_LOGIN_PASSWORD, and PASSWORD of the
// keep-password edition) never lie there in the clear: the settings table's database
// key is a setting every installation shares by default. Every read and write of
// those keys goes through this pair, which seals the value with AES-256-GCM under a
// random key of the user's own (a 0600 file in the user's private configuration
// folder), so the login form and the login module always see the plain value.
//
// An older unsealed value still reads as it is and is sealed at its next store; a
// seal that does not open (damaged, or the key file lost) reads as empty. The sign-on
// marker is never stored. In the encoded-credentials edition (SITE29) the keys are
// kept under their Base64 names as before; a value there that is not sealed is the
// old Base64 form and is decoded.
#include "platform/win_types.h"

CString ReadSavedPassword(const CString& key);
// Empty removes the value; the sign-on marker leaves the stored value as it was.
void StoreSavedPassword(const CString& key, const CString& value);

// The sealing itself (the key file is made on the first seal).
CString SealPasswordText(const CString& plain);
// false when the text is not a seal, or the seal does not open.
bool OpenPasswordSeal(const CString& sealed, CString* plain);
bool IsPasswordSeal(const CString& text);
// Where the user's key lives.
CString PasswordKeyFilePath();
