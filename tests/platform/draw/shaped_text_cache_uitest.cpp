// The shaped-text store: glyphs painted from it match QPainter::drawText pixel for
// pixel (plain, Hangul, a fallback face, underlined, letter-spaced), and a text or
// font that changed is measured and painted as itself, never as the entry before.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "platform/draw/shaped_text_cache.h"
#include "support/fixed_font.h"

namespace {

// Renders the text once on a fresh white canvas, through the store or through drawText. Font, pen,
// origin and baseline are the same for both branches, so two images can differ only in how the
// glyphs were painted.
QImage Painted(const QFont& font, const QString& text, bool cached) {
  QImage image(320, 48, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setPen(Qt::black);
  painter.setFont(font);
  // Both calls take the baseline, not the top of the text; adding the ascent keeps the text inside
  // the image.
  const int baseline = 8 + QFontMetrics(font).ascent();
  if (cached) {
    qv::DrawCachedText(&painter, 5, baseline, font, text);
  } else {
    painter.drawText(QPoint(5, baseline), text);
  }
  return image;
}

QFont FixedFont(int pixels) {
  QFont font(QString::fromLatin1(qvtest::kFixedFace));
  font.setPixelSize(pixels);
  return font;
}

class ShapedTextCacheTest : public ::testing::Test {
 protected:
  // Without the fixed face Qt would substitute another font and the exact advances below would not
  // hold, so a failed load ends the test here.
  void SetUp() override { ASSERT_TRUE(qvtest::LoadFixedFont()); }
};

TEST_F(ShapedTextCacheTest, PaintsWhatDrawTextPaints) {
  QFont underlined = FixedFont(16);
  underlined.setUnderline(true);
  QFont spaced = FixedFont(16);
  spaced.setLetterSpacing(QFont::AbsoluteSpacing, 2);
  QFont sans(QStringLiteral("DejaVu Sans"));
  sans.setPixelSize(15);
  QFont bold = sans;
  bold.setWeight(QFont::Bold);
  const struct {
    const char* name;
    QFont font;
    QString text;
  } cases[] = {
      {"latin", FixedFont(16), QStringLiteral("a line of text")},
      {"hangul", FixedFont(16), QStringLiteral(u"회의 자료를 확인해 주세요")},
      {"underlined", underlined, QStringLiteral("www.example.co.kr")},
      {"letter-spaced", spaced, QStringLiteral("spaced out")},
      {"sans with a fallback face", sans, QStringLiteral(u"line 12 회의 자료")},
      {"bold sans", bold, QStringLiteral(u"박지훈 name (kim)")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The reference bypasses the store. The same font and text then go through the store twice, so
    // both making an entry and painting from an existing one are compared with it.
    const QImage expected = Painted(c.font, c.text, false);
    EXPECT_EQ(Painted(c.font, c.text, true), expected);
    EXPECT_EQ(Painted(c.font, c.text, true), expected) << "painted again from the store";
    EXPECT_EQ(qv::CachedTextAdvance(c.font, c.text), QFontMetrics(c.font).horizontalAdvance(c.text));
  }
}

TEST_F(ShapedTextCacheTest, ChangedTextOrFontIsShapedAsItself) {
  const QFont small = FixedFont(16);
  const QFont large = FixedFont(20);
  // The face advances half its pixel size per character: 3 x 8 = 24 and 4 x 8 = 32 at 16 pixels, 3
  // x 10 = 30 at 20. A width left over from the call before would show as a wrong number.
  EXPECT_EQ(qv::CachedTextAdvance(small, QStringLiteral("abc")), 24);
  EXPECT_EQ(qv::CachedTextAdvance(small, QStringLiteral("abcd")), 32);
  EXPECT_EQ(qv::CachedTextAdvance(large, QStringLiteral("abc")), 30);
  EXPECT_EQ(qv::CachedTextAdvance(small, QString()), 0);

  EXPECT_EQ(Painted(small, QStringLiteral("first"), true), Painted(small, QStringLiteral("first"), false));
  EXPECT_EQ(Painted(small, QStringLiteral("second"), true), Painted(small, QStringLiteral("second"), false));
  EXPECT_EQ(Painted(large, QStringLiteral("second"), true), Painted(large, QStringLiteral("second"), false));
  // Guards the equalities above: if both sizes painted alike, a store that ignored the font would
  // still pass them.
  EXPECT_NE(Painted(small, QStringLiteral("second"), true), Painted(large, QStringLiteral("second"), true));
}

}  // namespace
