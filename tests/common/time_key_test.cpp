/*
 * Checks the making and converting of time keys: fourteen date and time digits, a sequence number
 * within the second and, outside the millisecond mode, the zone hours. Clock, zone, mode, server
 * offset and sequence are process-wide, so the fixture sets them before each test. Each key made
 * moves the sequence on, so the order of calls decides the expected digits.
 */
#include "common/time_key.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <cstdlib>
#include <ctime>
#include <set>
#include <thread>

namespace {

// All three calls are needed: tzset makes the C library read TZ again, and the zone hours are
// cached separately. POSIX zones count westward, so "KST-9" is nine hours ahead of UTC and "EST5"
// five behind.
void UseZone(const char* posixZone) {
  setenv("TZ", posixZone, 1);
  tzset();
  ResetTimeZoneHoursCache();
}

// 2024-03-05 12:34:56 at UTC+9.
constexpr std::int64_t kNoonKst = 1709609696;

class TimeKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    UseZone("KST-9");
    SetMillisecondTimeKeyMode(false);
    SetServerClockOffset(0);
    SetCurrentServerTime(kNoonKst);
    NextTimeKeySequence(99);  // no seconds field is 99: the next key starts a new second
  }
  void TearDown() override {
    SetMillisecondTimeKeyMode(false);
    // Zero brings back the local clock for whatever runs next.
    SetCurrentServerTime(0);
    UseZone("UTC0");
  }
};

TEST_F(TimeKeys, KeysCountWithinASecondAndRestartInTheNext) {
  // Reads as 20240305123456, sequence 00, zone 09.
  EXPECT_EQ(MakeTimeKey(18), "202403051234560009");
  EXPECT_EQ(MakeTimeKey(18), "202403051234560109");
  EXPECT_EQ(MakeTimeKey(18), "202403051234560209");
  SetCurrentServerTime(kNoonKst + 1);
  EXPECT_EQ(MakeTimeKey(18), "202403051234570009");
  // Sequence 00 of this second is already drawn, so the loop takes 01 to 98 and the next key gets
  // 99, the last two-digit value.
  for (int i = 1; i < 99; ++i) MakeTimeKey(18);
  EXPECT_EQ(MakeTimeKey(18), "202403051234579909");
  EXPECT_EQ(MakeTimeKey(18), "202403051234580009") << "the 101st key of a second goes on in the next one";
  EXPECT_EQ(MakeTimeKey(18), "202403051234580109") << "and keeps counting there while the clock stays behind";
}

TEST_F(TimeKeys, ABurstOfKeysInOneSecondNeverRepeats) {
  std::set<CString> keys;
  CString previous;
  for (int i = 0; i < 150; ++i) {
    const CString key = MakeTimeKey(18);
    // The keys have equal length, so text order is time order, also where the 101st key moves from
    // second 56 to 57.
    EXPECT_GT(key, previous) << i;
    previous = key;
    keys.insert(key);
  }
  EXPECT_EQ(keys.size(), 150u);
  SetMillisecondTimeKeyMode(true);
  NextTimeKeySequence(99);
  // The first 1000 keys use up 000 to 999 of second 56 and the last one takes 000 of second 57, so
  // the next is 001.
  for (int i = 0; i < 1001; ++i) MakeTimeKey(17);
  EXPECT_EQ(MakeTimeKey(17), "20240305123457001") << "the three-digit sequence carries into the next second too";
}

TEST_F(TimeKeys, KeysAreCutToTheAskedLength) {
  const struct {
    int length;
    const char* key;
  } cases[] = {{8, "20240305"}, {12, "202403051234"}, {14, "20240305123456"},
               {16, "2024030512345600"}, {18, "202403051234560009"}, {30, "202403051234560009"}};
  for (const auto& c : cases) {
    // Without a restart each key would carry the next sequence number and the longer rows would
    // not match.
    NextTimeKeySequence(99);
    EXPECT_EQ(MakeTimeKey(c.length), c.key) << c.length;
  }
  NextTimeKeySequence(99);
  EXPECT_EQ(MakeTimeKeyWithOffset(-86400, 18), "202403041234560009");
}

