// "내 회의" and the search of the reservation window against the development server's
// demo rooms and bookings, as kimms: the range each button asks for (again from the
// clock after midnight), the cards of the demo's bookings in start order, the menu
// by whose booking a card is and what its commands hand on, cancelling from a card,
// the call button without the organizer's extension, the search with its rows, and
// the pop-ups following the window and closing with the page.
#include <QAction>
#include <QMenu>

#include "alerts/alert_window.h"
#include "common/alert_box.h"
#include "common/link_notices.h"
#include "common/text_resources.h"
#include "common/window_factory.h"
#include "platform/menu.h"
#include "platform/window/window_api.h"
#include "reservation_window_fixture.h"
#include "storage/db_emulator.h"
#include "ui/skin/skin_menu.h"

namespace {

using reservetest::ReservationWindowTest;

const QString kRulesFile = QStringLiteral(QV_SOURCE_ROOT "/tools/devserver/demo/ResourceDll.ini");

CString Day(int offset) { return QDate::currentDate().addDays(offset).toString("yyyyMMdd"); }

class MyMeetingsTest : public ReservationWindowTest {
 protected:
  void SetUp() override {
    ReservationWindowTest::SetUp();
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator(&CreatePlainAlertWindow);
    CResourceMgr::GetInstance().SetTextModule(LoadTextModuleFile(kRulesFile));
  }
  void TearDown() override {
    SetLinkNoticeHook(nullptr);
    SetCurrentServerTime(0);
    CResourceMgr::GetInstance().SetTextModule(nullptr);
    CDBEmulator::GetInstance().Directory().Clear();
    ReservationWindowTest::TearDown();
  }
  CMyConferenceView& Mine() { return window_->View().MyMeetingsPage(); }
  CMyConferenceList& Cards() { return Mine().List(); }
  CConferenceSearchView& Search() { return window_->View().SearchPage(); }
  bool WaitForMine() {
    return qvtest::PumpUntil([&] { return !Mine().IsRequestRunning(); });
  }
  // Opens the window on "내 회의" with today's cards painted.
  void OpenOnMine() {
    StartServer(true, true);
    Open();
    ASSERT_TRUE(server_.WaitForReceived(("MyConference\tkimms\t" + Day(0)).toStdString(), 10000));
    ASSERT_TRUE(WaitForMine());
    Cards().redraw();
  }
  int CardOf(const CString& reservationId) {
    for (int row = 0; row < Cards().GetRowCount(); ++row)
      if (Cards().GetItemText(row, kMyReservationId) == reservationId) return row;
    return -1;
  }
  std::vector<UINT> RightClick(int row, UINT choose = 0) {
    std::vector<UINT> ids;
    qv::SetPopupMenuHook([&](QMenu* menu) {
      for (QAction* action : menu->actions())
        if (!action->isSeparator() && action->data().isValid()) ids.push_back(action->data().toUInt());
      if (QAction* chosen = choose != 0 ? qv::FindMenuAction(menu, choose) : nullptr) chosen->trigger();
      else menu->close();
    });
    Cards().SendMessage(UM_LIST_ROW_RCLICK, static_cast<WPARAM>(row), MAKELPARAM(40, 40));
    qv::SetPopupMenuHook(nullptr);
    return ids;
  }
  static void PutUser(const CString& id, const CString& info) {
    User user;
    user.id = id;
    user.info = info;
    CDBEmulator::GetInstance().Directory().PutUser(user);
  }
};

TEST_F(MyMeetingsTest, EachRangeAsksItsDaysAndTheCardsComeInOrder) {
  OpenOnMine();
  // Today: leesy's meeting kimms attends at 10:00, kimms's training at 16:00, and the
  // weekly check on a Monday or Wednesday.
  ASSERT_GE(Cards().GetRowCount(), 2);
  EXPECT_GE(CardOf("RSV1001"), 0);
  EXPECT_GT(CardOf("RSV1003"), CardOf("RSV1001"));
  for (int row = 1; row < Cards().GetRowCount(); ++row)
    EXPECT_LE(Cards().GetItemText(row - 1, kMyStart), Cards().GetItemText(row, kMyStart));
  EXPECT_EQ(Cards().GetItemText(CardOf("RSV1001"), kMyStart), Day(0) + "1000");
  EXPECT_TRUE(Mine().RangeButton(0).IsSelected());

  // This week asks Sunday to Saturday; the weekly check shows on its weekdays only.
  const QDate today = QDate::currentDate();
  const int sinceSunday = today.dayOfWeek() % 7;
  Mine().SendMessage(WM_COMMAND, CMyConferenceView::kFirstRangeId + 2, 0);
  ASSERT_TRUE(server_.WaitForReceived(
      ("MyConference\tkimms\t" + Day(-sinceSunday) + "\t" + Day(6 - sinceSunday)).toStdString(), 10000));
  ASSERT_TRUE(WaitForMine());
  EXPECT_TRUE(Mine().RangeButton(2).IsSelected());
  EXPECT_FALSE(Mine().RangeButton(0).IsSelected());
  EXPECT_EQ(Cards().RangeMode(), kMyThisWeek);
  for (int row = 0; row < Cards().GetRowCount(); ++row) {
    if (Cards().GetItemText(row, kMyReservationId) != "RSV1002") continue;
    const int weekday = QDate::fromString(Cards().GetItemText(row, kMyStart).left(8), "yyyyMMdd").dayOfWeek();
    EXPECT_TRUE(weekday == 1 || weekday == 3);
  }

  // Past midnight "오늘" asks the new day; so does showing the page again.
  SetCurrentServerTime(QDateTime(today.addDays(1), QTime(0, 5)).toSecsSinceEpoch());
  window_->SendMessage(UM_RESERVE_SHOW_VIEW, 1, 0);
  EXPECT_TRUE(server_.WaitForReceived(("MyConference\tkimms\t" + Day(1)).toStdString(), 10000));
  EXPECT_TRUE(Mine().RangeButton(0).IsSelected());
}

TEST_F(MyMeetingsTest, TheMenuFollowsWhoseBookingTheCardIs) {
  OpenOnMine();
  const int others = CardOf("RSV1001"), own = CardOf("RSV1003");
  ASSERT_GE(others, 0);
  ASSERT_GE(own, 0);
  EXPECT_EQ(RightClick(others), (std::vector<UINT>{2002, 2003}));
  EXPECT_EQ(RightClick(own), (std::vector<UINT>{2000, 2001, 2002, 2003}));
  // Editing hands the whole card; copying leaves out the times and the id.
  RightClick(own, 2000);
  EXPECT_EQ(window_->View().LastRecord().reservationId, "RSV1003");
  EXPECT_EQ(window_->View().LastRecord().start, Day(0) + "1600");
  EXPECT_EQ(window_->View().LastRecord().originalTimes, Day(0) + "1600|0/" + Day(0) + "1730");
  RightClick(others, 2002);
  EXPECT_TRUE(window_->View().LastRecord().reservationId.isEmpty());
  EXPECT_TRUE(window_->View().LastRecord().start.isEmpty());
  EXPECT_EQ(window_->View().LastRecord().subject, QStringLiteral(u"주간 업무 회의"));
  EXPECT_EQ(window_->View().LastRecord().organizers, QStringLiteral(u"leesy\\이서연"));
  if (window_->View().Form() != nullptr) window_->View().Form()->ShowWindow(SW_HIDE);
  // The room's resources.
  RightClick(others, 2003);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return window_->View().CurrentIndex() == 4; }));
}

