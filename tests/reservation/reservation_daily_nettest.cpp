// The day page of the reservation window against the development server's demo
// rooms and bookings, as kimms: every room's day asked for once the rooms load, a
// calendar day, the bookable-only filter asking nothing, the double click that
// starts a booking in a room or changes one's own, and the rule menu by whose block
// is under the cursor.
#include <QAction>
#include <QMenu>
#include <QWidget>

#include "alerts/alert_window.h"
#include "common/alert_box.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/window_factory.h"
#include "platform/menu.h"
#include "platform/window/owned_post.h"
#include "reservation_window_fixture.h"
#include "ui/list/month_calendar.h"
#include "ui/skin/skin_menu.h"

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
  // The grid shown on its page with today's blocks painted.
  void OpenOnDaily() {
    Open();
    ASSERT_TRUE(server_.WaitForReceived("ConferenceDaily", 10000));
    ASSERT_TRUE(WaitForDaily());
    window_->View().ShowView(2, CString());
    ASSERT_TRUE(WaitForDaily());
    ASSERT_TRUE(qvtest::PumpUntil([&] {
      Grid().redraw();
      return !Grid().Blocks().empty();
    }, 5000));
  }
  // The centre of booking `id`'s block and its row.
  std::pair<int, CPoint> Block(const CString& id) {
    for (const CReserveGridList::BlockArea& block : Grid().Blocks()) {
      const CPoint centre = block.rect.CenterPoint();
      const int row = Grid().HitTestRow(centre.x, centre.y);
      if (row >= 0 && StatusCellElement(Grid().RowCells(row), kStatusReservationId, block.index) == id) return {row, centre};
    }
    return {-1, CPoint(-1, -1)};
  }
  std::vector<UINT> RightClick(int row, CPoint point, UINT choose = 0) {
    std::vector<UINT> ids;
    qv::SetPopupMenuHook([&](QMenu* menu) {
      for (QAction* action : menu->actions())
        if (!action->isSeparator() && action->data().isValid()) ids.push_back(action->data().toUInt());
      if (QAction* chosen = choose != 0 ? qv::FindMenuAction(menu, choose) : nullptr) chosen->trigger();
      else menu->close();
    });
    Grid().SendMessage(UM_LIST_ROW_RCLICK, static_cast<WPARAM>(row), MAKELPARAM(point.x, point.y));
    qv::SetPopupMenuHook(nullptr);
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
  qv::SendOwned(window_->View().GetSafeHwnd(), UM_CALENDAR_PICKED,
                std::make_unique<PickedDates>(PickedDates{later, CString()}));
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

TEST_F(DailyPageTest, ADoubleClickOnOnesOwnBlockChangesIt) {
  StartServer(true, true);
  OpenOnDaily();
  const auto [own, centre] = Block("RSV1003");  // kimms's training in R501
  ASSERT_GE(own, 0);
  CPoint screen = centre;
  Grid().GetScrollView()->ClientToScreen(&screen);
  QCursor::setPos(screen.x, screen.y);
  Grid().SendMessage(UM_LIST_DOUBLE_CLICK, static_cast<WPARAM>(own), 0);
  EXPECT_EQ(window_->View().LastRecord().reservationId, "RSV1003");
  EXPECT_EQ(window_->View().LastRecord().subject, QStringLiteral(u"신규 입사자 교육"));
  ASSERT_NE(window_->View().Form(), nullptr);
  window_->View().Form()->ShowWindow(SW_HIDE);
  // Another's block hands nothing on.
  const auto [others, theirs] = Block("RSV1001");
  ASSERT_GE(others, 0);
  screen = theirs;
  Grid().GetScrollView()->ClientToScreen(&screen);
  QCursor::setPos(screen.x, screen.y);
  Grid().SendMessage(UM_LIST_DOUBLE_CLICK, static_cast<WPARAM>(others), 0);
  EXPECT_EQ(window_->View().LastRecord().reservationId, "RSV1003");
}

TEST_F(DailyPageTest, TheMenuFollowsWhoseBlockIsUnderTheCursor) {
  StartServer(true, true);
  CResourceMgr::GetInstance().SetTextModule(LoadTextModuleFile(QStringLiteral(QV_SOURCE_ROOT "/tools/devserver/demo/ResourceDll.ini")));
  GETSINGLE(CUWindowFactory).SetAlertWindowCreator(&CreatePlainAlertWindow);
  OpenOnDaily();
  const auto [own, ownCentre] = Block("RSV1003");
  const auto [others, othersCentre] = Block("RSV1001");
  ASSERT_GE(own, 0);
  ASSERT_GE(others, 0);
  EXPECT_EQ(RightClick(own, ownCentre), (std::vector<UINT>{2000, 2001, 2002, 2003}));
  EXPECT_EQ(RightClick(others, othersCentre), (std::vector<UINT>{2002, 2003}));
  // Editing one's own hands the whole booking; a new booking only the room.
  RightClick(own, ownCentre, 2000);
  EXPECT_EQ(window_->View().LastRecord().reservationId, "RSV1003");
  RightClick(others, othersCentre, 2002);
  EXPECT_EQ(window_->View().LastRecord().roomId, "R301");
  EXPECT_TRUE(window_->View().LastRecord().reservationId.isEmpty());
  if (window_->View().Form() != nullptr) window_->View().Form()->ShowWindow(SW_HIDE);
  // Cancelling asks about the booking under the cursor.
  RightClick(own, ownCentre, 2001);
  auto* box = dynamic_cast<CAlertWindow*>(FindAlertBox(QStringLiteral(u"정말 취소하시겠습니까?"), Daily().GetSafeHwnd()));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Param().replies, (CStringArray{"CANCEL_CONFERENCE", "RSV1003"}));
  ::SendMessage(box->GetFrameHwnd(), WM_CLOSE, 0, 0);
  // The room's resources, on the resource page with the room chosen.
  RightClick(others, othersCentre, 2003);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return window_->View().CurrentIndex() == 4; }));
  CResourceMgr::GetInstance().SetTextModule(nullptr);
}

