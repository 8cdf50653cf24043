// The reserved-send picker's texts: minutes rounded up in steps of five without
// advancing the hour, and the 12-digit result.
#include <gtest/gtest.h>

#include "notes/write/reserved_time_texts.h"

namespace {

TEST(ReservedTimeTextsTest, StartingTimesGiveTheComboTexts) {
  struct Case {
    const char* time;
    const char16_t* hour;
    const char16_t* minute;
  } cases[] = {
      {"20261227140700", u"14시", u"10분"},
      {"20261227145800", u"14시", u"00분"},  // past 55: 00분, the hour stays
      {"20261227140000", u"14시", u"00분"},
      {"20261227235500", u"23시", u"55분"},
      {"202612274x0500", u"00시", u"05분"},  // an unreadable hour selects 00시
  };
  for (const Case& c : cases) {
    const ReservedTimeTexts texts = ReservedTextsForTime(c.time);
    EXPECT_EQ(texts.date, QStringLiteral(u"2026년 12월 27일")) << c.time;
    EXPECT_EQ(texts.hour, QString::fromUtf16(c.hour)) << c.time;
    EXPECT_EQ(texts.minute, QString::fromUtf16(c.minute)) << c.time;
  }
  EXPECT_EQ(ReservedHourItems().size(), 24);
  EXPECT_EQ(ReservedMinuteItems().size(), 12);
}

TEST(ReservedTimeTextsTest, ResultAndDisplayTexts) {
  const ReservedTimeTexts texts{QStringLiteral(u"2026년 01월 05일"), QStringLiteral(u"09시"), QStringLiteral(u"30분")};
  EXPECT_EQ(ReservedResultText(texts), "202601050930");
  EXPECT_EQ(ReservedDisplayText(texts), QStringLiteral(u"2026년 01월 05일 09시 30분"));
  EXPECT_EQ(ReservedDateText("20260105"), QStringLiteral(u"2026년 01월 05일"));
}

}  // namespace
