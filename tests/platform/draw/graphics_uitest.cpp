// The GDI+-like layer with the fixed-metrics font (em 16 pixels: Latin 8 wide,
// lines 20 high).
#include <gtest/gtest.h>

#include <QPainter>
#include <set>

#include "platform/draw/graphics.h"
#include "platform/draw/memory_dc.h"
#include "support/fixed_font.h"

namespace {

using namespace Gdiplus;

// The fixture gives the tests a font whose sizes are known in advance, so expected widths and
// pixels can be worked out by hand. GoogleTest constructs the fixture, font_ included, before it
// calls SetUp, so in the first test font_ names a face that has not been loaded yet.
class GraphicsTest : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so no metric is compared against
  // some substitute font.
  void SetUp() override { ASSERT_TRUE(qvtest::LoadFixedFont()); }
  Font font_{qvtest::kFixedFace, 16, FontStyleRegular, UnitPixel};
};

TEST_F(GraphicsTest, MeasureStringWrapsTrimsAndKeepsOneLine) {
  CImageDC dc(10, 10);
  Graphics g(&dc);
  struct Case {
    const char* what;
    const char* text;
    RectF layout;
    INT flags;
    StringTrimming trimming;
    REAL width, height;
  };
  // Widths are 8 per letter and heights 20 per line. "abc def" needs 56, so in a 40-wide box it
  // becomes two lines of 24. "abcdefghij" needs 80: wrapped it gives two lines of 5 letters, and
  // unwrapped with an ellipsis it is held to 40. In the last case three lines would need 60 of the
  // 40 available. Two lines remain, and the width of 32 is that of three letters plus one cell for
  // the ellipsis. An all-zero layout means no limit.
  const Case cases[] = {
      {"unbounded", "abc", {0, 0, 0, 0}, 0, StringTrimmingCharacter, 24, 20},
      {"wraps between words", "abc def", {0, 0, 40, 100}, 0, StringTrimmingCharacter, 24, 40},
      {"breaks a long word", "abcdefghij", {0, 0, 40, 100}, 0, StringTrimmingCharacter, 40, 40},
      {"no wrap with an ellipsis character", "abcdefghij", {0, 0, 40, 20}, StringFormatFlagsNoWrap,
       StringTrimmingEllipsisCharacter, 40, 20},
      {"no wrap without trimming overflows", "abcdefghij", {0, 0, 40, 20}, StringFormatFlagsNoWrap,
       StringTrimmingNone, 80, 20},
      {"lines below the box are trimmed", "aaa bbb ccc", {0, 0, 32, 40}, 0, StringTrimmingEllipsisCharacter, 32, 40},
  };
  for (const Case& c : cases) {
    StringFormat format;
    format.SetFormatFlags(c.flags);
    format.SetTrimming(c.trimming);
    RectF bounds;
    // The length -1 asks for the whole string. The assertion is fatal because bounds means nothing
    // after a failed call.
    ASSERT_EQ(g.MeasureString(QString::fromUtf8(c.text), -1, &font_, c.layout, &format, &bounds), Ok) << c.what;
    EXPECT_FLOAT_EQ(bounds.Width, c.width) << c.what;
    EXPECT_FLOAT_EQ(bounds.Height, c.height) << c.what;
  }
}

