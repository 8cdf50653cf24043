/*
 * Checks the texts built from times, with the server clock fixed at one afternoon so that today,
 * yesterday and this year are known. Times come either as seconds or as digit keys running from
 * year down to second; the template and list formatters return a key that is too short or holds no
 * date unchanged. Other tests cover hour ranges, validity periods, the class-time check, file
 * sizes and numbers with commas. The clock is shared state, so the fixture sets it before each
 * test and puts it back to 0 afterwards.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "common/date_display.h"
#include "common/text_convert.h"
#include "common/time_key.h"

namespace {

// Built from local time, so the expected hours hold in whatever time zone the tests run.
std::int64_t LocalSeconds(int y, int mo, int d, int h, int mi) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::LocalTime).toSecsSinceEpoch();
}

CString Q(const char16_t* s) { return QString::fromUtf16(s); }

class DateDisplayTest : public ::testing::Test {
 protected:
  // Thursday 7 March 2024, 13:05 local time on the server clock.
  void SetUp() override { SetCurrentServerTime(LocalSeconds(2024, 3, 7, 13, 5)); }
  void TearDown() override { SetCurrentServerTime(0); }
};

// The day runs from 1 for Sunday to 7 for Saturday, and the last argument picks one of eight name
// tables. An empty template yields the bare name; otherwise each [WEEK] is replaced.
TEST_F(DateDisplayTest, WeekdayNames) {
  EXPECT_EQ(GetWeekdayName("", 1, 3), "SUN");
  EXPECT_EQ(GetWeekdayName("([WEEK])", 7, 1), Q(u"(토)"));
  EXPECT_EQ(GetWeekdayName("[WEEK]/[WEEK]", 4, 8), "wednesday/wednesday");
  EXPECT_EQ(GetWeekdayName("([WEEK])", 0, 1), "([WEEK])");  // outside the tables: unchanged
  EXPECT_EQ(GetWeekdayName("([WEEK])", 8, 1), "([WEEK])");
  EXPECT_EQ(GetWeekdayName("([WEEK])", 2, 9), "([WEEK])");
}

TEST_F(DateDisplayTest, TemplatesExpand) {
  const std::int64_t afternoon = LocalSeconds(2024, 3, 7, 13, 5);
  const std::int64_t justAfterMidnight = LocalSeconds(2024, 3, 7, 0, 10);
  const std::int64_t noon = LocalSeconds(2024, 12, 25, 12, 0);
  struct Case {
    std::int64_t time;
    const char16_t* pattern;
    int flags;
    const char16_t* expected;
  };
  // [AMPM] in the pattern switches [HOUR] to the 12-hour clock: 13:05 stays 13:05 without it and
  // becomes 01:05 with it. Midnight is then 00 and noon 12. Flags 3 pad month and day, flags 0 do
  // not, and the hour is padded in both cases. [TODAY] and [YESTERDAY] are replaced by their words
  // whatever the date is.
  const Case cases[] = {
      {afternoon, u"[YEAR02]-[MONTH]-[DAY] [HOUR]:[MINUTE]", 3, u"24-03-07 13:05"},
      {afternoon, u"[MONTH].[DAY]([WEEK]) [AMPM] [HOUR]:[MINUTE]", 3, u"03.07(목) 오후 01:05"},
      {afternoon, u"[MONTH].[DAY]([WEEK]) [AMPM] [HOUR]:[MINUTE]", 0, u"3.7(목) 오후 01:05"},
      {justAfterMidnight, u"[AMPM] [HOUR]:[MINUTE]", 3, u"오전 00:10"},
      {noon, u"[AMPM] [HOUR]:[MINUTE]:[SECOND]", 3, u"오후 12:00:00"},
      {afternoon, u"[YEAR][MONTH][DAY] [TODAY] [YESTERDAY]", 3, u"20240307 오늘 어제"},
      {afternoon, u"[YEAR9]", 3, u""},  // a cut past four digits leaves no year digits
      {afternoon, u"", 3, u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExpandDateTemplate(c.time, Q(c.pattern), c.flags, 1), Q(c.expected)) << Q(c.pattern).toStdString();
  }
  // Twelve digits without seconds are enough for a key, and weekday table 2 gives the long Korean
  // name.
  EXPECT_EQ(ExpandTimeKeyTemplate("202403071305", "[MONTH].[DAY]([WEEK])", 3, 2), Q(u"03.07(목요일)"));
  EXPECT_EQ(ExpandTimeKeyTemplate("20241307130500", "[MONTH].[DAY]", 3, 1), "20241307130500");  // no date
  EXPECT_EQ(ExpandTimeKeyTemplate("2024030x130500", "[MONTH].[DAY]", 3, 1), "2024030x130500");
}

TEST_F(DateDisplayTest, MessageTimeTextChoosesTodayYesterdayThisYearOrDefault) {
  const CString def = "[YEAR]-[MONTH]-[DAY]";
  const CString year = "[MONTH]-[DAY]";
  const CString today = "[AMPM] [HOUR]:[MINUTE]";
  const CString yesterday = Q(u"어제 [AMPM] [HOUR]:[MINUTE]");
  struct Case {
    const char* key;
    bool onlyDefault;
    const char16_t* expected;
  };
  // The clock stands at 7 March 2024, so 7 March takes the today template, 6 March yesterday, 15
  // January the year template and 2023 the default. Digits after the fourteenth are ignored, as in
  // the first key.
  const Case cases[] = {
      {"20240307093000000009", false, u"오전 09:30"},
      {"20240306183000", false, u"어제 오후 06:30"},
      {"20240115120000", false, u"01-15"},
      {"20230115120000", false, u"2023-01-15"},
      {"20240307093000", true, u"2024-03-07"},  // only the default template: no other rule
      {"2024", false, u"2024"},
      {"20240007093000", false, u"20240007093000"},  // month 0
  };
  for (const Case& c : cases) {
    const CString text = c.onlyDefault ? FormatMessageTimeText(c.key, def, {}, {}, {}, 3, 1)
                                       : FormatMessageTimeText(c.key, def, year, today, yesterday, 3, 1);
    EXPECT_EQ(text, Q(c.expected)) << c.key;
  }
  // An empty default template gives empty text, even though the key is of today and a today
  // template is passed.
  EXPECT_EQ(FormatMessageTimeText("20240307093000", {}, year, today, {}, 3, 1), "");
}

TEST_F(DateDisplayTest, FixedListFormats) {
  EXPECT_EQ(FormatListTimeText("20240307150500", true), Q(u"오후 03:05"));
  EXPECT_EQ(FormatListTimeText("20240301150500", true), "03-01 15:05");
  EXPECT_EQ(FormatListTimeText("20230301150500", true), "2023-03-01 15:05");
  // With false, a time of today also gets the full date.
  EXPECT_EQ(FormatListTimeText("20240307150500", false), "2024-03-07 15:05");
  EXPECT_EQ(FormatListTimeText("2024030715", true), "2024030715");

  EXPECT_EQ(FormatDisplayDateTime("20230305140700", false, true), "2023.03.05 02:07");
  EXPECT_EQ(FormatDisplayDateTime("20240305140700", false, true), Q(u"03.05 오후 02:07"));
  EXPECT_EQ(FormatDisplayDateTime("20240307090700", false, true), Q(u"오전 09:07"));
  // With these flags the separators are dashes and the hour is not padded, so 14:07 shows as 2:07
  // and seven past midnight as 0:07.
  EXPECT_EQ(FormatDisplayDateTime("20240305140700", true, false), Q(u"03-05 오후 2:07"));
  EXPECT_EQ(FormatDisplayDateTime("20230305000700", true, false), Q(u"2023-03-05 오전 0:07"));

  EXPECT_EQ(FormatDottedDateTime("20240305140700", true), "03.05 2:07 PM");
  EXPECT_EQ(FormatDottedDateTime("20230305090700", true), "23.03.05 9:07 AM");
  EXPECT_EQ(FormatAmPmTime("20240305120500"), Q(u"오후 12:05"));
  EXPECT_EQ(FormatAmPmTime("123"), "123");
}

// The text is cut at the separator, and its two times fill the template's hour and minute tokens
// in order, each padded to two digits. A text with one time, or a template without two hour
// tokens, gives an empty result.
TEST_F(DateDisplayTest, HourMinuteRanges) {
  EXPECT_EQ(FormatHourMinuteRange("9:00~18:30", "[HOUR][MINUTE]~[HOUR][MINUTE]", "~"), "0900~1830");
  EXPECT_EQ(FormatHourMinuteRange("9:00~9:50", "[HOUR]:[MINUTE] - [HOUR]:[MINUTE]", "~"), "09:00 - 09:50");
  EXPECT_EQ(FormatHourMinuteRange("9:00", "[HOUR][MINUTE]~[HOUR][MINUTE]", "~"), "");
  EXPECT_EQ(FormatHourMinuteRange("9:00~9:50", "[HOUR][MINUTE]", "~"), "");  // one hour token
  EXPECT_EQ(FormatHourMinuteRange("9:00~9:50", "[MINUTE]", "~"), "");
  EXPECT_EQ(FormatHourMinute("7:5", "[HOUR]h[MINUTE]", ":"), "07h05");
}

TEST_F(DateDisplayTest, ValidityPeriods) {
  EXPECT_EQ(FormatValidityPeriodText("20240310235900", true), Q(u"파일 다운로드 유효기간 : 2024년 03월 10일 23시 59분 까지"));
  EXPECT_EQ(FormatValidityPeriodText("20240310235900", false), Q(u"유효기간 ~03-10"));
  EXPECT_EQ(FormatValidityPeriodText("2024031023", false), "2024031023");

  // Entries are a name, a backslash and a key. The earliest and latest keys bound the period
  // whatever their order, here 09:00 and 18:00, and the end omits its date when both fall on one
  // day. Building a period empties the list.
  CStringArray sameDay{"a.txt\\20240310180000", "b.txt\\20240310090000"};
  EXPECT_EQ(FormatValidityPeriodText("", true, &sameDay), Q(u"유효기간 : 2024년 03월 10일 09시 00분 ~ 18시 00분까지"));
  EXPECT_TRUE(sameDay.isEmpty());
  // The entry with nothing after its backslash is passed over.
  CStringArray twoDays{"a\\20240312180000", "b\\", "c\\20240310090000"};
  EXPECT_EQ(FormatValidityPeriodText("", true, &twoDays),
            Q(u"유효기간 : 2024년 03월 10일 09시 00분 ~ 2024년 03월 12일 18시 00분까지"));
  // The short form shows only the latest end, 12 March.
  CStringArray shortList{"a\\20240312180000", "c\\20240310090000"};
  EXPECT_EQ(FormatValidityPeriodText("", false, &shortList), Q(u"유효기간 ~03-12"));
  CStringArray one{"a\\20240312180000"};
  EXPECT_EQ(FormatValidityPeriodText("", false, &one), Q(u"유효기간 ~03-12"));
  EXPECT_EQ(one.size(), 1);  // not a period: the list stays
  // One malformed key makes the whole text empty, although the other entry is valid.
  CStringArray bad{"a\\2024", "b\\20240312180000"};
  EXPECT_EQ(FormatValidityPeriodText("", false, &bad), "");
}

TEST_F(DateDisplayTest, ClassTimeOfToday) {
  {
    // The tables are shared, so they are changed only under their lock; the inner block releases
    // it before the query.
    std::lock_guard<std::recursive_mutex> hold(ClassTimeTablesLock());
    WeekdayTimeRangeMap().clear();
    // The clock is on a Thursday at 13:05, which lies in the third range, so the malformed second
    // one must be skipped rather than end the search.
    WeekdayTimeRangeMap()["THUR"] = {"0900~0950", "bad", "1300~1350"};
  }
  EXPECT_TRUE(IsNowInClassTime());  // 13:05
  SetCurrentServerTime(LocalSeconds(2024, 3, 7, 13, 51));
  EXPECT_FALSE(IsNowInClassTime());
  // 09:10 would fall in Thursday's first range, but Friday has no entry.
  SetCurrentServerTime(LocalSeconds(2024, 3, 8, 9, 10));  // Friday
  EXPECT_FALSE(IsNowInClassTime());
  std::lock_guard<std::recursive_mutex> hold(ClassTimeTablesLock());
  WeekdayTimeRangeMap().clear();
}

// Sizes are cut, not rounded up: 1048575 bytes is just under 1024 KB and shows as 1023 KB.
// Negative input comes back as it is, and text that is no number counts as 0.
TEST(SizeAndNumberTexts, FileSizesAndCommas) {
  const struct {
    const char* in;
    const char* out;
  } sizes[] = {
      {"1023", "1023 Byte"}, {"1024", "1 KB"},     {"1572864", "1.5 MB"}, {"1610612736", "1.5 GB"},
      {"-1", "-1"},          {"-5", "-5"},         {"abc", "0 Byte"},     {"1048575", "1023 KB"},
  };
  for (const auto& c : sizes) EXPECT_EQ(FormatFileSize(c.in), c.out) << c.in;
  EXPECT_EQ(FormatNumberWithCommas("1234567"), "1,234,567");
  // The value is rounded to a whole number before the commas go in.
  EXPECT_EQ(FormatNumberWithCommas("-1234.6"), "-1,235");
  EXPECT_EQ(FormatNumberWithCommas("999"), "999");
  EXPECT_EQ(FormatNumberWithCommas("12a"), "");
}

}  // namespace
