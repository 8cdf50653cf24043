// The client's tooltip: the delay that a repeated ShowTip does not restart, the
// wrap at 320 pixels or the given width, the sizes of the three looks, the colour
// tag of the spaced look, the comma switch, placement against the screen less the
// panel, and the click message.
#include "ui/skin/skin_tooltip.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>

#include "common/screen_geometry.h"
#include "common/site_values.h"
#include "platform/draw/window_dc.h"
#include "platform/window/window_api.h"
#include "support/fixed_font.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_test_fixtures.h"
#include "ui/skinned_test.h"
#include "ui/two_screens.h"

namespace {

// Drives a real tip window that belongs to a recording owner window, and checks its state, its
// rectangle, its text lines and its pixels. The fixture fixes the font before the tip exists, so
// expected sizes can be computed from measured text instead of being written down as pixels.
// ShowNow stands in for the delay by delivering the timer message itself, and one test waits for
// the real timer instead. A test that shows a second tip hides the first one before it. Panel
// rectangle and site values outlive the fixture, so they are put back after each test.
class SkinToolTipTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qvtest::LoadFixedFont());
    qv::SiteValues().Set(&SiteEditionValues::defaultFontFace, QString::fromLatin1(qvtest::kFixedFace));
    ASSERT_TRUE(owner.Make(400, 300));
    ASSERT_TRUE(tip.Create(&owner));
  }
  // The tip goes while its owner still exists. The panel source and the site values are shared
  // beyond this fixture; left set, they would shift or restyle the tips of later tests.
  void TearDown() override {
    tip.DestroyWindow();
    qv::SetTaskbarRectSource(nullptr);
    qv::SiteValues().Set(SiteEditionValues{});
    SkinnedUiTest::TearDown();
  }
  // Shows the tip now instead of after the delay.
  void ShowNow(const CString& text, int x, int y, int maxWidth, int maxHeight, BOOL titled, int gap, int margin) {
    // A non-zero return means the request was taken. An ASSERT here leaves ShowNow but not the
    // calling test, which goes on and fails at its own checks.
    ASSERT_NE(tip.ShowTip(text, x, y, maxWidth, maxHeight, titled, gap, margin), 0u);
    // SendMessage runs the timer handler before it returns, so the tip is up on the next line
    // without any event loop.
    tip.SendMessage(WM_TIMER, CUToolTip::kDelayTimer, 0);
    ASSERT_TRUE(tip.IsShown());
  }
  // Measures with the tip's own device context and the 16-high fixed face. This font has to match
  // the one the tip draws with, or each size expectation built on it is off.
  CSize Extent(const CString& text) {
    CClientDC dc(&tip);
    CFont* old = dc.SelectObject(static_cast<CFont*>(CGdiMgr::GetInstance().GetFont(
        16, 0, 0, 0, FW_NORMAL, 0, 0, 0, 1, 0, 0, 0, 32, QString::fromLatin1(qvtest::kFixedFace))));
    const CSize size = dc.GetTextExtent(text);
    // The old font goes back before the device context ends, so the managed font is not left
    // selected in it.
    dc.SelectObject(old);
    return size;
  }
  CRect WindowRect() {
    CRect r;
    tip.GetWindowRect(&r);
    return r;
  }

  skintest::ColourParent owner;
  CUToolTip tip;
};

TEST_F(SkinToolTipTest, ShowsAfterTheDelayWhichARepeatDoesNotRestart) {
  EXPECT_EQ(tip.ShowTip(CString(), 10, 10, 0, 0, FALSE, -1, -1), 0u) << "an empty text does nothing";
  ASSERT_NE(tip.ShowTip(QStringLiteral("abc"), 10, 10, 0, 0, FALSE, -1, -1), 0u);
  EXPECT_TRUE(tip.IsWaiting());
  QThread::msleep(300);
  tip.ShowTip(QStringLiteral("abc"), 10, 10, 0, 0, FALSE, -1, -1);  // the pointer still rests there
  // About 200 of the 500 ms are left here, roughly 20 rounds of 10 ms. Had the repeat restarted
  // the delay, 500 ms would be left, nominally more than the 40 rounds allow, and the tip would
  // still be hidden.
  for (int i = 0; i < 40 && !tip.IsShown(); ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(10);
  }
  EXPECT_TRUE(tip.IsShown()) << "shown about 500 ms after the first request";
  tip.HideTip();
  EXPECT_FALSE(tip.IsShown());
  EXPECT_FALSE(tip.IsWindowVisible());
}