TEST_F(GraphicsTest, DrawStringAlignsHorizontallyAndVertically) {
  struct Case {
    StringAlignment align, line;
    QPoint inked, blank;
  };
  // The glyph box of "a" spans x 2..6 and y 5..15 of its 8 x 20 cell.
  const Case cases[] = {
      {StringAlignmentNear, StringAlignmentNear, {4, 10}, {12, 10}},
      {StringAlignmentCenter, StringAlignmentNear, {46, 10}, {4, 10}},
      {StringAlignmentFar, StringAlignmentNear, {96, 10}, {4, 10}},
      {StringAlignmentNear, StringAlignmentCenter, {4, 30}, {4, 10}},
      {StringAlignmentNear, StringAlignmentFar, {4, 50}, {4, 30}},
  };
  for (const Case& c : cases) {
    CImageDC dc(100, 60, RGB(255, 255, 255));
    {
      Graphics g(&dc);
      StringFormat format;
      format.SetAlignment(c.align);
      format.SetLineAlignment(c.line);
      SolidBrush black(Color(255, 0, 0, 0));
      // The centred case draws two letters: 16 pixels start at x 42, so the first glyph spans
      // 44..48 and covers the probe at 46. A single letter would start at 46, its glyph at 48, and
      // the probe would miss it.
      g.DrawString(c.align == StringAlignmentCenter ? "aa" : "a", -1, &font_, RectF(0, 0, 100, 60), &format, &black);
    }
    EXPECT_EQ(dc.GetPixel(c.inked.x(), c.inked.y()), RGB(0, 0, 0)) << c.align << "," << c.line;
    EXPECT_EQ(dc.GetPixel(c.blank.x(), c.blank.y()), RGB(255, 255, 255)) << c.align << "," << c.line;
  }
}

TEST_F(GraphicsTest, ArgbBrushesAndImageSourceRectangles) {
  CImageDC dc(20, 20, RGB(255, 255, 255));
  // The fourth pixel is left unset on purpose: the last check below relies on it being
  // transparent.
  Bitmap strip(4, 1);
  strip.SetPixel(0, 0, Color(255, 255, 0, 0));
  strip.SetPixel(1, 0, Color(255, 0, 255, 0));
  strip.SetPixel(2, 0, Color(255, 0, 0, 255));
  {
    Graphics g(&dc);
    // Alpha 128 of black over white leaves 255 * 127 / 255 = 127 in each channel; the check allows
    // 2 for rounding.
    SolidBrush half(Color(128, 0, 0, 0));
    g.FillRectangle(&half, 0, 0, 10, 10);
    // Nearest neighbour keeps the red and blue neighbours from blending into the single green
    // pixel when it is enlarged.
    g.SetInterpolationMode(InterpolationModeNearestNeighbor);
    // Source pixel (1, 0) alone is stretched to 4 x 4, so both corners probed later, (11, 11) and
    // (13, 13), must be pure green.
    g.DrawImage(&strip, Rect(10, 10, 4, 4), 1, 0, 1, 1, UnitPixel);
    // Drawn at its own size from x 10, the strip puts blue at x 12 and the unset pixel at x 13.
    g.DrawImage(&strip, GdipRect{10, 0, 4, 1});
    // The failing call must both return its status and leave it for GetLastStatus. It comes after
    // the drawing, so it cannot affect the pixels checked below.
    EXPECT_EQ(g.DrawImage(nullptr, 0, 0), InvalidParameter);
    EXPECT_EQ(g.GetLastStatus(), InvalidParameter);
  }
  EXPECT_NEAR(GetRValue(dc.GetPixel(5, 5)), 127, 2);
  EXPECT_EQ(dc.GetPixel(11, 11), RGB(0, 255, 0)) << "the source part, scaled";
  EXPECT_EQ(dc.GetPixel(13, 13), RGB(0, 255, 0));
  EXPECT_EQ(dc.GetPixel(12, 0), RGB(0, 0, 255));
  EXPECT_EQ(dc.GetPixel(13, 0), RGB(255, 255, 255)) << "transparent pixels leave the target";
}

