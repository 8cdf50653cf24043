// Pixels drawn through CDC: fills, frames, lines without their end point, clipping,
// origins, blits between memory DCs and onto pictures with and without alpha, text
// extents and LOGFONT heights, with the fixed-metrics test font.
#include <gtest/gtest.h>

#include "support/geometry_printers.h"

#include "platform/draw/dc.h"
#include "platform/draw/memory_dc.h"

#include <QPainter>
#include <QPixmap>
#include "support/fixed_font.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A memory DC with its own bitmap, as painting code makes them.
struct MemoryDc {
  MemoryDc(int w, int h, COLORREF fill) {
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateCompatibleBitmap(&dc, w, h);
    old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, w, h, fill);
  }
  ~MemoryDc() { dc.SelectObject(old); }
  CDC dc;
  CBitmap bitmap;
  CBitmap* old = nullptr;
};

TEST(DcPixels, MemoryDcBlitCopiesExactPixels) {
  MemoryDc source(10, 10, kRed);
  source.dc.FillSolidRect(2, 2, 3, 3, kBlue);
  CImageDC target(20, 20, kWhite);
  ASSERT_TRUE(target.BitBlt(5, 5, 10, 10, &source.dc, 0, 0, SRCCOPY));
  struct { int x, y; COLORREF c; } expected[] = {
      {4, 4, kWhite}, {5, 5, kRed}, {7, 7, kBlue}, {9, 9, kBlue}, {10, 10, kRed}, {14, 14, kRed}, {15, 15, kWhite}};
  for (const auto& e : expected) EXPECT_EQ(target.GetPixel(e.x, e.y), e.c) << e.x << "," << e.y;

  // A source offset and a copy of a DC onto itself.
  target.BitBlt(0, 0, 3, 3, &target, 6, 6, SRCCOPY);
  EXPECT_EQ(target.GetPixel(0, 0), kRed);
  EXPECT_EQ(target.GetPixel(1, 1), kBlue);
}

// Unstretched copies read another DC's pixels where they lie; what they leave in the
// target must be what a copy taken out first leaves, at every edge.
TEST(DcPixels, UnstretchedCopiesLeaveWhatACopyTakenOutFirstLeaves) {
  struct BlitCase {
    const char* what;
    COLORREF fill;  // the target's
    int x, y, width, height, srcX, srcY;
    DWORD rop;
    std::vector<std::pair<CPoint, COLORREF>> expected;
  };
  const std::vector<BlitCase> cases = {
      {"inside, from a source offset", kWhite, 2, 2, 4, 4, 1, 1, SRCCOPY,
       {{{1, 1}, kWhite}, {{2, 2}, kRed}, {{3, 3}, kRed}, {{4, 4}, kBlue}, {{5, 5}, kBlue}, {{6, 6}, kWhite}}},
      {"reaching past the source's edge: the outside comes as black", kWhite, 0, 0, 6, 6, 7, 7, SRCCOPY,
       {{{0, 0}, kRed}, {{2, 2}, kRed}, {{3, 3}, kBlack}, {{5, 5}, kBlack}, {{6, 6}, kWhite}}},
      {"or-ed into the target", kGreen, 0, 0, 4, 4, 2, 2, SRCPAINT,
       {{{0, 0}, RGB(255, 255, 0)}, {{1, 1}, RGB(0, 255, 255)}, {{4, 4}, kGreen}}},
  };
  for (const BlitCase& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryDc source(10, 10, kRed);
    source.dc.FillSolidRect(3, 3, 4, 4, kBlue);
    CImageDC target(12, 12, c.fill);
    ASSERT_TRUE(target.BitBlt(c.x, c.y, c.width, c.height, &source.dc, c.srcX, c.srcY, c.rop));
    for (const auto& [point, colour] : c.expected)
      EXPECT_EQ(target.GetPixel(point.x, point.y), colour) << point.x << "," << point.y;
  }
}

