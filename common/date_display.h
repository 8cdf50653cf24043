#pragma once
// Dates and times as lists, transcripts and pop-ups show them: templates with
// tokens ([YEAR], [YEAR02], [MONTH], [DAY], [HOUR], [MINUTE], [SECOND], [AMPM],
// [WEEK], [TODAY], [YESTERDAY]), fixed list formats with the Korean morning and
// afternoon markers, download validity periods, the class-time check, file sizes and
// grouped numbers. Time keys are those of time_key.h.
#include <cstdint>

#include "platform/win_types.h"

// Flags of the template functions: keep the leading zero of the month, of the day.
inline constexpr int KEEP_MONTH_ZERO = 1;
inline constexpr int KEEP_DAY_ZERO = 2;

// "[WEEK]" (the whole text when it holds none) replaced by the name of weekday 1-7
// (1 = Sunday) in style 1-8; a weekday or style outside those leaves the text as it is.
CString GetWeekdayName(const CString& text, int weekday, int style);

CString ExpandDateTemplate(std::int64_t secondsSince1970, const CString& pattern, int flags, int weekdayStyle);
// The key's local date and time through the template; a key that is no date is
// returned unchanged.
CString ExpandTimeKeyTemplate(const CString& key, const CString& pattern, int flags, int weekdayStyle);
// Picks the today, yesterday or this-year template when it is set and applies,
// else the default one.
CString FormatMessageTimeText(const CString& key, const CString& defaultPattern, const CString& thisYearPattern,
                              const CString& todayPattern, const CString& yesterdayPattern, int flags,
                              int weekdayStyle);

CString FormatListTimeText(const CString& key, bool today);
CString FormatDisplayDateTime(const CString& key, bool shortYear, bool dotted);
CString FormatDottedDateTime(const CString& key, bool shortYear);
CString FormatAmPmTime(const CString& key);

// "9:00" with "[HOUR][MINUTE]" and ":" gives "0900"; empty unless exactly two pieces.
CString FormatHourMinute(const CString& text, const CString& pattern, const CString& separator);
// "9:00~18:30" with "[HOUR][MINUTE]~[HOUR][MINUTE]" and "~" gives "0900~1830".
CString FormatHourMinuteRange(const CString& text, const CString& pattern, const CString& separator);

// The validity text of a download; list entries end in "\" and a key. A list that
// gives a period is emptied.
CString FormatValidityPeriodText(const CString& key, bool longForm, CStringArray* keyedTexts = nullptr);

// Whether the current server time lies in one of today's class periods.
bool IsNowInClassTime();

// "1023 Byte", "1 KB", "1.5 MB", "1.5 GB"; a negative count is returned unchanged.
CString FormatFileSize(const CString& byteCount);
// 1234567 gives "1,234,567"; empty for a text that is no number.
CString FormatNumberWithCommas(const CString& number);