TEST_F(SkinToolTipTest, WrapsAfterTheCharacterThatPassesTheWidth) {
  const CString a = QStringLiteral("a");
  const int charWidth = Extent(a).cx;
  ASSERT_GT(charWidth, 0);
  // Enough characters to pass 320 pixels once but not twice. At 8 pixels each this is 400 / 8 + 1
  // = 51: the first line takes 41 (328 pixels) and the second the other 10.
  const CString longLine = a.repeated(400 / charWidth + 1);
  ShowNow(longLine, 10, 10, 0, 0, FALSE, -1, -1);
  ASSERT_EQ(tip.Lines().size(), 2);
  const CString first = tip.Lines()[0];
  // Cut after the character whose addition passes 320 pixels, not before it.
  EXPECT_GT(Extent(first).cx, 320);
  EXPECT_LE(Extent(first.left(first.size() - 1)).cx, 320);
  // The wrap is written into the display text as a line feed, so its index equals the length of
  // the first line.
  EXPECT_EQ(tip.DisplayText().indexOf(QLatin1Char('\n')), first.size());

  tip.HideTip();
  // Four characters exactly fill the limit without passing it; the fifth passes it and is still
  // kept on the line.
  ShowNow(a.repeated(10), 10, 10, Extent(a.repeated(4)).cx, 0, FALSE, -1, -1);
  EXPECT_EQ(tip.Lines()[0].size(), 5) << "a given maximum width wraps there";

  tip.HideTip();
  // ShowNow is not used, because it would also demand that the tip is shown. The text is not
  // empty, so the request is taken although no line comes out of it.
  EXPECT_NE(tip.ShowTip(QStringLiteral("\n\n\n"), 10, 10, 0, 0, FALSE, -1, -1), 0u);
  tip.SendMessage(WM_TIMER, CUToolTip::kDelayTimer, 0);
  EXPECT_TRUE(tip.Lines().isEmpty()) << "line feeds alone make no lines";
}

TEST_F(SkinToolTipTest, SizesOfTheThreeLooks) {
  const CString line = QStringLiteral("abcdefgh");
  const CSize one = Extent(line);
  ShowNow(line + QStringLiteral("\n") + line, 10, 10, 0, 0, FALSE, -1, -1);
  // Gap and margin of -1 without a title give the plain look, which adds 13 to the width and 10 to
  // the height of the text.
  EXPECT_EQ(WindowRect().Size(), CSize(one.cx + 13, 2 * one.cy + 10)) << "plain";

  tip.HideTip();
  ShowNow(line + QStringLiteral("\n") + line, 10, 10, 0, 0, FALSE, 4, 7);
  // The gap counts once per line, the last included: two lines take 2 * (cy + 4). With a margin of
  // 7 the width grows by 14.
  EXPECT_EQ(WindowRect().Size(), CSize(one.cx + 14, 2 * (one.cy + 4) + 15)) << "spaced";

  tip.HideTip();
  ShowNow(line, 10, 10, 0, 0, TRUE, -1, -1);
  EXPECT_EQ(WindowRect().Size(), CSize(one.cx + 28, one.cy + 48)) << "titled";

  tip.HideTip();
  ShowNow(QStringLiteral("ab"), 10, 10, 0, 0, TRUE, -1, -1);
  EXPECT_EQ(WindowRect().Width(), 36 + 28) << "the titled look is at least 36 wide inside";
}

TEST_F(SkinToolTipTest, MaximumHeightDropsTheLinesThatDoNotFit) {
  const CString line = QStringLiteral("abc");
  const int h = Extent(line).cy;
  // Three lines need 3 * h, more than the limit of 2 * h + 5, so the third is dropped. Two lines
  // with the plain look's usual 10 would still be 5 too high, and the window ends at the limit
  // itself.
  ShowNow(line + "\n" + line + "\n" + line, 10, 10, 0, 2 * h + 5, FALSE, -1, -1);
  EXPECT_EQ(tip.Lines().size(), 2);
  EXPECT_EQ(WindowRect().Height(), 2 * h + 5);
}

