// What "내 회의" works out from the server clock and a reply line: the four buttons'
// days and range texts, the cards a booking gives in each range (repeating ones by
// their weekday mask, capped at the week's Saturday or the month's end, never moved
// at their start), a card's date line and the kind label, and the search's marked
// pieces.
#include <gtest/gtest.h>

#include <QDateTime>

#include "reservation/conference_search_list.h"
#include "reservation/date_ranges.h"
#include "reservation/my_conference_cards.h"

namespace {

std::int64_t At(int year, int month, int day, int hour = 12) {
  return QDateTime(QDate(year, month, day), QTime(hour, 0)).toSecsSinceEpoch();
}

CStringArray Line(const CString& start, const CString& end) {
  return {"R301", QStringLiteral(u"본사 3층"), QStringLiteral(u"대회의실"), start, end, "0", "subject",
          "leesy\\Lee", "leesy\\Lee", "kimms\\Kim,parkjh\\Park", "1", "", "RSV9"};
}

CStringArray CardDays(const CString& start, const CString& end, int range, std::int64_t now) {
  CStringArray days;
  for (const CStringArray& card : MyConferenceCards(Line(start, end), range, now)) days << card[kMyStart].left(8);
  return days;
}

TEST(MyConferenceCardsTest, TheButtonsDaysFollowTheClock) {
  const struct {
    int kind;
    std::int64_t now;
    const char16_t* label;
    const char* date;
    const char* range;
  } cases[] = {
      {kRangeToday, At(2024, 3, 13), u"", "3.13", "20240313"},
      {kRangeThisWeek, At(2024, 3, 13), u"이번주", "3.10~3.16", "20240310\t20240316"},
      {kRangeThisWeek, At(2024, 3, 10), u"이번주", "3.10~3.16", "20240310\t20240316"},  // a Sunday starts its week
      {kRangeThisMonth, At(2024, 12, 15), u"이번달", "12.1~12.31", "20241201\t20241231"},
      {kRangeThisMonth, At(2024, 1, 30), u"이번달", "1.1~1.31", "20240101\t20240131"},
      {kRangeThisMonth, At(2024, 2, 10), u"이번달", "2.1~2.29", "20240201\t20240229"},
      {kRangeTomorrow, At(2024, 12, 31), u"내일", "1.1", "20250101"},
  };
  for (const auto& c : cases) {
    const DateRange range = DateRangeOf(c.kind, c.now);
    EXPECT_EQ(range.label, QString::fromUtf16(c.label)) << c.range;
    EXPECT_EQ(range.dateText, c.date) << c.range;
    EXPECT_EQ(range.range, c.range);
  }
  // Past midnight the same button stands for the new day.
  EXPECT_EQ(DateRangeOf(kRangeToday, At(2024, 3, 13, 23) + 3599).range, "20240313");
  EXPECT_EQ(DateRangeOf(kRangeToday, At(2024, 3, 13, 23) + 3601).range, "20240314");
}

TEST(MyConferenceCardsTest, RepeatingBookingsGiveTheirDaysInTheRange) {
  const std::int64_t wednesday = At(2024, 3, 13);  // the week of 11 March
  const CString mondays = "202403040900|0", end = "202403291030";
  EXPECT_EQ(CardDays(mondays, end, kMyThisWeek, wednesday),
            (CStringArray{"20240304", "20240305", "20240306", "20240307", "20240308", "20240311", "20240312",
                          "20240313", "20240314", "20240315"}));
  EXPECT_EQ(CardDays("202403040900|5", end, kMyThisWeek, wednesday),
            (CStringArray{"20240304", "20240306", "20240311", "20240313"}));
  const struct {
    const char* start;
    int range;
    std::int64_t now;
    CStringArray days;
  } oneDay[] = {
      {"202403040900|0", kMyToday, wednesday, {"20240313"}},
      {"202403040900|5", kMyToday, At(2024, 3, 12), {}},           // a Tuesday is not in Monday+Wednesday
      {"202403040900|0", kMyTomorrow, wednesday, {"20240314"}},
      {"202403040900|5", kMyTomorrow, wednesday, {}},              // Thursday
      {"202403040900|0", kMyTomorrow, At(2024, 3, 15), {}},        // a Friday's tomorrow is a Saturday
      {"202403040900|0", kMyToday, At(2024, 4, 1), {}},            // after the series
  };
  for (const auto& c : oneDay) EXPECT_EQ(CardDays(c.start, end, c.range, c.now), c.days) << c.start << " " << c.range;
  // This month in December ends on the 31st; a series that ended last year stays there.
  const CStringArray december = CardDays("202412020900|0", "202501311000", kMyThisMonth, At(2024, 12, 15));
  ASSERT_FALSE(december.isEmpty());
  EXPECT_EQ(december.front(), "20241202");
  EXPECT_EQ(december.back(), "20241231");
  const CStringArray ended = CardDays("202312040900|0", "202312291000", kMyThisMonth, At(2024, 1, 15));
  ASSERT_FALSE(ended.isEmpty());
  EXPECT_EQ(ended.back(), "20231229");
}

TEST(MyConferenceCardsTest, ASingleDayIsOneCardWithItsTimesAsReceived) {
  const std::vector<CStringArray> cards = MyConferenceCards(Line("202403050900|0", "202403051030"), kMyThisMonth, At(2024, 3, 13));
  ASSERT_EQ(cards.size(), 1u);
  ASSERT_EQ(cards[0].size(), kMyCellCount);
  EXPECT_EQ(cards[0][kMyStart], "202403050900");
  EXPECT_EQ(cards[0][kMyEnd], "202403051030");
  EXPECT_EQ(cards[0][kMyOriginalTimes], "202403050900|0/202403051030");
  EXPECT_EQ(cards[0][kMyReservationId], "RSV9");
  // A repeating card keeps the day's own times.
  const std::vector<CStringArray> repeated = MyConferenceCards(Line("202403040900|0", "202403291030"), kMyToday, At(2024, 3, 13));
  ASSERT_EQ(repeated.size(), 1u);
  EXPECT_EQ(repeated[0][kMyStart], "202403130900");
  EXPECT_EQ(repeated[0][kMyEnd], "202403131030");
  EXPECT_TRUE(MyConferenceCards(Line("202403050900", "202403051030"), kMyToday, At(2024, 3, 5)).empty());
  EXPECT_EQ(CardDateLine("202403050900", "202403051030"), QStringLiteral(u"2024.03.05 (화)  09:00 ~ 10:30"));
}

TEST(MyConferenceCardsTest, KindLabelsNamesAndMarkedPieces) {
  const CStringArray kinds = {QStringLiteral(u"업무지시/정보공유"), QStringLiteral(u"이슈토의/의사결정"), "a", "b", "c", "d",
                              QStringLiteral(u"직접입력")};
  EXPECT_EQ(MeetingKindLabel("1", "", kinds), QStringLiteral(u"[이슈토의/의사결정] "));
  EXPECT_EQ(MeetingKindLabel("6", "", kinds), "");
  EXPECT_EQ(MeetingKindLabel("6", QStringLiteral(u"워크숍"), kinds), QStringLiteral(u"[워크숍] "));
  EXPECT_EQ(MeetingKindLabel("7", "x", kinds), "");
  EXPECT_EQ(MeetingKindLabel("-1", "x", kinds), "");
  EXPECT_EQ(PersonNames("kimms\\Kim,nobody,parkjh\\Park"), "Kim,Park");

  const std::vector<HighlightPiece> pieces = HighlightPieces(QStringLiteral(u"회의 준비 회의와 회의록"), QStringLiteral(u"회의"));
  int marked = 0;
  CString joined;
  for (const HighlightPiece& piece : pieces) {
    marked += piece.marked ? 1 : 0;
    joined += piece.text;
  }
  EXPECT_EQ(marked, 3);
  EXPECT_EQ(joined, QStringLiteral(u"회의 준비 회의와 회의록"));
  EXPECT_EQ(HighlightPieces("Meeting", "meeting").size(), 1u);  // case counts
  EXPECT_FALSE(HighlightPieces("Meeting", "meeting")[0].marked);
}

}  // namespace