// A stretched sample paints what QPainter's own stretch paints, pixel for pixel, in
// both interpolations: one colour (drawn as a fill), several colours, a translucent
// one, beside a neighbour of another colour, and stretched taller than one band.
TEST_F(GraphicsTest, AStretchedSamplePaintsAsThePaintersStretch) {
  QImage picture(8, 8, QImage::Format_ARGB32);
  picture.fill(QColor(10, 120, 200));
  picture.setPixelColor(7, 7, QColor(250, 0, 0));
  picture.setPixelColor(0, 7, QColor(10, 120, 200, 90));
  struct Case {
    const char* what;
    QRect source;
    int height;
  } cases[] = {
      {"one colour beside another", QRect(4, 4, 3, 3), 17},
      {"two colours", QRect(5, 5, 3, 3), 17},
      {"translucent", QRect(0, 7, 1, 1), 17},
      {"two colours, taller than a band", QRect(5, 5, 3, 3), 150},
      {"the whole picture, taller than a band", QRect(0, 0, 8, 8), 151},
  };
  for (const Case& c : cases) {
    for (const bool smooth : {false, true}) {
      CImageDC ours(40, 160, RGB(255, 255, 255));
      // The copy is taken before anything is drawn, so both images start with the same size,
      // format and white ground, and a difference can come only from the stretch.
      QImage expected = ours.Image().copy();
      const QRectF dest(3, 2, 31, c.height);
      {
        Graphics g(&ours);
        g.SetInterpolationMode(smooth ? InterpolationModeHighQualityBicubic : InterpolationModeNearestNeighbor);
        Bitmap image(picture);
        g.DrawImage(&image, Rect(3, 2, 31, c.height), c.source.x(), c.source.y(), c.source.width(),
                    c.source.height(), UnitPixel);
      }
      {
        // The painter lives in its own block because it must have ended before its image is
        // compared.
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
        painter.drawImage(dest, picture, QRectF(c.source));
      }
      EXPECT_EQ(ours.Image(), expected) << c.what << (smooth ? ", smooth" : ", nearest");
    }
  }
}

TEST_F(GraphicsTest, SharesTheDcPainterWithoutDisturbingGdiState) {
  CImageDC dc(20, 20, RGB(255, 255, 255));
  {
    Graphics g(&dc);
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    // The origin moves through the DC while the Graphics is alive. Logical (5, 5) is now device
    // (0, 0), so the ellipse below covers device 0..10 with its centre at (5, 5).
    dc.SetWindowOrg(5, 5);
    CBrush red(RGB(255, 0, 0));
    CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
    dc.SelectObject(&red);
    dc.SelectObject(&pen);
    dc.Ellipse(5, 5, 15, 15);  // GDI shapes stay hard-edged under an antialiasing Graphics
    // The stock objects replace the brush and pen before those are destroyed at the end of the
    // block; GDI requires an object to be out of the DC before it is deleted.
    dc.SelectStockObject(WHITE_BRUSH);
    dc.SelectStockObject(BLACK_PEN);
  }
  // The Graphics restored the painter; the DC's origin is still in force.
  dc.FillSolidRect(19, 19, 1, 1, RGB(0, 0, 255));
  // GetPixel takes logical coordinates too: (19, 19) minus the origin (5, 5) is device (14, 14),
  // which is read again under that name once the origin is back at zero.
  EXPECT_EQ(dc.GetPixel(19, 19), RGB(0, 0, 255));
  dc.SetWindowOrg(0, 0);
  EXPECT_EQ(dc.GetPixel(14, 14), RGB(0, 0, 255));
  EXPECT_EQ(dc.GetPixel(5, 5), RGB(255, 0, 0)) << "ellipse centre at device (5, 5)";
  for (int y = 0; y < 20; ++y) {
    // The columns stop before 14 to leave out the blue pixel at (14, 14). A smoothed edge would
    // leave pinks between red and white and fail here.
    for (int x = 0; x < 14; ++x) {
      const COLORREF c = dc.GetPixel(x, y);
      ASSERT_TRUE(c == RGB(255, 255, 255) || c == RGB(255, 0, 0)) << x << "," << y;
    }
  }
}

