// The meeting-room reservation window against the development server's meeting
// rooms, as kimms sees it: the rooms asked for once with today's date and the own
// id, the location boxes' choices, the page routing of the view buttons, closing
// that only hides, and the request worker's batches (no server, only "OK", an older
// request's answer).
#include "alerts/alert_window.h"
#include "common/alert_box.h"
#include "common/window_factory.h"
#include "reservation_window_fixture.h"

namespace {

using reservetest::kRoomsFile;
using reservetest::ReservationWindowTest;

TEST_F(ReservationWindowTest, TheRoomsComeOnceAndFilterByLocation) {
  StartServer(true);
  Open();
  CRect frame;
  window_->GetWindowRect(&frame);
  EXPECT_EQ(frame.Size(), CSize(1030, 581));
  EXPECT_EQ(window_->GetWindowText(), QStringLiteral(u"회의실 예약"));
  const std::string today = QDate::currentDate().toString("yyyyMMdd").toStdString();
  ASSERT_TRUE(server_.WaitForReceived("ConferenceResource\t" + today + "\tkimms", 10000));
  ASSERT_TRUE(WaitForAnswer());
  ASSERT_TRUE(Rooms().IsLoaded());
  EXPECT_EQ(Rooms().Resources().Locations(),
            (CStringArray{QStringLiteral(u"전체"), QStringLiteral(u"본사 3층"), QStringLiteral(u"본사 5층")}));
  EXPECT_EQ(Rooms().ChosenLocation(), QStringLiteral(u"전체"));
  EXPECT_EQ(Rooms().ChosenRoom(), QStringLiteral(u"회의실 선택"));
  EXPECT_EQ(ListedRoomIds(), (CStringArray{"R301", "R302", "R501", "R502"}));

  Rooms().SelectLocation(2);
  EXPECT_EQ(ListedRoomIds(), (CStringArray{"R501", "R502"}));
  EXPECT_EQ(Rooms().RoomChoices(),
            (CStringArray{QStringLiteral(u"회의실 선택"), QStringLiteral(u"임원회의실"), QStringLiteral(u"세미나실")}));
  EXPECT_EQ(Rooms().List().GetItemText(1, 7), "N");
  EXPECT_EQ(Rooms().List().GetItemText(1, 8), QStringLiteral(u"리모델링 공사"));
  Rooms().SelectRoom(1);
  EXPECT_EQ(ListedRoomIds(), (CStringArray{"R501"}));
  Rooms().SelectRoomById("R301");  // not in this location: nothing changes
  EXPECT_EQ(ListedRoomIds(), (CStringArray{"R501"}));
  Rooms().SelectRoom(0);
  EXPECT_EQ(ListedRoomIds(), (CStringArray{"R501", "R502"}));

  // Closing hides and keeps the rooms; the next opening asks nothing.
  window_->SendMessage(WM_CLOSE);
  ASSERT_TRUE(::IsWindow(hwnd_));
  EXPECT_FALSE(window_->IsWindowVisible());
  window_->SendMessage(UM_RESERVE_SHOW_VIEW, 1, 0);
  window_->ShowWindow(SW_SHOW);
  window_->View().ShowView(4, CString());
  EXPECT_FALSE(Rooms().IsRequestRunning());
  EXPECT_EQ(ListedRoomIds(), (CStringArray{"R501", "R502"}));
  EXPECT_EQ(server_.CountReceived("ConferenceResource"), 1u);

  // The main window's end: the window goes for real.
  window_->SetCloseForReal();
  window_->SendMessage(WM_CLOSE);
  EXPECT_FALSE(::IsWindow(hwnd_));
  window_ = nullptr;
}

TEST_F(ReservationWindowTest, ARoomListOfOneLineIsAskedForAgainOnTheNextShowing) {
  StartServer(false);  // no rooms: the answer is "OK" alone
  Open();
  ASSERT_TRUE(server_.WaitForReceived("ConferenceResource", 10000));
  ASSERT_TRUE(WaitForAnswer());
  EXPECT_FALSE(Rooms().IsLoaded());
  EXPECT_EQ(Rooms().Resources().Locations(), (CStringArray{QStringLiteral(u"전체")}));
  EXPECT_EQ(Rooms().List().GetRowCount(), 0);

  ASSERT_TRUE(QFile::copy(kRoomsFile, QDir(dataDir_).filePath("meeting_rooms.json")));
  window_->View().ShowView(4, CString());
  EXPECT_TRUE(Rooms().IsRequestRunning());
  ASSERT_TRUE(WaitForAnswer());
  EXPECT_TRUE(Rooms().IsLoaded());
  EXPECT_EQ(ListedRoomIds().size(), 4);
  EXPECT_EQ(server_.CountReceived("ConferenceResource"), 2u);
}

TEST_F(ReservationWindowTest, WithoutAServerThePageStaysEmptyAndAsksAgainLater) {
  SetTlsChannelAddress("127.0.0.1", 1);  // nobody listens
  Open();
  ASSERT_TRUE(WaitForAnswer());
  EXPECT_FALSE(Rooms().IsLoaded());
  EXPECT_EQ(Rooms().List().GetRowCount(), 0);
  window_->View().ShowView(4, CString());
  EXPECT_TRUE(Rooms().IsRequestRunning());
  ASSERT_TRUE(WaitForAnswer());
}

TEST_F(ReservationWindowTest, ShowViewMovesThePagesCaptionsAndIndexes) {
  SetTlsChannelAddress("127.0.0.1", 1);
  Open();
  ReserveConferenceView& view = window_->View();
  struct Case {
    int index;
    int shown;  // the page shown after, 0 for none
    int previous;
  };
  // Starting on page 1.
  const Case cases[] = {{3, 3, 1}, {4, 4, 3}, {4, 4, 4}, {9, 0, 4}, {5, 5, 9}, {1, 1, 5}};
  for (const Case& c : cases) {
    view.ShowView(c.index, CString());
    for (int page = 1; page <= ReserveConferenceView::kViewCount; ++page)
      EXPECT_EQ(view.Page(page)->IsWindowVisible() != FALSE, page == c.shown) << c.index << " page " << page;
    EXPECT_EQ(view.CurrentIndex(), c.index);
    EXPECT_EQ(view.PreviousIndex(), c.previous);
  }
  // The buttons: the chosen one blue with its bar, the one before black again.
  view.ShowView(3, CString());
  view.ShowView(4, CString());
  const QImage picture = view.GetWidget()->grab().toImage();
  const int t = view.GetTitleHeight();
  EXPECT_EQ(view.ViewButton(4).GetSafeHwnd() != 0, true);
  EXPECT_EQ(QColor(picture.pixel(900, t + 45)), QColor(0, 120, 200));  // bar of view 4
  EXPECT_NE(QColor(picture.pixel(700, t + 45)), QColor(0, 120, 200));  // no bar under view 3
  EXPECT_EQ(QColor(picture.pixel(210, t + 100)), QColor(101, 101, 105));  // the pane's border
  // An empty search asks for a word and keeps the page; a word shows the results' page.
  GETSINGLE(CUWindowFactory).SetAlertWindowCreator(&CreatePlainAlertWindow);
  view.SendMessage(UM_RESERVE_SEARCH, reinterpret_cast<WPARAM>(&view.SearchBox()), 0);
  IOpenFrame* alert = FindAlertBox(QStringLiteral(u"검색어를 입력하세요"), view.m_hWnd);
  ASSERT_NE(alert, nullptr);
  ::SendMessage(alert->GetFrameHwnd(), WM_CLOSE, 0, 0);
  EXPECT_EQ(view.CurrentIndex(), 4);
  view.SearchBox().SetText(QStringLiteral(u"회의"));
  view.SendMessage(UM_RESERVE_SEARCH, reinterpret_cast<WPARAM>(&view.SearchBox()), 0);
  EXPECT_EQ(view.CurrentIndex(), 5);
  EXPECT_TRUE(view.Page(5)->IsWindowVisible());
  EXPECT_FALSE(view.Page(4)->IsWindowVisible());
  // A list's double click comes as the room and the status page.
  qv::PostOwned(view.m_hWnd, UM_RESERVE_SHOW_ROOM, std::make_unique<CString>("R301"), 3);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return view.CurrentIndex() == 3; }));
  // The clock: the server's time through the label's template.
  SetCurrentServerTime(QDateTime(QDate(2026, 12, 28), QTime(15, 7)).toSecsSinceEpoch());
  window_->SendMessage(UM_RESERVE_CLOCK);
  EXPECT_EQ(view.Clock().GetText(), QStringLiteral(u"12.28(월) 오후 03:07"));
  SetCurrentServerTime(0);
}

