// The status page of the reservation window against the development server's demo
// rooms and bookings, as kimms: the first room asked for once the rooms load, its
// days in order, the rule menu's items by whose booking is under the cursor and the
// records they hand the main view, and cancelling with the server's answer.
#include <QAction>
#include <QMenu>

#include "alerts/alert_window.h"
#include "common/alert_box.h"
#include "common/text_resources.h"
#include "common/window_factory.h"
#include "platform/window/owned_post.h"
#include "reservation_window_fixture.h"
#include "platform/menu.h"
#include "ui/skin/skin_menu.h"

namespace {

using reservetest::ReservationWindowTest;

const QString kRulesFile = QStringLiteral(QV_SOURCE_ROOT "/tools/devserver/demo/ResourceDll.ini");

class StatusPageTest : public ReservationWindowTest {
 protected:
  void SetUp() override {
    ReservationWindowTest::SetUp();
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator(&CreatePlainAlertWindow);
  }
  void TearDown() override {
    CResourceMgr::GetInstance().SetTextModule(nullptr);
    ReservationWindowTest::TearDown();
  }
  CConferenceStatusView& Status() { return window_->View().StatusPage(); }
  CConferenceStatusList& Grid() { return Status().StatusGrid(); }
  bool WaitForStatus() {
    return qvtest::PumpUntil([&] { return !Status().IsRequestRunning(); });
  }
  // Opens the window on the status page with the first room's bookings painted.
  void OpenOnStatus() {
    Open();
    ASSERT_TRUE(server_.WaitForReceived("ConferenceStatus\tR301\tkimms", 10000));
    ASSERT_TRUE(WaitForStatus());
    window_->View().ShowView(3, CString());
    ASSERT_TRUE(WaitForStatus());
    Grid().redraw();
  }
  // The row of today and the centre of its block k.
  int TodayRow() {
    const CString today = QDate::currentDate().toString("yyyyMMdd");
    for (int row = 0; row < Grid().GetRowCount(); ++row)
      if (Grid().GetItemText(row, kStatusStart).startsWith(today)) return row;
    return -1;
  }
  CPoint BlockCentre(const CString& reservationId) {
    for (const CReserveGridList::BlockArea& block : Grid().Blocks()) {
      const int row = Grid().HitTestRow(block.rect.CenterPoint().x, block.rect.CenterPoint().y);
      if (row >= 0 && StatusCellElement(Grid().RowCells(row), kStatusReservationId, block.index) == reservationId)
        return block.rect.CenterPoint();
    }
    return CPoint(-1, -1);
  }
  // Right-clicks the row at the point; the menu's ids, choosing `choose` when given.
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
  // Answers the confirm box of the cancel question with OK and returns the notice.
  CString Cancel(const CString& reservationId) {
    qv::SendOwnedInLParam(Grid().GetSafeHwnd(), UM_PEER_ANSWER, 1, std::make_unique<CStringArray>(CStringArray{"CANCEL_CONFERENCE", reservationId}));
    for (const CString& notice : {QStringLiteral(u"취소되었습니다."), QStringLiteral(u"취소 권한이 없습니다.")}) {
      if (IOpenFrame* box = FindAlertBox(notice, Status().GetSafeHwnd())) {
        ::SendMessage(box->GetFrameHwnd(), WM_CLOSE, 0, 0);
        return notice;
      }
    }
    return CString();
  }
};

TEST_F(StatusPageTest, TheFirstRoomsDaysComeInOrderWithTheirBlocks) {
  StartServer(true, true);
  OpenOnStatus();
  EXPECT_EQ(Status().LocationChoices(), (CStringArray{QStringLiteral(u"본사 3층"), QStringLiteral(u"본사 5층")}));
  EXPECT_EQ(Status().ChosenRoom(), QStringLiteral(u"대회의실"));
  ASSERT_GT(Grid().GetRowCount(), 1);
  for (int row = 1; row < Grid().GetRowCount(); ++row)
    EXPECT_LT(Grid().GetItemText(row - 1, kStatusStart), Grid().GetItemText(row, kStatusStart));
  const int today = TodayRow();
  ASSERT_GE(today, 0);
  EXPECT_TRUE(Grid().GetItemText(today, kStatusReservationId).contains("RSV1001"));
  EXPECT_TRUE(Grid().GetItemText(today, kStatusTooltip).contains(QStringLiteral(u"회의주제  주간 업무 회의\n주관자    이서연")));
  // Every day of the weekly booking is a Monday or a Wednesday.
  for (int row = 0; row < Grid().GetRowCount(); ++row) {
    if (!Grid().GetItemText(row, kStatusReservationId).contains("RSV1002")) continue;
    const int weekday = QDate::fromString(Grid().GetItemText(row, kStatusStart).left(8), "yyyyMMdd").dayOfWeek();
    EXPECT_TRUE(weekday == 1 || weekday == 3) << Grid().GetItemText(row, kStatusStart).toStdString();
  }
  // A room of the other location switches the location box; the closed room shows
  // its closure alone.
  Status().SelectRoomById("R502");
  EXPECT_EQ(Status().ChosenLocation(), QStringLiteral(u"본사 5층"));
  ASSERT_TRUE(server_.WaitForReceived("ConferenceStatus\tR502\tkimms", 10000));
  ASSERT_TRUE(WaitForStatus());
  ASSERT_EQ(Grid().GetRowCount(), 1);
  EXPECT_EQ(Grid().GetItemText(0, kStatusBookable), "N");
  EXPECT_EQ(Grid().GetItemText(0, kStatusReason), QStringLiteral(u"리모델링 공사"));
  Grid().redraw();
  ASSERT_EQ(Grid().Blocks().size(), 1u);
  EXPECT_TRUE(Grid().Blocks()[0].text.startsWith(QStringLiteral(u"이유 : 리모델링 공사\n기간 : ")));
}

TEST_F(StatusPageTest, TheMenuFollowsWhoseBookingIsUnderTheCursor) {
  StartServer(true, true);
  CResourceMgr::GetInstance().SetTextModule(LoadTextModuleFile(kRulesFile));
  OpenOnStatus();
  const int today = TodayRow();
  ASSERT_GE(today, 0);
  const CPoint others = BlockCentre("RSV1001");  // leesy's
  ASSERT_GE(others.x, 0);
  EXPECT_EQ(RightClick(today, others), (std::vector<UINT>{2002, 2003}));
  EXPECT_EQ(RightClick(today, CPoint(80, others.y)), (std::vector<UINT>{2003}));  // no block: _EMPTY
  // Copying another's booking hands the whole record as a new one.
  RightClick(today, others, 2002);
  EXPECT_EQ(window_->View().LastRecord().reservationId, "RSV1001");
  EXPECT_EQ(window_->View().LastRecord().organizers, QStringLiteral(u"leesy\\이서연"));
  // Outside every block the new booking keeps the room.
  RightClick(today, CPoint(80, others.y), 2003);
  EXPECT_EQ(window_->View().LastRecord().roomId, "R301");
  EXPECT_TRUE(window_->View().LastRecord().reservationId.isEmpty());
  // kimms's own weekly booking, on a day it falls on, allows editing and cancelling.
  const CPoint own = BlockCentre("RSV1002");
  if (own.x >= 0) {
    const int row = Grid().HitTestRow(own.x, own.y);
    EXPECT_EQ(RightClick(row, own), (std::vector<UINT>{2000, 2001, 2002, 2003}));
  }
}

TEST_F(StatusPageTest, CancellingAsksTheServerAndShowsItsAnswer) {
  StartServer(true, true);
  OpenOnStatus();
  const std::string shownRoom = "ConferenceStatus\tR301\tkimms";
  const size_t shown = server_.CountReceived(shownRoom);
  EXPECT_EQ(Cancel("RSV1003"), QStringLiteral(u"취소되었습니다."));
  EXPECT_TRUE(server_.WaitForReceived("ReserveCancel\tRSV1003\tkimms", 10000));
  // A cancel asks again for the page's room; a refused one does not.
  EXPECT_TRUE(server_.WaitForReceivedCount(shownRoom, shown + 1, 10000));
  ASSERT_TRUE(WaitForStatus());
  EXPECT_EQ(Cancel("RSV1001"), QStringLiteral(u"취소 권한이 없습니다."));
  EXPECT_EQ(server_.CountReceived(shownRoom), shown + 1);
  // The cancelled booking's room has none left.
  Status().SelectRoomById("R501");
  ASSERT_TRUE(server_.WaitForReceived("ConferenceStatus\tR501\tkimms", 10000));
  ASSERT_TRUE(WaitForStatus());
  EXPECT_EQ(Grid().GetRowCount(), 0);
  // Answers that are no confirmed cancel of two texts ask nothing.
  const size_t asked = server_.CountReceived("ReserveCancel");
  qv::SendOwnedInLParam(Grid().GetSafeHwnd(), UM_PEER_ANSWER, 0, std::make_unique<CStringArray>(CStringArray{"CANCEL_CONFERENCE", "RSV1002"}));
  qv::SendOwnedInLParam(Grid().GetSafeHwnd(), UM_PEER_ANSWER, 1, std::make_unique<CStringArray>(CStringArray{"OTHER", "RSV1002"}));
  qv::SendOwnedInLParam(Grid().GetSafeHwnd(), UM_PEER_ANSWER, 1, std::make_unique<CStringArray>(CStringArray{"CANCEL_CONFERENCE"}));
  EXPECT_EQ(Cancel("RSV1001"), QStringLiteral(u"취소 권한이 없습니다."));  // one more, waited for
  EXPECT_EQ(server_.CountReceived("ReserveCancel"), asked + 1);
}

TEST_F(StatusPageTest, ASecondRoomWhileTheFirstAnswerArrivesShowsOnlyItsOwnRows) {
  StartServer(true, true, {"--write-chunk-bytes", "64"});
  Open();
  ASSERT_TRUE(server_.WaitForReceived("ConferenceStatus\tR301\tkimms", 10000));
  Status().SelectRoomById("R501");  // while R301's answer still comes
  ASSERT_TRUE(server_.WaitForReceived("ConferenceStatus\tR501\tkimms", 10000));
  ASSERT_TRUE(WaitForStatus());
  ASSERT_EQ(Grid().GetRowCount(), 1);
  EXPECT_EQ(Grid().GetItemText(0, kStatusReservationId), "RSV1003");
}

}  // namespace
