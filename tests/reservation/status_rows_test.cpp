// The grids' rows: repeating bookings expanded by their weekday mask, bookings of
// one room and day merged into one row in date order, the hour axis's pixels, the
// record a list hands over, and the cancel reply's notice.
#include <gtest/gtest.h>

#include "reservation/reserve_grid_list.h"
#include "reservation/status_rows.h"

namespace {

// The 18 texts of a bookable room's booking.
CStringArray Booking(const CString& start, const CString& end, const CString& id, const CString& subject = "s") {
  return {"R301", "A", "Room", start, end, "", "Y", "", "", subject, "kimms\\Kim", "kimms\\Kim", "lee\\Lee",
          "1", "", "tip-" + id, "0", id};
}

CStringArray Days(const StatusRowTable& table) {
  CStringArray days;
  for (const CStringArray& row : table.Rows()) days << row[kStatusStart].left(8);
  return days;
}

TEST(StatusRowsTest, RepeatingBookingsExpandIntoTheirDays) {
  // 2026-12-28 is a Monday.
  struct Case {
    const char* what;
    CString start, end;
    CStringArray days;
  };
  const Case cases[] = {
      {"Monday to the next Sunday, no mask: Monday to Friday", "202612280900", "202701030930",
       {"20261228", "20261229", "20261230", "20261231", "20270101"}},
      {"mask 32: the Saturday", "202612280900|32", "202701030930", {"20270102"}},
      {"mask 5: Monday and Wednesday", "202612280900|5", "202701030930", {"20261228", "20261230"}},
      {"one day", "202612280900", "202612281030", {"20261228"}},
      {"a last day before the first", "202612300900", "202612281030", {}},
      {"a first day that is no date", "202613450900", "202612281030", {}},
      {"a year before 1900", "180012270900", "202612281030", {}},
  };
  for (const Case& c : cases) {
    StatusRowTable table;
    table.AddReservation(Booking(c.start, c.end, "1"));
    EXPECT_EQ(Days(table), c.days) << c.what;
  }
  // Every expanded day keeps the booking's times and the line as received.
  StatusRowTable table;
  table.AddReservation(Booking("202612280900|1", "202701111030", "1"));
  ASSERT_EQ(table.Rows().size(), 3u);
  EXPECT_EQ(table.Rows()[1][kStatusStart], "202701040900");
  EXPECT_EQ(table.Rows()[1][kStatusEnd], "202701041030");
  EXPECT_EQ(table.Rows()[1][kStatusOriginalTimes], "202612280900|1/202701111030");
}

TEST(StatusRowsTest, BookingsOfADayShareARowInDateOrder) {
  StatusRowTable table;
  table.AddReservation(Booking("202612291400", "202612291500", "B"));
  table.AddReservation(Booking("202612281000", "202612281100", "A1", "first"));
  table.AddReservation(Booking("202612281300", "202612281330", "A2", "second"));
  table.SortByDate();
  ASSERT_EQ(Days(table), (CStringArray{"20261228", "20261229"}));
  const CStringArray& day = table.Rows()[0];
  EXPECT_EQ(day[kStatusStart], "202612281000,202612281300");
  EXPECT_EQ(day[kStatusSubject], QStringLiteral("first!#^&second"));
  EXPECT_EQ(day[kStatusOrganizers], "kimms\\Kim/kimms\\Kim");
  EXPECT_EQ(day[kStatusTooltip], QStringLiteral("tip-A1!#^&tip-A2"));
  // The second booking's record: its own id and times, the room's fields.
  const RESERVE_CONF_PARAM second = FillReserveParam(day, 1, kReserveParamWhole);
  EXPECT_EQ(second.reservationId, "A2");
  EXPECT_EQ(second.start, "202612281300");
  EXPECT_EQ(second.subject, "second");
  EXPECT_EQ(second.roomId, "R301");
  const RESERVE_CONF_PARAM room = FillReserveParam(day, 1, kReserveParamRoom);
  EXPECT_EQ(room.roomName, "Room");
  EXPECT_TRUE(room.reservationId.isEmpty());
  EXPECT_TRUE(FillReserveParam(day, -1, kReserveParamWhole).roomId.isEmpty());
  // The texts cross as pointers and come back whole.
  EXPECT_EQ(ReserveParamOf(ReserveTextsOf(second)).originalTimes, second.originalTimes);
}

TEST(StatusRowsTest, TimesBecomeXOnTheHourAxis) {
  const int w = 50;
  struct Case {
    CString key, reference;
    int x;
  };
  const Case cases[] = {
      {"202612280900", "", 2 * w},
      {"202612281030", "", static_cast<int>(3.5 * w) + 1},  // a minute past the hour adds a pixel
      {"202612280700", "", 0},
      {"20261228", "", -7 * w},                            // no hour digits: hour 0
      {"202612271030", "20261228", 0},                     // an earlier day: the left edge
      {"202612291030", "20261228", 13 * w + 1},            // a later day: 20:00
      {"202612281030", "20261228", static_cast<int>(3.5 * w) + 1},
  };
  for (const Case& c : cases) EXPECT_EQ(TimeToX(c.key, w, c.reference), c.x) << c.key.toStdString();
  EXPECT_EQ(NowLineX(6, 30, w, 73), 73);
  EXPECT_EQ(NowLineX(21, 15, w, 73), 73 + 13 * w);
  EXPECT_EQ(NowLineX(13, 30, w, 73), 73 + static_cast<int>(6.5 * w));
}

TEST(StatusRowsTest, TheDayGridKeepsARoomsBookingsOfTheShownDay) {
  // December 2026: the 5th is a Saturday, the 7th a Monday.
  struct Case {
    const char* what;
    CString day, start;
    bool shown;
  };
  const Case cases[] = {
      {"mask 31 on a Monday", "20261207", "202612010900|31", true},
      {"mask 31 on a Saturday", "20261205", "202612010900|31", false},
      {"no mask on a Saturday", "20261205", "202612010900", true},
      {"no mask on a Sunday", "20261206", "202612010900", true},
      {"after the period", "20270101", "202612010900", false},
      {"the period's first day", "20261201", "202612010900|31", true},
  };
  for (const Case& c : cases) {
    DailyRowTable table(c.day);
    table.AddReservation(Booking(c.start, "202612311000", "1"));
    EXPECT_EQ(table.Rows().size(), c.shown ? 1u : 0u) << c.what;
    if (c.shown) {
      EXPECT_EQ(table.Rows()[0][kStatusStart], c.start.left(12)) << c.what;
    }
  }
  // Two lines of a room share its row; rooms keep the order of their first lines.
  DailyRowTable table("20261207");
  CStringArray other = Booking("202612071300", "202612071400", "B");
  other[kStatusRoomId] = "R501";
  table.AddReservation(other);
  table.AddReservation(Booking("202612071500", "202612071600", "A1"));
  table.AddReservation(Booking("202612070900", "202612071000", "A2"));
  ASSERT_EQ(table.Rows().size(), 2u);
  EXPECT_EQ(table.Rows()[0][kStatusRoomId], "R501");
  EXPECT_EQ(table.Rows()[1][kStatusReservationId], QStringLiteral("A1!#^&A2"));
}

TEST(StatusRowsTest, ARoomIsOccupiedOnlyWhileABookingRuns) {
  StatusRowTable once;
  once.AddReservation(Booking("202612071000", "202612071100", "1"));
  DailyRowTable weekly("20261207");
  weekly.AddReservation(Booking("202612011400|1", "202612311500", "2"));  // Mondays 14:00-15:00
  const CStringArray& oneDay = once.Rows()[0];
  const CStringArray& repeating = weekly.Rows()[0];
  struct Case {
    const CStringArray* row;
    CString now;
    bool occupied;
  };
  const Case cases[] = {
      {&oneDay, "202612071030", true},     {&oneDay, "202612071101", false},
      {&repeating, "202612071430", true},  // a Monday at its hour
      {&repeating, "202612071030", false},  // a Monday at another hour: the period alone does not count
      {&repeating, "202612081430", false},  // a Tuesday
  };
  for (const Case& c : cases) EXPECT_EQ(IsRoomOccupiedAt(*c.row, c.now), c.occupied) << c.now.toStdString();
}

TEST(StatusRowsTest, TheCancelReplyPicksTheNotice) {
  struct Case {
    CString line, notice;
  };
  const Case cases[] = {
      {"ResponseReserveCancel\tY", QStringLiteral(u"취소되었습니다.")},
      {QStringLiteral(u"ResponseReserveCancel\tY\t취소 완료"), QStringLiteral(u"취소 완료")},
      {"ResponseReserveCancel\tN", QStringLiteral(u"실패했습니다.")},
      {QStringLiteral(u"ResponseReserveCancel\tN\t취소 권한이 없습니다."), QStringLiteral(u"취소 권한이 없습니다.")},
      {"ResponseReserveCancel\tX", QStringLiteral(u"잠시 후 다시 시도해주세요.")},
      {"Other\tY", QStringLiteral(u"잠시 후 다시 시도해주세요.")},
      {QStringLiteral(u"Other\tY\t다른 말"), QStringLiteral(u"다른 말")},
      {"OK", QStringLiteral(u"잠시 후 다시 시도해주세요.")},
  };
  for (const Case& c : cases) EXPECT_EQ(ReserveCancelMessage(c.line), c.notice) << c.line.toStdString();
}

}  // namespace
