#pragma once
// Values that a person or a peer typed travel as fields of TAB-separated command
// lines that end at a form feed. Such a value must never shift or add fields, so every
// one goes through CommandFieldText before it is formatted into a line: each TAB
// becomes a blank, form feeds are dropped, and a line break travels as "<BR>" (the
// receiving side turns "<BR>" back into a line break). The server stores what it has
// always stored for free text.
#include "platform/win_types.h"

// The value made safe as one field. CR LF, a lone CR and a lone LF each become one
// "<BR>".
CString CommandFieldText(const CString& value);

// True when the value holds a character that separates fields or lines of a command
// (TAB, CR, LF, form feed). Sign-in refuses ids and passwords that hold one: changing
// them would sign in as someone else or with another password.
bool HasCommandSeparator(const CString& value);
