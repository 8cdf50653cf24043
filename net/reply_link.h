#pragma once
// Links that web services answer with (a co-editing document to open, a page for
// the browser). A reply is outside input: it is opened only when it is one
// well-formed URL (blanks around it aside) of the schemes "vd-coedit", "http" or "https", and then always as
// a URL through the desktop's handler, never as a path or a program. Anything else
// is refused and noted in the debug log.
#include "platform/win_types.h"

bool IsOpenableReplyLink(const CString& text);

// Checks the text and hands it to the desktop's URL handler on the user-interface
// thread (callable from any thread). False when the text was refused.
bool OpenReplyLink(const CString& text);