TEST_F(TimeKeys, OnlyTheSecondsFieldIsCompared) {
  EXPECT_EQ(MakeTimeKey(16), "2024030512345600");
  // The seconds field is 56 again, so the sequence goes on to 01 although a minute has passed.
  SetCurrentServerTime(kNoonKst + 60);  // 12:35:56, no key between
  EXPECT_EQ(MakeTimeKey(16), "2024030512355601");
}

TEST_F(TimeKeys, MillisecondModeUsesAThreeDigitSequenceAndNoZone) {
  SetMillisecondTimeKeyMode(true);
  // A full key has only 17 digits in this mode, so asking for 18 adds nothing.
  EXPECT_EQ(MakeTimeKey(18), "20240305123456000");
  EXPECT_EQ(MakeTimeKey(18), "20240305123456001");
  EXPECT_EQ(MakeTimeKey(17), "20240305123456002");
}

TEST_F(TimeKeys, ZoneSuffixFollowsTheLocalOffset) {
  // Part hours are cut, so 5:30 and 5:45 both give 05. A negative offset keeps its sign, and "-10"
  // makes the key one character longer, hence the length 20 below.
  const struct {
    const char* zone;
    int hours;
    const char* suffix;
  } cases[] = {{"KST-9", 9, "09"}, {"UTC0", 0, "00"}, {"IST-5:30", 5, "05"},
               {"EST5", -5, "-5"}, {"HST10", -10, "-10"}, {"NPT-5:45", 5, "05"}};
  for (const auto& c : cases) {
    UseZone(c.zone);
    EXPECT_EQ(GetTimeZoneHours(), c.hours) << c.zone;
    NextTimeKeySequence(99);
    const CString key = MakeTimeKey(20);
    EXPECT_TRUE(key.endsWith(QString("00") + c.suffix)) << c.zone << " " << key.toStdString();
  }
}

TEST_F(TimeKeys, KeyFromATimeTakesTheClockMilliseconds) {
  const CString key = MakeTimeKeyFromTime(kNoonKst - 3600, 18);
  // The two digits before the zone come from the running clock, so only their form can be checked.
  EXPECT_TRUE(QRegularExpression("^20240305113456\\d\\d09$").match(key).hasMatch()) << key.toStdString();
  SetMillisecondTimeKeyMode(true);
  EXPECT_TRUE(QRegularExpression("^20240305113456\\d{3}$").match(MakeTimeKeyFromTime(kNoonKst - 3600, 18)).hasMatch());
}

TEST_F(TimeKeys, NormalizesReceivedKeys) {
  // The last two characters are the sender's zone. From UTC+0, 12:00 becomes 21:00 and 00 becomes
  // 09, with the sequence 05 kept; from UTC-5, 22:00 moves 14 hours to 12:00 the next day. The id
  // and its underscore are dropped.
  const struct {
    const char* received;
    const char* local;
  } cases[] = {
      {"2024030512345605", "202403051234560509"},             // 16: our zone added
      {"20240305123456051", "202403051234560509"},            // 17: cut, our zone added
      {"202403051234560", "202403051234560"},                 // shorter: unchanged
      {"kim_202403051200000500", "202403052100000509"},       // sender at UTC+0
      {"202403052200000309", "202403052200000309"},           // same zone
      {"20240305220000 03-5", "202403061200000309"},          // sender at UTC-5, over midnight
      {"lee@^^@2_202403051200000100", "202403052100000109"},  // id with a suffix
  };
  for (const auto& c : cases) {
    CString received = c.received;
    // The space only sets off the sequence and zone in the table and is no part of a key.
    received.replace(" ", "");
    EXPECT_EQ(NormalizeTimeKey(received), c.local) << c.received;
  }
}

