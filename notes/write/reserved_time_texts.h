#pragma once
// The texts of the reserved-send picker: its hour and minute items, the combo texts
// for a starting time, the 12-digit result and the line shown in the note window.
#include "platform/win_types.h"

struct ReservedTimeTexts {
  CString date;    // "[YEAR]년 [MONTH]월 [DAY]일"
  CString hour;    // "14시"
  CString minute;  // "10분"
};

CStringArray ReservedHourItems();    // "00시" to "23시"
CStringArray ReservedMinuteItems();  // "00분" to "55분" in steps of 5

// The combos for a "yyyymmddhhmm..." time: the minute is the first item not below
// the time's minute (as text); past 55 it is "00분" and the hour stays.
ReservedTimeTexts ReservedTextsForTime(const CString& timeKey);
// "yyyymmdd" as the date combo's text.
CString ReservedDateText(const CString& yyyymmdd);
// yyyymmddhhmm from the combos' texts.
CString ReservedResultText(const ReservedTimeTexts& texts);
// Date, hour and minute joined by blanks.
CString ReservedDisplayText(const ReservedTimeTexts& texts);
