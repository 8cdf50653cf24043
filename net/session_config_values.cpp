#include "net/session_config_values.h"

#include <mutex>

#include "common/site_values.h"

namespace {

std::atomic<bool> g_localClock{false};
std::atomic<std::int64_t> g_displayTime{0};

std::mutex& ScheduleLock() {
  static std::mutex lock;
  return lock;
}

ClassSchedule& Schedule() {
  static ClassSchedule schedule;
  return schedule;
}

// A period number without an entry yields an empty time text, and the empty entry
// is added to the period map, so that the schedule and the map agree.
void RebuildCombinedLocked(ClassSchedule& s) {
  s.combined.clear();
  for (const auto& [weekday, numbers] : s.classes) {
    CStringArray ranges;
    for (const CString& number : numbers) ranges.append(s.periods[number]);
    s.combined[weekday] = ranges;
  }
}

}  // namespace

SessionConfigSwitches& SessionConfig() {
  static SessionConfigSwitches switches;
  return switches;
}

void ResetSessionConfig() {
  SessionConfigSwitches& s = SessionConfig();
  for (std::atomic<int>* value : {&s.useVeldane, &s.useReplyTalk, &s.useSelectUserList, &s.mobileOptions,
                                  &s.downloadFilePath, &s.homeUrl, &s.banner, &s.configReceived, &s.vpn,
                                  &s.noteOptionA, &s.noteOptionB}) {
    value->store(0);
  }
  g_displayTime.store(0);
  std::lock_guard<std::mutex> hold(ScheduleLock());
  Schedule() = ClassSchedule();
}

bool IsMobilePushCountOn() {
  return (SessionConfig().mobileOptions.load() & kMobileOptionPushCount) != 0 || qv::SiteValues().Get(&SiteEditionValues::site13Edition);
}

void SetLocalClockMode(bool on) { g_localClock.store(on); }
bool IsLocalClockMode() { return g_localClock.load(); }

void SetDisplayServerTime(std::int64_t secondsSince1970) { g_displayTime.store(secondsSince1970); }
std::int64_t GetDisplayServerTime() { return g_displayTime.load(); }

ClassSchedule GetClassSchedule() {
  std::lock_guard<std::mutex> hold(ScheduleLock());
  return Schedule();
}

void SetClassPeriods(const std::map<CString, CString>& periods) {
  std::lock_guard<std::mutex> hold(ScheduleLock());
  ClassSchedule& s = Schedule();
  s.periods = periods;
  s.combined.clear();
  if (!s.classes.empty()) RebuildCombinedLocked(s);
}

void SetClassTable(const std::map<CString, CStringArray>& classes) {
  std::lock_guard<std::mutex> hold(ScheduleLock());
  ClassSchedule& s = Schedule();
  s.classes = classes;
  s.combined.clear();
  if (!s.periods.empty()) RebuildCombinedLocked(s);
}
