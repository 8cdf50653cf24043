// The read receipts of a sent note: the list window's row order and texts in both
// layouts, its re-use for the same note, and the older dialog with its receivers
// from the cache or from their given names, its single request for the unknown ones,
// its replacement by a second opening, its size limit and its edge bands.
#include <gtest/gtest.h>

#include "common/date_display.h"
#include "common/open_window_list.h"
#include "common/time_key.h"
#include "notes/note_fixture.h"
#include "notes/write/message_result_dialog.h"
#include "notes/write/message_result_window.h"
#include "notes/write/read_receipt_openers.h"
#include "platform/window/window_api.h"
#include "support/event_pump.h"

namespace notetest {
namespace {

// Fixture for both forms of the receipts window. List windows are found again through the open
// frames and their kind, while a dialog is destroyed in TearDown if the test has put its handle
// into dialogs_.
class ReadReceiptsTest : public NoteUiTest {
 protected:
  void TearDown() override {
    for (IOpenFrame* frame : OpenFrameWindows())
      if (frame->GetWindowKind() == WINDOW_KIND_MESSAGE_RESULT) ::DestroyWindow(frame->GetFrameHwnd());
    // A recorded dialog may already be gone by now, so its handle is tested before it is
    // destroyed.
    for (HWND dialog : dialogs_)
      if (::IsWindow(dialog)) ::DestroyWindow(dialog);
    NoteUiTest::TearDown();
  }
  // Gives null when the handle belongs to something other than a list window. The callers
  // dereference the result directly, so they pass the handle of an opened list.
  CMessageResultWindow* ListOf(HWND window) {
    return dynamic_cast<CMessageResultWindow*>(CWnd::FromHandle(window));
  }
  // A negative column stands for the status text, which the list derives from the row; other
  // columns give the stored cell text.
  CStringArray Column(CMessageResultList& list, int column) {
    CStringArray texts;
    for (int row = 0; row < list.GetRowCount(); ++row)
      texts << (column < 0 ? list.StatusText(row) : list.GetItemText(row, column));
    return texts;
  }
  int ResultWindows() {
    int count = 0;
    for (IOpenFrame* frame : OpenFrameWindows()) count += frame->GetWindowKind() == WINDOW_KIND_MESSAGE_RESULT ? 1 : 0;
    return count;
  }
  std::vector<HWND> dialogs_;
};

// kNames, kIds and ReadTimes() are parallel: one index describes one receiver. An empty time means
// unread, so park and lee are unread, kim has read today and choi in 2020.
const CStringArray kNames{"박지훈", "김철수", "이서연", "최민수"};
const CStringArray kIds{"park", "kim", "lee", "choi"};

CStringArray ReadTimes() { return {"", MakeTimeKey(14), "", "20200101080000"}; }

TEST_F(ReadReceiptsTest, TheListPutsReadersFirstByNameAndShowsEachState) {
  const HWND window = ShowMessageResultDialogFull(0, "S1", kNames, ReadTimes(), kIds, false);
  ASSERT_NE(window, HWND(0));
  CMessageResultList& list = ListOf(window)->View().List();
  // Input order is park, kim, lee, choi. The readers kim and choi come first, then the unread park
  // and lee, both pairs sorted by name.
  EXPECT_EQ(Column(list, kResultColName), (CStringArray{"김철수", "최민수", "박지훈", "이서연"}));
  const CStringArray status = Column(list, -1);
  EXPECT_EQ(status[2], "미수신");
  EXPECT_EQ(status[3], "미수신");
  // The expected text is worked out from the row's own time key, so the check does not depend on
  // the day the test runs.
  EXPECT_EQ(status[0], FormatDisplayDateTime(list.GetItemText(0, kResultColReadTime), false, false));
  EXPECT_NE(status[0], status[1]) << "today's time and an older date";
  CRect rect;
  ::GetWindowRect(window, &rect);
  EXPECT_EQ(rect.Width(), 400);
  EXPECT_EQ(rect.Height(), 300);
  // Recalled: the unread show "회수" in the recall colour, the readers keep their times.
  const HWND recalled = ShowMessageResultDialogFull(0, "S2", kNames, ReadTimes(), kIds, true);
  CMessageResultList& second = ListOf(recalled)->View().List();
  // Row 2 is the first unread row, after the two readers.
  EXPECT_EQ(second.StatusText(2), "회수");
  EXPECT_EQ(second.StatusColour(2), RGB(0xB2, 0x01, 0x57));
  EXPECT_EQ(second.StatusText(0), status[0]);
}

TEST_F(ReadReceiptsTest, TheCompactLayoutShowsConfirmedStatesAndBracketedParts) {
  qv::SiteProfile().With([](SiteProfileValues& v) { v.compactReadReceipts = 1; });
  // The short opener takes no ids. A "#" in a name splits off the part, so "이서연#개발팀" is shown as
  // "이서연 [개발팀]".
  const HWND window =
      ShowMessageResultDialogShort(0, "C1", {"이서연#개발팀", "박지훈"}, {MakeTimeKey(14), ""}, false);
  ASSERT_NE(window, HWND(0));
  CMessageResultList& list = ListOf(window)->View().List();
  // An unread name that sorts first stays before a later reader.
  EXPECT_EQ(list.ShownName(0), "박지훈");
  EXPECT_EQ(list.ShownName(1), "이서연 [개발팀]");
  // An unread row reads "미확인" here, where the full layout reads "미수신".
  EXPECT_EQ(list.StatusText(0), "미확인");
  EXPECT_TRUE(list.StatusText(1).contains(QLatin1Char(':'))) << list.StatusText(1).toStdString();
  EXPECT_FALSE(list.StatusText(1).contains(QLatin1Char('-'))) << "today: the time alone";
  CRect rect;
  ::GetWindowRect(window, &rect);
  EXPECT_EQ(rect.Height(), 234);
}

TEST_F(ReadReceiptsTest, AnOpenListOfTheNoteIsBroughtForwardUnchanged) {
  const HWND first = ShowMessageResultDialogFull(0, "R1", kNames, ReadTimes(), kIds, false);
  // The second opening passes one other receiver on purpose: had the window been refilled, the row
  // count below would be 1 instead of 4.
  const HWND again = ShowMessageResultDialogFull(0, "R1", {"다른 사람"}, {""}, {"other"}, false);
  EXPECT_EQ(again, first);
  EXPECT_EQ(ResultWindows(), 1);
  EXPECT_EQ(ListOf(first)->View().List().GetRowCount(), 4) << "never refilled";
  EXPECT_NE(ShowMessageResultDialogFull(0, "R2", kNames, ReadTimes(), kIds, false), first);
}

TEST_F(ReadReceiptsTest, TheDialogTakesKnownUsersFromTheCacheAndParsesTheOthers) {
  // With this setting the same opener gives the older dialog instead of the list window.
  qv::SiteProfile().With([](SiteProfileValues& v) { v.readStatusDialog = 1; });
  // Only lee is in the cache, so her position and part come from there. The others come from their
  // given names: "홍길동(영업팀)" splits into name and part, and "무명" has no part.
  User known;
  known.id = "lee";
  known.info = QStringLiteral(u"이서연#대리#개발팀");
  store_->Directory().PutUser(known);
  const HWND handle = ShowMessageResultDialogFull(0, "D1", {"이서연", "홍길동(영업팀)", "무명"},
                                                  {MakeTimeKey(14), "", ""}, {"lee", "hong", "nobody"}, false);
  ASSERT_NE(handle, HWND(0));
  // Recorded before the next assertions, so that TearDown still closes the dialog when one of them
  // ends the test.
  dialogs_.push_back(handle);
  auto* dialog = dynamic_cast<CMessageResultDialog*>(CWnd::FromHandle(handle));
  ASSERT_NE(dialog, nullptr);
  CMessageNewResultListCtrl& list = dialog->List();
  ASSERT_EQ(list.GetItemCount(), 3);
  CStringArray rows;
  for (int i = 0; i < 3; ++i) rows << list.GetItemText(i, 1) + "|" + list.GetItemText(i, 2);
  // Sorted by the name column, ascending.
  EXPECT_EQ(rows, (CStringArray{"무명|", "이서연 대리|개발팀", "홍길동|영업팀"}));
  // The ids keep the order they were given in, not that of the sorted rows, and lee is not asked
  // for.
  EXPECT_EQ(dialog->RequestedIds(), (CStringArray{"hong", "nobody"})) << "one request for all unknown";
  EXPECT_EQ(dialog->HeaderTitle(), "수신자 목록 : 3명");
  EXPECT_EQ(list.GetItemText(2, 3), "미수신");
  // The tooltip follows the row's receiver id, not its shown name.
  store_->Directory().PutUser([] {
    // This tooltip enters the store after the dialog was filled, so row 1 can show it only by a
    // later lookup through the id "lee".
    User u = User();
    u.id = "lee";
    u.info = QStringLiteral(u"이서연#대리#개발팀");
    u.tooltip = "이서연 대리 (내선 1234)";
    return u;
  }());
  EXPECT_EQ(list.TooltipTextForRow(1), "이서연 대리 (내선 1234)");
}

TEST_F(ReadReceiptsTest, TheDialogIsReplacedByASecondOpeningAndKeepsItsLimits) {
  qv::SiteProfile().With([](SiteProfileValues& v) { v.readStatusDialog = 1; });
  const HWND first = ShowMessageResultDialogFull(0, "D2", {"홍길동(영업팀)"}, {""}, {"hong"}, true);
  ASSERT_NE(first, HWND(0));
  auto* dialog = dynamic_cast<CMessageResultDialog*>(CWnd::FromHandle(first));
  EXPECT_EQ(dialog->List().GetItemText(0, 3), "회수");
  // Starts zeroed, so the minimum sizes checked below must come from the dialog's handling of the
  // message.
  MINMAXINFO info{};
  ::SendMessage(first, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMinTrackSize.x, 300);
  EXPECT_EQ(info.ptMinTrackSize.y, 150);
  CRect client;
  dialog->GetClientRect(&client);
  // The right and bottom points are taken from the client size. Even at the minimum of 300 by 150,
  // the point (100, 100) lies 50 above the bottom edge and so outside the bands.
  const std::pair<CPoint, int> hits[] = {{CPoint(2, 2), HTTOPLEFT},
                                         {CPoint(client.right - 3, client.bottom - 3), HTBOTTOMRIGHT},
                                         {CPoint(100, 3), HTTOP},
                                         {CPoint(2, 100), HTLEFT},
                                         {CPoint(100, 20), HTCAPTION},
                                         {CPoint(100, 100), HTNOWHERE}};
  for (const auto& [point, code] : hits) EXPECT_EQ(dialog->HitCodeAt(point), code) << point.x << "," << point.y;
  const HWND second = ShowMessageResultDialogFull(0, "D2", {"홍길동(영업팀)"}, {""}, {"hong"}, false);
  dialogs_.push_back(second);
  EXPECT_NE(second, first);
  // The first dialog need not be gone when the second opening returns, so messages are pumped for
  // up to two seconds. Checking OpenDialogOf afterwards shows that its end did not drop the second
  // one's entry.
  EXPECT_TRUE(qvtest::PumpUntil([first] { return !::IsWindow(first); }, 2000));
  EXPECT_EQ(CMessageResultDialog::OpenDialogOf("D2"), second);
  // Without receivers the title leaves the count out rather than showing zero.
  const HWND empty = ShowMessageResultDialogFull(0, "D3", {}, {}, {}, false);
  dialogs_.push_back(empty);
  EXPECT_EQ(dynamic_cast<CMessageResultDialog*>(CWnd::FromHandle(empty))->HeaderTitle(), "수신자 목록");
}

}  // namespace
}  // namespace notetest
