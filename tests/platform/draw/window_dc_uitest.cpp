// Device contexts bound to windows: CPaintDC during WM_PAINT, the erase message's
// DC, a client DC outside painting, and the capture of a parent's pixels behind a
// child.
#include <gtest/gtest.h>

#include "support/geometry_printers.h"

#include <QImage>
#include <QWidget>

#include "platform/draw/window_dc.h"
#include "platform/window/wnd.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Paints its left half red and its right half blue.
class HalvesWindow : public CWnd {
 public:
  // Records what the erase and paint messages deliver while they are handled, for the tests to
  // check afterwards; other messages go on to CWnd.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_ERASEBKGND) {
      // Kept only to be compared with null; the tests do not draw through it once the message has
      // returned.
      eraseDc = reinterpret_cast<CDC*>(wParam);
      return TRUE;
    }
    if (message == WM_PAINT) {
      CPaintDC dc(this);
      CRect rc;
      GetClientRect(&rc);
      dc.FillSolidRect(0, 0, rc.Width() / 2, rc.Height(), kRed);
      // The right width is the remainder, not a second half, so an odd width leaves no unpainted
      // column: 101 splits into 50 and 51.
      dc.FillSolidRect(rc.Width() / 2, 0, rc.Width() - rc.Width() / 2, rc.Height(), kBlue);
      paintRect = dc.m_ps.rcPaint;
      dc.GetClipBox(&clipBox);
      // Read after both fills and while the DC still exists, so the value is what this paint has
      // just drawn.
      readBack = dc.GetPixel(probe);
      ++paints;
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  CDC* eraseDc = nullptr;
  COLORREF readBack = CLR_INVALID;
  CPoint probe{10, 20};
  CRect clipBox;
  CRect paintRect;
  int paints = 0;
};

class WindowDcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The parent changes colour at x = 50. The child spans x 60 to 80 and y 10 to 30, wholly on
    // the blue half.
    ASSERT_TRUE(parent_.CreateEx(0, "QvHalves", "", WS_POPUP, CRect(0, 0, 100, 40), nullptr, 0));
    ASSERT_TRUE(child_.CreateEx(0, "QvChild", "", WS_CHILD | WS_VISIBLE, CRect(60, 10, 80, 30), &parent_, 1));
  }
  void TearDown() override { parent_.DestroyWindow(); }
  HalvesWindow parent_;
  CWnd child_;
};

TEST_F(WindowDcTest, PaintDcDrawsOnTheWindow) {
  // grab() renders the widget at once, so the paint handler has run before the checks. The sample
  // at (90, 5) lies outside the child.
  const QImage shot = parent_.GetWidget()->grab().toImage();
  ASSERT_GE(parent_.paints, 1);
  EXPECT_EQ(shot.pixel(10, 20), qRgb(255, 0, 0));
  EXPECT_EQ(shot.pixel(90, 5), qRgb(0, 0, 255));
  EXPECT_FALSE(parent_.paintRect.IsRectEmpty());
  EXPECT_EQ(parent_.clipBox, parent_.paintRect) << "the clip box is the area being painted";
  EXPECT_NE(parent_.eraseDc, nullptr) << "the erase message carries a DC";
  EXPECT_EQ(parent_.readBack, kRed) << "pixels painted so far can be read back during the paint";
}

TEST_F(WindowDcTest, ReadBackDuringPaintUsesTheChildsOwnPosition) {
  HalvesWindow inner;
  ASSERT_TRUE(inner.CreateEx(0, "QvInner", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), &parent_, 2));
  inner.probe = CPoint(15, 5);  // blue in the child, red in the parent at the same place
  parent_.GetWidget()->grab();
  EXPECT_EQ(inner.readBack, kBlue);
  // inner is a local, so its window is destroyed before the object goes out of scope and before
  // TearDown destroys the parent.
  inner.DestroyWindow();
}

TEST_F(WindowDcTest, ClientDcOutsidePaintingReadsTheWindow) {
  CClientDC dc(&parent_);
  EXPECT_EQ(dc.GetPixel(10, 20), kRed);
  EXPECT_EQ(dc.GetPixel(90, 20), kBlue);
  EXPECT_GT(dc.GetTextExtent("abc").cx, 0) << "usable for measuring";
}

TEST_F(WindowDcTest, CapturesTheParentsPixelsBehindAChild) {
  CImageDC behind;
  ASSERT_TRUE(qv::CaptureParentPixels(&child_, &behind));
  EXPECT_EQ(behind.Image().size(), QSize(20, 20));
  // Point (5, 5) of the child is (65, 15) in the parent, right of the split at 50.
  EXPECT_EQ(behind.GetPixel(5, 5), kBlue) << "the child sits on the blue half";
  CImageDC none;
  EXPECT_FALSE(qv::CaptureParentPixels(parent_.GetWidget(), &none)) << "a top-level window has no parent";
}

TEST(WindowDcWithoutPainting, PaintDcOutsideAPaintEventDrawsNowhere) {
  CWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, "QvIdle", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  {
    // The inner scope ends the DC before its window is destroyed. No paint event is running, so
    // the test passes by getting through the fill.
    CPaintDC dc(&wnd);
    dc.FillSolidRect(0, 0, 10, 10, kRed);  // harmless
  }
  wnd.DestroyWindow();
}

}  // namespace
