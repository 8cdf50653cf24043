/*
 * Turns booking texts into grid rows and maps times to pixels on the hour axis. StatusRowTable
 * keeps a row per room and day and spreads a repeating booking over its days through Merge, while
 * DailyRowTable keeps a row per room for one shown day. Both append a booking to the same twelve
 * cells, so StatusCellElement and FillReserveParam can read booking k back with a single index.
 * Time keys start with yyyymmdd and hhmm, so comparing them as text puts them in time order.
 */
#include "reservation/status_rows.h"

#include <QDate>
#include <algorithm>

namespace {

const char16_t kFreeTextSeparator[] = u"!#^&";

// Reads the first eight characters and ignores the rest. A month or day that is no number becomes
// 0, which QDate rejects, so callers need only test isValid.
QDate DateOfKey(const CString& key) {
  if (key.size() < 8) return QDate();
  bool ok = false;
  const int year = key.mid(0, 4).toInt(&ok);
  if (!ok || year < 1900) return QDate();
  return QDate(year, key.mid(4, 2).toInt(), key.mid(6, 2).toInt());
}

// "yyyymmdd" written digit by digit: the repeat walk makes one per day.
CString DayKeyOf(const QDate& day) {
  CString key(8, QLatin1Char('0'));
  // 5 March 2024 becomes the number 20240305, whose digits are then written from the last to the
  // first.
  int value = day.year() * 10000 + day.month() * 100 + day.day();
  for (int i = 7; i >= 0; --i, value /= 10) key[i] = QLatin1Char(static_cast<char>('0' + value % 10));
  return key;
}

bool InWeekdayMask(const QDate& day, int mask) {
  const int weekday = day.dayOfWeek();  // Monday 1 ... Sunday 7, which has no bit
  // Friday is weekday 5 and tests bit 4 (16), which mask 31 contains. Saturday tests 32, which 31
  // lacks.
  return weekday <= 6 && (mask & (1 << (weekday - 1))) != 0;
}

}  // namespace

// Original times contain a slash themselves ("start|mask/end"), so they are joined by a comma.
// Free text may hold commas and slashes and gets a longer mark. The strings are static, so the
// returned reference stays valid.
const CString& StatusCellSeparator(int cell) {
  static const CString comma(QStringLiteral(",")), slash(QStringLiteral("/")),
      freeText(QString::fromUtf16(kFreeTextSeparator)), none;
  switch (cell) {
    case kStatusStart:
    case kStatusEnd:
    case kStatusOriginalTimes: return comma;
    case kStatusOrganizers:
    case kStatusRegistrant:
    case kStatusAttendees: return slash;
    case kStatusSubject:
    case kStatusKind:
    case kStatusKindText:
    case kStatusTooltip:
    case kStatusOptions:
    case kStatusReservationId: return freeText;
    default: return none;
  }
}

CString StatusCellElement(const CStringArray& row, int cell, int k) {
  if (cell < 0 || cell >= row.size() || k < 0) return CString();
  const CString separator = StatusCellSeparator(cell);
  if (separator.isEmpty()) return row[cell];
  const CStringArray parts = row[cell].split(separator);
  // With "a/b" in a slash cell, k = 1 gives "b" and k = 5 gives "a/b".
  return k < parts.size() ? parts[k] : row[cell];
}

void StatusRowTable::AddReservation(const CStringArray& texts) {
  if (texts.size() < 18) return;
  const CStringArray parts = texts[kStatusStart].split(QLatin1Char('|'));
  const CString end = texts[kStatusEnd];
  // Keeps the unexpanded period and mask, as in "202403040900|5/202403081000", because the
  // expanded start and end cells no longer show them.
  const CString originalTimes = texts[kStatusStart] + "/" + end;
  if (parts.isEmpty() || parts[0].isEmpty()) return;
  const CString first = parts[0];
  if (first.mid(4, 4) == end.mid(4, 4)) {
    Merge(texts, first, end, originalTimes);
    return;
  }
  const QDate firstDay = DateOfKey(first), lastDay = DateOfKey(end);
  if (!firstDay.isValid() || !lastDay.isValid() || lastDay < firstDay) return;
  // Mask 5 is Monday (1) plus Wednesday (4): the period from Monday 4 to Friday 8 March 2024 gives
  // entries on the 4th and the 6th. A mask that is no number reads as 0 and gives none.
  const int mask = parts.size() > 1 ? parts[1].toInt() : 31;
  const CString startTime = first.mid(8, 4), endTime = end.mid(8, 4);
  int walked = 0;
  // The limit counts the days walked, including those the mask skips, so a far end date cannot
  // keep the loop running.
  for (QDate day = firstDay; day <= lastDay && walked < kMaxRepeatDays; day = day.addDays(1), ++walked) {
    if (!InWeekdayMask(day, mask)) continue;
    const CString key = DayKeyOf(day);
    Merge(texts, key + startTime, key + endTime, originalTimes);
  }
}

