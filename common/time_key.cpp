#include "common/time_key.h"

#include <atomic>
#include <cmath>
#include <ctime>
#include <mutex>
#include <utility>

#include "platform/threads.h"

namespace {

std::atomic<std::int64_t> g_serverTime{0};  // 0: not set yet
std::atomic<double> g_serverClockOffset{0.0};
std::atomic<bool> g_millisecondMode{false};

constexpr int kZoneNotComputed = 10000;
std::atomic<int> g_zoneHours{kZoneNotComputed};

struct SequenceState {
  std::mutex mutex;
  int lastSecondsField = 0;
  long long counter = 0;
  // The second of the last key and its sequence value: a key never goes back
  // behind it, so that ids made from keys never repeat.
  std::int64_t lastSecond = 0;
  int lastSequence = -1;
};

SequenceState& Sequence() {
  static SequenceState state;
  return state;
}

// How far keys may run ahead of the clock after a burst before a clock set back
// starts them afresh.
constexpr std::int64_t kCarryWindowSeconds = 60;

int SecondsField(std::int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  return localtime_r(&t, &local) != nullptr ? local.tm_sec : 0;
}

int SequenceLimit() { return IsMillisecondTimeKeyMode() ? 1000 : 100; }

CString FormatLocalTime(std::int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) return QStringLiteral("00000000000000");
  return QString::asprintf("%04d%02d%02d%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                           local.tm_hour, local.tm_min, local.tm_sec);
}

// The first 14 characters of a key read as a local date and time; fields that are
// not numbers read as 0.
std::int64_t ParseLocalTime(const CString& key) {
  std::tm local{};
  local.tm_year = key.mid(0, 4).toInt() - 1900;
  local.tm_mon = key.mid(4, 2).toInt() - 1;
  local.tm_mday = key.mid(6, 2).toInt();
  local.tm_hour = key.mid(8, 2).toInt();
  local.tm_min = key.mid(10, 2).toInt();
  local.tm_sec = key.mid(12, 2).toInt();
  local.tm_isdst = -1;
  return static_cast<std::int64_t>(std::mktime(&local));
}

int LocalMilliseconds() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return now.wMilliseconds;
}

CString ZoneField() { return QString::asprintf("%02d", GetTimeZoneHours()); }

// The second and sequence of the next key for the wanted time. Within one second the
// sequence counts up; when it would wrap, the key moves on to the next second, so
// keys strictly increase even in a burst of more than a sequence's worth of lines.
std::pair<std::int64_t, int> NextKeySlot(std::int64_t wanted) {
  SequenceState& state = Sequence();
  std::lock_guard lock(state.mutex);
  std::int64_t second = wanted;
  int sequence = 0;
  const bool started = state.lastSequence >= 0;
  if (started && wanted <= state.lastSecond && wanted > state.lastSecond - kCarryWindowSeconds) {
    second = state.lastSecond;
    sequence = state.lastSequence + 1;
    if (sequence >= SequenceLimit()) {
      ++second;
      sequence = 0;
    }
  } else if (started && wanted > state.lastSecond && SecondsField(wanted) == SecondsField(state.lastSecond)) {
    // Only the seconds field is compared: a key a whole minute later counts on.
    sequence = (state.lastSequence + 1) % SequenceLimit();
  }
  state.lastSecond = second;
  state.lastSequence = sequence;
  state.lastSecondsField = SecondsField(second);
  state.counter = sequence;
  return {second, sequence};
}

CString KeyOfTime(std::int64_t seconds, int length) {
  const auto [second, sequence] = NextKeySlot(seconds);
  CString key = FormatLocalTime(second);
  if (IsMillisecondTimeKeyMode()) {
    key += QString::asprintf("%03d", sequence);
  } else {
    key += QString::asprintf("%02d", sequence) + ZoneField();
  }
  return key.left(length);
}

}  // namespace

void SetCurrentServerTime(std::int64_t secondsSince1970) { g_serverTime.store(secondsSince1970); }

