// A recording of drawn texts and the fit checks that read it, with the fixed-metrics
// test font ("abc" 24 pixels wide at 16 pixels, lines 20 high): each line recorded
// where its letters land on the picture, through the DC's origins, the text alignment
// and a GDI+ surface's translation; and the texts the checks tell as cut or as standing
// over another, against those they let be.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/draw/dc.h"
#include "platform/draw/drawn_text_record.h"
#include "platform/draw/graphics.h"
#include "platform/draw/memory_dc.h"
#include "support/drawn_text_fit.h"
#include "support/fixed_font.h"

namespace {

// Supplies the same face at the same size to both drawing ways, GDI and GDI+, so that one set of
// pixel widths holds for all cases.
class DrawnTextRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qvtest::LoadFixedFont());
    font_.CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, qvtest::kFixedFace);
  }
  // A white picture with the test font selected and black text on a clear background.
  void Prepare(CImageDC& dc) {
    dc.SelectObject(&font_);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
  }
  CFont font_;
  // Given in pixels, so that 16 matches the em height of -16 asked of the GDI font.
  Gdiplus::Font gdiplusFont_{qvtest::kFixedFace, 16, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel};
  Gdiplus::SolidBrush black_{Gdiplus::Color(255, 0, 0, 0)};
};

// Where the picture is not white.
QRect InkedArea(const QImage& image) {
  // Starts as a null rectangle, which takes on the first inked pixel when united with it; a blank
  // picture therefore yields a null rectangle. The mask below leaves alpha out of the comparison.
  QRect area;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) area |= QRect(x, y, 1, 1);
  return area;
}