bool IsWeekdayInMask(const CString& day, int mask) {
  const QDate date = DateOfKey(day);
  return date.isValid() && InWeekdayMask(date, mask);
}

void DailyRowTable::AddReservation(const CStringArray& texts) {
  if (texts.size() < 18) return;
  const CStringArray parts = texts[kStatusStart].split(QLatin1Char('|'));
  if (parts.isEmpty() || parts[0].isEmpty()) return;
  const CString first = parts[0], end = texts[kStatusEnd];
  // A booking whose start and end share month and day is not compared with shownDay_, so the
  // caller has to pass bookings of that day.
  if (first.mid(4, 4) != end.mid(4, 4)) {
    const CString day = shownDay_.left(8);
    if (day < first.left(8) || day > end.left(8)) return;
    // Without a mask every day of the period counts here, weekends too, whereas StatusRowTable
    // falls back to Monday to Friday.
    if (parts.size() > 1 && !IsWeekdayInMask(day, parts[1].toInt())) return;
  }
  CStringArray booking = texts.mid(0, 18);
  booking[kStatusStart] = first;
  booking << texts[kStatusStart] + "/" + end;
  for (CStringArray& row : rows_) {
    if (row[kStatusRoomId] != booking[kStatusRoomId]) continue;
    // Each of these cells gets an element even when the text is empty; skipping one would shift
    // the later elements away from their booking.
    for (int cell : {kStatusStart, kStatusEnd, kStatusSubject, kStatusOrganizers, kStatusRegistrant, kStatusAttendees,
                     kStatusKind, kStatusKindText, kStatusTooltip, kStatusOptions, kStatusReservationId,
                     kStatusOriginalTimes})
      row[cell] += StatusCellSeparator(cell) + booking[cell];
    return;
  }
  rows_.push_back(booking);
}

// A repeating booking occupies its room only on its days, at its times of day.
bool IsRoomOccupiedAt(const CStringArray& row, const CString& now) {
  const CStringArray starts = row[kStatusStart].split(QLatin1Char(','));
  const CStringArray ends = row[kStatusEnd].split(QLatin1Char(','));
  const CStringArray originals = row[kStatusOriginalTimes].split(QLatin1Char(','));
  // Starts and ends are paired by index, so lists of different length count as not occupied.
  if (starts.size() != ends.size()) return false;
  for (int k = 0; k < starts.size(); ++k) {
    if (starts[k].mid(4, 4) == ends[k].mid(4, 4)) {
      // Both ends are inclusive: a booking until 10:00 still occupies the room at 10:00.
      if (starts[k] <= now && now <= ends[k]) return true;
      continue;
    }
    const CString day = now.left(8);
    // From "202403040900|5/202403081000" this takes the part before the slash and then the part
    // after the bar, "5". Without a bar it is empty, and every day of the period passes.
    const CString mask = k < originals.size() ? originals[k].section(QLatin1Char('/'), 0, 0).section(QLatin1Char('|'), 1) : CString();
    if (day < starts[k].left(8) || day > ends[k].left(8)) continue;
    if (!mask.isEmpty() && !IsWeekdayInMask(day, mask.toInt())) continue;
    const CString time = now.mid(8, 4);
    if (starts[k].mid(8, 4) <= time && time <= ends[k].mid(8, 4)) return true;
  }
  return false;
}

// A booking of a day that has a row goes straight into that row's cells: no row of
// its own is built for it.
void StatusRowTable::Merge(const CStringArray& texts, const CString& start, const CString& end,
                           const CString& originalTimes) {
  CString key;
  // The 9 extra characters are the tab and the eight-digit day.
  key.reserve(texts[kStatusRoomId].size() + 9);
  key.append(texts[kStatusRoomId]).append(QLatin1Char('\t')).append(QStringView(start).left(8));
  const auto found = rowOfRoomDay_.find(key);
  if (found == rowOfRoomDay_.end()) {
    CStringArray booking = texts.mid(0, 18);
    booking[kStatusStart] = start;
    booking[kStatusEnd] = end;
    booking << originalTimes;
    // The size is read before the push, so it is the new row's index. Indexes stay right when the
    // vector grows, which pointers to rows would not.
    rowOfRoomDay_.emplace(key, rows_.size());
    rows_.push_back(std::move(booking));
    return;
  }
  CStringArray& row = rows_[found->second];
  for (int cell : {kStatusStart, kStatusEnd, kStatusSubject, kStatusOrganizers, kStatusRegistrant, kStatusAttendees,
                   kStatusKind, kStatusKindText, kStatusTooltip, kStatusOptions, kStatusReservationId,
                   kStatusOriginalTimes}) {
    // The passed start and end replace the texts' own, which still span the whole period. The
    // original times have to come from the parameter, as texts need only hold 18 cells.
    const CString& value = cell == kStatusStart ? start : cell == kStatusEnd ? end
                           : cell == kStatusOriginalTimes ? originalTimes : texts[cell];
    row[cell].append(StatusCellSeparator(cell)).append(value);
  }
}

