// Every platform header in one translation unit: a name defined by two headers
// (a record, a constant, an alias or clashing overloads) fails to compile here
// before it fails in a feature that happens to include both.
#include "every_platform_header.h"

#include <gtest/gtest.h>

#include <type_traits>

static_assert(std::is_same_v<decltype(NMSELCHANGE::stSelStart), SYSTEMTIME>,
              "the month calendar's days are the clock's SYSTEMTIME");
static_assert(sizeof(ULONG_PTR) == sizeof(void*) && sizeof(DWORD_PTR) == sizeof(void*),
              "item data carries pointers");

TEST(PlatformHeaders, TheClockFillsTheCalendarsDayRecord) {
  NMSELCHANGE change;
  GetLocalTime(&change.stSelStart);
  EXPECT_GE(change.stSelStart.wYear, 2000);
  EXPECT_GE(change.stSelStart.wMonth, 1);
  EXPECT_LE(change.stSelStart.wMonth, 12);
}

TEST(PlatformHeaders, ProgramsStartThroughOneEntry) {
  // Both the shell and the process headers are included here: the call must resolve.
  EXPECT_FALSE(qv::StartProgram(QString(), {}));
}
