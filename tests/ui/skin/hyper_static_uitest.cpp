// The marked-up static text: tags to blocks (measured on a real DC with the
// fixed-metrics font), the line layout and extent, and the control's paint.
#include "ui/skin/hyper_static.h"

#include <gtest/gtest.h>

#include "platform/draw/memory_dc.h"
#include "platform/window/window_test_util.h"
#include "support/fixed_font.h"
#include "ui/skin/skin_test_fixtures.h"
#include "ui/skinned_test.h"

namespace {

// Takes marked-up text through three stages: markup parsed into measured blocks, blocks laid out
// on lines, and both joined in a real control that is painted. The parsing tests share the
// fixture's base font and memory DC, so both must be set up before Parse is called. The layout
// test uses hand-made blocks of a fixed size instead, which lets its expected positions be plain
// arithmetic. The control test takes its expected extent from the control's own blocks, then reads
// the picture back pixel by pixel.
class HyperStaticTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qvtest::LoadFixedFont());
    base.lfHeight = -14;
    base.lfWeight = FW_NORMAL;
    SetLogFontFace(base, QString::fromLatin1(qvtest::kFixedFace));
    dc.CreateCompatibleDC(nullptr);
  }
  // The font cache ends with this call, so the tests read just the values stored in the blocks.
  // The base colour RGB(1, 2, 3) differs from the colours used in tags, which makes an inherited
  // colour easy to tell from a set one.
  std::vector<std::unique_ptr<TEXT_BLOCK>> Parse(const char* text) {
    CHyperFontCache fonts(base);
    return qv::ParseHyperMarkup(QString::fromUtf8(text), base, RGB(1, 2, 3), &dc, fonts);
  }
  static CString Texts(const std::vector<std::unique_ptr<TEXT_BLOCK>>& blocks) {
    CString all;
    for (const auto& b : blocks) all += b->text;
    return all;
  }

  LOGFONT base;
  CDC dc;
};

TEST_F(HyperStaticTest, TagsGiveOneStyledBlockPerCharacter) {
  // A tag that is not recognised stays as text: "<SIZE=20" without its end gives eight blocks, and
  // the lower-case "<b>" gives three. A colour with two parts is removed from the text but changes
  // nothing, and 511 comes out as 255. One </B> ends bold even after two <B>. After nested sizes
  // 20 and 30, the inner close returns to 20, and the outer close leaves 20 in force.
  struct Case {
    const char* markup;
    const char* texts;
    // Holds one entry per expected block, so its length is also the expected block count. An empty
    // colour or height list means that the property is not compared.
    std::vector<int> bold;
    std::vector<COLORREF> colour;
    std::vector<int> height;
  } cases[] = {
      {"A<B>b</B>c", "Abc", {0, 1, 0}, {RGB(1, 2, 3), RGB(1, 2, 3), RGB(1, 2, 3)}, {-14, -14, -14}},
      {"<COLOR=255,0,0>x</COLOR>y", "xy", {0, 0}, {RGB(255, 0, 0), RGB(1, 2, 3)}, {-14, -14}},
      {"<COLOR=255,0>x", "x", {0}, {RGB(1, 2, 3)}, {-14}},
      {"<COLOR=511,0,0>x", "x", {0}, {RGB(255, 0, 0)}, {-14}},
      {"<SIZE=20", "<SIZE=20", {0, 0, 0, 0, 0, 0, 0, 0}, {}, {}},
      {"<b>x</B>", "<b>x", {0, 0, 0, 0}, {}, {}},
      {"<SIZE=20><SIZE=30>a</SIZE>b</SIZE>c", "abc", {0, 0, 0}, {}, {30, 20, 20}},
      {"<B><B>a</B>b", "ab", {1, 0}, {}, {}},
  };
  for (const Case& c : cases) {
    const auto blocks = Parse(c.markup);
    EXPECT_EQ(Texts(blocks), QString::fromUtf8(c.texts)) << c.markup;
    // Must stop the test on a wrong count, because the loop below indexes the expected lists by
    // block number.
    ASSERT_EQ(blocks.size(), c.bold.size()) << c.markup;
    for (size_t i = 0; i < blocks.size(); ++i) {
      EXPECT_EQ(blocks[i]->bold, c.bold[i]) << c.markup << " #" << i;
      if (!c.colour.empty()) {
        EXPECT_EQ(blocks[i]->colour, c.colour[i]) << c.markup << " #" << i;
      }
      if (!c.height.empty()) {
        EXPECT_EQ(blocks[i]->fontHeight, c.height[i]) << c.markup << " #" << i;
      }
    }
  }
}

