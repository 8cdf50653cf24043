// The font, brush, pen and icon cache: one object per key for the run, heights
// through the font scale, the faces a font setting names, and the frame icon.
#include "ui/skin/gdi_mgr.h"

#include <QFile>
#include <climits>
#include <gtest/gtest.h>

#include "common/site_values.h"
#include "ui/skinned_test.h"

namespace {

class GdiMgrTest : public qvtest::SkinnedUiTest {
 protected:
  void TearDown() override {
    qv::SiteValues().Set(SiteEditionValues{});
    SkinnedUiTest::TearDown();
  }
  CGdiMgr& gdi = GETSINGLE(CGdiMgr);
};

LOGFONT LogFontOf(const CFont* font) {
  LOGFONT lf;
  font->GetLogFont(&lf);
  return lf;
}

TEST_F(GdiMgrTest, OneFontPerKeyWithQualityInTheKeyOnly) {
  CUFont* a = gdi.GetFont(15, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 32, "굴림");
  EXPECT_EQ(gdi.GetFont(15, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 32, "굴림"), a);
  CUFont* b = gdi.GetFont(15, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, ANTIALIASED_QUALITY, 32, "굴림");
  EXPECT_NE(a, b);
  EXPECT_EQ(LogFontOf(b).lfQuality, DEFAULT_QUALITY);
  EXPECT_EQ(CGdiMgr::FontKey(15, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 4, 32, "굴림"), "15&0&0&0&400&0&0&0&1&0&0&4&32&굴림");
  // The byte fields are kept as bytes, as the key format writes them.
  EXPECT_EQ(CGdiMgr::FontKey(1, 0, 0, 0, 400, 257, 0, 0, 1, 0, 0, 0, 32, "x"), "1&0&0&0&400&1&0&0&1&0&0&0&32&x");
  // Heights in character units are negative; the int fields keep their whole range.
  EXPECT_EQ(CGdiMgr::FontKey(-15, 0, -900, 0, 700, -1, 0, 0, 1, 0, 0, 0, 32, ""), "-15&0&-900&0&700&255&0&0&1&0&0&0&32&");
  EXPECT_EQ(CGdiMgr::FontKey(INT_MIN, INT_MAX, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "f"),
            "-2147483648&2147483647&0&0&0&0&0&0&0&0&0&0&0&f");
}

TEST_F(GdiMgrTest, HeightsPassThroughTheFontScale) {
  qv::SiteValues().Set(&SiteEditionValues::fontScale, 1.2f);
  CUFont* scaled = gdi.GetFont(16, 0, 0, 0, 700, 0, 0, 0, 1, 0, 0, 0, 32, "scaled-face");
  EXPECT_EQ(LogFontOf(scaled).lfHeight, 19);
  // The smaller font asks for one unit less before scaling: 15 x 1.2 = 18.
  CUFont* smaller = gdi.GetSmallerFont(scaled);
  EXPECT_EQ(smaller->RequestedHeight(), 15);
  EXPECT_EQ(LogFontOf(smaller).lfHeight, 18);
  EXPECT_EQ(smaller->Weight(), 700);
  EXPECT_EQ(gdi.GetSmallerFont(scaled), smaller);
}

TEST_F(GdiMgrTest, SizedFontsSkipTheScaleAndOnlyTheGetterCaches) {
  qv::SiteValues().Set(&SiteEditionValues::fontScale, 1.2f);
  CUFont* sized = gdi.GetSizedFont(9.0f, FALSE, TRUE, "sized-face", 2);
  EXPECT_EQ(LogFontOf(sized).lfHeight, 18);
  EXPECT_EQ(gdi.GetSizedFont(9.0f, FALSE, TRUE, "sized-face", 2), sized);
  const size_t before = gdi.FontCount();
  auto own = gdi.CreateSizedFont(9.0f, FALSE, TRUE, "sized-face", 2);
  EXPECT_NE(own.get(), sized);
  EXPECT_EQ(gdi.FontCount(), before);
}

// A window that asks for a point-size font first does not decide the size of the
// scaled font of the same numbers that a label asks for later, nor the other way round.
TEST_F(GdiMgrTest, PointSizeAndScaledFontsOfTheSameNumbersAreTwoFonts) {
  qv::SiteValues().Set(&SiteEditionValues::fontScale, 1.2f);
  CUFont* sized = gdi.GetSizedFont(14.0f, FALSE, FALSE, "shared-face", 1);
  CUFont* scaled = gdi.GetFont(14, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 32, "shared-face");
  EXPECT_NE(sized, scaled);
  EXPECT_EQ(LogFontOf(sized).lfHeight, 14);
  EXPECT_EQ(LogFontOf(scaled).lfHeight, 16);
  EXPECT_FLOAT_EQ(sized->GetGdiPlusFont()->GetSize(), 14.0f);
  EXPECT_FLOAT_EQ(scaled->GetGdiPlusFont()->GetSize(), 16 * GdiplusSizeFactor("shared-face"));
  EXPECT_EQ(gdi.GetSizedFont(14.0f, FALSE, FALSE, "shared-face", 1), sized);
}

// A window laid out in pixels shares its font with no point-size or scaled font of the
// same number, whichever asked first; without a face it is the interface's face.
TEST_F(GdiMgrTest, PixelFontsHaveSlotsOfTheirOwnAndTheInterfacesFace) {
  qv::SiteValues().Set(&SiteEditionValues::fontScale, 1.2f);
  qv::SiteValues().Set(&SiteEditionValues::defaultFontFace, "pixel-face");
  CUFont* sized = gdi.GetSizedFont(14.0f, FALSE, FALSE, "pixel-face", 1);
  CUFont* scaled = gdi.GetFont(14, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 32, "pixel-face");
  CUFont* pixel = gdi.GetPixelFont(14, FALSE);
  EXPECT_NE(pixel, sized);
  EXPECT_NE(pixel, scaled);
  EXPECT_EQ(pixel->Face(), QString("pixel-face"));
  EXPECT_EQ(LogFontOf(pixel).lfHeight, -14);
  EXPECT_FLOAT_EQ(pixel->GetGdiPlusFont()->EmPixels(), 14.0f);
  EXPECT_EQ(gdi.GetPixelFont(14, FALSE, "pixel-face"), pixel);
  EXPECT_NE(gdi.GetPixelFont(14, TRUE), pixel);
  EXPECT_EQ(gdi.GetPixelFont(14, TRUE)->Weight(), FW_BOLD);
}

TEST_F(GdiMgrTest, FontSettingFacesResolve) {
  qv::SiteValues().Set(&SiteEditionValues::defaultFontFace, "돋움");
  struct Case {
    const char* face;
    const char* expected;
  } cases[] = {{"DEFAULT_FONT", "맑은 고딕"}, {"", "돋움"}, {"FONT_NAME", "돋움"}, {"굴림", "굴림"}};
  for (const Case& c : cases) {
    CUFont* font = gdi.GetDefaultFont(qv::skin::FONT_DATA{c.face, 14, TRUE, FALSE, TRUE});
    EXPECT_EQ(font->Face(), QString(c.expected)) << c.face;
    EXPECT_EQ(font->Weight(), FW_BOLD);
    EXPECT_EQ(font->Italic(), 1);
  }
  FONT_SPEC spec;
  spec.first = {13, FW_NORMAL, FALSE, FALSE};
  spec.second = {13, FW_BOLD, TRUE, FALSE};
  EXPECT_EQ(gdi.GetFontFromSpec(spec, TRUE)->Underline(), 1);
  EXPECT_EQ(gdi.GetFontFromSpec(spec, FALSE)->Weight(), FW_NORMAL);
  EXPECT_EQ(gdi.GetFontFromSpec(spec, FALSE)->Face(), QString("돋움"));
}

TEST_F(GdiMgrTest, BrushKindsAndPens) {
  CBrush* solid = gdi.GetBrush(1, RGB(1, 2, 3));
  ASSERT_NE(solid->GetData(), nullptr);
  EXPECT_EQ(solid->GetData()->color, RGB(1, 2, 3));
  EXPECT_EQ(gdi.GetBrush(1, RGB(1, 2, 3)), solid);
  CBrush* stockWhite = gdi.GetBrush(2, WHITE_BRUSH);
  EXPECT_EQ(stockWhite->GetSafeHandle(), GetStockObject(WHITE_BRUSH)->GetSafeHandle());
  EXPECT_EQ(gdi.GetBrush(7, 0)->GetSafeHandle(), nullptr);
  CPen* pen = gdi.GetPen(PS_SOLID, 2, RGB(9, 9, 9));
  EXPECT_EQ(pen->GetData()->width, 2);
  EXPECT_EQ(gdi.GetPen(PS_SOLID, 2, RGB(9, 9, 9)), pen);
  EXPECT_NE(gdi.GetPen(PS_DOT, 2, RGB(9, 9, 9)), pen);
}

TEST_F(GdiMgrTest, FrameIconIsLookedForAgainWhileMissing) {
  // The generated skin has main.ico; hide it behind nothing to start with.
  QFile::remove(folders_.SkinDir() + "main.ico");
  EXPECT_EQ(gdi.GetIcon("main.ico"), nullptr);
  ASSERT_TRUE(QFile::link(QStringLiteral(QV_PROGRAM_BIN_DIR "/Skins/main.ico"), folders_.SkinDir() + "main.ico"));
  HICON icon = gdi.GetIcon("main.ico");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(gdi.GetIcon("main.ico"), icon);
  EXPECT_FALSE(qv::IconImage(icon, 16, 16).isNull());
}

}  // namespace