// Takes the batches that arrive while it stands, as every view does; a window with no
// handler would leave a delivered batch unfreed.
class BatchSink : public CWnd {
 protected:
  LRESULT OnRowsReady(WPARAM wParam, LPARAM) {
    qv::TakePosted<ReserveRowBatch>(wParam);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BatchSink, CWnd)
  ON_MESSAGE(UM_RESERVE_ROWS_READY, &BatchSink::OnRowsReady)
END_MESSAGE_MAP()

TEST_F(ReservationWindowTest, OnlyTheLatestRequestsBatchCounts) {
  StartServer(true);
  BatchSink sink;
  ASSERT_TRUE(sink.CreateEx(0, "QvReserveSink", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0));
  CReserveRequester requester;
  const int first = requester.Start(sink.m_hWnd, "ConferenceResource\t20261228\tkimms", 8);
  const int second = requester.Start(sink.m_hWnd, "ConferenceResource\t20261228\tkimms", 8);
  EXPECT_EQ(second, first + 1);
  ReserveRowBatch older{first, 0, {}}, newer{second, 0, {}};
  EXPECT_FALSE(requester.IsLatest(older));
  EXPECT_TRUE(requester.IsLatest(newer));
  ASSERT_TRUE(server_.WaitForReceivedCount("ConferenceResource", 2, 10000));
  sink.DestroyWindow();  // the batches still coming are freed by their posts
}

}  // namespace
