// Skin rules by pixels: strips and paint states, three-slice cuts, the white
// variant, the caption mode switch, the fitting font, the background capture and
// the loader's misses.
#include "ui/skin/skin_rules.h"

#include <QImage>
#include <gtest/gtest.h>

#include "common/skin_lookup_batch.h"
#include "common/site_values.h"
#include "common/user_folders.h"
#include "platform/draw/memory_dc.h"
#include "platform/window/wnd.h"
#include "support/fixed_font.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/parent_background.h"
#include "ui/skin/skin_image.h"
#include "ui/skinned_test.h"

namespace {

class SkinRulesTest : public qvtest::SkinnedUiTest {
 protected:
  void TearDown() override {
    qv::SiteValues().Set(SiteEditionValues{});
    SkinnedUiTest::TearDown();
  }
};

TEST(SkinStrips, PaintStatesPickTheirFrames) {
  struct Case {
    UINT state;
    int four, unchecked, checked;
  } cases[] = {{PAINT_STATE_NORMAL, 0, 0, 4},
               {PAINT_STATE_HOVER, 1, 1, 5},
               {PAINT_STATE_DISABLED, 2, 2, 6},
               {PAINT_STATE_PRESSED, 3, 3, 7}};
  for (const Case& c : cases) {
    EXPECT_EQ(FourStateFrameIndex(c.state), c.four) << c.state;
    EXPECT_EQ(EightFrameIndex(false, c.state), c.unchecked) << c.state;
    EXPECT_EQ(EightFrameIndex(true, c.state), c.checked) << c.state;
  }
}

// A strip of `frames` frames, each frameWidth wide, whose columns are coloured by
// their x within the frame, so a drawn pixel tells which source column it came from.
Gdiplus::Bitmap ColumnStrip(int frames, int frameWidth, int height) {
  QImage image(frames * frameWidth, height, QImage::Format_ARGB32);
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < height; ++y) image.setPixel(x, y, qRgb(x % frameWidth, x / frameWidth, 0));
  return Gdiplus::Bitmap(image);
}

// The source column and frame of every drawn pixel on the middle row.
std::vector<std::pair<int, int>> DrawnColumns(int frameWidth, int frame, int width) {
  Gdiplus::Bitmap strip = ColumnStrip(4, frameWidth, 4);
  CImageDC dc(width, 8, RGB(255, 255, 255));
  {
    Gdiplus::Graphics graphics(&dc);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
    DrawThreeSliceFrame(graphics, &strip, frame, frameWidth, width, 8);
  }
  std::vector<std::pair<int, int>> columns;
  for (int x = 0; x < width; ++x) {
    const COLORREF c = dc.GetPixel(x, 4);
    columns.emplace_back(GetRValue(c), GetGValue(c));
  }
  return columns;
}

TEST(SkinStrips, ThreeSliceCutsAsTheFrameWidthSays) {
  // Exactly one frame wide: unsliced, every column of frame 2 in order.
  auto same = DrawnColumns(30, 2, 30);
  for (int x = 0; x < 30; ++x) EXPECT_EQ(same[x], std::make_pair(x, 2)) << x;

  struct Case {
    int frameWidth, width;
    int cap, middleStart, middleWidth;
  } cases[] = {{30, 31, 10, 10, 10}, {30, 29, 10, 10, 10}, {31, 60, 10, 11, 11}, {31, 30, 10, 11, 11}};
  for (const Case& c : cases) {
    auto drawn = DrawnColumns(c.frameWidth, 1, c.width);
    for (int x = 0; x < c.cap; ++x) {
      EXPECT_EQ(drawn[x], std::make_pair(x, 1)) << "left cap " << c.frameWidth << "/" << c.width << " x " << x;
      const int right = c.width - c.cap + x;
      EXPECT_EQ(drawn[right], std::make_pair(c.frameWidth - c.cap + x, 1)) << "right cap " << c.frameWidth;
    }
    // The middle takes its columns from its own source slice only.
    for (int x = c.cap; x < c.width - c.cap; ++x) {
      EXPECT_GE(drawn[x].first, c.middleStart) << c.frameWidth << "/" << c.width << " x " << x;
      EXPECT_LT(drawn[x].first, c.middleStart + c.middleWidth) << c.frameWidth << "/" << c.width << " x " << x;
    }
  }
}

