#include "storage/history_purge.h"

#include "common/retention_limits.h"
#include "common/settings_reader.h"
#include "common/site_limits.h"
#include "common/time_key.h"
#include "storage/db_emulator.h"

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kHalfDaySeconds = 43200;

enum class HalfDayRule { Applies, Never };

// The seconds an interval setting keeps, or 0 when it keeps everything. A value
// that is not a whole number keeps everything: read as 0 days it would cut at the
// present time and delete the whole history.
std::int64_t KeptSeconds(const char* key, HalfDayRule halfDay) {
  const CString section = QStringLiteral("MESSAGE");
  const CString name = QString::fromLatin1(key);
  const CString interval =
      ReadSetting(section, name, CString(), ReadInstalledClientIni(section, name, QStringLiteral("0")));
  int days = 0;
  if (!ParseDayCount(interval, days) || days == 0) return 0;
  if (halfDay == HalfDayRule::Applies && days == 1 && qv::SiteLimits().Get(&SiteLimitRules::halfDayHistoryInterval))
    return kHalfDaySeconds;
  return days * kSecondsPerDay;
}

CString CutoffKey(std::int64_t keptSeconds, int length) {
  return MakeTimeKeyFromTime(GetCurrentServerTime() - keptSeconds, length);
}

}  // namespace

void PurgeExpiredHistory(CDBEmulator& store) {
  if (qv::SiteLimits().Get(&SiteLimitRules::keepAllHistory)) return;
  if (const std::int64_t kept = KeptSeconds("TALK_DELETE_INTERVAL", HalfDayRule::Applies); kept > 0)
    store.DeleteChatBeforeDate(CutoffKey(kept, 18));
  if (const std::int64_t kept = KeptSeconds("MESSAGE_DELETE_INTERVAL", HalfDayRule::Applies); kept > 0)
    store.DeleteMessagesBeforeDate(CutoffKey(kept, 14));
  if (const std::int64_t kept = KeptSeconds("ALARM_DELETE_INTERVAL", HalfDayRule::Never); kept > 0)
    store.DeleteAlarmsBefore(CutoffKey(kept, 14));
}
