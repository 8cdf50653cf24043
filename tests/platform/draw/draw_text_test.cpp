// DrawText's line breaking, ellipsis forms and DT_CALCRECT sizes, measured with the
// fixed-metrics test font at an em of 16 pixels: Latin characters 8 pixels wide,
// Hangul 16, lines 20 high.
#include <gtest/gtest.h>

#include "support/geometry_printers.h"

#include <QFontMetrics>
#include <QStringList>

#include "platform/draw/dc.h"
#include "platform/draw/draw_text.h"
#include "platform/draw/memory_dc.h"
#include "support/fixed_font.h"

namespace {

// Lays out and measures text with one font selected into a 300 by 200 image. Some tests inspect
// the layout itself, others go through the DC's own DrawText.
class DrawTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qvtest::LoadFixedFont());
    // A negative height sets the em height; a positive one would set the cell height and change
    // the widths the tables count on.
    font_.CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, qvtest::kFixedFace);
    dc_.CreateImage(300, 200);
    dc_.SelectObject(&font_);
  }

  // Runs the layout alone, with the metrics of the font the DC would really use, and paints
  // nothing. The measuring callback refers to the local metrics, so it is good only until this
  // method returns.
  qv::DrawTextLayout Layout(const QString& text, const CRect& rect, UINT format) {
    const QFontMetrics m(dc_.EffectiveFont());
    return qv::LayoutDrawText(text, rect, format, m.height(), [&m](const QString& s) { return m.horizontalAdvance(s); });
  }

  // Writes the broken lines as one string with a bar between them, so a table row can state its
  // breaks in a single literal. None of the sample texts contains a bar.
  static QString Joined(const qv::DrawTextLayout& layout) {
    QStringList parts;
    for (const auto& line : layout.lines) parts << line.text;
    return parts.join(u'|');
  }

  CFont font_;
  CImageDC dc_;
};

TEST_F(DrawTextTest, LineBreaksAndEllipsisForms) {
  struct Case {
    const char* what;
    const char* text;
    int width, height;
    UINT format;
    const char* lines;
  };
  // Widths are chosen by counting characters. At 64 pixels "aaa bbb" takes 56 and adding " ccc"
  // would need 88, so the line breaks there. At 56 pixels seven Latin characters fit; an ellipsis
  // takes 24, which leaves 32 for "abcd". At 112 pixels the path keeps "\file.txt" (72) and the
  // dots (24), leaving 16 for "C:". A height of 50 holds two whole lines and 10 pixels of a third,
  // which is what separates the edit control rows. Two Hangul characters take 32 of 40 pixels, and
  // a third would need 48.
  const Case cases[] = {
      {"single line fits", "hello world", 100, 20, DT_SINGLELINE, "hello world"},
      {"word break at the space", "hello world", 60, 100, DT_WORDBREAK, "hello|world"},
      {"greedy: as many words as fit", "aaa bbb ccc", 64, 100, DT_WORDBREAK, "aaa bbb|ccc"},
      {"spaces at a break are eaten", "aaa    bbb", 40, 100, DT_WORDBREAK, "aaa|bbb"},
      {"a long word stays whole", "abcdefghij", 40, 100, DT_WORDBREAK, "abcdefghij"},
      {"an edit control breaks a long word", "abcdefghij", 40, 100, DT_WORDBREAK | DT_EDITCONTROL, "abcde|fghij"},
      {"line feeds without word break", "one\ntwo\r\nthree", 10, 100, 0, "one|two|three"},
      {"single line ignores line feeds", "one\ntwo", 200, 20, DT_SINGLELINE, "onetwo"},
      {"a trailing line feed adds no line", "one\n", 200, 100, 0, "one"},
      {"end ellipsis", "abcdefghij", 56, 20, DT_SINGLELINE | DT_END_ELLIPSIS, "abcd..."},
      {"word ellipsis on one line", "abcdefghij", 56, 20, DT_SINGLELINE | DT_WORD_ELLIPSIS, "abcd..."},
      {"no ellipsis when it fits", "abcdefg", 56, 20, DT_SINGLELINE | DT_END_ELLIPSIS, "abcdefg"},
      {"path ellipsis keeps the file name", "C:\\dir\\sub\\file.txt", 112, 20, DT_SINGLELINE | DT_PATH_ELLIPSIS,
       "C:...\\file.txt"},
      {"path ellipsis without a separator cuts the end", "abcdefghij", 56, 20, DT_SINGLELINE | DT_PATH_ELLIPSIS,
       "abcd..."},
      {"path then end ellipsis when the name is too long", "C:\\averyveryverylongname.txt", 80, 20,
       DT_SINGLELINE | DT_PATH_ELLIPSIS | DT_END_ELLIPSIS, "...\\ave..."},
      {"last shown line of wrapped text gets the ellipsis", "aaa bbb ccc ddd eee", 64, 40,
       DT_WORDBREAK | DT_END_ELLIPSIS, "aaa bbb|ccc d..."},
      {"edit control hides a partly visible line", "aaa bbb ccc ddd eee", 64, 50, DT_WORDBREAK | DT_EDITCONTROL,
       "aaa bbb|ccc ddd"},
      {"without edit control the partial line is kept", "aaa bbb ccc ddd eee", 64, 50, DT_WORDBREAK,
       "aaa bbb|ccc ddd|eee"},
      {"Hangul prefers the space", "가나다 라마", 60, 100, DT_WORDBREAK, "가나다|라마"},
      {"full-width text breaks between characters", "가나다라마바", 40, 100, DT_WORDBREAK, "가나|다라|마바"},
      {"unless asked to break it at spaces only", "가나다라마바 사", 40, 100, DT_WORDBREAK | DT_NOFULLWIDTHCHARBREAK,
       "가나다라마바|사"},
      {"Latin after Hangul breaks at the Hangul", "가나abc", 40, 100, DT_WORDBREAK, "가나|abc"},
      {"leading spaces stay with an overlong first word", "  abcdefghij", 40, 100, DT_WORDBREAK, "  abcdefghij"},
      {"mnemonic marks are removed", "a&bc && d&", 200, 20, DT_SINGLELINE, "abc & d"},
      {"no prefix keeps them", "a&bc", 200, 20, DT_SINGLELINE | DT_NOPREFIX, "a&bc"},
  };
  for (const Case& c : cases) {
    const auto layout = Layout(QString::fromUtf8(c.text), CRect(0, 0, c.width, c.height), c.format);
    EXPECT_EQ(Joined(layout), QString::fromUtf8(c.lines)) << c.what;
  }
}

