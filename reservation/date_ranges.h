#pragma once
// The day ranges of the four buttons over "내 회의": today, tomorrow, this week
// (Sunday to Saturday) and this month (to its last day, 31 December in December),
// each with the label and the date text its button shows and the range text the
// "MyConference" request carries (one day "yyyymmdd", or the first and the last day
// joined by a TAB). Worked out from the server clock at each request, so a window
// left open past midnight asks for the new day.
#include <cstdint>

#include "platform/win_types.h"

enum DateRangeKind { kRangeToday = 1, kRangeTomorrow = 2, kRangeThisWeek = 3, kRangeThisMonth = 4 };

struct DateRange {
  CString label;     // empty for today (its button shows an image)
  CString dateText;  // "M.D" or "M.D~M.D"
  CString range;     // "yyyymmdd" or "yyyymmdd\tyyyymmdd"
};

DateRange DateRangeOf(int kind, std::int64_t secondsSince1970);