void StatusRowTable::SortByDate() {
  // Rows with equal start cells keep the order in which they were added.
  std::stable_sort(rows_.begin(), rows_.end(),
                   [](const CStringArray& a, const CStringArray& b) { return a[kStatusStart] < b[kStatusStart]; });
  rowOfRoomDay_.clear();  // the rows moved
  // The indexes are rebuilt so that a booking added after the sort still merges into the right
  // row. The first eight characters of a joined start cell are the day that all its bookings
  // share.
  for (std::size_t i = 0; i < rows_.size(); ++i)
    rowOfRoomDay_.emplace(rows_[i][kStatusRoomId] + QLatin1Char('\t') + rows_[i][kStatusStart].left(8), i);
}

int GetTimeKeyHour(const CString& key) { return key.size() > 9 ? key.mid(8, 2).toInt() : 0; }
int GetTimeKeyMinute(const CString& key) { return key.size() > 11 ? key.mid(10, 2).toInt() : 0; }

int TimeToX(const CString& key, int hourWidth, const CString& referenceDay) {
  int hour = GetTimeKeyHour(key);
  int minute = GetTimeKeyMinute(key);
  const int extra = minute != 0 ? 1 : 0;
  if (!referenceDay.isEmpty()) {
    const QDate day = DateOfKey(key), reference = DateOfKey(referenceDay);
    // If either date cannot be read, the key is treated as being on the reference day.
    const qint64 days = day.isValid() && reference.isValid() ? reference.daysTo(day) : 0;
    if (days < 0) return 0;
    if (days > 0) {
      hour = kGridFirstHour + kGridHourCount - 1;
      minute = 0;
    }
  }
  // At 60 pixels an hour, 09:30 gives 2.5 * 60 + 1 = 151. The hour is not held to the axis here,
  // so 06:00 gives -60.
  return static_cast<int>((static_cast<float>(hour - kGridFirstHour) + static_cast<float>(minute) / 60.0f) *
                          static_cast<float>(hourWidth)) +
         extra;
}

int NowLineX(int hour, int minute, int hourWidth, int gridLeft) {
  const int lastHour = kGridFirstHour + kGridHourCount - 1;
  // The test is >= so that 20:10 loses its minutes too. At 60 pixels an hour it stands at 780 +
  // gridLeft, and 06:45 stands at gridLeft.
  if (hour < kGridFirstHour || hour >= lastHour) {
    hour = hour < kGridFirstHour ? kGridFirstHour : lastHour;
    minute = 0;
  }
  return static_cast<int>((static_cast<float>(hour - kGridFirstHour) + static_cast<float>(minute) / 60.0f) *
                          static_cast<float>(hourWidth)) +
         gridLeft;
}

RESERVE_CONF_PARAM FillReserveParam(const CStringArray& row, int k, int mask) {
  RESERVE_CONF_PARAM param;
  if (k < 0 || row.size() < kStatusCellCount) return param;
  // Ties each field to its cell and mask bit. A new field needs an entry here and its bit in
  // kReserveParamWhole.
  const struct {
    CString RESERVE_CONF_PARAM::*field;
    int cell;
    int bit;
  } fields[] = {{&RESERVE_CONF_PARAM::roomId, kStatusRoomId, 0x1},
                {&RESERVE_CONF_PARAM::location, kStatusLocation, 0x2},
                {&RESERVE_CONF_PARAM::roomName, kStatusRoomName, 0x4},
                {&RESERVE_CONF_PARAM::subject, kStatusSubject, 0x20},
                {&RESERVE_CONF_PARAM::meetingKind, kStatusKind, 0x200},
                {&RESERVE_CONF_PARAM::meetingKindText, kStatusKindText, 0x400},
                {&RESERVE_CONF_PARAM::organizers, kStatusOrganizers, 0x40},
                {&RESERVE_CONF_PARAM::registrant, kStatusRegistrant, 0x80},
                {&RESERVE_CONF_PARAM::attendees, kStatusAttendees, 0x100},
                {&RESERVE_CONF_PARAM::options, kStatusOptions, 0x800},
                {&RESERVE_CONF_PARAM::reservationId, kStatusReservationId, 0x1000},
                {&RESERVE_CONF_PARAM::start, kStatusStart, 0x8},
                {&RESERVE_CONF_PARAM::end, kStatusEnd, 0x10},
                {&RESERVE_CONF_PARAM::originalTimes, kStatusOriginalTimes, 0x2000}};
  for (const auto& f : fields) {
    // Room cells have no separator, so they come back whole for whichever booking k is asked for.
    if ((mask & f.bit) != 0) param.*(f.field) = StatusCellElement(row, f.cell, k);
  }
  return param;
}
