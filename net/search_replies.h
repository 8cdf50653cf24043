#pragma once
// The replies of user, department and unified searches, posted to the window that
// started the search.
#include "platform/win_types.h"

class CProcessor;
void RegisterSearchReplies(CProcessor& processor);

// The bits of FormatUserDetailText, one line each, in this order.
enum UserDetailLine : unsigned {
  DETAIL_ID = 0x1,
  DETAIL_NAME = 0x2,
  DETAIL_POSITION = 0x4,
  DETAIL_DEPARTMENT = 0x8,
  DETAIL_JOB = 0x10,
  DETAIL_PHONE1 = 0x20,
  DETAIL_PHONE2 = 0x40,
  DETAIL_PHONE3 = 0x80,
  DETAIL_MOBILE = 0x100,
};
// A labelled line per set bit from the user's "#"-separated information record,
// joined with CR LF (nothing after the last).
CString FormatUserDetailText(const CString& userId, const CString& info, unsigned mask);
