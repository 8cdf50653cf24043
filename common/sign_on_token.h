#pragma once
// The token the outside login module hands over after a sign-on; empty when the
// user signed in without it. It is a credential: callers place it where it is
// needed and never log it.
#include "platform/win_types.h"

CString GetSignOnToken();
void SetSignOnToken(const CString& token);
