#pragma once
// The calls the search result lists place for their users.
#include "login/login_module.h"
#include "platform/win_types.h"

// The login module's call entry, when the installed LOGIN_DLL names a module (without
// an extension) that has one; looked up until found, then kept for the process.
qv::login_module::TextFn LoginModuleCallEntry();

// Dials the user's office number: through the login module's "CallPhone" entry where
// LOGIN_DLL names a module that has one, else from the own office number through the
// call service (both cut to extensions with USE_SUB_STRING_PHONE_NUMBER). Nothing for
// a user the cache does not hold.
void DialUserOffice(const CString& id);
// Dials the number from the signed-in user's office number (as stored); nothing when
// the signed-in user is not in the cache.
void CallNumberFromMyPhone(const CString& number);
// The call question: "[USERNAME]" the user's name, then the Client.ini message of
// `messageKey` in its place when set, naming both numbers.
CString SearchCallQuestion(const CString& question, const char* messageKey, const CString& id, const CString& called,
                           const CString& calling);
// True when the user agreed in the box over `window`, or at once with CALL_QUESTION "N".
bool AskBeforeCalling(HWND window, const CString& question, const CString& title);
// The call to the user asked first (owned by `owner`): an office call needs the own
// extension and is dialled, a mobile call goes ahead whatever its numbers.
void AskAndCallUser(HWND owner, const CString& id, bool mobile);
// The signed-in user's extension for a call to the target: empty unless both are
// cached and the own record has its office part; an empty office number is told in an
// error box over `window`. Else the last four characters of the office number, of its
// first non-empty "/" part when it has "/" (empty when it has none).
CString GetMyExtensionForCall(HWND window, const CString& targetId);
