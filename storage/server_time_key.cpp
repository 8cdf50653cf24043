#include "storage/server_time_key.h"

#include <QDateTime>

CString ServerTimeKey(int length) { return ServerTimeKeyDaysAgo(0, length); }

CString ServerTimeKeyDaysAgo(int days, int length) {
  const QDateTime when = QDateTime::currentDateTime().addDays(-days);
  CString key = when.toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral("%1").arg(when.time().msec(), 3, 10, QLatin1Char('0'));
  while (key.size() < 18) key += QLatin1Char('0');
  return key.left(length);
}
