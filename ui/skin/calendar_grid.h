#pragma once
// The arithmetic of the month calendar, apart from its window: which dates it
// accepts, the shape of a month, how its width is cut into square day cells, where
// each day sits and how picked dates (eight digits, year month day) map to cells.
#include <QDate>
#include <QStringList>

#include "platform/geometry.h"
#include "platform/win_types.h"

// A date key as the calendar takes it: at least eight leading digits of a year from
// 1900 on, a month 1-12 and a day 1-31 that the month has. The date, when valid.
bool ParseCalendarDateKey(const CString& key, QDate* date);

struct CalendarMonthShape {
  int firstColumn = 0;  // weekday of the 1st, 0 = Sunday
  int dayCount = 0;
};
CalendarMonthShape MonthShapeOf(int year, int month);

struct CalendarColumns {
  int cellSize = 0;
  int gridLeft = 0;
};
// Width less 2 with a left border; 5 columns for weekdays only, else 7; while the
// width is no multiple of the columns 2 pixels come off and the grid moves right by 1.
CalendarColumns FitCalendarColumns(int clientWidth, bool leftBorder, bool weekdaysOnly);

// The rectangle of day `index` (0 = the 1st) of a month starting in `firstColumn`.
// With weekdays only, Saturdays and Sundays have no cell (an empty rectangle) and
// Monday to Friday fill the five columns.
CRect CalendarDayRect(const CalendarColumns& columns, int gridTop, int rowGap, int firstColumn, int index,
                      bool weekdaysOnly);

// The week-day names of type 1-5 (Sunday first); weekdays only drops both ends.
QStringList CalendarWeekdayNames(int type, bool weekdaysOnly);

// The picked date of a cell: the year and month of the shown key and the day
// index + 1; empty for -1.
CString CalendarDateOfIndex(const CString& shownKey, int index);
// The cell of a picked date in the shown month, -1 when the date lies in another.
int CalendarIndexOfDate(const CString& date, const CString& shownKey);
// Where a picked date lies against the shown month's cells: its index, -1 before
// the month, dayCount after it (so a range from an earlier month starts at cell 0).
int CalendarPositionOfDate(const CString& date, const CString& shownKey, int dayCount);
