// The date tip beside an anchor, its hide timer driven by WM_TIMER messages.
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/skin/date_tip.h"
#include "ui/skin/skin_test_fixtures.h"
#include "ui/skinned_test.h"

namespace {

// A view that keeps the mouse moves it is sent.
class MoveRecordingView : public skintest::ColourParent {
 public:
  std::vector<CPoint> moves;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The coordinates are cast to short because they are signed: a move left of or above the view
    // has to stay negative instead of turning into a number near 65535.
    if (message == WM_MOUSEMOVE)
      moves.emplace_back(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    return ColourParent::WindowProc(message, wParam, lParam);
  }
};

class DateTipTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override { ASSERT_TRUE(view_.Make(400, 300)); }
  void TearDown() override {
    // The view goes before the base class takes down the surroundings it was created in.
    view_.DestroyWindow();
    qvtest::SkinnedUiTest::TearDown();
  }
  void Tick(CDateTip& tip) {
    // Stands in for the timer running out, so the tests need no real delay; the events handled
    // afterwards let the hiding take effect.
    tip.SendMessage(WM_TIMER, CDateTip::kHideTimer, 0);
    QCoreApplication::processEvents();
  }
  MoveRecordingView view_;
};

TEST_F(DateTipTest, ShowsBesideTheAnchorAndHidesOneTimerAfterTheLastShowTip) {
  CDateTip tip;
  ASSERT_TRUE(tip.Create(&view_));
  EXPECT_FALSE(tip.IsWindowVisible());
  tip.ShowTip(QStringLiteral("12. 19"), CRect(100, 200, 120, 260));
  CRect r;
  tip.GetWindowRect(&r);
  // The tip is 90 x 30. Its left is 120 + 10 = 130, and its top is the anchor's middle, 230, less
  // half its height, 15.
  EXPECT_EQ(r, CRect(130, 215, 220, 245)) << "10 right of the anchor, centred on its height";
  EXPECT_TRUE(tip.IsWindowVisible());

  // Scrolling calls ShowTip again and again: each call restarts the timer, so only
  // a timer tick with no ShowTip since the one before... is the tick that hides.
  for (int i = 0; i < 3; ++i) {
    tip.ShowTip(QStringLiteral("12. 19"), CRect(100, 200 + 10 * i, 120, 260 + 10 * i));
    EXPECT_TRUE(tip.IsShown());
  }
  Tick(tip);
  EXPECT_FALSE(tip.IsShown());
  EXPECT_FALSE(tip.IsWindowVisible());
  EXPECT_TRUE(tip.Text().isEmpty());
  Tick(tip);  // a stray tick after hiding changes nothing
  EXPECT_FALSE(tip.IsWindowVisible());
}

TEST_F(DateTipTest, OnlyAChangedTextRepaintsAndAnEmptyOneChangesNothing) {
  CDateTip tip;
  ASSERT_TRUE(tip.Create(&view_));
  tip.ShowTip(QStringLiteral("12. 19"), CRect(100, 100, 120, 130));
  // Painting is deferred, so pending events are handled before each reading of the paint count;
  // without that a late repaint would be charged to the wrong ShowTip.
  QCoreApplication::processEvents();
  const int painted = tip.PaintCount();
  EXPECT_GE(painted, 1);
  tip.ShowTip(QStringLiteral("12. 19"), CRect(100, 150, 120, 180));
  QCoreApplication::processEvents();
  EXPECT_EQ(tip.PaintCount(), painted) << "the same text moves the tip without a repaint";
  CRect r;
  tip.GetWindowRect(&r);
  // The anchor's middle is now 165, so the top is 165 - 15 = 150: the tip has moved although
  // nothing was repainted.
  EXPECT_EQ(r.top, 150);
  tip.ShowTip(CString(), CRect(0, 0, 10, 10));
  tip.GetWindowRect(&r);
  EXPECT_EQ(r.top, 150) << "an empty text changes nothing";
  EXPECT_EQ(tip.Text(), QStringLiteral("12. 19"));
  // The anchor is the same as for the last accepted call, which leaves the new text as the only
  // cause for a repaint.
  tip.ShowTip(QStringLiteral("12. 20"), CRect(100, 150, 120, 180));
  QCoreApplication::processEvents();
  EXPECT_GT(tip.PaintCount(), painted);
}

TEST_F(DateTipTest, ARectangleIsBlackToTheCornersAndAPillShowsTheWindowBelowThere) {
  CDateTip box;
  ASSERT_TRUE(box.Create(&view_));
  box.ShowTip(QStringLiteral("1"), CRect(0, 0, 10, 30));
  const QImage boxPicture = skintest::Picture(box);
  EXPECT_EQ(skintest::At(boxPicture, 1, 1), QColor(0, 0, 0));
  EXPECT_EQ(skintest::At(boxPicture, 45, 3), QColor(0, 0, 0));
  EXPECT_TRUE(box.GetWindowRgn().isEmpty()) << "the rectangle has no shape";

  CDateTip pill(CDateTip::kPillShape);
  ASSERT_TRUE(pill.Create(&view_));
  pill.ShowTip(QStringLiteral("1"), CRect(0, 0, 10, 30));
  const QRegion shape = pill.GetWindowRgn();
  // For a 90 x 30 tip, (0, 0) and (89, 29) are opposite corner pixels, while (45, 1) and (2, 15)
  // lie just inside the middle of the top and left sides. Together they tell a pill from a
  // rectangle and from a shape that is merely smaller.
  EXPECT_FALSE(shape.contains(QPoint(0, 0))) << "a corner outside the pill is cut away";
  EXPECT_FALSE(shape.contains(QPoint(89, 29)));
  EXPECT_TRUE(shape.contains(QPoint(45, 1)));
  EXPECT_TRUE(shape.contains(QPoint(2, 15)));
  EXPECT_EQ(skintest::At(skintest::Picture(pill), 45, 3), QColor(0, 0, 0));
}

TEST_F(DateTipTest, MouseMovesGoToTheParentAndTheFocusGoesBack) {
  CDateTip tip;
  ASSERT_TRUE(tip.Create(&view_));
  tip.ShowTip(QStringLiteral("1"), CRect(100, 100, 120, 130));  // the tip at (130, 100)
  MSG move;
  move.hwnd = tip.m_hWnd;
  move.message = WM_MOUSEMOVE;
  move.lParam = MAKELPARAM(5, 6);
  // The move reaches the view before this call returns, in the view's own client coordinates: (5,
  // 6) in the tip arrives as (115, 86).
  tip.PreTranslateMessage(&move);
  // The view's client area starts at (20, 20).
  EXPECT_EQ(view_.moves, std::vector<CPoint>{CPoint(130 + 5 - 20, 100 + 6 - 20)});

  MSG focus;
  focus.hwnd = tip.m_hWnd;
  focus.message = WM_SETFOCUS;
  EXPECT_TRUE(tip.PreTranslateMessage(&focus)) << "the focus message is dropped";
  // A window can hold the keyboard focus only while it is active, so the view is activated before
  // the tip hands the focus back.
  QApplication::setActiveWindow(view_.GetWidget());
  tip.SetFocus();
  // The wParam of WM_SETFOCUS names the window that lost the focus, here the view, which is also
  // the tip's parent.
  tip.SendMessage(WM_SETFOCUS, static_cast<WPARAM>(view_.m_hWnd), 0);
  EXPECT_EQ(CWnd::GetFocus(), &view_);
}

}  // namespace