TEST_F(MyMeetingsTest, CancellingACardAndCallingWithoutAnExtension) {
  OpenOnMine();
  Mine().SendMessage(WM_COMMAND, CMyConferenceView::kFirstRangeId + 3, 0);  // this month
  ASSERT_TRUE(WaitForMine());
  const std::string month = Mine().LastCommand().toStdString();
  ASSERT_EQ(server_.CountReceived(month), 1u);
  Cards().redraw();
  const int own = CardOf("RSV1003");
  ASSERT_GE(own, 0);
  RightClick(own, 2001);
  auto* box = dynamic_cast<CAlertWindow*>(FindAlertBox(QStringLiteral(u"정말 취소하시겠습니까?"), Mine().GetSafeHwnd()));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Param().replies, (CStringArray{"CANCEL_CONFERENCE", "RSV1003"}));
  ::SendMessage(box->GetFrameHwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);  // "확인"
  ASSERT_TRUE(server_.WaitForReceived("ReserveCancel\tRSV1003\tkimms", 10000));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return FindAlertBox(QStringLiteral(u"취소되었습니다."), Mine().GetSafeHwnd()) != nullptr; }));
  ::SendMessage(FindAlertBox(QStringLiteral(u"취소되었습니다."), Mine().GetSafeHwnd())->GetFrameHwnd(), WM_CLOSE, 0, 0);
  // The pressed range is asked for again at once, and its cards lack the cancelled one.
  ASSERT_TRUE(server_.WaitForReceivedCount(month, 2, 10000));
  ASSERT_TRUE(WaitForMine());
  EXPECT_EQ(CardOf("RSV1003"), -1);
  EXPECT_GE(CardOf("RSV1001"), 0);

  // leesy's record has no extension: the phone module says so.
  PutUser("kimms", QStringLiteral(u"김민수#대표이사#본사#1001#x#2001"));
  PutUser("leesy", QStringLiteral(u"이서연#본부장#본사#1002"));
  CString notice;
  SetLinkNoticeHook([&](LinkNoticeKind, const CString& text, const CString&) { notice = text; });
  Cards().redraw();
  const int others = CardOf("RSV1001");
  ASSERT_GE(others, 0);
  const CPoint call = Cards().Buttons()[static_cast<std::size_t>(others)].call.CenterPoint();
  Cards().SendMessage(UM_LIST_BUTTON_PRESS, static_cast<WPARAM>(call.x), call.y);
  EXPECT_TRUE(notice.startsWith(QStringLiteral(u"수신자의 내선번호가 존재하지 않아")));
}