TEST_F(SkinToolTipTest, ColourTagOfTheSpacedLook) {
  // A tag closed by its second exclamation mark is cut from the drawn text even when its numbers
  // are incomplete, and then the previous colour carries on. Without the closing mark the line is
  // drawn whole in black. A line with no tag also returns to black and does not inherit the
  // previous colour.
  struct Case {
    const char* line;
    COLORREF previous;
    COLORREF colour;
    const char* drawn;
  } cases[] = {
      {"!COLOR:96,133,160!Kim", RGB(0, 0, 0), RGB(96, 133, 160), "Kim"},
      {"!COLOR:96,133!Kim", RGB(0, 0, 0), RGB(0, 0, 0), "Kim"},
      {"!COLOR:96,133!Kim", RGB(1, 2, 3), RGB(1, 2, 3), "Kim"},
      {"!COLOR:96,133,160 Kim", RGB(1, 2, 3), RGB(0, 0, 0), "!COLOR:96,133,160 Kim"},
      {"plain", RGB(1, 2, 3), RGB(0, 0, 0), "plain"},
  };
  for (const Case& c : cases) {
    CString drawn;
    EXPECT_EQ(CUToolTip::LineColour(QString::fromUtf8(c.line), c.previous, &drawn), c.colour) << c.line;
    EXPECT_EQ(drawn.toStdString(), c.drawn) << c.line;
  }
  ShowNow(QStringLiteral("!COLOR:96,133,160!abcdefgh"), 10, 10, 0, 0, FALSE, 4, 5);
  const QImage shot = skintest::Picture(tip);
  // Edge pixels blended with white lie nearer to white than full strokes do, so the farthest pixel
  // shows the pure text colour.
  EXPECT_EQ(skintest::FarthestFrom(shot, QColor(255, 255, 255)), QColor(96, 133, 160));
}

// The tip is as wide as the text it shows, blanks after the commas included (a room's
// member names came cut at their last letter).
TEST_F(SkinToolTipTest, CommaSwitchSpacesCommas) {
  ShowNow(QStringLiteral("a,b,c"), 10, 10, 0, 0, FALSE, -1, -1);
  EXPECT_EQ(tip.DisplayText().toStdString(), "a, b, c");
  // Measured on the text with its blanks; a width taken from "a,b,c" would be two characters
  // short.
  EXPECT_EQ(WindowRect().Width(), Extent(QStringLiteral("a, b, c")).cx + 13);
  tip.HideTip();
  qv::SiteValues().With([](SiteEditionValues& v) { v.style.tooltipComma = false; });
  ShowNow(QStringLiteral("a,b,c"), 10, 10, 0, 0, FALSE, -1, -1);
  EXPECT_EQ(tip.DisplayText().toStdString(), "a,b,c");
}

TEST_F(SkinToolTipTest, KeptInsideTheScreenLessThePanel) {
  // A panel along the bottom of the whole desktop (2304 wide from the left screen on).
  qv::SetTaskbarRectSource([] { return RECT{0, 760, 2304, 800}; });
  // The point lies 30 pixels below the panel's top edge and 10 pixels before the right limit of
  // 1280, so the tip has to be moved in both directions.
  ShowNow(QStringLiteral("abcdefgh"), 1270, 790, 0, 0, FALSE, -1, -1);
  EXPECT_EQ(WindowRect().bottom, 760) << "above the panel";
  EXPECT_EQ(WindowRect().right, 1280) << "inside the virtual screen";
}

TEST_F(SkinToolTipTest, ClickIsPostedToTheOwner) {
  ShowNow(QStringLiteral("abc"), 60, 50, 0, 0, FALSE, -1, -1);
  // The click at (3, 4) in a tip at (60, 50) is (63, 54) on the screen. Less the owner's origin of
  // (20, 20) the owner gets (43, 34), its own client coordinates. The message is posted, so events
  // have to run before it can be read.
  tip.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 4));
  QCoreApplication::processEvents();
  const auto clicks = owner.Of(UM_TOOLTIP_CLICKED);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(static_cast<int>(clicks[0].wParam), 60 + 3 - 20);
  EXPECT_EQ(static_cast<int>(clicks[0].lParam), 50 + 4 - 20);
}

}  // namespace