TEST_F(DrawTextTest, CalcRectSizesAndResults) {
  // Here width is that of the box passed in, expected is the box after the call, and result is the
  // text height DrawText returns.
  struct Case {
    const char* what;
    const char* text;
    int width;
    UINT format;
    CRect expected;
    int result;
  };
  // The box starts at (10, 5), so "hello world" with 11 characters ends at 10 + 88 = 98 and its
  // one line at 5 + 20 = 25. Wrapped at 60, the widest line is 40, which pulls the right edge in
  // to 50, and two lines put the bottom at 45.
  const Case cases[] = {
      {"single line: right moves to the text's end", "hello world", 300, DT_SINGLELINE, {10, 5, 98, 25}, 20},
      {"a narrower box widens for a single line", "hello world", 20, DT_SINGLELINE, {10, 5, 98, 25}, 20},
      {"wrapped: widest line and all lines", "hello world", 60, DT_WORDBREAK, {10, 5, 50, 45}, 40},
      {"an unbreakable word widens the box", "abcdefghij", 40, DT_WORDBREAK, {10, 5, 90, 25}, 20},
      {"explicit lines", "one\ntwo\nthree", 300, 0, {10, 5, 50, 65}, 60},
      {"empty text is one empty line", "", 300, DT_WORDBREAK, {10, 5, 10, 25}, 20},
      {"mnemonic marks take no room", "&File", 300, DT_SINGLELINE, {10, 5, 42, 25}, 20},
      {"Hangul is full width", "한글", 300, DT_SINGLELINE, {10, 5, 42, 25}, 20},
  };
  for (const Case& c : cases) {
    // The bottom of 500 lies far below any sample, so a bottom left unchanged would show up in the
    // comparison.
    CRect rc(10, 5, 10 + c.width, 500);
    EXPECT_EQ(dc_.DrawText(QString::fromUtf8(c.text), &rc, c.format | DT_CALCRECT), c.result) << c.what;
    EXPECT_EQ(rc, c.expected) << c.what;
  }
}

TEST_F(DrawTextTest, AlignmentAndReturnValue) {
  struct Case {
    const char* what;
    UINT format;
    int x, y, result;
  };
  // "ab" is 16 wide and 20 high in a box of 100 by 50. Centred it starts at (100 - 16) / 2 = 42,
  // right aligned at 84. Vertically centred it starts at (50 - 20) / 2 = 15, and the result is 15
  // + 20 = 35, measured from the top of the box to the bottom of the text and not just the text's
  // height.
  const Case cases[] = {
      {"left top", DT_SINGLELINE, 0, 0, 20},
      {"centre", DT_SINGLELINE | DT_CENTER, 42, 0, 20},
      {"right", DT_SINGLELINE | DT_RIGHT, 84, 0, 20},
      {"vertical centre: offset to the text's bottom", DT_SINGLELINE | DT_VCENTER, 0, 15, 35},
      {"bottom", DT_SINGLELINE | DT_BOTTOM, 0, 30, 50},
      {"vertical flags need a single line", DT_VCENTER | DT_BOTTOM, 0, 0, 20},
  };
  for (const Case& c : cases) {
    const auto layout = Layout("ab", CRect(0, 0, 100, 50), c.format);
    // Must stop the test on failure, since the checks below index the first line.
    ASSERT_EQ(layout.lines.size(), 1u) << c.what;
    EXPECT_EQ(layout.lines[0].x, c.x) << c.what;
    EXPECT_EQ(layout.lines[0].y, c.y) << c.what;
    EXPECT_EQ(layout.result, c.result) << c.what;
  }
}

TEST_F(DrawTextTest, MnemonicUnderlinesTheMarkedCharacter) {
  const auto layout = Layout("Save &As", CRect(0, 0, 200, 20), DT_SINGLELINE);
  ASSERT_EQ(layout.lines.size(), 1u);
  // The index counts in the text without its mark: in "Save As" the A is character 5, while in the
  // source string it is character 6.
  EXPECT_EQ(layout.lines[0].underline, 5);
  // With DT_HIDEPREFIX the layout reports -1, meaning no character is underlined.
  EXPECT_EQ(Layout("Save &As", CRect(0, 0, 200, 20), DT_SINGLELINE | DT_HIDEPREFIX).lines[0].underline, -1);
}

}  // namespace
