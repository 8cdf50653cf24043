#include <gtest/gtest.h>

#include <climits>

#include "common/digest.h"
#include "common/shared_helpers.h"

TEST(SharedHelpers, TextRanges) {
  const struct {
    const char* low;
    const char* high;
    const char* value;
    bool inside;
  } cases[] = {
      {"0900", "1800", "202403071000", true},  {"0900", "1800", "202403070859", false},
      {"0900", "1800", "202403071800", true},  {"2200", "0600", "202403072300", false},  // past midnight
      {"090", "1800", "202403071000", false},  {"0900", "1800", "10", true},  // shorter: compared as it is
      {"10", "20", "15", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsTextInRange(c.low, c.high, c.value), c.inside) << c.value;
}

TEST(SharedHelpers, DigestOfTheBase64Form) {
  EXPECT_EQ(Base64Sha256Hex(""), "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855");
  EXPECT_EQ(Base64Sha256Hex("abc"), Sha256HexUpper("YWJj"));
}

TEST(SharedHelpers, StableSortWithAParallelArray) {
  CStringArray names{"kim", "Lee", "kim", "Park", "ahn"};
  CStringArray ids{"1", "2", "3", "4", "5"};
  SortStringArrayRange(names, 0, 4, &ids);
  EXPECT_EQ(names, (CStringArray{"Lee", "Park", "ahn", "kim", "kim"}));  // upper case first
  EXPECT_EQ(ids, (CStringArray{"2", "4", "5", "1", "3"}));               // equal texts keep their order

  CStringArray other{"b", "a"};
  CStringArray shortParallel{"x"};
  SortStringArrayRange(other, 0, 1, &shortParallel);
  EXPECT_EQ(other, (CStringArray{"a", "b"}));
  EXPECT_EQ(shortParallel, CStringArray{"x"});
  SortStringArrayRange(other, 0, 9);  // a last index past the end sorts to the end
}

TEST(SharedHelpers, ClocksMeasureWallTime) {
  const double start = GetClockMs();
  ElapsedSinceLastCall();
  SleepOnEvent(50);  // sleeping uses no processor time, so a processor clock would stand still
  EXPECT_GE(ElapsedSeconds(start), 0.045);
  EXPECT_GE(ElapsedSinceLastCall(), 0.045);
}

TEST(SharedHelpers, IntegersAsNarrowTexts) {
  EXPECT_EQ(IntToStdString(INT_MIN), "-2147483648");
  EXPECT_EQ(IntToStdString(42), "42");
}
