#include "common/date_display.h"

#include <QDateTime>
#include <array>
#include <cmath>
#include <map>

#include "common/shared_helpers.h"
#include "common/text_convert.h"
#include "common/time_key.h"

namespace {

using WeekdayNames = std::array<const char16_t*, 7>;
const std::array<WeekdayNames, 8> kWeekdayStyles{{
    {u"일", u"월", u"화", u"수", u"목", u"금", u"토"},
    {u"일요일", u"월요일", u"화요일", u"수요일", u"목요일", u"금요일", u"토요일"},
    {u"SUN", u"MON", u"TUES", u"WED", u"THUR", u"FRI", u"SAT"},
    {u"Sun", u"Mon", u"Tues", u"Wed", u"Thur", u"Fri", u"Sat"},
    {u"sun", u"mon", u"tues", u"wed", u"thur", u"fri", u"sat"},
    {u"SUNDAY", u"MONDAY", u"TUESDAY", u"WEDNESDAY", u"THURSDAY", u"FRIDAY", u"SATURDAY"},
    {u"SunDay", u"MonDay", u"TuesDay", u"WednesDay", u"ThursDay", u"FriDay", u"SaturDay"},
    {u"sunday", u"monday", u"tuesday", u"wednesday", u"thursday", u"friday", u"saturday"},
}};

const CString kMorning = QStringLiteral(u"오전");
const CString kAfternoon = QStringLiteral(u"오후");

int SundayFirstWeekday(const QDate& date) { return date.dayOfWeek() % 7 + 1; }

QDateTime LocalTimeOf(std::int64_t secondsSince1970) {
  return QDateTime::fromSecsSinceEpoch(secondsSince1970, Qt::LocalTime);
}

QDateTime ServerNow() { return LocalTimeOf(GetCurrentServerTime()); }
CString ServerNowText(const char* format) { return ServerNow().toString(QLatin1String(format)); }

// Fields of a key by position: year 0-3, month 4-5, day 6-7, hour 8-9, minute 10-11.
int KeyField(const CString& key, int from, int count) { return key.mid(from, count).toInt(); }

struct TwelveHour {
  CString marker;
  int hour;
};
// From 12 on the afternoon marker; hours above 12 lose 12.
TwelveHour ToTwelveHour(int hour, const CString& morning = kMorning, const CString& afternoon = kAfternoon) {
  return {hour >= 12 ? afternoon : morning, hour > 12 ? hour - 12 : hour};
}

CString Fmt02(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

}  // namespace

CString GetWeekdayName(const CString& text, int weekday, int style) {
  if (weekday < 1 || weekday > 7 || style < 1 || style > 8) return text;
  CString result = text.contains(QStringLiteral("[WEEK]")) ? text : QStringLiteral("[WEEK]");
  return result.replace(QStringLiteral("[WEEK]"),
                        QString::fromUtf16(kWeekdayStyles[static_cast<size_t>(style - 1)][static_cast<size_t>(weekday - 1)]));
}

CString ExpandDateTemplate(std::int64_t secondsSince1970, const CString& pattern, int flags, int weekdayStyle) {
  if (pattern.isEmpty()) return CString();
  const QDateTime local = LocalTimeOf(secondsSince1970);
  if (!local.isValid()) return pattern;
  const CString stamp = PadTimeKey(local.toString(QStringLiteral("yyyyMMddHHmmss")), 14, true);
  CString result = pattern;

  int yearCut = 0;
  const int yearToken = result.indexOf(QStringLiteral("[YEAR"));
  if (yearToken >= 0) {
    const int close = result.indexOf(']', yearToken);
    if (close >= 0) {
      const int digitsFrom = yearToken + 5;
      yearCut = std::clamp(result.mid(digitsFrom, close - digitsFrom).toInt(), 0, 4);
      result.remove(digitsFrom, close - digitsFrom);
    }
  }
  const CString year = stamp.left(4).mid(yearCut);
  CString month = stamp.mid(4, 2);
  CString day = stamp.mid(6, 2);
  if ((flags & KEEP_MONTH_ZERO) == 0) month = QString::number(month.toInt());
  if ((flags & KEEP_DAY_ZERO) == 0) day = QString::number(day.toInt());
  CString hour = stamp.mid(8, 2);
  const CString weekday = GetWeekdayName(QStringLiteral("[WEEK]"), SundayFirstWeekday(local.date()), weekdayStyle);
  if (result.contains(QStringLiteral("[AMPM]"))) {
    const TwelveHour twelve = ToTwelveHour(hour.toInt());
    if (hour.toInt() > 12) hour = Fmt02(twelve.hour);
    result.replace(QStringLiteral("[AMPM]"), twelve.marker);
  }
  result.replace(QStringLiteral("[YEAR]"), year);
  result.replace(QStringLiteral("[MONTH]"), month);
  result.replace(QStringLiteral("[DAY]"), day);
  result.replace(QStringLiteral("[HOUR]"), hour);
  result.replace(QStringLiteral("[MINUTE]"), stamp.mid(10, 2));
  result.replace(QStringLiteral("[SECOND]"), stamp.mid(12, 2));
  result.replace(QStringLiteral("[WEEK]"), weekday);
  result.replace(QStringLiteral("[TODAY]"), QStringLiteral(u"오늘"));
  result.replace(QStringLiteral("[YESTERDAY]"), QStringLiteral(u"어제"));
  return result;
}

CString ExpandTimeKeyTemplate(const CString& key, const CString& pattern, int flags, int weekdayStyle) {
  if (pattern.isEmpty()) return CString();
  const CString padded = PadTimeKey(key.left(14), 14, true);
  bool digits = true;
  for (QChar c : padded) digits = digits && c >= '0' && c <= '9';
  const QDate date(KeyField(padded, 0, 4), KeyField(padded, 4, 2), KeyField(padded, 6, 2));
  const QTime time(KeyField(padded, 8, 2), KeyField(padded, 10, 2), KeyField(padded, 12, 2));
  const QDateTime local(date, time, Qt::LocalTime);
  if (!digits || !local.isValid()) return key;
  return ExpandDateTemplate(local.toSecsSinceEpoch(), pattern, flags, weekdayStyle);
}

CString FormatMessageTimeText(const CString& key, const CString& defaultPattern, const CString& thisYearPattern,
                              const CString& todayPattern, const CString& yesterdayPattern, int flags,
                              int weekdayStyle) {
  if (key.size() <= 7) return key;
  if (defaultPattern.isEmpty()) return CString();
  if (KeyField(key, 4, 2) <= 0) return key;
  const CString date = key.left(8);
  if (!todayPattern.isEmpty() && ServerTimeKeyToLocal(ServerNowText("yyyyMMddHHmmss")).left(8) == date) {
    return ExpandTimeKeyTemplate(key, todayPattern, flags, weekdayStyle);
  }
  if (!yesterdayPattern.isEmpty() && MakeTimeKeyWithOffset(-24 * 3600, 8) == date) {
    return ExpandTimeKeyTemplate(key, yesterdayPattern, flags, weekdayStyle);
  }
  if (!thisYearPattern.isEmpty() && KeyField(key, 0, 4) == ServerNow().date().year()) {
    return ExpandTimeKeyTemplate(key, thisYearPattern, flags, weekdayStyle);
  }
  return ExpandTimeKeyTemplate(key, defaultPattern, flags, weekdayStyle);
}

CString FormatListTimeText(const CString& key, bool today) {
  if (key.size() < 14) return key;
  const int hour = KeyField(key, 8, 2);
  const int minute = KeyField(key, 10, 2);
  if (today && key.left(8) == ServerNowText("yyyyMMdd")) {
    const TwelveHour twelve = ToTwelveHour(hour);
    return QStringLiteral("%1 %2:%3").arg(twelve.marker, Fmt02(twelve.hour), Fmt02(minute));
  }
  if (!today || key.left(4) != ServerNowText("yyyy")) {
    return QStringLiteral("%1-%2-%3 %4:%5").arg(key.left(4), key.mid(4, 2), key.mid(6, 2), Fmt02(hour), Fmt02(minute));
  }
  return QStringLiteral("%1-%2 %3:%4").arg(key.mid(4, 2), key.mid(6, 2), Fmt02(hour), Fmt02(minute));
}

CString FormatDisplayDateTime(const CString& key, bool shortYear, bool dotted) {
  if (key.size() < 14) return key;
  const TwelveHour twelve = ToTwelveHour(KeyField(key, 8, 2));
  const CString minute = Fmt02(KeyField(key, 10, 2));
  const bool sameYear = key.left(4) == ServerNowText("yyyy");
  if (dotted) {
    if (key.left(8) == ServerNowText("yyyyMMdd")) {
      return QStringLiteral("%1 %2:%3").arg(twelve.marker, Fmt02(twelve.hour), minute);
    }
    if (sameYear) {
      return QStringLiteral("%1.%2 %3 %4:%5").arg(key.mid(4, 2), key.mid(6, 2), twelve.marker, Fmt02(twelve.hour), minute);
    }
    return QStringLiteral("%1.%2.%3 %4:%5").arg(key.left(4), key.mid(4, 2), key.mid(6, 2), Fmt02(twelve.hour), minute);
  }
  const CString monthDay = QStringLiteral("%1-%2").arg(Fmt02(KeyField(key, 4, 2)), Fmt02(KeyField(key, 6, 2)));
  const CString time = QStringLiteral("%1 %2:%3").arg(twelve.marker).arg(twelve.hour).arg(minute);
  if (shortYear && sameYear) return monthDay + " " + time;
  return QStringLiteral("%1-").arg(KeyField(key, 0, 4), 4, 10, QLatin1Char('0')) + monthDay + " " + time;
}

CString FormatDottedDateTime(const CString& key, bool shortYear) {
  if (key.size() < 14) return key;
  const TwelveHour twelve = ToTwelveHour(KeyField(key, 8, 2), QStringLiteral("AM"), QStringLiteral("PM"));
  const CString time = QStringLiteral("%1:%2 %3").arg(twelve.hour).arg(Fmt02(KeyField(key, 10, 2)), twelve.marker);
  const CString monthDay = Fmt02(KeyField(key, 4, 2)) + "." + Fmt02(KeyField(key, 6, 2));
  const int shortYearValue = KeyField(key, 2, 2);
  if (shortYear && shortYearValue == ServerNow().date().year() % 100) return monthDay + " " + time;
  return Fmt02(shortYearValue) + "." + monthDay + " " + time;
}

CString FormatAmPmTime(const CString& key) {
  if (key.size() < 14) return key;
  const TwelveHour twelve = ToTwelveHour(KeyField(key, 8, 2));
  return QStringLiteral("%1 %2:%3").arg(twelve.marker).arg(twelve.hour).arg(Fmt02(KeyField(key, 10, 2)));
}

CString FormatHourMinute(const CString& text, const CString& pattern, const CString& separator) {
  CStringArray pieces;
  if (SplitString(text, pieces, separator) != 2) return CString();
  CString result = pattern;
  result.replace(QStringLiteral("[HOUR]"), Fmt02(pieces[0].toInt()));
  result.replace(QStringLiteral("[MINUTE]"), Fmt02(pieces[1].toInt()));
  return result;
}

CString FormatHourMinuteRange(const CString& text, const CString& pattern, const CString& separator) {
  CStringArray pieces;
  if (SplitString(text, pieces, separator) != 2) return CString();
  const int first = pattern.indexOf(QStringLiteral("[HOUR"));
  if (first < 0) return CString();
  const int second = pattern.indexOf(QStringLiteral("[HOUR"), first + 1);
  if (second < 1) return CString();  // one hour token: there is no range to fill
  const QChar joiner = pattern[second - 1];
  return FormatHourMinute(pieces[0], pattern.left(second - 1), QStringLiteral(":")) + joiner +
         FormatHourMinute(pieces[1], pattern.mid(second), QStringLiteral(":"));
}

CString FormatValidityPeriodText(const CString& key, bool longForm, CStringArray* keyedTexts) {
  const bool hasList = keyedTexts != nullptr && !keyedTexts->isEmpty();
  if (!hasList && key.size() != 14) return key;
  CString working = key;
  if (hasList) {
    CStringArray sorted;
    for (const CString& entry : *keyedTexts) {
      const CString keyText = entry.mid(entry.lastIndexOf('\\') + 1);
      if (keyText.isEmpty()) continue;
      auto at = std::find_if(sorted.begin(), sorted.end(), [&](const CString& s) { return s.compare(keyText) > 0; });
      sorted.insert(at, keyText);
      working = keyText;
    }
    if (!sorted.isEmpty()) {
      const CString& earliest = sorted.first();
      const CString& latest = sorted.last();
      if (earliest.size() != 14 || latest.size() != 14) return CString();
      if (earliest != latest) {
        CString period;
        auto field = [](const CString& k, int from, int count) { return Fmt02(KeyField(k, from, count)); };
        if (!longForm) {
          period = QStringLiteral(u"유효기간 ~%1-%2").arg(field(latest, 4, 2), field(latest, 6, 2));
        } else if (earliest.left(8) == latest.left(8)) {
          period = QStringLiteral(u"유효기간 : %1년 %2월 %3일 %4시 %5분 ~ %6시 %7분까지")
                       .arg(field(earliest, 0, 4), field(earliest, 4, 2), field(earliest, 6, 2), field(earliest, 8, 2),
                            field(earliest, 10, 2), field(latest, 8, 2), field(latest, 10, 2));
        } else {
          period = QStringLiteral(u"유효기간 : %1년 %2월 %3일 %4시 %5분 ~ %6년 %7월 %8일 %9시 ")
                       .arg(field(earliest, 0, 4), field(earliest, 4, 2), field(earliest, 6, 2), field(earliest, 8, 2),
                            field(earliest, 10, 2), field(latest, 0, 4), field(latest, 4, 2), field(latest, 6, 2),
                            field(latest, 8, 2)) +
                   QStringLiteral(u"%1분까지").arg(field(latest, 10, 2));
        }
        keyedTexts->clear();
        return period;
      }
    }
  }
  if (working.isEmpty()) return CString();
  if (longForm) {
    return QStringLiteral(u"파일 다운로드 유효기간 : %1년 %2월 %3일 %4시 %5분 까지")
        .arg(Fmt02(KeyField(working, 0, 4)), Fmt02(KeyField(working, 4, 2)), Fmt02(KeyField(working, 6, 2)),
             Fmt02(KeyField(working, 8, 2)), Fmt02(KeyField(working, 10, 2)));
  }
  return QStringLiteral(u"유효기간 ~%1-%2").arg(Fmt02(KeyField(working, 4, 2)), Fmt02(KeyField(working, 6, 2)));
}

bool IsNowInClassTime() {
  // Every notice asks: without a timetable the clock (and the local time zone behind
  // it) is not read at all, and the time is written out only on a day with periods.
  {
    std::lock_guard<std::recursive_mutex> hold(ClassTimeTablesLock());
    if (WeekdayTimeRangeMap().empty()) return false;
  }
  const QDateTime now = ServerNow();
  const CString weekday = GetWeekdayName(CString(), SundayFirstWeekday(now.date()), 3);
  std::lock_guard<std::recursive_mutex> hold(ClassTimeTablesLock());
  const auto& ranges = WeekdayTimeRangeMap();
  const auto today = ranges.find(weekday);
  if (today == ranges.end()) return false;
  const CString stamp = now.toString(QStringLiteral("yyyyMMddHHmm"));
  for (const CString& period : today->second) {
    CStringArray bounds;
    if (SplitString(period, bounds, QStringLiteral("~")) < 2) continue;
    if (IsTextInRange(bounds[0], bounds[1], stamp)) return true;
  }
  return false;
}

CString FormatFileSize(const CString& byteCount) {
  const std::int64_t n = byteCount.toLongLong();
  if (byteCount == QStringLiteral("-1") || n < 0) return byteCount;
  constexpr std::int64_t kKilo = 1024;
  constexpr std::int64_t kMega = kKilo * 1024;
  constexpr std::int64_t kGiga = kMega * 1024;
  if (n < kKilo) return QStringLiteral("%1 Byte").arg(n);
  if (n < kMega) return QStringLiteral("%1 KB").arg(n / kKilo);
  if (n < kGiga) return QStringLiteral("%1.%2 MB").arg(n / kMega).arg((n % kMega) * 10 / kMega);
  return QStringLiteral("%1.%2 GB").arg(n / kGiga).arg((n % kGiga) * 10 / kGiga);
}

CString FormatNumberWithCommas(const CString& number) {
  bool ok = false;
  const double value = number.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(value)) return CString();
  CString digits = QString::number(std::round(std::fabs(value)), 'f', 0);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ',');
  if (value < 0 && digits != "0") digits.prepend('-');
  return digits.left(128);
}