TEST(GdiplusBrushes, VerticalGradientAndColourMatrix) {
  CImageDC dc(10, 101, RGB(255, 255, 255));
  Bitmap dot(1, 1);
  dot.SetPixel(0, 0, Color(255, 200, 100, 50));
  {
    Graphics g(&dc);
    // Blue rises from 0 to 200 over 101 rows, about 2 a row: near 4 at row 2, 100 at row 50 and
    // 198 at row 99.
    LinearGradientBrush fade(Rect(0, 0, 10, 101), Color(255, 0, 0, 0), Color(255, 0, 0, 200),
                             LinearGradientModeVertical);
    g.FillRectangle(&fade, 0, 0, 10, 101);
    // A grey-out matrix: every channel becomes the mean of the three.
    ColorMatrix grey;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) grey.m[i][j] = 1.0f / 3;
    // This element carries alpha through unchanged; at 0 the dot would be drawn fully transparent.
    grey.m[3][3] = 1;
    ImageAttributes attributes;
    attributes.SetColorMatrix(&grey);
    // The dot goes over the gradient at (0, 0), while the gradient is probed in column 5, so the
    // two checks do not meet. The mean of 200, 100 and 50 is 116.7, hence 117.
    g.DrawImage(&dot, Rect(0, 0, 1, 1), 0, 0, 1, 1, UnitPixel, &attributes);
  }
  EXPECT_LT(GetBValue(dc.GetPixel(5, 2)), 10) << "dark at the top";
  EXPECT_NEAR(GetBValue(dc.GetPixel(5, 50)), 100, 4) << "half way down";
  EXPECT_GT(GetBValue(dc.GetPixel(5, 99)), 190) << "the end colour at the bottom";
  EXPECT_EQ(GetRValue(dc.GetPixel(5, 50)), 0) << "vertical: no change across";
  const COLORREF g = dc.GetPixel(0, 0);
  EXPECT_NEAR(GetRValue(g), 117, 2);
  EXPECT_EQ(GetRValue(g), GetGValue(g));
  EXPECT_EQ(GetGValue(g), GetBValue(g));
}

TEST(GdiplusColor, ColorRefConversions) {
  Color c;
  // A COLORREF keeps red in its lowest byte and an ARGB value keeps blue there, so the conversion
  // has to swap them: 0x00030201 becomes 0xFF010203, with full alpha added. The way back drops the
  // alpha.
  c.SetFromCOLORREF(RGB(1, 2, 3));
  EXPECT_EQ(c.GetValue(), 0xFF010203u);
  EXPECT_EQ(Color(0x32, 1, 2, 3).ToCOLORREF(), RGB(1, 2, 3));
  EXPECT_EQ(Color::MakeARGB(0x80, 0x10, 0x20, 0x30), 0x80102030u);
}

TEST_F(GraphicsTest, FontFromLogFontUsesTheEmHeight) {
  LOGFONT lf;
  lf.lfHeight = 20;  // cell height: em 16 with the test font
  lf.lfWeight = FW_BOLD;
  SetLogFontFace(lf, qvtest::kFixedFace);
  Font f(nullptr, &lf);
  EXPECT_FLOAT_EQ(f.GetSize(), 16);
  EXPECT_EQ(f.GetStyle(), FontStyleBold);
  // 12 points * 96 / 72 = 16 pixels.
  EXPECT_FLOAT_EQ(Font("x", 12, FontStyleRegular, UnitPoint).EmPixels(), 16) << "points at 96 dpi";
  CFont gdi;
  gdi.CreateFontIndirect(&lf);
  // The same LOGFONT reaches the Font by way of a CFont here, so size and face must survive that
  // detour.
  const Font fromGdi(nullptr, &gdi);
  EXPECT_FLOAT_EQ(fromGdi.GetSize(), 16);
  EXPECT_EQ(fromGdi.GetFamilyName(), qvtest::kFixedFace);
  const StringFormat copy(StringFormat::GenericTypographic());
  EXPECT_EQ(copy.GetFormatFlags(), StringFormat::GenericTypographic()->GetFormatFlags());
}

}  // namespace