TEST_F(DrawnTextRecordTest, EachLineIsRecordedWhereItsLettersLand) {
  struct Case {
    const char* what;
    std::function<void(CImageDC&, Gdiplus::Font&, Gdiplus::SolidBrush&)> draw;
  } const cases[] = {
      {"DrawText, centred, past the origins",
       [](CImageDC& dc, Gdiplus::Font&, Gdiplus::SolidBrush&) {
         // The two origins shift the drawing by 7 - 2 = 5 across and 5 - 1 = 4 down. The text is
         // centred at (48, 20) in logical units and so lands at (53, 24) on the picture; a record
         // in logical units would miss the ink.
         dc.SetViewportOrg(7, 5);
         dc.SetWindowOrg(2, 1);
         CRect box(10, 10, 110, 50);
         dc.DrawText(QStringLiteral("abc"), &box, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
       }},
      {"TextOut from its right end on the baseline",
       [](CImageDC& dc, Gdiplus::Font&, Gdiplus::SolidBrush&) {
         // The point given is now the right end of the baseline, so the 24 pixel text runs from 66
         // to 90 and stands mostly above y = 40.
         dc.SetTextAlign(TA_RIGHT | TA_BASELINE);
         dc.TextOut(90, 40, QStringLiteral("abc"));
       }},
      {"ExtTextOut in its rectangle",
       [](CImageDC& dc, Gdiplus::Font&, Gdiplus::SolidBrush&) {
         const CRect box(20, 30, 80, 60);
         // The text covers 25 to 49 across and 32 to 52 down, inside the box, so the clipping
         // takes nothing from the ink being compared.
         dc.ExtTextOut(25, 32, ETO_CLIPPED, &box, QStringLiteral("abc"));
       }},
      {"DrawString, centred, on a moved surface",
       [](CImageDC& dc, Gdiplus::Font& font, Gdiplus::SolidBrush& brush) {
         Gdiplus::Graphics graphics(&dc);
         // Moves the layout rectangle from (10, 10) to (22, 13) on the picture.
         graphics.TranslateTransform(12, 3);
         Gdiplus::StringFormat format;
         format.SetAlignment(Gdiplus::StringAlignmentCenter);
         format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
         graphics.DrawString(QStringLiteral("abc"), -1, &font, Gdiplus::RectF(10, 10, 100, 40), &format, &brush);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CImageDC dc(200, 100);
    Prepare(dc);
    // Has to be in place before the case draws, since Take hands over the calls caught up to then.
    qv::DrawnTextRecording recording;
    c.draw(dc, gdiplusFont_, black_);
    const std::vector<qv::DrawnTextCall> calls = recording.Take();
    // Each case draws one text of one line; the checks below rely on both counts when they index.
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].lines.size(), 1u);
    const QRect recorded = qvtest::InkOf(calls[0].font, calls[0].lines[0]);
    const QRect inked = InkedArea(dc.Image());
    // Upright the letters' own extent; across the advance, which holds the letters.
    EXPECT_EQ(inked.top(), recorded.top());
    EXPECT_EQ(inked.bottom(), recorded.bottom());
    // The ink may be narrower than the advance and may stick out by one pixel at either side, but
    // no more.
    EXPECT_TRUE(recorded.adjusted(-1, 0, 1, 0).contains(inked)) << "letters across " << inked.left() << ".."
                                                                 << inked.right() << ", advance " << recorded.left()
                                                                 << ".." << recorded.right();
  }
}

TEST_F(DrawnTextRecordTest, CutTextsAndLettersOverOthersAreTold) {
  using Draw = std::function<void(CImageDC&, CImageDC&, Gdiplus::Font&, Gdiplus::SolidBrush&)>;
  // Makes a drawing step out of a text, a box and a format. The box is captured by value and the
  // lambda is mutable because DrawText takes the rectangle by a non-const address.
  auto text = [](const char* s, CRect box, UINT format) {
    return [s, box, format](CImageDC& dc) mutable { dc.DrawText(QString::fromLatin1(s), &box, format); };
  };
  const UINT line = DT_SINGLELINE | DT_NOPREFIX;
  struct Case {
    const char* what;
    Draw draw;
    const char* told;  // a part of the one fault told, or nothing
  } const cases[] = {
      {"a text in room enough", [&](CImageDC& dc, CImageDC&, auto&, auto&) { text("abc", {0, 0, 30, 20}, line)(dc); },
       nullptr},
      {"a text wider than its rectangle",
       [&](CImageDC& dc, CImageDC&, auto&, auto&) { text("abcdef", {0, 0, 30, 20}, line)(dc); }, "needs 48 px, has 30"},
      {"the same ended with an ellipsis",
       [&](CImageDC& dc, CImageDC&, auto&, auto&) { text("abcdef", {0, 0, 30, 20}, line | DT_END_ELLIPSIS)(dc); },
       nullptr},
      {"a rectangle lower than the letters",
       [&](CImageDC& dc, CImageDC&, auto&, auto&) { text("abc", {0, 0, 40, 10}, line | DT_VCENTER)(dc); },
       "is cut upright"},
      {"a text drawn past its rectangle, not cut there",
       [&](CImageDC& dc, CImageDC&, auto&, auto&) { text("abcdef", {0, 0, 30, 10}, line | DT_NOCLIP)(dc); }, nullptr},
      {"GDI+ cutting at a character",
       [](CImageDC& dc, CImageDC&, Gdiplus::Font& font, Gdiplus::SolidBrush& brush) {
         Gdiplus::Graphics graphics(&dc);
         // Without wrapping the text stays on one line, so the fault concerns its width and not
         // lost lines.
         Gdiplus::StringFormat format(Gdiplus::StringFormatFlagsNoWrap);
         graphics.DrawString(QStringLiteral("abcdef"), -1, &font, Gdiplus::RectF(0, 0, 30, 20), &format, &brush);
       },
       "needs 48 px, has 30"},
      {"GDI+ leaving wrapped lines out",
       [](CImageDC& dc, CImageDC&, Gdiplus::Font& font, Gdiplus::SolidBrush& brush) {
         Gdiplus::Graphics graphics(&dc);
         Gdiplus::StringFormat format;
         // "ab cd" would need 40 pixels, so at 30 each pair gets its own line. Three lines of 20
         // meet a box 20 high, and two are lost.
         graphics.DrawString(QStringLiteral("ab cd ef"), -1, &font, Gdiplus::RectF(0, 0, 30, 20), &format, &brush);
       },
       "loses 2 line(s)"},
      {"two texts over each other",
       [](CImageDC& dc, CImageDC&, auto&, auto&) {
         dc.TextOut(0, 0, QStringLiteral("abc"));
         // Covers 12 to 36 across and 6 to 26 down, which runs into the first text's 0 to 24 and 0
         // to 20.
         dc.TextOut(12, 6, QStringLiteral("def"));
       },
       "overlaps"},
      {"rectangles over each other, letters apart",
       [&](CImageDC& dc, CImageDC&, auto&, auto&) {
         text("abc", {0, 0, 100, 20}, line)(dc);
         // The boxes are identical, but the letters stand at 0 to 24 and at 76 to 100, so the
         // check has to compare letters and not rectangles.
         text("def", {0, 0, 100, 20}, line | DT_RIGHT)(dc);
       },
       nullptr},
      {"a text over its shadow",
       [&](CImageDC& dc, CImageDC&, auto&, auto&) {
         // The same text one pixel off is taken as a shadow, although the letters overlap almost
         // entirely.
         text("abc", {1, 1, 60, 21}, line)(dc);
         text("abc", {0, 0, 60, 20}, line)(dc);
       },
       nullptr},
      {"texts of two paints at one place",
       [&](CImageDC& dc, CImageDC& other, auto&, auto&) {
         text("abc", {0, 0, 60, 20}, line)(dc);
         // Goes to the second picture, so equal coordinates do not mean the texts meet.
         text("def", {0, 0, 60, 20}, line)(other);
       },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CImageDC dc(120, 60);
    CImageDC other(120, 60);
    Prepare(dc);
    Prepare(other);
    // One recording catches both pictures, so the checks must tell their texts apart.
    qv::DrawnTextRecording recording;
    c.draw(dc, other, gdiplusFont_, black_);
    const std::vector<std::string> faults = qvtest::DrawnTextFaults(recording.Take(), {});
    if (c.told == nullptr) {
      EXPECT_EQ(faults, std::vector<std::string>{});
    } else {
      // Exactly one fault is wanted, so a cut reported twice fails as well. Only a part of its
      // wording is compared.
      ASSERT_EQ(faults.size(), 1u);
      EXPECT_NE(faults[0].find(c.told), std::string::npos) << faults[0];
    }
  }
}

}  // namespace