// A plain copy replaces the target's pixels, as Qt's source mode does, onto pictures
// with and without alpha, whether the source is opaque (drawn as a blend, which gives
// the same) or has see-through pixels (copied as they are).
TEST(DcPixels, PlainCopiesReplaceTheTargetsPixelsOpaqueOrNot) {
  QImage opaque(40, 120, QImage::Format_ARGB32_Premultiplied);
  opaque.fill(QColor(10, 200, 30));
  QImage seeThrough = opaque;
  seeThrough.setPixelColor(5, 7, QColor(255, 0, 0, 128));
  seeThrough.setPixelColor(6, 7, QColor(0, 0, 0, 0));
  for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
    for (const QImage* pixels : {&opaque, &seeThrough}) {
      SCOPED_TRACE(testing::Message() << "format " << format << (pixels == &opaque ? ", opaque" : ", see-through"));
      CDC source;
      source.CreateCompatibleDC(nullptr);
      CBitmap bitmap;
      ASSERT_TRUE(bitmap.CreateFromImage(*pixels));
      CBitmap* old = source.SelectObject(&bitmap);
      QImage target(60, 140, format);
      target.fill(QColor(0, 0, 255));
      QImage expected = target;
      {
        QPainter painter(&expected);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(3, 4), *pixels);
      }
      {
        QPainter painter(&target);
        CDC dc;
        ASSERT_TRUE(dc.AttachPainter(&painter));
        ASSERT_TRUE(dc.BitBlt(3, 4, 40, 120, &source, 0, 0, SRCCOPY));
        dc.DetachPainter();
      }
      EXPECT_EQ(target, expected);
      source.SelectObject(old);
    }
  }
}

TEST(DcPixels, StretchAlphaAndTransparentBlits) {
  MemoryDc source(2, 1, kBlack);
  source.dc.SetPixel(1, 0, kWhite);
  CImageDC target(8, 8, kWhite);
  target.StretchBlt(0, 0, 8, 4, &source.dc, 0, 0, 2, 1, SRCCOPY);
  EXPECT_EQ(target.GetPixel(0, 0), kBlack);
  EXPECT_EQ(target.GetPixel(3, 3), kBlack);
  EXPECT_EQ(target.GetPixel(4, 3), kWhite);
  EXPECT_EQ(target.GetPixel(0, 4), kWhite);

  MemoryDc black(4, 4, kBlack);
  CImageDC half(4, 4, kWhite);
  half.AlphaBlend(0, 0, 4, 4, &black.dc, 0, 0, 4, 4, BLENDFUNCTION{AC_SRC_OVER, 0, 128, 0});
  const int grey = GetRValue(half.GetPixel(1, 1));
  EXPECT_NEAR(grey, 127, 2);

  MemoryDc keyed(2, 1, kGreen);
  keyed.dc.SetPixel(1, 0, kRed);
  CImageDC over(2, 1, kWhite);
  over.TransparentBlt(0, 0, 2, 1, &keyed.dc, 0, 0, 2, 1, kGreen);
  EXPECT_EQ(over.GetPixel(0, 0), kWhite) << "the key colour leaves the target alone";
  EXPECT_EQ(over.GetPixel(1, 0), kRed);
}

TEST(DcPixels, RectanglesLinesAndTheirEdges) {
  CImageDC dc(20, 20, kWhite);
  CPen pen(PS_SOLID, 1, kBlue);
  CBrush brush(kRed);
  CPen* oldPen = dc.SelectObject(&pen);
  CBrush* oldBrush = dc.SelectObject(&brush);
  dc.Rectangle(2, 2, 8, 8);
  EXPECT_EQ(dc.GetPixel(2, 2), kBlue);
  EXPECT_EQ(dc.GetPixel(7, 7), kBlue) << "the frame lies inside right-1, bottom-1";
  EXPECT_EQ(dc.GetPixel(4, 4), kRed);
  EXPECT_EQ(dc.GetPixel(8, 8), kWhite);

  // Each line paints its start and the pixel before its end, never the end point.
  struct Line {
    CPoint from, beforeEnd, to;
  };
  const Line lines[] = {
      {{0, 12}, {4, 12}, {5, 12}},     // horizontal
      {{10, 19}, {10, 15}, {10, 14}},  // vertical, drawn upwards
      {{12, 0}, {15, 3}, {16, 4}},     // diagonal
  };
  for (const Line& line : lines) {
    SCOPED_TRACE(::testing::Message() << "line to " << line.to.x << ", " << line.to.y);
    dc.MoveTo(line.from);
    dc.LineTo(line.to);
    EXPECT_EQ(dc.GetPixel(line.from), kBlue);
    EXPECT_EQ(dc.GetPixel(line.beforeEnd), kBlue);
    EXPECT_EQ(dc.GetPixel(line.to), kWhite) << "the end point is not painted";
    EXPECT_EQ(dc.GetCurrentPosition(), line.to);
  }

  dc.SelectStockObject(NULL_PEN);
  dc.Rectangle(10, 10, 13, 13);
  EXPECT_EQ(dc.GetPixel(11, 11), kRed);
  EXPECT_EQ(dc.GetPixel(12, 12), kWhite) << "without a pen the fill is one pixel smaller";
  dc.SelectObject(oldPen);
  dc.SelectObject(oldBrush);
}