// The booking goes from the day as soon as the server has cancelled it: the page asks
// again for the day it shows, as its button would.
TEST_F(DailyPageTest, ACancelledBookingLeavesTheDayAtOnce) {
  StartServer(true, true);
  CResourceMgr::GetInstance().SetTextModule(LoadTextModuleFile(QStringLiteral(QV_SOURCE_ROOT "/tools/devserver/demo/ResourceDll.ini")));
  GETSINGLE(CUWindowFactory).SetAlertWindowCreator(&CreatePlainAlertWindow);
  OpenOnDaily();
  const std::string shownDay = ("ConferenceDaily\t%ALL%\t" + Daily().DayKey() + "\tkimms").toStdString();
  const size_t asked = server_.CountReceived(shownDay);
  const auto [own, centre] = Block("RSV1003");
  ASSERT_GE(own, 0);
  RightClick(own, centre, 2001);
  IOpenFrame* question = FindAlertBox(QStringLiteral(u"정말 취소하시겠습니까?"), Daily().GetSafeHwnd());
  ASSERT_NE(question, nullptr);
  ::SendMessage(question->GetFrameHwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);  // "확인"
  ASSERT_TRUE(server_.WaitForReceived("ReserveCancel\tRSV1003\tkimms", 10000));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return FindAlertBox(QStringLiteral(u"취소되었습니다."), Daily().GetSafeHwnd()) != nullptr; }));
  ASSERT_TRUE(server_.WaitForReceivedCount(shownDay, asked + 1, 10000));
  ASSERT_TRUE(WaitForDaily());
  EXPECT_EQ(RoomIds(), (CStringArray{"R301", "R502"})) << "R501 had only the cancelled training today";
  ASSERT_TRUE(qvtest::PumpUntil([&] {
    Grid().redraw();
    return !Grid().Blocks().empty();
  }, 5000));
  EXPECT_EQ(Block("RSV1003").first, -1);
  EXPECT_GE(Block("RSV1001").first, 0);
  ::SendMessage(FindAlertBox(QStringLiteral(u"취소되었습니다."), Daily().GetSafeHwnd())->GetFrameHwnd(), WM_CLOSE, 0, 0);
  CResourceMgr::GetInstance().SetTextModule(nullptr);
}

}  // namespace
