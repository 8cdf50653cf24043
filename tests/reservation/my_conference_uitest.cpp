// The attendee pop-up and the two lists that open it, as drawn offscreen: the pop-up's
// size by its names and its place inside the owner's right edge, one pop-up per row
// that opens again after its own close button, the search rows' marked occurrences
// and wrapped subject, the arrows that toggle only on a release over the pressed
// arrow, and the pop-ups closing when the list scrolls.
#include <gtest/gtest.h>

#include <QWidget>

#include "common/main_window_messages.h"
#include "platform/draw/window_dc.h"
#include "platform/window/window_api.h"
#include "common/time_key.h"
#include "reservation/conference_search_list.h"
#include "reservation/date_range_button.h"
#include "reservation/my_conference_list.h"
#include "support/event_pump.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skinned_test.h"

namespace {

CString People(int count) {
  CStringArray items;
  for (int i = 0; i < count; ++i) items << QStringLiteral(u"user%1\\사용자%1").arg(i);
  return items.join(',');
}

CStringArray Found(const CString& subject, const CString& attendees) {
  return {"R301", QStringLiteral(u"본사 3층"), QStringLiteral(u"대회의실"), "202403050900", "202403051030", subject,
          "leesy\\이서연", "leesy\\이서연", attendees, "0", ""};
}

// A parent that keeps the commands its children send.
class CommandParent : public CWnd {
 public:
  std::vector<WPARAM> commands;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND) commands.push_back(wParam);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class AttendeePopupTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent_.CreateEx(0, "QvPopupParent", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 400, 0, 0));
  }
  void TearDown() override {
    parent_.DestroyWindow();
    qvtest::SkinnedUiTest::TearDown();
  }
  static CRect RectOf(HWND window) {
    CRect rect;
    ::GetWindowRect(window, &rect);
    return rect;
  }
  // Presses (and releases at `release`) on a search row's arrow.
  static void Click(CConferenceSearchList& list, CPoint press, CPoint release) {
    list.SendMessage(UM_LIST_BUTTON_PRESS, static_cast<WPARAM>(press.x), press.y);
    list.SendMessage(UM_LIST_BUTTON_HOVER, static_cast<WPARAM>(release.x), release.y);
  }
  // Closes the pop-up by its own button and waits for the owner's notice.
  static bool CloseByItsButton(HWND popup, const AttendeePopups& popups) {
    auto* window = dynamic_cast<CUserNameListWindow*>(CWnd::FromHandle(popup));
    if (window == nullptr) return false;
    window->View().SendMessage(WM_COMMAND, CUserNameListView::kCloseId, 0);
    const std::size_t before = popups.Opened().size();
    return qvtest::PumpUntil([&] { return popups.Opened().size() < before; });
  }

  CWnd parent_;
};

TEST_F(AttendeePopupTest, ThePopupFitsItsNamesInsideItsOwner) {
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, "QvPopupOwner", "", WS_POPUP | WS_VISIBLE, 0, 0, 780, 300, 0, 0));
  const CRect ownerRect = RectOf(owner.GetSafeHwnd());
  const auto open = [&](const CString& names, CPoint at) {
    auto* popup = new CUserNameListWindow();
    const CRect empty(0, 0, 0, 0);
    EXPECT_TRUE(popup->CreateFrame(&empty, FALSE, FALSE, FRAME_NORMAL, &owner));
    const CRect place(at.x, at.y, at.x + 20, at.y + 20);
    popup->MoveWindowSnappedRect(&place);
    popup->SetNames(names);
    return popup;
  };
  CUserNameListWindow* two = open(People(2), CPoint(ownerRect.left + 20, ownerRect.top + 20));
  CRect rect = RectOf(two->m_hWnd);
  EXPECT_EQ(rect.Height(), CUserNameListWindow::kOneLine);
  EXPECT_EQ(rect.Width(), two->View().Names().GetContentWidth() + CUserNameListWindow::kWidthAdd);
  EXPECT_EQ(rect.left, ownerRect.left + 20);
  ASSERT_EQ(two->View().Names().Entries().size(), 2u);
  // Near the owner's right edge it moves left to stay 31 pixels inside.
  CUserNameListWindow* near = open(People(2), CPoint(ownerRect.right - 40, ownerRect.top + 20));
  rect = RectOf(near->m_hWnd);
  EXPECT_EQ(rect.right, ownerRect.right - CUserNameListWindow::kOwnerInset);
  // A long list takes two lines at the widest.
  CUserNameListWindow* many = open(People(40), CPoint(ownerRect.left, ownerRect.top + 20));
  rect = RectOf(many->m_hWnd);
  EXPECT_EQ(rect.Width(), CUserNameListWindow::kMaxWidth);
  EXPECT_EQ(rect.Height(), CUserNameListWindow::kTwoLines);
  // An item without a backslash is a name alone.
  CUserNameListWindow* bare = open(QStringLiteral(u"홍길동,kimms\\김민수"), CPoint(ownerRect.left, ownerRect.top));
  ASSERT_EQ(bare->View().Names().Entries().size(), 2u);
  for (CUserNameListWindow* popup : {two, near, many, bare}) popup->SendMessage(WM_CLOSE);
  owner.DestroyWindow();
}

