/*
 * Turns a time key into the picker's texts and the chosen texts back into digits. The way back
 * cuts at fixed positions, so the text formats and those positions must change together.
 */
#include "notes/write/reserved_time_texts.h"

CStringArray ReservedHourItems() {
  CStringArray items;
  // The zero padding matters: the result text takes the first two characters as the hour.
  for (int hour = 0; hour < 24; ++hour) items << QStringLiteral(u"%1시").arg(hour, 2, 10, QLatin1Char('0'));
  return items;
}

CStringArray ReservedMinuteItems() {
  CStringArray items;
  for (int minute = 0; minute < 60; minute += 5) items << QStringLiteral(u"%1분").arg(minute, 2, 10, QLatin1Char('0'));
  return items;
}

CString ReservedDateText(const CString& yyyymmdd) {
  return QStringLiteral(u"%1년 %2월 %3일").arg(yyyymmdd.mid(0, 4), yyyymmdd.mid(4, 2), yyyymmdd.mid(6, 2));
}

ReservedTimeTexts ReservedTextsForTime(const CString& timeKey) {
  ReservedTimeTexts texts;
  texts.date = ReservedDateText(timeKey.left(8));
  bool ok = false;
  const int hour = timeKey.mid(8, 2).toInt(&ok);
  const CStringArray hours = ReservedHourItems();
  // An hour that is not a number or lies outside 0 to 23 becomes the first item.
  texts.hour = ok && hour >= 0 && hour < 24 ? hours[hour] : hours[0];
  const CString minute = timeKey.mid(10, 2);
  texts.minute = QStringLiteral(u"00분");
  for (const CString& item : ReservedMinuteItems()) {
    // Both sides have two digits, so text order equals number order: "12" passes "00", "05" and
    // "10" and stops at "15", while "10" stays "10".
    if (item.left(2).compare(minute) >= 0) {
      texts.minute = item;
      break;
    }
  }
  return texts;
}

CString ReservedResultText(const ReservedTimeTexts& texts) {
  // In the date text the year starts at 0, the month at 6 and the day at 10, after the unit
  // characters and blanks.
  return texts.date.mid(0, 4) + texts.date.mid(6, 2) + texts.date.mid(10, 2) + texts.hour.left(2) +
         texts.minute.left(2);
}

CString ReservedDisplayText(const ReservedTimeTexts& texts) {
  return texts.date + QLatin1Char(' ') + texts.hour + QLatin1Char(' ') + texts.minute;
}