TEST_F(MyMeetingsTest, TheSearchListsItsRowsAndThePopupsFollowTheWindow) {
  OpenOnMine();
  // An empty box keeps the page.
  window_->View().SendMessage(UM_RESERVE_SEARCH, reinterpret_cast<WPARAM>(&window_->View().SearchBox()), 0);
  EXPECT_EQ(window_->View().CurrentIndex(), 1);
  if (IOpenFrame* alert = FindAlertBox(QStringLiteral(u"검색어를 입력하세요"), window_->View().GetSafeHwnd()))
    ::SendMessage(alert->GetFrameHwnd(), WM_CLOSE, 0, 0);
  // The pop-up of a card follows the window and closes with the page.
  const int card = CardOf("RSV1001");
  ASSERT_GE(card, 0);
  Cards().OpenAttendeePopup(card);
  ASSERT_EQ(Cards().Popups().Opened().size(), 1u);
  const HWND popup = Cards().Popups().Opened()[0].window;
  CRect before, after, frame;
  ::GetWindowRect(popup, &before);
  window_->GetWindowRect(&frame);
  window_->MoveWindow(frame.left + 12, frame.top + 8, frame.Width(), frame.Height());
  ::GetWindowRect(popup, &after);
  EXPECT_EQ(after.TopLeft(), CPoint(before.left + 12, before.top + 8));

  window_->View().SearchBox().SetText(QStringLiteral(u"회의"));
  window_->View().SendMessage(UM_RESERVE_SEARCH, reinterpret_cast<WPARAM>(&window_->View().SearchBox()), 0);
  EXPECT_EQ(window_->View().CurrentIndex(), 5);
  EXPECT_TRUE(Cards().Popups().Opened().empty());  // the page went
  EXPECT_FALSE(::IsWindow(popup));
  ASSERT_TRUE(server_.WaitForReceived("ConferenceSearch\tkimms\t회의", 10000));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !Search().IsRequestRunning(); }));
  // The rooms' names hold the word: the three demo bookings by start, numbered by line.
  ASSERT_EQ(Search().List().GetRowCount(), 3);
  EXPECT_EQ(Search().List().GetItemText(0, kFoundNumber), "0");
  EXPECT_EQ(Search().List().GetItemText(2, kFoundNumber), "2");
  EXPECT_EQ(Search().List().GetItemText(1, kFoundSubject), QStringLiteral(u"주간 업무 회의"));
  // A TAB in the text goes as a blank.
  EXPECT_EQ(CConferenceSearchView::SearchCommand("kimms", "a\tb\nc"), "ConferenceSearch\tkimms\ta b c");
}

}  // namespace