TEST(DcPixels, ClippingAndOrigins) {
  CImageDC dc(20, 20, kWhite);
  dc.IntersectClipRect(0, 0, 3, 3);
  dc.FillSolidRect(0, 0, 20, 20, kGreen);
  EXPECT_EQ(dc.GetPixel(2, 2), kGreen);
  EXPECT_EQ(dc.GetPixel(3, 3), kWhite);
  CRect box;
  EXPECT_EQ(dc.GetClipBox(&box), SIMPLEREGION);
  EXPECT_EQ(box, CRect(0, 0, 3, 3));
  dc.SelectClipRgn(nullptr);

  dc.ExcludeClipRect(5, 5, 10, 10);
  dc.FillSolidRect(0, 0, 20, 20, kRed);
  EXPECT_EQ(dc.GetPixel(7, 7), kWhite);
  EXPECT_EQ(dc.GetPixel(12, 12), kRed);
  dc.SelectClipRgn(nullptr);

  // A window origin at the painted rectangle's corner, as memory DCs of a part of a
  // window use it: logical (5, 5) is device (0, 0).
  dc.SetWindowOrg(5, 5);
  dc.FillSolidRect(5, 5, 1, 1, kBlue);
  EXPECT_EQ(dc.GetPixel(5, 5), kBlue);
  dc.SetWindowOrg(0, 0);
  EXPECT_EQ(dc.GetPixel(0, 0), kBlue);

  const int saved = dc.SaveDC();
  dc.SetTextColor(kRed);
  dc.IntersectClipRect(0, 0, 1, 1);
  dc.RestoreDC(saved);
  EXPECT_EQ(dc.GetTextColor(), kBlack);
  EXPECT_EQ(dc.GetClipBox(&box), SIMPLEREGION);
  EXPECT_EQ(box, CRect(0, 0, 20, 20));
}

TEST(DcPixels, PixmapDcAndFilledShapes) {
  QPixmap pixmap(10, 10);
  pixmap.fill(Qt::white);
  {
    qv::PixmapDC dc(&pixmap);
    CBrush brush(kRed);
    dc.SelectObject(&brush);
    dc.SelectStockObject(NULL_PEN);
    const POINT triangle[] = {{0, 0}, {9, 0}, {0, 9}};
    dc.Polygon(triangle, 3);
    EXPECT_EQ(dc.GetPixel(1, 1), kRed) << "a raster pixmap reads back while drawing";
    EXPECT_EQ(dc.GetPixel(10, 10), CLR_INVALID) << "outside the target";
    dc.SelectStockObject(WHITE_BRUSH);
  }
  const QImage drawn = pixmap.toImage();
  EXPECT_EQ(drawn.pixel(1, 1), qRgb(255, 0, 0));
  EXPECT_EQ(drawn.pixel(8, 8), qRgb(255, 255, 255));

  CImageDC dc(20, 20, kWhite);
  CBrush blue(kBlue);
  dc.SelectObject(&blue);
  dc.SelectStockObject(NULL_PEN);
  dc.RoundRect(0, 0, 20, 20, 8, 8);
  EXPECT_EQ(dc.GetPixel(10, 10), kBlue);
  EXPECT_EQ(dc.GetPixel(0, 0), kWhite) << "rounded corner";
  dc.Ellipse(0, 0, 0, 0);  // empty: draws nothing, does not fail
  dc.SelectStockObject(WHITE_BRUSH);
}

TEST(DcPixels, FillSolidRectSetsTheBackgroundColour) {
  CImageDC dc(4, 4, kWhite);
  dc.FillSolidRect(0, 0, 1, 1, kGreen);
  EXPECT_EQ(dc.GetBkColor(), kGreen);
}

class DcText : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(qvtest::LoadFixedFont()); }
  static void MakeFont(CFont& font, int height, int weight = FW_NORMAL) {
    font.CreateFont(height, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, qvtest::kFixedFace);
  }
};

