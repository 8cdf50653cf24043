// Font heights: scaled fonts follow the user's font size, point-size fonts do not,
// and the GDI+ twin carries the style the caption needs.
#include "common/ufont.h"

#include <gtest/gtest.h>

#include <string>

#include "common/settings_sandbox.h"
#include "common/site_values.h"
#include "platform/draw/font_map.h"
#include "platform/draw/gdi_objects.h"
#include "platform/draw/memory_dc.h"

namespace {

class UFontTest : public ::testing::Test {
 protected:
  void TearDown() override { qv::SiteValues().Set(SiteEditionValues{}); }
};

TEST_F(UFontTest, ScaledHeightsFollowTheUserFontSize) {
  struct Case {
    const char* fontSize;
    int height;
    int scaled;
  };
  const Case cases[] = {{"12", 16, 19}, {"10", 16, 16}, {"8", 15, 12}, {"", 16, 16}};
  for (const Case& c : cases) {
    qvtest::SettingsSandbox sandbox;
    qv::SiteValues().Set(SiteEditionValues{});
    if (*c.fontSize) sandbox.User("Setting.ini", "BASE", "FONT_SIZE", c.fontSize);
    LoadUserFontSettings();
    CUFont font;
    font.CreateScaledFont(c.height, 0, 0, 0, FW_BOLD, 0, 0, 0, 1, 0, 0, ANTIALIASED_QUALITY, 32, "맑은 고딕");
    LOGFONT lf;
    font.GetLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, c.scaled) << "FONT_SIZE " << c.fontSize;
    EXPECT_EQ(lf.lfQuality, DEFAULT_QUALITY);
    EXPECT_EQ(font.RequestedHeight(), c.height);
    EXPECT_EQ(font.ScaledHeight(), c.scaled);
  }
}

// Style heights are often negative (the character height): the GDI+ twin of such a
// font matches the GDI font's size instead of shrinking to a pixel.
TEST_F(UFontTest, NegativeHeightsGiveATwinOfTheSameSize) {
  for (const int height : {-12, 12}) {
    CUFont font;
    font.CreateScaledFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, 1, 0, 0, 0, 32, "맑은 고딕");
    EXPECT_GT(GdiplusSizeFactor("맑은 고딕"), 0.5f) << height;
    EXPECT_LT(GdiplusSizeFactor("맑은 고딕"), 2.0f) << height;
    ASSERT_NE(font.GetGdiPlusFont(), nullptr);
    EXPECT_GT(font.GetGdiPlusFont()->EmPixels(), 8.0f) << height;
    EXPECT_LT(font.GetGdiPlusFont()->EmPixels(), 32.0f) << height;

    LOGFONT lf;
    font.GetLogFont(&lf);
    CUFont fromLogFont;
    fromLogFont.CreateFromLogFont(lf);
    EXPECT_GT(fromLogFont.GetGdiPlusFont()->EmPixels(), 8.0f) << height;
  }
}

// A caption's GDI+ size is its face's: it does not depend on which font the program
// happened to make first, nor on the rounding of one caption height.
TEST_F(UFontTest, TheTwinsSizeIsThePropertyOfItsFaceNotOfTheFirstFont) {
  auto twinEm = [](int height, const char* face) {
    CUFont font;
    font.CreateScaledFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, 1, 0, 0, 0, 32, QString::fromUtf8(face));
    return font.GetGdiPlusFont()->GetSize();
  };
  const char* const faces[] = {"맑은 고딕", "Lato", "나눔스퀘어_ac", ""};
  for (const char* first : faces) {
    twinEm(28, first);
    for (const char* face : faces) {
      for (const int height : {12, 13, 16, 28}) {
        EXPECT_FLOAT_EQ(twinEm(height, face), height * GdiplusSizeFactor(QString::fromUtf8(face)))
            << face << " " << height << " after " << first;
      }
    }
  }
  EXPECT_FLOAT_EQ(GdiplusSizeFactor(""), GdiplusSizeFactor("맑은 고딕"));
}

// Where a substitute draws the default face, its captions are sized on the original's
// line, as the windows' rectangles were: a 16-pixel caption's twin has an em of about
// 0.9 x 16 pixels (Malgun Gothic's 1.33-em line, plus the fifth), not the sixth more
// that the substitute's tighter line would give.
TEST_F(UFontTest, TheSubstitutedDefaultFaceIsSizedOnTheOriginalsLine) {
  if (qv::ResolvedFace(QStringLiteral(u"맑은 고딕")) == QStringLiteral(u"맑은 고딕")) GTEST_SKIP() << "the face itself is installed";
  CUFont font;
  font.CreateScaledFont(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, 1, 0, 0, 0, 32, "맑은 고딕");
  EXPECT_NEAR(font.GetGdiPlusFont()->EmPixels(), 16 * 0.9, 0.5);
  EXPECT_DOUBLE_EQ(qv::GdiplusLineScale(QStringLiteral("Lato")), 1.0);
}

