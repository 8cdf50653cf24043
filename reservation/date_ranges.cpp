/*
 * Turns a button kind and a time into calendar days, in the local time zone, and formats them
 * twice: without leading zeros for display, as in "3.5", and as fixed-width keys for the request,
 * as in "20240305".
 */
#include "reservation/date_ranges.h"

#include <QDateTime>

namespace {

CString DayText(const QDate& day) { return QStringLiteral("%1.%2").arg(day.month()).arg(day.day()); }
CString DayKey(const QDate& day) { return day.toString(QStringLiteral("yyyyMMdd")); }

DateRange Span(const CString& label, const QDate& from, const QDate& to) {
  return {label, DayText(from) + "~" + DayText(to), DayKey(from) + "\t" + DayKey(to)};
}

}  // namespace

DateRange DateRangeOf(int kind, std::int64_t secondsSince1970) {
  const QDate now = QDateTime::fromSecsSinceEpoch(secondsSince1970).date();
  switch (kind) {
    case kRangeTomorrow: {
      const QDate tomorrow = now.addDays(1);
      return {QStringLiteral(u"내일"), DayText(tomorrow), DayKey(tomorrow)};
    }
    case kRangeThisWeek: {
      // On a Wednesday this is 3, so the week runs from 3 days back to 3 days ahead; a Sunday
      // gives 0 and starts its own week.
      const int sinceSunday = now.dayOfWeek() % 7;  // Qt: Monday 1 ... Sunday 7
      return Span(QStringLiteral(u"이번주"), now.addDays(-sinceSunday), now.addDays(6 - sinceSunday));
    }
    case kRangeThisMonth: {
      const QDate first(now.year(), now.month(), 1);
      // One day before the first of the next month also fits leap years: for February 2024 it is 1
      // March less a day, the 29th.
      return Span(QStringLiteral(u"이번달"), first, first.addMonths(1).addDays(-1));
    }
    default: return {CString(), DayText(now), DayKey(now)};
  }
}
