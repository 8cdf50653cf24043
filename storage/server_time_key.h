#pragma once
// Time keys of the server clock as the store writes them (sync marks, the fallback
// sync version).
#include "platform/win_types.h"

CString ServerTimeKey(int length);
// The key of the server time the given number of days ago.
CString ServerTimeKeyDaysAgo(int days, int length);
