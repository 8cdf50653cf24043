// The conference strip in a chat view stand-in, measured in the fixed-metrics test
// font: the folded height, the description's cap and its cut lines, and the fold bar
// by press and release.
#include "chat/window/conference_info_view.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "common/site_values.h"
#include "common/ufont.h"
#include "platform/draw/memory_dc.h"
#include "support/event_pump.h"
#include "support/fixed_font.h"
#include "ui/list/list_fixture.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skinned_test.h"

namespace {

// The chat view: counts the sizes it is told.
class StripParent : public listtest::RecordingParent {
 public:
  // Counts the size message and still passes it to the recording base, so the base sees the same
  // messages as without this override.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_SIZE) ++sizes;
    return RecordingParent::WindowProc(message, wParam, lParam);
  }
  int sizes = 0;
};

class ConferenceInfoTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qvtest::LoadFixedFont());
    // The whole set is copied before the face is overwritten; taken after that, the copy would put
    // the test font back.
    saved_ = qv::SiteValues().Get();
    qv::SiteValues().Set(&SiteEditionValues::defaultFontFace, QString::fromLatin1(qvtest::kFixedFace));
    ASSERT_TRUE(view_.Make(kWidth, 600));
    strip_ = std::make_unique<CConferenceInfoView>();
    ASSERT_TRUE(strip_->Create(&view_, CRect(0, 0, kWidth, 300), 1019));
  }
  void TearDown() override {
    // The strip goes before the window it is a child of, so it never outlives its parent.
    strip_.reset();
    view_.DestroyWindow();
    qv::SiteValues().Set(saved_);
    SkinnedUiTest::TearDown();
  }
  // Measures one line in a memory DC, which needs no window. The negative height asks GDI for a
  // character height rather than a cell height. The font comes from the shared manager, so it is
  // selected out again and not deleted here.
  static int Height(int pixels, int weight) {
    CImageDC dc(1, 1);
    CUFont* font = GETSINGLE(CGdiMgr).GetFont(-pixels, 0, 0, 0, weight, 0, 0, 0, 1, 0, 0, 0, 0, qvtest::kFixedFace);
    CFont* previous = dc.SelectObject(static_cast<CFont*>(font));
    const int h = dc.GetTextExtent(QStringLiteral("Ag")).cy;
    dc.SelectObject(previous);
    return h;
  }
  // The two heights that stay the same whatever the description: one 15-pixel normal line and one
  // 18-pixel bold line.
  int TextHeights() const { return Height(15, FW_NORMAL) + Height(18, FW_BOLD); }
  QImage Paint() { return strip_->GetWidget()->grab().toImage(); }
  // Press and release take separate points so that a test can start in the bar and end outside it,
  // or the reverse. Both are sent, not posted, so the strip has handled them when this returns.
  void Click(CPoint down, CPoint up) {
    strip_->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(down.x, down.y));
    strip_->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(up.x, up.y));
  }

  static constexpr int kWidth = 400;
  SiteEditionValues saved_;
  StripParent view_;
  std::unique_ptr<CConferenceInfoView> strip_;
};

TEST_F(ConferenceInfoTest, TheNeededHeightFollowsTheDescriptionUpToItsCap) {
  const int l = Height(15, FW_NORMAL);
  struct Case {
    const char* description;
    int lines;
    int descriptionHeight;
  };
  // Each description line costs its height plus 5, so two lines need 2 * (l + 5). Ten lines would
  // need 10 * l + 50 but are held to l + 85, while WrappedLines still reports all ten: the cap
  // limits the height, not the wrapping.
  for (const Case& c : {Case{"one line", 1, l + 5}, Case{"a\nb", 2, 2 * (l + 5)},
                        Case{"1\n2\n3\n4\n5\n6\n7\n8\n9\n10", 10, l + 85}}) {
    strip_->SetInfo("kim_name", "20261227090000000", "subject", c.description);
    EXPECT_EQ(strip_->GetNeededHeight(), TextHeights() + c.descriptionHeight + 80) << c.description;
    EXPECT_EQ(strip_->WrappedLines().size(), c.lines) << c.description;
  }
  Paint();  // the painting of many lines stops with "..."
}