TEST_F(TimeKeys, MillisecondModeNormalizesByLength) {
  SetMillisecondTimeKeyMode(true);
  EXPECT_EQ(NormalizeTimeKey("20240305123456123"), "20240305123456123");
  EXPECT_TRUE(QRegularExpression("^20240305123456\\d{3}$").match(NormalizeTimeKey("202403051234560509")).hasMatch());
}

TEST_F(TimeKeys, ServerKeysMoveToTheLocalClockInMillisecondModeOnly) {
  SetServerClockOffset(3600.9);
  EXPECT_EQ(ServerTimeKeyToLocal("20240305123456123"), "20240305123456123");
  SetMillisecondTimeKeyMode(true);
  // The offset is cut to 3600 whole seconds, and the last three digits pass through unchanged.
  EXPECT_EQ(ServerTimeKeyToLocal("20240305123456123"), "20240305133456123");
  EXPECT_EQ(ServerTimeKeyToLocal("20240305235959"), "20240306005959");
  EXPECT_EQ(ServerTimeKeyToLocal("2024030512345"), "2024030512345");
  // Cut toward zero, this is no shift at all; rounding down would move the key by a second.
  SetServerClockOffset(-0.5);
  EXPECT_EQ(ServerTimeKeyToLocal("20240305123456123"), "20240305123456123");
}

// A reserved note's minute time goes out on the server clock: the offset is taken off,
// across a day's end, and only in the millisecond mode.
TEST_F(TimeKeys, AReservedMinuteTimeMovesToTheServerClockInMillisecondModeOnly) {
  SetServerClockOffset(3600.9);
  EXPECT_EQ(LocalMinuteTimeToServer("202403060030"), "202403060030");
  SetMillisecondTimeKeyMode(true);
  EXPECT_EQ(LocalMinuteTimeToServer("202403060030"), "202403052330");
  // Undoes the conversion: 23:30 on the server is 00:30 locally the next day, and back again.
  EXPECT_EQ(LocalMinuteTimeToServer(ServerTimeKeyToLocal("20240305233000").left(12)), "202403052330");
  EXPECT_EQ(LocalMinuteTimeToServer("2024030600"), "2024030600") << "not twelve digits";
  SetServerClockOffset(0);
  EXPECT_EQ(LocalMinuteTimeToServer("202403060030"), "202403060030");
}

TEST_F(TimeKeys, PadsKeys) {
  // The flag true fills with zeros on the right, false on the left; a longer key is not cut.
  EXPECT_EQ(PadTimeKey("2024", 8, true), "20240000");
  EXPECT_EQ(PadTimeKey("42", 5, false), "00042");
  EXPECT_EQ(PadTimeKey("202403051234", 8, true), "202403051234");
}

TEST_F(TimeKeys, ServerTimeIsTheLocalClockUntilSet) {
  SetCurrentServerTime(0);
  const std::int64_t now = std::time(nullptr);
  EXPECT_LE(std::llabs(GetCurrentServerTime() - now), 5);
}

TEST_F(TimeKeys, ThreadsNeverDrawTheSameKey) {
  SetMillisecondTimeKeyMode(true);  // 1000 values a second: room for all keys below
  // Sized before the threads start, and each thread fills its own list, so they share only the key
  // generator.
  std::vector<CStringArray> keys(8);
  std::vector<std::thread> threads;
  for (auto& list : keys) {
    threads.emplace_back([&list] {
      for (int i = 0; i < 100; ++i) list << MakeTimeKey(17);
    });
  }
  for (auto& t : threads) t.join();
  std::set<CString> unique;
  for (const auto& list : keys) unique.insert(list.begin(), list.end());
  // Eight threads with 100 keys each; a repeated key would make the set smaller.
  EXPECT_EQ(unique.size(), 800u);
}

}  // namespace
