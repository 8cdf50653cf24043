#pragma once
// The outside SMS agent beside the client: started with the sender and the
// recipients, or raised when it already runs.
#include "platform/win_types.h"

struct SmsRecipients {
  CString names;   // the recipients' names
  CString phones;  // their mobile numbers, in the same order
};
// From user ids joined by ":" (each cached user with a mobile number adds
// "name:" and "number:"), or from one id (its name and number alone).
SmsRecipients CollectSmsRecipients(const CString& ids);

// "해당 사용자는 핸드폰 번호가 없습니다." when no recipient has a mobile number.
void OpenSmsSender(const CString& ids);