TEST_F(AttendeePopupTest, OneCardOnePopupThatOpensAgainAfterItsClose) {
  CMyConferenceList list;
  ASSERT_TRUE(list.CreateList(CRect(0, 0, 780, 300), &parent_, 1200, RGB(255, 255, 255),
                              QStringLiteral("scrollbar_alpha.png"), TRUE));
  list.OnInitialUpdate();
  const CStringArray line = {"R301", "A", "Room", "202403050900|0", "202403051030", "1", "s", "leesy\\Lee",
                             "leesy\\Lee", People(3), "0", "", "RSV1"};
  list.AddReservation(line);
  list.AddReservation(line);
  ASSERT_EQ(list.GetRowCount(), 2);
  list.redraw();
  ASSERT_FALSE(list.Buttons()[0].attendees.IsRectEmpty());
  EXPECT_FALSE(list.Buttons()[0].call.IsRectEmpty());
  EXPECT_EQ(list.GetCell(0, kMyAttendees)->displayText, QStringLiteral(u"사용자0,사용자1,사용자2"));
  const CPoint button = list.Buttons()[0].attendees.CenterPoint();
  list.SendMessage(UM_LIST_BUTTON_PRESS, static_cast<WPARAM>(button.x), button.y);
  ASSERT_EQ(list.Popups().Opened().size(), 1u);
  list.SendMessage(UM_LIST_BUTTON_PRESS, static_cast<WPARAM>(button.x), button.y);  // a second click: nothing
  ASSERT_EQ(list.Popups().Opened().size(), 1u);
  const HWND first = list.Popups().Opened()[0].window;
  ASSERT_TRUE(CloseByItsButton(first, list.Popups()));
  EXPECT_FALSE(::IsWindow(first));
  list.SendMessage(UM_LIST_BUTTON_PRESS, static_cast<WPARAM>(button.x), button.y);
  ASSERT_EQ(list.Popups().Opened().size(), 1u);
  // Both rows open; the pop-ups follow a move; emptying the list closes them.
  list.OpenAttendeePopup(1);
  ASSERT_EQ(list.Popups().Opened().size(), 2u);
  const CRect before = RectOf(list.Popups().Opened()[1].window);
  list.MovePopups(7, 5);
  EXPECT_EQ(RectOf(list.Popups().Opened()[1].window), CRect(before.left + 7, before.top + 5, before.right + 7, before.bottom + 5));
  const HWND second = list.Popups().Opened()[1].window;
  list.ClearAllItems(FALSE);
  EXPECT_TRUE(list.Popups().Opened().empty());
  EXPECT_FALSE(::IsWindow(second));
  list.DestroyWindow();
}

// A card's values start past its labels' column, and past the label itself where the
// face draws "회의유형 및 주제" wider than that column: a label never runs into its value.
// The organizers and the subject start at one column; the call button stands 2 pixels
// after the organizers' names.
TEST_F(AttendeePopupTest, ACardsValuesStartPastTheirLabels) {
  CMyConferenceList list;
  ASSERT_TRUE(list.CreateList(CRect(0, 0, 780, 300), &parent_, 1200, RGB(255, 255, 255),
                              QStringLiteral("scrollbar_alpha.png"), TRUE));
  list.OnInitialUpdate();
  list.AddReservation({"R301", "A", "Room", "202403050900|0", "202403051030", "1", "s", "leesy\\Lee", "leesy\\Lee",
                       People(2), "0", "", "RSV1"});
  list.redraw();
  ASSERT_FALSE(list.Buttons()[0].call.IsRectEmpty());
  CUFont* font = GETSINGLE(CGdiMgr).GetFont(20, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 32, QStringLiteral(u"나눔스퀘어_ac"));
  CClientDC dc(&list);
  const int x0 = 20;
  const int labelRight = x0 + font->GetTextExtent(&dc, QStringLiteral(u"회의유형 및 주제")).cx;
  const int valueLeft = list.Buttons()[0].call.left - 2 - font->GetTextExtent(&dc, QStringLiteral("Lee")).cx;
  EXPECT_GE(valueLeft, x0 + 112);
  EXPECT_GT(valueLeft, labelRight) << "the label ends at " << labelRight;
  list.DestroyWindow();
}