TEST_F(HyperStaticTest, FaceItalicAndUnderlineChangeTheMeasuredBlock) {
  // Gives blocks 0 to 5: plain a, italic a, underlined u, f in the other face, g back in the base
  // face, and W at size 28. Blocks 0 and 1 hold the same letter, so their widths can be compared
  // directly.
  const auto blocks = Parse("a<I>a</I><U>u</U><FONT=Other Face>f</FONT>g<SIZE=28>W");
  ASSERT_EQ(blocks.size(), 6u);
  EXPECT_EQ(blocks[1]->italic, 1);
  EXPECT_EQ(blocks[1]->width, blocks[0]->width + blocks[1]->height / 6) << "italic adds a sixth of the height";
  EXPECT_EQ(blocks[2]->underline, 1);
  EXPECT_EQ(blocks[3]->face, QStringLiteral("Other Face"));
  EXPECT_EQ(blocks[4]->face, QString::fromLatin1(qvtest::kFixedFace));
  EXPECT_GT(blocks[5]->height, blocks[4]->height);
}

// Makes one block per character, all of the same size. A line break becomes a block with a width
// too, which the last layout check depends on.
std::vector<std::unique_ptr<TEXT_BLOCK>> Blocks(const char* texts, int width, int height) {
  std::vector<std::unique_ptr<TEXT_BLOCK>> blocks;
  for (const char* t = texts; *t; ++t) {
    auto b = std::make_unique<TEXT_BLOCK>();
    b->text = QString(QChar::fromLatin1(*t));
    b->width = width;
    b->height = height;
    blocks.push_back(std::move(b));
  }
  return blocks;
}

TEST_F(HyperStaticTest, LinesWrapAtTheMaximumWidthAndStopAtTheMaximumHeight) {
  struct Case {
    const char* what;
    const char* texts;
    // With blocks 30 wide and a maximum of 100, three take 90 and a fourth would need 120, so it
    // wraps. A maximum height of 0 sets no limit. With a limit of 5, the second line, already at
    // 12, takes all five remaining blocks although they are 150 wide.
    int blockWidth, maxWidth, maxHeight;
    std::vector<size_t> perLine;
    // Blocks are 10 high and the gap passed to the layout is 2, so a second line starts at 12.
    std::vector<int> tops;
  } cases[] = {
      {"fourth block wraps", "abcd", 30, 100, 0, {3, 1}, {0, 12}},
      {"line break", "a\nb", 30, 100, 0, {2, 1}, {0, 12}},
      {"wider than the maximum alone", "ab", 150, 100, 0, {1, 1}, {0, 12}},
      {"maximum height stops wrapping", "abcdefg", 30, 60, 5, {2, 5}, {0, 12}},
  };
  for (const Case& c : cases) {
    const auto blocks = Blocks(c.texts, c.blockWidth, 10);
    const auto lines = qv::LayOutHyperBlocks(blocks, c.maxWidth, c.maxHeight, 2);
    ASSERT_EQ(lines.size(), c.perLine.size()) << c.what;
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].blocks.size(), c.perLine[i]) << c.what << " line " << i;
      EXPECT_EQ(lines[i].top, c.tops[i]) << c.what << " line " << i;
    }
  }
  const auto broken = Blocks("ab\n", 30, 10);
  const auto lines = qv::LayOutHyperBlocks(broken, 100, 0, 2);
  EXPECT_EQ(lines[0].width, 60) << "a line break's width does not count";
}

TEST_F(HyperStaticTest, ControlReportsItsExtentAndPaintsBlocksOnTheLinesBottom) {
  skintest::ColourParent parent;
  ASSERT_TRUE(parent.Make());
  CFont font;
  font.CreateFontIndirect(&base);
  CHyperStatic text;
  ASSERT_TRUE(text.Create(QStringLiteral("ab\n<SIZE=-28><COLOR=255,0,0>C</COLOR></SIZE>d"), WS_CHILD | WS_VISIBLE,
                          CRect(0, 0, 200, 80), &parent, 5, &font, 150, 0, 4));
  const auto& blocks = text.Blocks();
  ASSERT_EQ(blocks.size(), 5u);
  // Blocks 0 to 2 are a, b and the line break; C and d, blocks 3 and 4, form the second line.
  const int firstLine = std::max(blocks[0]->height, blocks[2]->height);
  const CSize extent = text.GetTextExtent();
  EXPECT_EQ(extent.cx, blocks[3]->width + blocks[4]->width);
  EXPECT_EQ(extent.cy, firstLine + 4 + std::max(blocks[3]->height, blocks[4]->height));

  const QImage shot = skintest::Picture(text);
  EXPECT_EQ(shot.pixelColor(199, 79), QColor(255, 255, 255)) << "white ground";
  // -1 means that no such pixel was found. Rows are scanned downwards, so the last value stored is
  // the lowest row.
  int redBottom = -1, darkBottom = -1;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      const QColor c = shot.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 80) redBottom = y;
      // Looks only in the columns of the small d. First-line letters in the same columns do no
      // harm, since lower rows overwrite what they stored.
      if (x >= blocks[3]->width && x < blocks[3]->width + blocks[4]->width && c.lightness() < 100) darkBottom = y;
    }
  ASSERT_GE(redBottom, 0) << "the coloured block";
  EXPECT_NEAR(redBottom, darkBottom, 3) << "the large and the small block share the line's bottom";
  text.SetMarkupText(QStringLiteral("x"));
  EXPECT_EQ(text.Blocks().size(), 1u);
}

}  // namespace