TEST(SkinStrips, ColourConditionModes) {
  struct Case {
    int value, threshold, mode;
    bool expected;
  } cases[] = {{127, 128, 1, true}, {128, 128, 1, false}, {129, 128, 2, true}, {128, 128, 2, false},
               {128, 128, 3, true}, {129, 128, 3, false}, {128, 128, 4, true}, {127, 128, 4, false},
               {0, 128, 0, false},  {0, 128, 5, false}};
  for (const Case& c : cases)
    EXPECT_EQ(MatchesColorCondition(c.value, c.threshold, c.mode) != FALSE, c.expected)
        << c.value << " " << c.threshold << " " << c.mode;
  EXPECT_EQ(WhiteVariantPath("/skin/btn.png"), "/skin/btn_white.png");
  EXPECT_EQ(WhiteVariantPath(".png"), ".png");
}

TEST_F(SkinRulesTest, WhiteVariantForDarkBackColoursOnlyAndOnlyOnce) {
  const CString normal = GetSkinImagePath("btn_top_close.png");
  struct Case {
    COLORREF colour;
    bool white;
  } cases[] = {{RGB(127, 127, 127), true}, {RGB(128, 0, 0), false}, {RGB(0, 0, 0), true}};
  for (const Case& c : cases) {
    CWhiteVariantChooser chooser;
    CString path = normal;
    auto image = qv::LoadSkinImageFile(path);
    EXPECT_EQ(chooser.Choose(path, image, c.colour), c.white) << std::hex << c.colour;
    EXPECT_EQ(path.endsWith("btn_top_close_white.png"), c.white);
    EXPECT_TRUE(chooser.Tried());
    EXPECT_GT(image->GetWidth(), 0u);
  }

  // A path without a variant file keeps its image, and the rule is never tried again.
  CWhiteVariantChooser chooser;
  CString path = GetSkinImagePath("form_btn_gray.png");
  auto image = qv::LoadSkinImageFile(path);
  Gdiplus::Image* first = image.get();
  EXPECT_FALSE(chooser.Choose(path, image, RGB(0, 0, 0)));
  EXPECT_EQ(image.get(), first);
  path = normal;
  EXPECT_FALSE(chooser.Choose(path, image, RGB(0, 0, 0)));
  EXPECT_EQ(path, normal);

  // The site's list decides: a list that wants every channel above 200 takes white.
  qv::SiteValues().Set(&SiteEditionValues::whiteButtonConditions, {WHITE_BTN_CONDITION{200, 2, 200, 2, 200, 2}});
  CWhiteVariantChooser bright;
  EXPECT_FALSE(bright.Choose(path, image, RGB(127, 127, 127)));
  CWhiteVariantChooser brighter;
  EXPECT_TRUE(brighter.Choose(path, image, RGB(250, 250, 250)));
}

TEST_F(SkinRulesTest, CaptionModeIsGdiOnlyForAnExactY) {
  struct Case {
    const char* value;
    bool gdi;
  } cases[] = {{"Y", true}, {"y", false}, {"N", false}, {"", false}, {"YES", false}};
  for (const Case& c : cases) {
    folders_.Installed("Client.ini", "CLIENT", "USE_DCDRAW", c.value);
    EXPECT_EQ(ReadDcDrawCaptionMode(), c.gdi) << "'" << c.value << "'";
  }
  EXPECT_EQ(ReadProgramIni("CLIENT", "MISSING_KEY", "Client.ini", "dflt"), "dflt");
  // A window made in one look-up batch reads the switch once; the next batch reads
  // the file again, so a changed switch reaches the next window.
  folders_.Installed("Client.ini", "CLIENT", "USE_DCDRAW", "Y");
  {
    const qv::SkinLookupBatch batch;
    EXPECT_TRUE(ReadDcDrawCaptionMode());
  }
  folders_.Installed("Client.ini", "CLIENT", "USE_DCDRAW", "N");
  {
    const qv::SkinLookupBatch batch;
    EXPECT_FALSE(ReadDcDrawCaptionMode());
  }
  EXPECT_FALSE(ReadDcDrawCaptionMode());
}

