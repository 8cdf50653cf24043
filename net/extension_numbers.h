#pragma once
// The office extensions of a call: the other user's and the signed-in user's, each
// the fourth "#" part of the directory text, cut to its last four characters where
// the site asks for it (USE_SUB_STRING_PHONE_NUMBER).
#include "platform/win_types.h"

// The number cut as the site asks: with USE_SUB_STRING_PHONE_NUMBER "Y" the last four
// characters, of the part before the first "/" when the number holds one.
CString CutExtensionNumber(const CString& number);
// The fourth "#" part of a directory text (empty with three parts or fewer).
CString PhoneNumberPart(const CString& directoryText);
// The number of a call: cut as above, and empty for a number of "/" only with the
// cut on.
CString CallExtensionOf(const CString& number);
// A target the cache does not hold leaves both outputs as they were. Otherwise both
// are filled; an own record with an empty extension is told the user in an error box
// over `window`. No own record, or one of fewer than four parts, gives an empty own
// extension without a box: the caller places no call.
void ResolveExtensionNumbers(HWND window, const CString& targetId, CString& targetExtension, CString& ownExtension);
