// The day page of the reservation window against the development server's demo
// rooms and bookings, as kimms: every room's day asked for once the rooms load, a
// calendar day, the bookable-only filter asking nothing, and the double click that
// starts a booking in a room.
#include <QWidget>

#include "common/text_convert.h"
#include "reservation_window_fixture.h"
#include "ui/list/month_calendar.h"

namespace {

using reservetest::ReservationWindowTest;

class DailyPageTest : public ReservationWindowTest {
 protected:
  CConferenceDailyView& Daily() { return window_->View().DailyPage(); }
  CConferenceDailyList& Grid() { return Daily().DailyGrid(); }
  bool WaitForDaily() {
    return qvtest::PumpUntil([&] { return !Daily().IsRequestRunning(); });
  }
  CStringArray RoomIds() {
    CStringArray ids;
    for (int row = 0; row < Grid().GetRowCount(); ++row) ids << Grid().GetItemText(row, kStatusRoomId);
    return ids;
  }
  // The rows the grid draws (a hidden room takes no height).
  int DrawnRows() {
    CImageDC dc(800, 60);
    Gdiplus::Graphics graphics(&dc);
    int drawn = 0;
    for (int row = 0; row < Grid().GetRowCount(); ++row)
      drawn += Grid().DrawRow(&graphics, &dc, row, 0, 0, 800, 51, FALSE, FALSE, FALSE) > 0 ? 1 : 0;
    return drawn;
  }
};

TEST_F(DailyPageTest, EveryRoomsDayFollowsTheRoomsAndTheCalendar) {
  StartServer(true, true);
  Open();
  const CString today = QDate::currentDate().toString("yyyyMMdd");
  ASSERT_TRUE(server_.WaitForReceived(("ConferenceDaily\t%ALL%\t" + today + "\tkimms").toStdString(), 10000));
  ASSERT_TRUE(WaitForDaily());
  EXPECT_EQ(Daily().ChosenLocation(), QStringLiteral(u"전체"));
  EXPECT_EQ(Daily().ChosenRoom(), QStringLiteral(u"회의실 선택"));
  // Today: R301's one or two bookings, R501's training, the closed seminar room.
  EXPECT_EQ(RoomIds(), (CStringArray{"R301", "R501", "R502"}));
  EXPECT_TRUE(Grid().GetItemText(0, kStatusReservationId).contains("RSV1001"));
  EXPECT_EQ(Grid().GetItemText(2, kStatusBookable), "N");

  // A day from the calendar asks that day for all rooms.
  const CString later = QDate::currentDate().addDays(40).toString("yyyyMMdd");
  window_->View().SendMessage(UM_CALENDAR_PICKED, reinterpret_cast<WPARAM>(NewHeapStringCopy(later)),
                              reinterpret_cast<LPARAM>(NewHeapStringCopy(CString())));
  EXPECT_EQ(Daily().DayKey(), later);
  ASSERT_TRUE(server_.WaitForReceived(("ConferenceDaily\t%ALL%\t" + later + "\tkimms").toStdString(), 10000));
  ASSERT_TRUE(WaitForDaily());
  EXPECT_EQ(Grid().GetRowCount(), 0);  // past every booking and the closure
  // Seven characters are no day.
  Daily().SetDate("2026122");
  EXPECT_EQ(Daily().DayKey(), later);
}

TEST_F(DailyPageTest, TheBookableOnlyFilterHidesRoomsWithoutAsking) {
  StartServer(true, true);
  Open();
  ASSERT_TRUE(server_.WaitForReceived("ConferenceDaily", 10000));
  ASSERT_TRUE(WaitForDaily());
  ASSERT_EQ(Grid().GetRowCount(), 3);
  EXPECT_EQ(DrawnRows(), 3);
  const size_t asked = server_.CountReceived("ConferenceDaily");
  Daily().ToggleBookableOnly();
  EXPECT_FALSE(Daily().IsRequestRunning());
  // At 10:30 the closed room and R301 (its meeting runs) go; R501 (at 16:00) stays.
  SetCurrentServerTime(QDateTime(QDate::currentDate(), QTime(10, 30)).toSecsSinceEpoch());
  EXPECT_EQ(DrawnRows(), 1);
  SetCurrentServerTime(QDateTime(QDate::currentDate(), QTime(16, 30)).toSecsSinceEpoch());
  EXPECT_EQ(DrawnRows(), 1);  // now R501's training runs and R301 is free
  Daily().ToggleBookableOnly();
  EXPECT_EQ(DrawnRows(), 3);
  SetCurrentServerTime(0);
  EXPECT_EQ(server_.CountReceived("ConferenceDaily"), asked);
}

TEST_F(DailyPageTest, ADoubleClickOutsideTheBlocksStartsABookingInTheRoom) {
  StartServer(true, true);
  Open();
  ASSERT_TRUE(server_.WaitForReceived("ConferenceDaily", 10000));
  ASSERT_TRUE(WaitForDaily());
  window_->View().ShowView(2, CString());
  ASSERT_TRUE(WaitForDaily());
  // The page shown paints its rows: today's first block is in the palette's first colour.
  ASSERT_TRUE(qvtest::PumpUntil([&] {
    const QImage picture = Grid().GetScrollView()->GetWidget()->grab().toImage();
    for (int x = 170; x < picture.width(); ++x)
      if (QColor(picture.pixel(x, 25)) == QColor(0x5E, 0x97, 0xCD)) return true;
    return false;
  }, 5000));
  QCursor::setPos(0, 0);  // far from every block
  Grid().SendMessage(UM_LIST_DOUBLE_CLICK, 1, 0);
  EXPECT_EQ(window_->View().LastRecord().roomId, "R501");
  EXPECT_EQ(window_->View().LastRecord().roomName, QStringLiteral(u"임원회의실"));
  EXPECT_TRUE(window_->View().LastRecord().reservationId.isEmpty());
}

}  // namespace
