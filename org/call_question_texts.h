#pragma once
// The texts and switches of the call questions that the trees and the users tab's
// user list ask before an office or mobile call.
#include "platform/win_types.h"

// The state of one of the user's telephone lines (0 the office line, 1 and 2 the
// second and third of SITE11); empty for a user the store lacks.
CString LineStatusOf(const CString& userId, int line);
// Client.ini [CLIENT] CALL_QUESTION "N": calls are placed without asking.
bool CallQuestionOff();
// "<CALLING_USER>", "<CALLED_USER>" and "<BR>" of a call question filled in.
CString FillCallNumbers(CString text, const CString& ownExtension, const CString& targetExtension);
// SITE11's call question: name and position of the directory text's user.
CString Site11CallQuestion(const CString& directoryText);
