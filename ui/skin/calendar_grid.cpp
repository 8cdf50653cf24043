/*
 * Does the date and cell arithmetic of a month calendar as free functions that keep no state.
 * MonthShapeOf gives the column of the 1st and FitCalendarColumns the cell size, and
 * CalendarDayRect combines both into the rectangle of a day. The remaining functions translate
 * between date keys and zero-based day indexes, comparing months by the first six characters of
 * the key.
 */
#include "ui/skin/calendar_grid.h"

#include <QDateTime>

bool ParseCalendarDateKey(const CString& key, QDate* date) {
  if (key.size() < 8) return false;
  for (int i = 0; i < 8; ++i)
    if (!key.at(i).isDigit()) return false;
  const int year = key.left(4).toInt(), month = key.mid(4, 2).toInt(), day = key.mid(6, 2).toInt();
  if (year < 1900 || month < 1 || month > 12 || day < 1 || day > 31) return false;
  // The range checks let through days that a month lacks: 20240230 passes them and is turned down
  // only by isValid. The output is written on success alone, and a null pointer asks for the check
  // without the date.
  const QDate parsed(year, month, day);
  if (!parsed.isValid()) return false;
  if (date != nullptr) *date = parsed;
  return true;
}

CalendarMonthShape MonthShapeOf(int year, int month) {
  const QDate first(year, month, 1);
  // Qt numbers the days from Monday = 1 to Sunday = 7, so the remainder turns Sunday into 0 and
  // leaves the others alone. June 2024 starts on a Saturday and gives {6, 30}.
  return {first.dayOfWeek() % 7, first.daysInMonth()};
}

CalendarColumns FitCalendarColumns(int clientWidth, bool leftBorder, bool weekdaysOnly) {
  int width = leftBorder ? clientWidth - 2 : clientWidth;
  const int columns = weekdaysOnly ? 5 : 7;
  CalendarColumns fitted;
  fitted.gridLeft = leftBorder ? 1 : 0;
  // Taking 2 pixels off and moving the grid by 1 keeps it centred. A width of 200 with a left
  // border starts at 198, drops to 196 = 7 * 28, and gives cells of 28 with the grid at 2. A width
  // that runs out first gives cells of size 0.
  while (width > 0 && width % columns != 0) {
    width -= 2;
    fitted.gridLeft += 1;
  }
  fitted.cellSize = width > 0 ? width / columns : 0;
  return fitted;
}

CRect CalendarDayRect(const CalendarColumns& columns, int gridTop, int rowGap, int firstColumn, int index,
                      bool weekdaysOnly) {
  // Cells are counted from the Sunday of the first week. In a month starting on Saturday (column
  // 6), the 2nd has cell 7, which is column 0 of row 1.
  const int cell = firstColumn + index;
  int column = cell % 7;
  const int row = cell / 7;
  if (weekdaysOnly) {
    if (column == 0 || column == 6) return CRect();
    // Monday moves to column 0. The row was taken from the seven-day week and stays as it is, so a
    // month starting on Saturday has an empty first row.
    column -= 1;
  }
  const int size = columns.cellSize;
  const int left = columns.gridLeft + column * size;
  const int top = gridTop + row * (size + rowGap);
  return CRect(left, top, left + size, top + size);
}

QStringList CalendarWeekdayNames(int type, bool weekdaysOnly) {
  QStringList names;
  switch (type) {
    case 2:
      names = {QStringLiteral(u"일요일"), QStringLiteral(u"월요일"), QStringLiteral(u"화요일"),
               QStringLiteral(u"수요일"), QStringLiteral(u"목요일"), QStringLiteral(u"금요일"),
               QStringLiteral(u"토요일")};
      break;
    case 3:
      names = {QStringLiteral(u"SUN"),  QStringLiteral(u"MON"), QStringLiteral(u"TUES"), QStringLiteral(u"WED"),
               QStringLiteral(u"THUR"), QStringLiteral(u"FRI"), QStringLiteral(u"SAT")};
      break;
    case 4:
      names = {QStringLiteral(u"Sun"),  QStringLiteral(u"Mon"), QStringLiteral(u"Tues"), QStringLiteral(u"Wed"),
               QStringLiteral(u"Thur"), QStringLiteral(u"Fri"), QStringLiteral(u"Sat")};
      break;
    case 5:
      names = {QStringLiteral(u"sun"),  QStringLiteral(u"mon"), QStringLiteral(u"tues"), QStringLiteral(u"wed"),
               QStringLiteral(u"thur"), QStringLiteral(u"fri"), QStringLiteral(u"sat")};
      break;
    // Type 1 and any number not listed get the short Korean names.
    default:
      names = {QStringLiteral(u"일"), QStringLiteral(u"월"), QStringLiteral(u"화"), QStringLiteral(u"수"),
               QStringLiteral(u"목"), QStringLiteral(u"금"), QStringLiteral(u"토")};
      break;
  }
  if (weekdaysOnly) {
    names.removeFirst();
    names.removeLast();
  }
  return names;
}

CString CalendarDateOfIndex(const CString& shownKey, int index) {
  if (index < 0) return CString();
  // The day is padded to two digits: index 4 under 20240601 gives 20240605. The index is not
  // compared with the length of the month, so that limit is the caller's to keep.
  return shownKey.left(6) + QStringLiteral("%1").arg(index + 1, 2, 10, QLatin1Char('0'));
}

int CalendarIndexOfDate(const CString& date, const CString& shownKey) {
  if (date.size() < 8 || date.left(6) != shownKey.left(6)) return -1;
  return date.mid(6, 2).toInt() - 1;
}

int CalendarPositionOfDate(const CString& date, const CString& shownKey, int dayCount) {
  const int index = CalendarIndexOfDate(date, shownKey);
  if (index >= 0) return index;
  // Year and month have a fixed width, so comparing them as text gives date order. With June 2024
  // shown and 30 days, 20240520 gives -1 and 20240703 gives 30.
  return date.left(6) < shownKey.left(6) ? -1 : dayCount;
}
