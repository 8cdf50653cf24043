#pragma once
// Process-wide values that the server's configuration replies set for the session:
// switches derived from single configuration keys, the configuration-received and
// VPN flags, the display copy of the server clock and the school timetables. The
// receive thread writes them; the user-interface thread reads them.
#include <atomic>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/win_types.h"

// Bit of the mobile options word set by USE_MOBILE_PUSH_COUNT "Y": the badge counters
// and the alarm-read record go to the user's phones.
inline constexpr int kMobileOptionPushCount = 0x2;

struct SessionConfigSwitches {
  std::atomic<int> useVeldane{0};
  std::atomic<int> useReplyTalk{0};
  std::atomic<int> useSelectUserList{0};
  std::atomic<int> mobileOptions{0};
  std::atomic<int> downloadFilePath{0};  // 1 unless DOWNLOAD_FILE_PATH is "NONE"
  std::atomic<int> homeUrl{0};           // 1 when a home page address is configured
  std::atomic<int> banner{0};            // the browser banner has a text
  std::atomic<int> configReceived{0};    // "CONFIG_END" has arrived
  std::atomic<int> vpn{0};               // the server says the session runs over the VPN
  // The second-generation note window's two options (set with MESSAGE_VERSION 2).
  std::atomic<int> noteOptionA{0};
  std::atomic<int> noteOptionB{0};
};
SessionConfigSwitches& SessionConfig();
// Back to the start values (logout, tests).
void ResetSessionConfig();

// The push-count option: set by the server's configuration, or on from start-up in
// the edition that always reports the counts.
bool IsMobilePushCountOn();

// The site profile's local-clock mode: the server time is taken as it stands and the
// display shows the local clock.
void SetLocalClockMode(bool on);
bool IsLocalClockMode();

// The display copy of the server clock (seconds since 1970).
void SetDisplayServerTime(std::int64_t secondsSince1970);
std::int64_t GetDisplayServerTime();

// The school timetables: the period map ("1".."10" to "HH:MM~HH:MM" style texts), the
// class table (weekday text to period numbers) and the combined schedule (weekday to
// the time ranges of its periods, in the class table's order).
struct ClassSchedule {
  std::map<CString, CString> periods;
  std::map<CString, CStringArray> classes;
  std::map<CString, CStringArray> combined;
};
ClassSchedule GetClassSchedule();
void SetClassPeriods(const std::map<CString, CString>& periods);
void SetClassTable(const std::map<CString, CStringArray>& classes);
