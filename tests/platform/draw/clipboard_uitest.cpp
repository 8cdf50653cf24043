/*
 * Writes text, RTF, HTML and images through the qv clipboard helpers and reads them back, asking
 * the Windows-style format calls as well which formats are present. Tests that change the
 * clipboard share a fixture that empties it afterwards. The format-number and CF_HTML tests leave
 * its contents alone, so they do without the fixture.
 */
#include <gtest/gtest.h>

#include "platform/clipboard.h"

namespace {

class ClipboardTest : public ::testing::Test {
 protected:
  // Runs even when an ASSERT leaves the test early, so no contents leak into the next test.
  void TearDown() override { qv::EmptyClipboard(); }
};

TEST_F(ClipboardTest, TextRtfAndImageRoundTrip) {
  ASSERT_TRUE(qv::SetClipboardText(QString::fromUtf8("안녕하세요 hello")));
  EXPECT_EQ(qv::GetClipboardText(), QString::fromUtf8("안녕하세요 hello"));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));

  const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl\\f0 Arial;}\\f0 \\b bold\\b0  text}";
  ASSERT_TRUE(qv::SetClipboardRtf(rtf, "bold text"));
  EXPECT_EQ(qv::GetClipboardRtf(), rtf);
  EXPECT_EQ(qv::GetClipboardText(), "bold text") << "both formats from one write";
  EXPECT_TRUE(IsClipboardFormatAvailable(RegisterClipboardFormat("Rich Text Format")));

  QImage picture(3, 2, QImage::Format_ARGB32);
  picture.fill(qRgb(10, 20, 30));
  // The odd pixel sits in the last column of the bottom row: a copy flipped vertically would move
  // it to (2, 0), a mirrored one to (0, 1).
  picture.setPixel(2, 1, qRgb(200, 100, 50));
  ASSERT_TRUE(qv::SetClipboardImage(picture));
  const QImage back = qv::GetClipboardImage();
  ASSERT_EQ(back.size(), picture.size());
  EXPECT_EQ(back.pixel(0, 0), qRgb(10, 20, 30));
  EXPECT_EQ(back.pixel(2, 1), qRgb(200, 100, 50));
  EXPECT_FALSE(IsClipboardFormatAvailable(RegisterClipboardFormat("Rich Text Format"))) << "a write replaces all";
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
}

TEST_F(ClipboardTest, SeveralFormatsAtOnceAndHtml) {
  qv::ClipboardContents c;
  c.text = "plain";
  c.html = "<b>bold</b>";
  c.rtf = "{\\rtf1 bold}";
  ASSERT_TRUE(qv::SetClipboardContents(c));
  const qv::ClipboardContents got = qv::GetClipboardContents();
  EXPECT_EQ(got.text, "plain");
  EXPECT_EQ(got.html, "<b>bold</b>");
  EXPECT_EQ(got.rtf, c.rtf);
  EXPECT_TRUE(IsClipboardFormatAvailable(RegisterClipboardFormat("html format")));
  qv::EmptyClipboard();
  EXPECT_TRUE(qv::GetClipboardText().isEmpty());
}

TEST_F(ClipboardTest, AddingAFormatKeepsWhatIsThere) {
  ASSERT_TRUE(qv::SetClipboardText("copied text"));
  // Only the HTML is filled in; the empty members must not wipe the text already there.
  ASSERT_TRUE(qv::AddToClipboard({QString(), QByteArray(), "<a href=\"x\">link</a>", QImage(), {}}));
  EXPECT_EQ(qv::GetClipboardText(), "copied text");
  EXPECT_EQ(qv::GetClipboardHtml(), "<a href=\"x\">link</a>");
}

TEST(ClipboardFormats, RegisteredNumbersAreStablePerName) {
  const UINT rtf = RegisterClipboardFormat("Rich Text Format");
  // Windows gives registered formats numbers from 0xC000 up, clear of the predefined CF_ ones; 0
  // means failure.
  EXPECT_GE(rtf, 0xC000u);
  EXPECT_EQ(RegisterClipboardFormat("RICH TEXT FORMAT"), rtf);
  EXPECT_NE(RegisterClipboardFormat("HTML Format"), rtf);
  EXPECT_EQ(RegisterClipboardFormat(""), 0u);
}

TEST(CfHtml, HeaderOffsetsPointAtTheFragment) {
  // Nine characters but 13 bytes in UTF-8, since each Hangul syllable takes three: offsets counted
  // in characters would cut the fragment short.
  const QString fragment = QString::fromUtf8("<b>굵게</b>");
  const QByteArray cf = qv::MakeCfHtml(fragment);
  EXPECT_TRUE(cf.startsWith("Version:0.9"));
  EXPECT_EQ(qv::HtmlFromCfHtml(cf), fragment) << "offsets count UTF-8 bytes";
  // Input without a header comes back whole.
  EXPECT_EQ(qv::HtmlFromCfHtml("<i>plain</i>"), "<i>plain</i>");
  EXPECT_EQ(qv::HtmlFromCfHtml(cf + QByteArray(1, '\0')), fragment) << "with the terminating zero";
  // Offsets past the end are not followed.
  EXPECT_EQ(qv::HtmlFromCfHtml("Version:0.9\r\nStartFragment:9999\r\nEndFragment:99999\r\n<p>x</p>"), "<p>x</p>");
}

}  // namespace
