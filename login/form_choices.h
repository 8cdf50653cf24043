#pragma once
// The choices the login form makes from its settings, as plain functions: the form's
// variant, the ID field's hint and the sign-on branch a module prefix selects.
#include "platform/win_types.h"

enum class LoginFormVariant { kStandard, kSimple, kModule };

// Client.ini [LOGINVIEW] LOGIN_DLL: not empty without "." is the module form, "SIMPLE."
// at the start (case-sensitive) the simple form, anything else the standard form.
LoginFormVariant ChooseLoginFormVariant(const CString& loginDll);

// The text key and built-in text of the ID field's hint for [LOGINOPTION] NAMELOGIN
// and LOGIN_OPTION (compared case-sensitively).
struct HintText {
  CString key;
  CString defaultText;
};
HintText IdHintFor(const CString& nameLogin, const CString& loginOption);
// The hint text itself; the standard form's ID option takes [CLIENT]
// CUSTOM_LOGIN_ID_HINT when it is set.
CString IdHintTextFor(const CString& nameLogin, const CString& loginOption, bool standardForm,
                      const CString& customIdHint);

// The sign-on branches of the standard form's module prefixes, in the order tried.
enum class SignOnBranch { kNone, kSite69, kVendorA, kSite70, kVendorB, kParticular, kVendorC, kVendorD };
struct SignOnPrefix {
  SignOnBranch branch = SignOnBranch::kNone;
  CString moduleName;  // LOGIN_DLL without its first n characters
};
// A prefix matches anywhere in the value; the first match of the order wins.
SignOnPrefix FindSignOnPrefix(const CString& loginDll);

// The integer a C library's text-to-integer reading gives: leading blanks, a sign and
// digits; 0 for anything else.
int LeadingInt(const CString& text);

// The server-store mirror switches after the login module's reload request: flag 0
// clears them; otherwise the installed Client.ini [CLIENT] USE_SERVERDATABASE decides
// ("N" or empty 0, "Y" the four record kinds, else its "|"-joined words, compared with
// case, add their bits; an absent key keeps `current`).
int ReloadedServerDatabaseSwitches(WPARAM flag, int current);

// LAST_LOGIN_ID and the like without the part from the first "@^^@".
CString WithoutIdSuffix(const CString& id);
