#pragma once
// The call log: one line per incoming call event, "yyyy-mm-dd hh:mm:ss/text\r\n"
// in UTF-8, appended to "CallingLog.txt" in the per-user data folder.
#include "platform/win_types.h"

void WriteCallingLog(const CString& text);
CString CallingLogPath();