TEST(SkinFonts, FittingFontShrinksUntilTheTextFitsAndStopsAtOne) {
  ASSERT_TRUE(qvtest::LoadFixedFont());
  auto& gdi = GETSINGLE(CGdiMgr);
  CUFont* start = gdi.GetFont(20, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 32, qvtest::kFixedFace);
  CImageDC dc(10, 10);
  // A cell height of 20 in a 15-pixel rectangle: 15 is the first that fits.
  CUFont* fit = SelectFittingFont(start, &dc, CRect(0, 0, 50, 15), "ab");
  EXPECT_EQ(fit->RequestedHeight(), 15);
  EXPECT_EQ(dc.GetCurrentFont(), fit);
  // Two pixels: the loop ends on a font no taller than the rectangle.
  CUFont* tiny = SelectFittingFont(start, &dc, CRect(0, 0, 50, 2), "ab");
  EXPECT_LE(tiny->RequestedHeight(), 2);
  EXPECT_GE(tiny->RequestedHeight(), 1);
  // A rectangle with no height at all still ends, at height 1.
  CUFont* none = SelectFittingFont(start, &dc, CRect(0, 5, 50, 5), "ab");
  EXPECT_EQ(none->RequestedHeight(), 1);
  // A font that already fits is kept.
  EXPECT_EQ(SelectFittingFont(start, &dc, CRect(0, 0, 50, 40), "ab"), start);
}

TEST_F(SkinRulesTest, BackgroundCaptureCopiesThePixelsUnderTheControl) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, "QvTestParent", "parent", WS_POPUP, 0, 0, 100, 60, 0, 0));
  CWnd child;
  ASSERT_TRUE(child.CreateEx(0, "QvTestChild", "child", WS_CHILD | WS_VISIBLE, 30, 20, 10, 10,
                             parent.GetSafeHwnd(), 1));
  CImageDC painted(100, 60, RGB(255, 255, 255));
  painted.FillSolidRect(30, 20, 5, 10, RGB(255, 0, 0));
  CParentBackground background;
  ASSERT_TRUE(background.Capture(&child, &painted));
  EXPECT_TRUE(background.IsCaptured());
  EXPECT_EQ(background.ColourAt(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(background.ColourAt(4, 9), RGB(255, 0, 0));
  EXPECT_EQ(background.ColourAt(5, 0), RGB(255, 255, 255));
  CImageDC target(10, 10, RGB(0, 0, 0));
  background.PaintInto(&target);
  EXPECT_EQ(target.GetPixel(2, 2), RGB(255, 0, 0));
  EXPECT_EQ(target.GetPixel(8, 2), RGB(255, 255, 255));
  // The parent paints again whenever a child over it repaints: the same pixels again
  // are no change, so the child does not repaint and the two never loop.
  EXPECT_FALSE(background.Capture(&child, &painted));
  painted.SetPixel(39, 29, RGB(0, 0, 255));
  EXPECT_TRUE(background.Capture(&child, &painted));
  EXPECT_EQ(background.ColourAt(9, 9), RGB(0, 0, 255));
  child.DestroyWindow();
  parent.DestroyWindow();
}

TEST_F(SkinRulesTest, UnknownImageIsEmptyAndLoggedOnce) {
  ExpectSkinMisses();
  std::vector<QString> warnings;
  static std::vector<QString>* sink = nullptr;
  sink = &warnings;
  QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
    if (sink) sink->push_back(text);
  });
  auto image = qv::LoadSkinImage("no_such_image.png");
  auto again = qv::LoadSkinImage("no_such_image.png");
  qInstallMessageHandler(previous);
  sink = nullptr;
  EXPECT_EQ(image->GetWidth(), 0u);
  EXPECT_EQ(image->GetHeight(), 0u);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_TRUE(warnings[0].contains("skin image missing: no_such_image.png")) << warnings[0].toStdString();
  EXPECT_EQ(folders_.Misses(), std::vector<CString>{"no_such_image.png"});
  // Drawing it draws nothing and reports nothing.
  CImageDC dc(4, 4, RGB(1, 2, 3));
  {
    Gdiplus::Graphics graphics(&dc);
    DrawThreeSliceFrame(graphics, image.get(), 0, StripFrameWidth(image.get(), 4), 4, 4);
  }
  EXPECT_EQ(dc.GetPixel(2, 2), RGB(1, 2, 3));
  // Probing is no miss.
  EXPECT_FALSE(qv::SkinImageExists("probe_only.png"));
  EXPECT_TRUE(qv::SkinImageExists("main.ico"));
  EXPECT_EQ(folders_.Misses().size(), 1u);
}

TEST_F(SkinRulesTest, CustomFolderOverridesTheSkin) {
  QImage red(4, 4, QImage::Format_ARGB32);
  red.fill(qRgb(255, 0, 0));
  ASSERT_TRUE(red.save(folders_.CustomSkinDir() + "icon_check.png"));
  EXPECT_EQ(qv::LoadSkinImage("icon_check.png")->GetWidth(), 4u);
  EXPECT_EQ(qv::LoadSkinImageFile(qv::BaseSkinImagePath("icon_check.png"))->GetWidth(), 16u);
}

}  // namespace
