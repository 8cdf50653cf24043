// The splitter bar over an owner at a known screen place, dragged by mouse
// messages in the bar's own client coordinates (as the captured mouse reports them).
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "platform/window/window_api.h"
#include "ui/skin/skin_test_fixtures.h"
#include "ui/skin/splitter_bar.h"
#include "ui/skinned_test.h"

namespace {

class SplitterBarTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override { ASSERT_TRUE(owner_.Make(600, 500)); }  // at (20, 20)
  void TearDown() override {
    bar_.DestroyWindow();
    owner_.DestroyWindow();
    qvtest::SkinnedUiTest::TearDown();
  }
  // Starts the drag (its press arrives posted), moves to the screen coordinates
  // along the bar's axis (none: no move), releases; returns the distance the owner
  // was told.
  int Drag(const std::vector<int>& screenPositions) {
    bar_.BeginDrag();
    EXPECT_TRUE(bar_.IsWindowVisible());
    QCoreApplication::processEvents();
    EXPECT_TRUE(bar_.IsDragging());
    EXPECT_EQ(GetCapture(), bar_.m_hWnd);
    for (int position : screenPositions) {
      CRect r;
      bar_.GetWindowRect(&r);
      const CPoint client = bar_.IsHorizontal() ? CPoint(3, position - r.top) : CPoint(position - r.left, 3);
      bar_.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y)));
    }
    bar_.SendMessage(WM_LBUTTONUP, 0, 0);
    QCoreApplication::processEvents();
    const std::vector<skintest::Sent> told = owner_.Of(UM_SPLITTER_MOVED);
    EXPECT_FALSE(told.empty());
    if (told.empty()) return 0x7fffffff;
    EXPECT_EQ(static_cast<HWND>(told.back().lParam), bar_.m_hWnd);
    return static_cast<int>(told.back().wParam);
  }

  skintest::ColourParent owner_;
  CUSplitter bar_;
};

TEST_F(SplitterBarTest, TheDistanceStopsAtTheRangeEndsAndIsZeroWithoutAMove) {
  ASSERT_TRUE(bar_.Create(&owner_, FALSE));
  bar_.MoveBar(200);
  EXPECT_EQ(bar_.StartPosition(), 20 + 200 - 2);
  CRect r;
  bar_.GetWindowRect(&r);
  EXPECT_EQ(r, CRect(218, 20, 222, 520)) << "4 pixels thick, the owner's height";

  struct Case {
    const char* what;
    std::vector<int> moves;
    int distance;
  };
  const Case cases[] = {
      {"no move", {}, 0},
      {"within the range", {218 + 50}, 48},
      {"far right: start + 298", {218 + 100, 218 + 900}, 298},
      {"far left: start - 302", {218 - 900}, -302},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bar_.MoveBar(200);
    EXPECT_EQ(Drag(c.moves), c.distance);
    EXPECT_FALSE(bar_.IsWindowVisible()) << "hidden again on release";
    EXPECT_FALSE(bar_.IsDragging());
    EXPECT_EQ(GetCapture(), HWND(0));
  }
}

TEST_F(SplitterBarTest, AHorizontalBarMovesUpAndDownWithinItsOwnRange) {
  ASSERT_TRUE(bar_.Create(&owner_, TRUE));
  bar_.SetRange(-50, 80);
  bar_.MoveBar(100);
  CRect r;
  bar_.GetWindowRect(&r);
  EXPECT_EQ(r, CRect(20, 118, 620, 122));
  EXPECT_EQ(Drag({118 + 500}), 78);
  // The release made the new place the start of the next drag.
  EXPECT_EQ(bar_.StartPosition(), 118 + 78);
  EXPECT_EQ(Drag({0}), -52);
}

TEST_F(SplitterBarTest, TheBarIsADarkHiddenToolPopUpWithTheCursorOfItsOrientation) {
  for (BOOL horizontal : {TRUE, FALSE}) {
    CUSplitter bar;
    ASSERT_TRUE(bar.Create(&owner_, horizontal));
    WNDCLASS wc;
    ASSERT_TRUE(GetClassInfo(bar.GetClassName(), &wc));
    EXPECT_EQ(wc.hCursor, LoadCursor(nullptr, horizontal ? IDC_SIZENS : IDC_SIZEWE));
    EXPECT_FALSE(bar.IsWindowVisible());
    EXPECT_EQ(bar.GetOwner(), &owner_);
    EXPECT_NE(bar.GetExStyle() & WS_EX_TOOLWINDOW, 0u);
    bar.MoveBar(50);
    bar.ShowWindow(SW_SHOW);
    const QImage picture = skintest::Picture(bar);
    EXPECT_EQ(skintest::At(picture, 1, 1), QColor(51, 51, 51));
  }
}

}  // namespace
