// The paint memory DCs: background fill (also over a kept picture), logical
// coordinates of the target, one copy at the end, the clip box as the default
// rectangle, copy-first, and printing targets drawn straight and left alive.
#include "ui/skin/mem_dc.h"

#include <QFileInfo>
#include <QPdfWriter>
#include <gtest/gtest.h>

#include "platform/draw/memory_dc.h"
#include "support/temp_dir.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBack = RGB(10, 200, 30);

TEST(UMemDc, UndrawnAreaShowsTheTargetBackgroundColour) {
  CImageDC target(20, 20, kBlack);
  target.SetBkColor(kBack);
  const CRect rect(5, 5, 15, 15);
  {
    CUMemDC mem(&target, &rect);
    EXPECT_TRUE(mem.IsMemory());
    mem.CopyToTarget();
  }
  EXPECT_EQ(target.GetPixel(5, 5), kBack);
  EXPECT_EQ(target.GetPixel(14, 14), kBack);
  EXPECT_EQ(target.GetPixel(4, 4), kBlack);
  EXPECT_EQ(target.GetPixel(15, 15), kBlack);
}

TEST(UMemDc, DrawsInTargetCoordinatesAndCopiesOnlyWhenAsked) {
  CImageDC target(20, 20, kBlack);
  const CRect rect(5, 5, 15, 15);
  {
    CUMemDC mem(&target, &rect);
    EXPECT_EQ(mem.GetWindowOrg(), CPoint(5, 5));
    mem.FillSolidRect(6, 6, 2, 2, kRed);
  }  // never copied: the target keeps its pixels
  EXPECT_EQ(target.GetPixel(6, 6), kBlack);
  {
    CUMemDC mem(&target, &rect);
    mem.FillSolidRect(6, 6, 2, 2, kRed);
    mem.FillSolidRect(0, 0, 3, 3, kRed);  // outside the painted rectangle: lost
    mem.CopyToTarget();
  }
  EXPECT_EQ(target.GetPixel(6, 6), kRed);
  EXPECT_EQ(target.GetPixel(7, 7), kRed);
  EXPECT_EQ(target.GetPixel(8, 8), RGB(255, 255, 255));
  EXPECT_EQ(target.GetPixel(1, 1), kBlack);
}

// Window-sized pictures are kept from one paint to the next: what one paint drew
// must never show through the next one's background.
TEST(UMemDc, ANextPaintOfTheSameSizeStartsFromTheBackgroundAgain) {
  const CRect rect(0, 0, 300, 200);
  for (const COLORREF back : {kBack, kRed, kBack}) {
    CImageDC target(rect.Width(), rect.Height(), kBlack);
    target.SetBkColor(back);
    {
      CUMemDC mem(&target, &rect);
      EXPECT_EQ(mem.GetPixel(150, 100), back);
      mem.FillSolidRect(0, 0, 150, 200, RGB(1, 2, 3));  // the left half only
      mem.CopyToTarget();
    }
    EXPECT_EQ(target.GetPixel(10, 10), RGB(1, 2, 3));
    EXPECT_EQ(target.GetPixel(299, 199), back);
  }
  {
    CImageDC target(rect.Width(), rect.Height(), kBlack);
    CSMemDC mem(&target, rect);  // this kind does not fill: it starts black, never from a kept picture
    EXPECT_EQ(mem.GetPixel(10, 10), kBlack);
  }
}

TEST(UMemDc, NoRectangleMeansTheClipBox) {
  CImageDC target(20, 20, kBlack);
  target.IntersectClipRect(2, 3, 8, 9);
  CUMemDC mem(&target);
  EXPECT_EQ(mem.PaintedRect(), CRect(2, 3, 8, 9));
}

TEST(SMemDc, StartsFromTheTargetWhenAskedAndCopiesBackWhenDone) {
  for (const BOOL copyFirst : {TRUE, FALSE}) {
    CImageDC target(20, 20, kBlack);
    target.FillSolidRect(0, 0, 20, 20, kBack);
    {
      CSMemDC mem(&target, CRect(4, 4, 12, 12), copyFirst);
      mem.SetPixel(5, 5, kRed);
      EXPECT_EQ(target.GetPixel(5, 5), kBack);  // nothing reaches the target before the end
    }
    EXPECT_EQ(target.GetPixel(5, 5), kRed);
    // Without copy-first nothing is filled: the fresh bitmap's black shows.
    EXPECT_EQ(target.GetPixel(10, 10), copyFirst ? kBack : kBlack) << copyFirst;
    EXPECT_EQ(target.GetPixel(12, 12), kBack);
  }
}

TEST(MemDcPrinting, PrintingTargetsAreDrawnStraightAndLeftAlive) {
  qvtest::TempDir dir;
  const QString path = dir.File("print.pdf");
  {
    QPdfWriter writer(path);
    QPainter painter(&writer);
    CDC target;
    ASSERT_TRUE(target.AttachPainter(&painter));
    ASSERT_TRUE(target.IsPrinting());
    const CRect rect(10, 10, 200, 100);
    {
      CUMemDC mem(&target, &rect);
      EXPECT_FALSE(mem.IsMemory());
      EXPECT_TRUE(mem.IsPrinting());
      mem.FillSolidRect(20, 20, 50, 50, kRed);
      mem.CopyToTarget();
    }
    {
      CSMemDC mem(&target, CRect(0, 0, 100, 100));
      EXPECT_FALSE(mem.IsMemory());
      mem.FillSolidRect(30, 30, 10, 10, kBlack);
    }
    // The target still draws after both are gone.
    EXPECT_EQ(target.GetSafeHdc(), &target);
    EXPECT_TRUE(painter.isActive());
    EXPECT_TRUE(target.TextOut(10, 150, "printed"));
    target.DetachPainter();
  }
  EXPECT_GT(QFileInfo(path).size(), 500);
}

}  // namespace