TEST_F(AttendeePopupTest, SearchRowsMarkTheTextAndTheArrowsToggleTheirPopups) {
  CConferenceSearchList list;
  ASSERT_TRUE(list.CreateList(CRect(0, 0, 780, 300), &parent_, 1200, RGB(255, 255, 255),
                              QStringLiteral("scrollbar_alpha.png"), TRUE));
  list.OnInitialUpdate();
  list.SetMeetingKinds({"a", "b", QStringLiteral(u"직접입력")});
  list.SetSearchText(QStringLiteral(u"회의"));
  list.AddResult(0, "1", Found(QStringLiteral(u"회의 준비 회의와 회의록"), People(1)));
  list.AddResult(1, "2", Found(QStringLiteral(u"분기별 사업 계획과 예산 편성 및 인력 배치에 관한 전사 검토"), People(2)));
  for (int i = 2; i < 10; ++i) list.AddResult(i, QString::number(i + 1), Found("s", People(2)));
  list.redraw();
  EXPECT_EQ(list.MarkedPiecesDrawn(), 3);
  QImage picture = list.GetScrollView()->GetWidget()->grab().toImage();
  int blue = 0;
  for (int x = 444; x < 635; ++x)
    for (int y = 0; y < 67; ++y) {
      const QColor c(picture.pixel(x, y));
      blue += c.blue() > c.red() + 80 && c.green() > c.red() + 30 ? 1 : 0;  // #0078C8, antialiased
    }
  EXPECT_GT(blue, 20);
  // The long subject wraps: ink on both lines of row 2; the short one has none on its second.
  const auto inkIn = [&](int top, int bottom) {
    int ink = 0;
    for (int x = 444; x < 635; ++x)
      for (int y = top; y < bottom; ++y) ink += qGray(picture.pixel(x, y)) < 128 ? 1 : 0;
    return ink;
  };
  EXPECT_GT(inkIn(67 + 12, 67 + 33), 10);
  EXPECT_GT(inkIn(67 + 36, 67 + 58), 10);
  EXPECT_EQ(inkIn(2 * 67 + 36, 2 * 67 + 58), 0);
  // "외 0명" for one attendee.
  EXPECT_EQ(list.GetItemText(0, kFoundCount), "1");

  const CPoint row2 = list.Joiners()[1].arrow.CenterPoint(), row5 = list.Joiners()[4].arrow.CenterPoint();
  ASSERT_FALSE(list.Joiners()[4].arrow.IsRectEmpty());
  Click(list, row2, row2);
  Click(list, row5, row5);
  ASSERT_EQ(list.Popups().Opened().size(), 2u);
  EXPECT_TRUE(list.Joiners()[1].open);
  ASSERT_TRUE(CloseByItsButton(list.Popups().Opened()[1].window, list.Popups()));
  EXPECT_FALSE(list.Joiners()[4].open);
  EXPECT_TRUE(list.Joiners()[1].open);
  Click(list, row2, row2);  // closes row 2's
  EXPECT_TRUE(list.Popups().Opened().empty());
  EXPECT_FALSE(list.Joiners()[1].open);
  // Pressed, moved off and released elsewhere: nothing toggles, the arrow is reset.
  Click(list, row5, CPoint(5, 5));
  EXPECT_TRUE(list.Popups().Opened().empty());
  EXPECT_EQ(list.Joiners()[4].state, 0);
  EXPECT_EQ(list.PressedRow(), -1);
  // Scrolling closes every pop-up and turns every arrow down.
  Click(list, row2, row2);
  Click(list, row5, row5);
  ASSERT_EQ(list.Popups().Opened().size(), 2u);
  list.ScrollToRow(5, TRUE);
  list.SendMessage(UM_LIST_SCROLL_CHANGED, 0, 0);
  EXPECT_TRUE(list.Popups().Opened().empty());
  EXPECT_FALSE(list.Joiners()[1].open);
  EXPECT_FALSE(list.Joiners()[4].open);
  list.DestroyWindow();
}

TEST_F(AttendeePopupTest, ADateButtonSendsItsCommandOnTheReleaseWherever) {
  CommandParent parent;
  ASSERT_TRUE(parent.CreateEx(0, "QvDateParent", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 200, 0, 0));
  SetCurrentServerTime(QDateTime(QDate(2024, 3, 13), QTime(9, 0)).toSecsSinceEpoch());
  CDateButton week;
  ASSERT_TRUE(week.Create(&parent, 1002, kRangeThisWeek));
  EXPECT_EQ(week.GetRange(), "20240310\t20240316");
  EXPECT_GT(week.PreferredWidth(), 20);
  week.MoveWindow(10, 10, week.PreferredWidth(), 60);
  week.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  week.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(300, 150));  // released far outside
  EXPECT_EQ(parent.commands, (std::vector<WPARAM>{1002}));
  EXPECT_TRUE(week.IsSelected());
  // Selected: two blue lines at the bottom; a release without a press sends nothing.
  const QImage picture = week.GetWidget()->grab().toImage();
  EXPECT_EQ(QColor(picture.pixel(3, 59)), QColor(0, 120, 200));
  EXPECT_EQ(QColor(picture.pixel(3, 58)), QColor(0, 120, 200));
  week.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(parent.commands.size(), 1u);
  // A day later the button stands for the new week once it is refreshed.
  SetCurrentServerTime(QDateTime(QDate(2024, 3, 17), QTime(0, 5)).toSecsSinceEpoch());
  week.Refresh();
  EXPECT_EQ(week.Range().dateText, "3.17~3.23");
  SetCurrentServerTime(0);
  week.DestroyWindow();
  parent.DestroyWindow();
}

}  // namespace