std::int64_t GetCurrentServerTime() {
  const std::int64_t t = g_serverTime.load();
  return t != 0 ? t : static_cast<std::int64_t>(std::time(nullptr));
}

void SetServerClockOffset(double seconds) { g_serverClockOffset.store(seconds); }
double GetServerClockOffset() { return g_serverClockOffset.load(); }

void SetMillisecondTimeKeyMode(bool on) { g_millisecondMode.store(on); }
bool IsMillisecondTimeKeyMode() { return g_millisecondMode.load(); }

int NextTimeKeySequence(int secondsField) {
  SequenceState& state = Sequence();
  long long counter;
  {
    std::lock_guard lock(state.mutex);
    state.counter = (secondsField == state.lastSecondsField) ? state.counter + 1 : 0;
    state.lastSecondsField = secondsField;
    counter = state.counter;
    // A sequence drawn here starts the keys afresh.
    state.lastSequence = -1;
  }
  return static_cast<int>(counter % SequenceLimit());
}

CString MakeTimeKey(int length) { return KeyOfTime(GetCurrentServerTime(), length); }

CString MakeTimeKeyWithOffset(std::int64_t offsetSeconds, int length) {
  return KeyOfTime(GetCurrentServerTime() + offsetSeconds, length);
}

CString MakeTimeKeyFromTime(std::int64_t secondsSince1970, int length) {
  CString key = FormatLocalTime(secondsSince1970);
  const int ms = LocalMilliseconds();
  if (IsMillisecondTimeKeyMode()) {
    key += QString::asprintf("%03d", ms);
  } else {
    key += QString::asprintf("%02d", ms / 10) + ZoneField();
  }
  return key.left(length);
}

CString NormalizeTimeKey(const CString& key) {
  if (IsMillisecondTimeKeyMode()) {
    if (key.size() == 17) return key;
    return key.left(14) + QString::asprintf("%03d", LocalMilliseconds());
  }
  if (key.size() < 16) return key;
  if (key.size() == 16) return key + ZoneField();
  if (key.size() == 17) return key.left(16) + ZoneField();

  CString time = key;
  const qsizetype underscore = time.indexOf(QLatin1Char('_'), 1);
  if (underscore > 0) time = time.mid(underscore + 1);
  const int senderZone = time.mid(16).toInt();
  const int ownZone = GetTimeZoneHours();
  const std::int64_t shifted = ParseLocalTime(time) + static_cast<std::int64_t>(ownZone - senderZone) * 3600;
  return FormatLocalTime(shifted) + time.mid(14, 2) + QString::asprintf("%02d", ownZone);
}

CString ServerTimeKeyToLocal(const CString& key) {
  if (!IsMillisecondTimeKeyMode() || key.size() <= 13) return key;
  const auto offset = static_cast<std::int64_t>(std::trunc(GetServerClockOffset()));
  return FormatLocalTime(ParseLocalTime(key) + offset) + key.mid(14);
}

CString LocalMinuteTimeToServer(const CString& minuteTime) {
  if (!IsMillisecondTimeKeyMode() || minuteTime.size() != 12) return minuteTime;
  const auto offset = static_cast<std::int64_t>(std::trunc(GetServerClockOffset()));
  return FormatLocalTime(ParseLocalTime(minuteTime + QStringLiteral("00")) - offset).left(12);
}

int GetTimeZoneHours() {
  const int cached = g_zoneHours.load();
  if (cached >= -12 && cached <= 12) return cached;
  const int hours = -qv::TimeZoneBiasMinutes() / 60;  // integer division cuts towards zero
  g_zoneHours.store(hours);
  return hours;
}

void ResetTimeZoneHoursCache() { g_zoneHours.store(kZoneNotComputed); }

CString PadTimeKey(const CString& text, int length, bool append) {
  if (text.size() >= length) return text;
  const CString zeros(length - text.size(), QLatin1Char('0'));
  return append ? text + zeros : zeros + text;
}