TEST_F(ConferenceInfoTest, ALineWiderThanTheStripIsCutWhereItStopsFitting) {
  // 7.5 pixels a character in the 15-pixel font; the strip leaves 400 - 30 pixels.
  const CString word(100, QLatin1Char('w'));
  // The word is 750 pixels wide and 370 are free, so 49 characters fit (367.5 pixels) and a 50th
  // does not (375). That gives pieces of 49, 49 and 2, then "short".
  strip_->SetInfo("kim_name", "20261227090000000", "subject", word + "\nshort");
  strip_->GetNeededHeight();
  const CStringArray lines = strip_->WrappedLines();
  ASSERT_GE(lines.size(), 3);
  // Joined without a separator, the pieces give back the text, so a cut neither drops nor adds a
  // character; only the line break itself is gone.
  EXPECT_EQ(lines.join(QString()), word + "short");
  EXPECT_EQ(lines.back(), "short");
  CImageDC dc(1, 1);
  CUFont* font = GETSINGLE(CGdiMgr).GetFont(-15, 0, 0, 0, FW_NORMAL, 0, 0, 0, 1, 0, 0, 0, 0, qvtest::kFixedFace);
  dc.SelectObject(static_cast<CFont*>(font));
  for (int i = 0; i + 1 < lines.size(); ++i) {
    EXPECT_LE(dc.GetTextExtent(lines[i]).cx, kWidth - 30) << i;
    // The last piece of the word is whatever is left over, so it may be short; only the pieces
    // before it must have no room for one more "w".
    if (i + 2 < lines.size()) {
      EXPECT_GT(dc.GetTextExtent(lines[i] + "w").cx, kWidth - 30) << "cut as late as fits";
    }
  }
}

TEST_F(ConferenceInfoTest, ThePressAndReleaseInTheBarFoldAndTheViewLaysOutAgain) {
  strip_->SetInfo("kim_name", "20261227090000000", QStringLiteral(u"주간 회의"), "agenda\nnotes");
  const int unfolded = strip_->GetNeededHeight();
  // The strip takes its needed height first, because the bar's place is checked against the
  // strip's bottom edge.
  strip_->MoveWindow(0, 0, kWidth, unfolded);
  // The bar's rectangle is read after a paint at the current size, here and again once the strip
  // is folded.
  Paint();
  const CRect bar = strip_->FoldBarRect();
  ASSERT_EQ(bar.Height(), kConferenceBarHeight);
  EXPECT_EQ(bar.bottom, unfolded - 1) << "the bar closes the strip";

  Click(bar.CenterPoint(), CPoint(bar.left + 5, bar.top - 20));
  EXPECT_FALSE(strip_->IsFolded()) << "a release outside the bar does nothing";
  Click(CPoint(bar.left + 5, bar.top - 20), bar.CenterPoint());
  EXPECT_FALSE(strip_->IsFolded()) << "nor a release without a press in it";
  // Sizes told before the fold must not satisfy the wait below.
  view_.sizes = 0;
  Click(bar.CenterPoint(), bar.CenterPoint());
  EXPECT_TRUE(strip_->IsFolded());
  EXPECT_EQ(strip_->GetNeededHeight(), kConferenceFoldedHeight);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return view_.sizes > 0; }, 5000)) << "the view is told to lay out";

  strip_->MoveWindow(0, 0, kWidth, kConferenceFoldedHeight);
  Paint();
  EXPECT_EQ(strip_->FoldBarRect().top, 1) << "folded, the bar is at the top";
  Click(strip_->FoldBarRect().CenterPoint(), strip_->FoldBarRect().CenterPoint());
  EXPECT_FALSE(strip_->IsFolded());
  EXPECT_EQ(strip_->GetNeededHeight(), unfolded);
}

TEST_F(ConferenceInfoTest, TheSubjectIsKeptAndNothingIsNeededWithoutWidth) {
  strip_->SetInfo("a", "b", QStringLiteral(u"예산"), "c");
  EXPECT_EQ(strip_->GetSubject(), QStringLiteral(u"예산"));
  // Only the parent loses its width; the strip itself is not resized. The needed height falls to 0
  // all the same, although a subject and a description are set.
  view_.MoveWindow(0, 0, 0, 600);
  EXPECT_EQ(strip_->GetNeededHeight(), 0);
}

}  // namespace
