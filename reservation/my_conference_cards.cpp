/*
 * Turns a received booking into the cards to show and formats the texts on them. MyConferenceCards
 * splits the start field at "|" into time key and weekday mask, then yields one card for a single
 * booking or a card per matching day for a series, through ExpandRepeatDates for week and month.
 * The clock time is passed in, so the same input gives the same cards. Lines that do not fit the
 * expected shape yield no cards.
 */
#include "reservation/my_conference_cards.h"

#include <QDateTime>

#include "common/date_display.h"
#include "common/id_list.h"
#include "common/time_key.h"

namespace {

// Limits the day loop to about ten years, so a far-off end date in the data cannot keep it
// running.
constexpr int kMaxWalkDays = 3660;

QDate DayOf(const CString& key) { return QDate::fromString(key.left(8), QStringLiteral("yyyyMMdd")); }
CString DayKey(const QDate& day) { return day.toString(QStringLiteral("yyyyMMdd")); }

bool InMask(const QDate& day, const CString& mask) {
  const int index = day.dayOfWeek() - 1;  // 0 Monday ... 6 Sunday
  if (mask == QLatin1String("0")) return index < 5;
  // A mask of "5" has bits 0 and 2 set and so means Monday and Wednesday. A text that is not a
  // number counts as 0 here and matches no day.
  return ((mask.toInt() >> index) & 1) != 0;
}

CStringArray Card(const CStringArray& f, const CString& start, const CString& end, const CString& originalTimes) {
  // Cutting to exactly 13 fields makes the appended times land at index 13, kMyOriginalTimes, even
  // if the line carried more. Callers must pass at least 13.
  CStringArray cells = f.mid(0, 13);
  cells[kMyStart] = start;
  cells[kMyEnd] = end;
  cells << originalTimes;
  return cells;
}

}  // namespace

CStringArray ExpandRepeatDates(const CString& first, const CString& last, const CString& mask, int range,
                               std::int64_t now) {
  const QDate from = DayOf(first);
  QDate to = DayOf(last);
  const QDate today = QDateTime::fromSecsSinceEpoch(now).date();
  if (range == kMyThisWeek) {
    // On Wednesday 6 March 2024 this is 6 - 3 = 3 days on, 9 March. A series ending on the 29th is
    // cut there, one ending on the 8th keeps its end; keys of fixed width compare as text in date
    // order.
    const QDate saturday = today.addDays(6 - today.dayOfWeek() % 7);
    if (last.left(8) > DayKey(saturday)) to = saturday;
  } else if (range == kMyThisMonth) {
    const QDate monthEnd = QDate(today.year(), today.month(), 1).addMonths(1).addDays(-1);
    if (std::pair(today.year(), today.month()) < std::pair(to.year(), to.month())) to = monthEnd;
  }
  CStringArray days;
  if (!from.isValid() || !to.isValid()) return days;
  int walked = 0;
  for (QDate day = from; day <= to && walked < kMaxWalkDays; day = day.addDays(1), ++walked) {
    if (InMask(day, mask)) days << DayKey(day);
  }
  return days;
}

std::vector<CStringArray> MyConferenceCards(const CStringArray& f, int range, std::int64_t now) {
  std::vector<CStringArray> cards;
  if (f.size() < 13) return cards;
  const CString originalTimes = f[kMyStart] + "/" + f[kMyEnd];
  const CStringArray pieces = f[kMyStart].split(QLatin1Char('|'));
  if (pieces.size() < 2) return cards;
  const CString& first = pieces[0];
  const CString& mask = pieces[1];
  const CString& end = f[kMyEnd];
  if (first.mid(4, 4) == end.mid(4, 4)) {
    cards.push_back(Card(f, first, end, originalTimes));
    return cards;
  }
  // Each card joins its own day to the series' times: day "20240306" and start time "0900" give
  // "202403060900".
  const CString startTime = first.mid(8, 4), endTime = end.mid(8, 4);
  CStringArray days;
  if (range == kMyToday || range == kMyTomorrow) {
    const QDate day = QDateTime::fromSecsSinceEpoch(now).date().addDays(range == kMyTomorrow ? 1 : 0);
    // A single day needs no walk: it is tested directly against the period and the mask.
    if (day >= DayOf(first) && day <= DayOf(end) && InMask(day, mask)) days << DayKey(day);
  } else {
    days = ExpandRepeatDates(first, end, mask, range, now);
  }
  for (const CString& day : days) cards.push_back(Card(f, day + startTime, day + endTime, originalTimes));
  return cards;
}

CString CardDateLine(const CString& start, const CString& end) {
  const int flags = KEEP_MONTH_ZERO | KEEP_DAY_ZERO;
  // The section call drops a mask that is still attached to the start key; a key without "|"
  // passes whole.
  return ExpandTimeKeyTemplate(PadTimeKey(start.section(QLatin1Char('|'), 0, 0), 14, true),
                               QStringLiteral("[YEAR].[MONTH].[DAY] ([WEEK])  [HOUR]:[MINUTE]"), flags, 1) +
         " ~ " + ExpandTimeKeyTemplate(PadTimeKey(end, 14, true), QStringLiteral("[HOUR]:[MINUTE]"), flags, 1);
}

CString MeetingKindLabel(const CString& kind, const CString& kindText, const CStringArray& kinds) {
  const int k = kind.toInt();
  const int n = static_cast<int>(kinds.size());
  // With four kinds, 0 to 2 show their names from the list and 3 shows the free text. An empty or
  // non-numeric kind converts to 0 and so gets the first name.
  if (k == n - 1) return kindText.isEmpty() ? CString() : QStringLiteral("[%1] ").arg(kindText);
  if (k >= 0 && k < n - 1) return QStringLiteral("[%1] ").arg(kinds[k]);
  return CString();
}

CString PersonNames(const CString& persons) {
  CString ids, names;
  // Both halves are split out, but the ids are dropped: "u1\A,u2\B" gives "A,B".
  SplitPairsAtMarker(persons, ids, names, QStringLiteral(","), QLatin1Char('\\'), QStringLiteral(","), true);
  return names;
}