namespace {

// The rows and columns of the image that hold anything but the white ground.
struct InkedLines {
  std::set<int> rows, columns;
};

// Scans the size x size square from the origin and counts a pixel as ink on the slightest
// departure from white, so a faint smoothing fringe shows up as an extra row or column. Size must
// not exceed the image.
InkedLines InkOf(CImageDC& dc, int size) {
  InkedLines ink;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      if (dc.GetPixel(x, y) == RGB(255, 255, 255)) continue;
      ink.rows.insert(y);
      ink.columns.insert(x);
    }
  }
  return ink;
}

}  // namespace

TEST(GdiplusPens, AOnePixelFrameAtWholeCoordinatesIsOneRowAndColumnInItsColour) {
  const COLORREF frameColour = RGB(0xDD, 0xDD, 0xDD);
  for (SmoothingMode mode : {SmoothingModeDefault, SmoothingModeNone, SmoothingModeAntiAlias, SmoothingModeHighQuality}) {
    CImageDC dc(20, 20, RGB(255, 255, 255));
    {
      Graphics g(&dc);
      g.SetSmoothingMode(mode);
      const Pen pen(Color(255, 0xDD, 0xDD, 0xDD), 1.0f);
      // The far edges are inclusive: x 3 plus width 10 inks column 13, and y 4 plus height 8 inks
      // row 12. A one-pixel pen centred on whole coordinates would, if smoothed naively, spread
      // over two rows at half strength; the checks on position and on exact colour rule that out
      // in the four modes.
      g.DrawRectangle(&pen, 3, 4, 10, 8);
      g.DrawLine(&pen, 3, 17, 13, 17);
    }
    const InkedLines ink = InkOf(dc, 20);
    EXPECT_EQ(ink.rows, (std::set<int>{4, 5, 6, 7, 8, 9, 10, 11, 12, 17})) << "mode " << mode;
    EXPECT_EQ(ink.columns, (std::set<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})) << "mode " << mode;
    for (int x = 3; x <= 13; ++x) {
      EXPECT_EQ(dc.GetPixel(x, 4), frameColour) << "top edge, mode " << mode << ", x " << x;
      EXPECT_EQ(dc.GetPixel(x, 12), frameColour) << "bottom edge, mode " << mode << ", x " << x;
      EXPECT_EQ(dc.GetPixel(x, 17), frameColour) << "line, mode " << mode << ", x " << x;
    }
    // The rows 4 and 12 are left out because there the inside probe at x 8 would hit the frame
    // itself.
    for (int y = 5; y <= 11; ++y) {
      EXPECT_EQ(dc.GetPixel(3, y), frameColour) << "left edge, mode " << mode << ", y " << y;
      EXPECT_EQ(dc.GetPixel(13, y), frameColour) << "right edge, mode " << mode << ", y " << y;
      EXPECT_EQ(dc.GetPixel(8, y), RGB(255, 255, 255)) << "inside, mode " << mode << ", y " << y;
    }
  }
}

TEST(GdiplusPens, ANewGraphicsDrawsUnsmoothedWhateverTheDcPainterWasLeftWith) {
  CImageDC dc(20, 20, RGB(255, 255, 255));
  // Leaves the shared painter in the state that the new Graphics has to override, since
  // SetSmoothingMode is never called on it.
  dc.Painter()->setRenderHint(QPainter::Antialiasing, true);
  {
    Graphics g(&dc);
    const Pen pen(Color(255, 0, 0, 0), 1.0f);
    g.DrawLine(&pen, 2.0f, 2.0f, 17.0f, 9.0f);  // a slanted line: smoothing would leave grey pixels
  }
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      const COLORREF c = dc.GetPixel(x, y);
      ASSERT_TRUE(c == RGB(255, 255, 255) || c == RGB(0, 0, 0)) << x << "," << y;
    }
  }
}