// The calibration measures "앳" with the GDI font of a cell height (GDI answers the cell)
// and with a GDI+ font of that many points (GDI+ answers the face's line), and takes
// the fifth more than their ratio. On the original face, whose line is 2210 + 514
// units at 2048 per em, that gives 1.2 x 72/96 x 2048/2724 whatever the height. Where a
// substitute draws the face the factor must come out the same: the windows' GDI+
// captions were sized with it.
TEST_F(UFontTest, TheCalibratedFactorOnTheSubstitutedFaceIsTheOriginalsMeasuringStep) {
  const QString malgun = QStringLiteral(u"맑은 고딕");
  if (qv::ResolvedFace(malgun) == malgun) GTEST_SKIP() << "the face itself is installed";
  for (const int cell : {16, 120}) {
    CFont gdi;
    gdi.CreateFont(cell, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FF_SWISS, malgun);
    CImageDC dc(4, 4);
    CFont* old = dc.SelectObject(&gdi);
    SIZE extent{};
    dc.GetTextExtentPoint32(QStringLiteral(u"앳"), 1, &extent);
    dc.SelectObject(old);
    EXPECT_NEAR(extent.cy, cell, 1) << "the GDI half of the step answers the cell on the substitute too";
  }
  const double originalLine = (2210.0 + 514.0) / 2048.0;
  const double step = 1.0 / (96.0 / 72.0 * originalLine) * 1.2;
  EXPECT_NEAR(GdiplusSizeFactor(malgun), step, 0.002);
  EXPECT_FLOAT_EQ(GdiplusSizeFactor(""), GdiplusSizeFactor(malgun));
}

// A window laid out in pixels gets letters of that size whichever path draws them: the
// GDI font's em and its GDI+ twin's are the size, and one text is as wide on both, in
// the substituted faces as in one that draws itself.
TEST_F(UFontTest, APixelSizeFontIsThatManyPixelsOnBothPaths) {
  qv::SiteValues().Set(&SiteEditionValues::fontScale, 1.2f);  // the user's font size plays no part
  const QString text = QStringLiteral(u"이메일 경영지원본부");
  for (const char* face : {"맑은 고딕", "돋움", "Lato"}) {
    for (const int pixels : {12, 16, 20, 24}) {
      for (const BOOL bold : {FALSE, TRUE}) {
        CUFont font;
        font.CreateFromPixelSize(pixels, FALSE, bold, QString::fromUtf8(face));
        LOGFONT lf;
        font.GetLogFont(&lf);
        const std::string what = std::string(face) + " " + std::to_string(pixels) + (bold ? " bold" : "");
        EXPECT_EQ(qv::QFontFromLogFont(lf).pixelSize(), pixels) << what;
        ASSERT_NE(font.GetGdiPlusFont(), nullptr);
        EXPECT_FLOAT_EQ(font.GetGdiPlusFont()->EmPixels(), static_cast<float>(pixels)) << what;
        EXPECT_EQ(font.GetGdiPlusFont()->GetStyle(), bold ? Gdiplus::FontStyleBold : Gdiplus::FontStyleRegular) << what;
        CImageDC dc(400, 60);
        Gdiplus::Graphics graphics(&dc);
        Gdiplus::RectF bounds;
        graphics.MeasureString(text, -1, font.GetGdiPlusFont(), Gdiplus::PointF(0, 0), &bounds);
        const CSize gdi = font.GetTextExtent(&dc, text);
        EXPECT_NEAR(bounds.Width, gdi.cx, 1.0) << what;
      }
    }
  }
}

TEST_F(UFontTest, UserFaceReplacesTheDefaultOnlyWhenSet) {
  qvtest::SettingsSandbox sandbox;
  LoadUserFontSettings();
  EXPECT_EQ(qv::SiteValues().Get(&SiteEditionValues::defaultFontFace), "맑은 고딕");
  sandbox.User("Setting.ini", "BASE", "FONT", "굴림");
  ClearIniValueCache();
  LoadUserFontSettings();
  EXPECT_EQ(qv::SiteValues().Get(&SiteEditionValues::defaultFontFace), "굴림");
}

TEST_F(UFontTest, PointSizeFontsIgnoreTheFontScale) {
  qv::SiteValues().Set(&SiteEditionValues::fontScale, 1.2f);
  CUFont font;
  font.CreateFromPointSize(9.5f, TRUE, TRUE, "돋움", 2);
  LOGFONT lf;
  font.GetLogFont(&lf);
  EXPECT_EQ(lf.lfHeight, 19);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(lf.lfPitchAndFamily, FF_SWISS);
  EXPECT_EQ(font.RequestedHeight(), 0);
  ASSERT_NE(font.GetGdiPlusFont(), nullptr);
  EXPECT_FLOAT_EQ(font.GetGdiPlusFont()->GetSize(), 19.0f);
  EXPECT_EQ(font.GetGdiPlusFont()->GetUnit(), Gdiplus::UnitPoint);
  EXPECT_EQ(font.GetGdiPlusFont()->GetStyle(), Gdiplus::FontStyleBoldItalic);

  CUFont underlined;
  underlined.CreateFromPointSize(12.0f, FALSE, FALSE, TRUE, "돋움", 1);
  EXPECT_EQ(underlined.GetGdiPlusFont()->GetStyle(), Gdiplus::FontStyleUnderline);
  CUFont scaled;
  scaled.CreateWithScale(1.5f, FALSE, FALSE, FALSE, "돋움", 13);
  EXPECT_EQ(scaled.ScaledHeight(), 19);
}

TEST_F(UFontTest, GdiplusStyleCountsOnlyExactBold) {
  EXPECT_EQ(GdiplusStyleOf(FW_BOLD, false, false), Gdiplus::FontStyleBold);
  EXPECT_EQ(GdiplusStyleOf(800, false, false), Gdiplus::FontStyleRegular);
  EXPECT_EQ(GdiplusStyleOf(FW_BOLD, true, true), Gdiplus::FontStyleBoldItalic | Gdiplus::FontStyleUnderline);
}

TEST_F(UFontTest, FontFacesAreListedWithoutAWindow) {
  const CStringArray& faces = EnumerateFontFaces();
  EXPECT_FALSE(faces.isEmpty());
  EXPECT_EQ(&faces, &EnumerateFontFaces());
}

}  // namespace