TEST_F(DcText, LogFontHeightFollowsTheWindowsRule) {
  // The test font's cell is 1.25 em: a positive height asks for the cell, a
  // negative one for the em.
  struct Case {
    int lfHeight;
    int charWidth;
    int cellHeight;
  };
  const Case cases[] = {{-16, 8, 20}, {20, 8, 20}, {-20, 10, 25}, {25, 10, 25}, {-8, 4, 10}, {10, 4, 10}};
  CImageDC dc(10, 10);
  for (const Case& c : cases) {
    CFont font;
    MakeFont(font, c.lfHeight);
    dc.SelectObject(&font);
    TEXTMETRIC tm;
    ASSERT_TRUE(dc.GetTextMetrics(&tm));
    EXPECT_EQ(tm.tmHeight, c.cellHeight) << c.lfHeight;
    EXPECT_EQ(dc.GetTextExtent("a").cx, c.charWidth) << c.lfHeight;
    LOGFONT back;
    font.GetLogFont(&back);
    EXPECT_EQ(back.lfHeight, c.lfHeight) << "the record keeps what was asked";
    dc.SelectStockObject(SYSTEM_FONT);
  }
}

TEST_F(DcText, TextExtents) {
  CImageDC dc(10, 10);
  CFont font;
  MakeFont(font, -16);
  dc.SelectObject(&font);
  struct Case {
    const char* text;
    int count;
    CSize size;
  };
  const Case cases[] = {{"abc", -1, {24, 20}}, {"", -1, {0, 20}},   {"한글", -1, {32, 20}},
                        {"a b", -1, {24, 20}}, {"abcdef", 2, {16, 20}}, {"가a", -1, {24, 20}}};
  for (const Case& c : cases) EXPECT_EQ(dc.GetTextExtent(QString::fromUtf8(c.text), c.count), c.size) << c.text;
  dc.SetTextCharacterExtra(2);
  EXPECT_EQ(dc.GetTextExtent("abc").cx, 30) << "extra spacing after every character";
}

TEST_F(DcText, DrawTextPaintsGlyphsInPlaceAndClips) {
  CImageDC dc(100, 40, kWhite);
  CFont font;
  MakeFont(font, -16);
  dc.SelectObject(&font);
  dc.SetTextColor(kBlack);
  dc.SetBkMode(TRANSPARENT);
  // The test font's Latin glyph is a box from 0.1 to 0.4 em across and up to 0.7 em
  // above the baseline (at 16 pixels: x 2..6, y 5..15 of its cell).
  CRect rc(0, 0, 100, 20);
  dc.DrawText("a", &rc, DT_SINGLELINE | DT_RIGHT);
  EXPECT_EQ(dc.GetPixel(96, 10), kBlack);
  EXPECT_EQ(dc.GetPixel(90, 10), kWhite);
  EXPECT_EQ(dc.GetPixel(4, 10), kWhite);

  dc.SetBkMode(OPAQUE);
  dc.SetBkColor(kGreen);
  CRect second(0, 20, 100, 40);
  dc.DrawText("a", &second, DT_SINGLELINE);
  EXPECT_EQ(dc.GetPixel(4, 30), kBlack);
  EXPECT_EQ(dc.GetPixel(0, 22), kGreen) << "opaque mode fills the text cell";
  EXPECT_EQ(dc.GetPixel(9, 22), kWhite) << "only the text's cell";

  CImageDC clipped(40, 20, kWhite);
  clipped.SelectObject(&font);
  clipped.SetBkMode(TRANSPARENT);
  CRect narrow(0, 0, 10, 20);
  clipped.DrawText("aaaa", &narrow, DT_SINGLELINE);
  EXPECT_EQ(clipped.GetPixel(12, 10), kWhite) << "cut at the rectangle";
  clipped.DrawText("aaaa", &narrow, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_EQ(clipped.GetPixel(12, 10), kBlack);
}

TEST_F(DcText, ObjectsOutliveTheirOwnersWhileSelected) {
  CImageDC dc(40, 20, kWhite);
  {
    CFont font;
    MakeFont(font, -16);
    dc.SelectObject(&font);
    CBrush brush(kRed);
    dc.SelectObject(&brush);
  }
  // The owners are gone; the DC still draws with their descriptions.
  EXPECT_EQ(dc.GetTextExtent("ab").cx, 16);
  dc.Rectangle(0, 0, 5, 5);
  EXPECT_EQ(dc.GetPixel(2, 2), kRed);
  EXPECT_EQ(dc.SelectObject(static_cast<CFont*>(nullptr)), nullptr);
  CFont empty;
  EXPECT_EQ(dc.SelectObject(&empty), nullptr) << "a font never created is refused";
}

}  // namespace
