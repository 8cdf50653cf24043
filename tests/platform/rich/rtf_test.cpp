// The RTF reader and writer: small documents read into pieces, written back from a
// document, and the reader's bounds on untrusted input.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <set>

#include "platform/rich/rich_text_format.h"
#include "platform/rich/rtf_content.h"
#include "platform/rich/rtf_document.h"

namespace {

using qv::RtfContent;
using qv::RtfPiece;

// RTF carries picture data as hex digits, so the encoded PNG is returned in that form, ready to
// stand inside a \pict group.
QByteArray PngHex(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png.toHex();
}

// Uses EXPECT because a fatal assertion cannot stand in a function that returns a value. After a
// failed parse the test goes on with whatever content holds, so callers check the number of pieces
// before they index them.
RtfContent Parse(const QByteArray& rtf) {
  RtfContent content;
  QString error;
  EXPECT_TRUE(qv::ParseRtf(rtf, &content, &error)) << error.toStdString() << " in " << rtf.toStdString();
  return content;
}

// One row of the reading table: the name shown on failure, the input, and the plain text expected
// from it.
struct ReadCase {
  const char* name;
  QByteArray rtf;
  QString plain;
};

TEST(RtfReader, ReadsTheTextOfSmallDocuments) {
  const ReadCase cases[] = {
      {"plain", "{\\rtf1 hello}", "hello"},
      {"paragraphs and a line break", "{\\rtf1 one\\par two\\line three}", QString("one\ntwo") + QChar(0x2028) + "three"},
      {"escapes", "{\\rtf1 a\\{b\\}c\\\\d}", "a{b}c\\d"},
      {"ansi bytes in CP949", "{\\rtf1\\ansi\\ansicpg949 \\'b0\\'a1\\'b3\\'aa}", QString::fromUtf8("가나")},
      {"unicode with fallback", "{\\rtf1\\uc1 \\u44032?\\u-21504?x}", QString::fromUtf8("가가x")},
      {"unicode skip two", "{\\rtf1\\uc2 \\u44032\\'b0\\'a1!}", QString::fromUtf8("가!")},
      {"unicode skip over plain and escaped bytes", "{\\rtf1\\uc3 \\u44032a\\'b0bc\\u44032?de}", QString::fromUtf8("가c가")},
      {"unknown and starred groups skipped", "{\\rtf1{\\*\\generator x;}{\\*\\unknownthing junk}{\\stylesheet{s}}kept}", "kept"},
      {"object group dropped", "{\\rtf1 a{\\object\\objemb{\\*\\objdata 0102}{\\result shown}}b}", "ab"},
      {"binary data skipped", "{\\rtf1 a{\\*\\blob\\bin3 {}x}b}", "ab"},
      {"trailing text after document ignored", "{\\rtf1 x}garbage", "x"},
      {"tab", "{\\rtf1 a\\tab b}", "a\tb"},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Plain text keeps the two breaks apart: \par gives a newline, \line gives U+2028.
    EXPECT_EQ(Parse(c.rtf).PlainText(), c.plain);
  }
}

TEST(RtfReader, ReadsRunsWithFontAndColourTables) {
  // The empty first entry of the colour table is index 0, so \cf1 is red and \highlight2 is blue.
  // The name of \f1 is given as bytes in charset 129, Korean, and has to be decoded with that
  // charset and not as Latin text.
  const RtfContent content = Parse(
      "{\\rtf1{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil\\fcharset129 \\'b1\\'bc\\'b8\\'b2;}}"
      "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
      "\\f0\\fs18 plain {\\b bold}{\\i\\cf1 red}{\\ul\\f1\\highlight2 under}\\v hid\\v0 end}");
  // One piece for each stretch of equal format: plain, bold, red, under, hid and end. The space
  // that ends a control word is not text.
  ASSERT_EQ(content.pieces.size(), 6u);
  EXPECT_EQ(content.pieces[0].text, "plain ");
  EXPECT_EQ(content.pieces[0].format.face, "Arial");
  EXPECT_EQ(content.pieces[0].format.halfPoints, 18);
  EXPECT_TRUE(content.pieces[1].format.bold);
  EXPECT_EQ(content.pieces[1].text, "bold");
  EXPECT_TRUE(content.pieces[2].format.italic);
  EXPECT_EQ(content.pieces[2].format.color, RGB(255, 0, 0));
  // The closing brace restores the format from before its group, so bold does not leak into the
  // next run.
  EXPECT_FALSE(content.pieces[2].format.bold);
  EXPECT_TRUE(content.pieces[3].format.underline);
  EXPECT_EQ(content.pieces[3].format.face, QString::fromUtf8("굴림"));
  EXPECT_EQ(content.pieces[3].format.back, RGB(0, 0, 255));
  EXPECT_TRUE(content.pieces[4].format.hidden);
  EXPECT_EQ(content.pieces[4].text, "hid");
  EXPECT_FALSE(content.pieces[5].format.hidden);
}

TEST(RtfReader, ReadsHyperlinkFieldsAndPictures) {
  const QByteArray rtf = "{\\rtf1 see {\\field{\\*\\fldinst{HYPERLINK \"USER://kim\"}}{\\fldrslt{\\ul\\cf2 {[Kim]\\v\\v0}}}} "
                         "{\\pict\\pngblip\\picw4\\pich2\\picwgoal120\\pichgoal60 " + PngHex(4, 2) + "}}";
  const RtfContent content = Parse(rtf);
  // The pieces are "see ", "[Kim]", the space between the groups, and the picture. The empty
  // hidden run from \v\v0 adds none, and \cf2 without a colour table does not stop the parse.
  ASSERT_EQ(content.pieces.size(), 4u);
  EXPECT_EQ(content.pieces[1].text, "[Kim]");
  EXPECT_EQ(content.pieces[1].format.link, "USER://kim");
  EXPECT_TRUE(content.pieces[1].format.underline);
  // The address ends with the field's group and does not reach the space after it.
  EXPECT_TRUE(content.pieces[2].format.link.isEmpty());
  ASSERT_EQ(content.pieces[3].kind, RtfPiece::Kind::kPicture);
  EXPECT_EQ(content.pieces[3].picture.size(), QSize(4, 2));
  // The goal size is in twips, 15 to a pixel at 96 dpi: 120 by 60 twips make 8 by 4 pixels, while
  // the image itself stays 4 by 2.
  EXPECT_EQ(content.pieces[3].displaySize, QSize(8, 4));
}

// A \u in a field instruction is text of the address; its fallback is skipped there
// and leaves the field's result whole.
TEST(RtfReader, ReadsUnicodeInsideAFieldInstruction) {
  const RtfContent content =
      Parse("{\\rtf1\\uc1{\\field{\\*\\fldinst{HYPERLINK \"http://\\u-11472?x\\'b0\\'a1\"}}{\\fldrslt{link}}}}");
  ASSERT_EQ(content.pieces.size(), 1u);
  EXPECT_EQ(content.pieces[0].text, "link");
  // -11472 + 65536 is 54064, the first syllable. The question mark after it is the fallback and is
  // dropped, x is kept, and the two escaped bytes join into one CP949 character.
  EXPECT_EQ(content.pieces[0].format.link, QString::fromUtf8("http://팰x가"));
}

// Picture hex may be broken by line ends and spaces anywhere, even inside a byte.
TEST(RtfReader, ReadsPictureHexBrokenAnywhere) {
  const QByteArray hex = PngHex(5, 3);
  QByteArray broken;
  // Seven is odd, so the first break falls after the first digit of the fourth byte. The offsets
  // 0, 7, 14 alternate between even and odd, which makes the separators alternate between a line
  // end and a space.
  for (qsizetype at = 0; at < hex.size(); at += 7) broken += hex.mid(at, 7) + (at % 2 == 0 ? "\r\n" : " ");
  const RtfContent content = Parse("{\\rtf1 a{\\pict\\pngblip\\picw5\\pich3\r\n" + broken + "}b}");
  ASSERT_EQ(content.pieces.size(), 3u);
  EXPECT_EQ(content.pieces[1].picture.size(), QSize(5, 3));
  // A picture stands in the plain text as one object replacement character.
  EXPECT_EQ(content.PlainText(), QString("a") + QChar(QChar::ObjectReplacementCharacter) + "b");
}

TEST(RtfReader, ReadsDeviceIndependentBitmaps) {
  // A 1 x 1 24-bit bitmap: 40-byte header, one blue pixel padded to 4 bytes.
  QByteArray dib(40, '\0');
  // The header's fields are little-endian, so a value under 256 needs its lowest byte alone:
  // header size at 0, width at 4, height at 8, planes at 12 and bits per pixel at 14. The zeros
  // left elsewhere mean no compression and no palette.
  dib[0] = 40;
  dib[4] = 1;
  dib[8] = 1;
  dib[12] = 1;
  dib[14] = 24;
  // Pixels are stored blue first, so ff 00 00 is pure blue and the fourth byte pads the row.
  dib += QByteArray::fromHex("ff000000");
  const RtfContent content = Parse("{\\rtf1{\\pict\\dibitmap0\\picw1\\pich1 " + dib.toHex() + "}}");
  ASSERT_EQ(content.pieces.size(), 1u);
  EXPECT_EQ(content.pieces[0].picture.pixelColor(0, 0), QColor(0, 0, 255));
}

// The pictures of one document share one budget of decoded memory: a document whose
// pictures together take more is refused whole, as one over-large picture is.
TEST(RtfReader, RefusesPicturesOverTheirBudgetTogether) {
  QByteArray rtf = "{\\rtf1 ";
  for (int i = 0; i < 4; ++i) rtf += "{\\pict\\pngblip " + PngHex(16, 16) + "}";
  rtf += "}";
  // Decoded size counts four bytes a pixel, here 1024 bytes, however small the PNG is.
  const qint64 onePicture = 16 * 16 * 4;
  // The limit is inclusive: four pictures fit exactly in 4096 bytes and fail at 4095. At 512 the
  // first picture alone is already too much.
  const std::pair<qint64, bool> cases[] = {
      {4 * onePicture, true}, {4 * onePicture - 1, false}, {3 * onePicture, false}, {onePicture / 2, false}};
  for (const auto& [budget, read] : cases) {
    SCOPED_TRACE(budget);
    qv::RtfLimits limits;
    limits.maxDecodedPictureBytes = budget;
    RtfContent content;
    QString error;
    EXPECT_EQ(qv::ParseRtf(rtf, &content, &error, limits), read) << error.toStdString();
    // A refusal also drops the pictures that had fitted before the budget ran out.
    EXPECT_EQ(content.pieces.size(), read ? 4u : 0u);
  }
  // 16 pictures of 5600 x 5600 in a few MiB of document go over the usual budget.
  EXPECT_LT(qv::RtfLimits().maxDecodedPictureBytes, 16LL * 5600 * 5600 * 4);
  // The usual budget must still take two such pictures, about 251 MB decoded, so lowering the
  // default too far fails here.
  EXPECT_GE(qv::RtfLimits().maxDecodedPictureBytes, 2LL * 5600 * 5600 * 4);
}

TEST(RtfReader, RefusesMalformedAndOversizedInput) {
  // Limits this small let short inputs cross them. The 64 hex digits are 32 bytes against 16
  // allowed, and the 5000 letters exceed 4096. The broken picture has 5 bytes, so it passes the
  // size limit and has to fail in decoding.
  qv::RtfLimits small;
  small.maxDepth = 8;
  small.maxPictureBytes = 16;
  small.maxInputBytes = 4096;
  const std::pair<const char*, QByteArray> cases[] = {
      {"not RTF", "hello"},
      {"unterminated", "{\\rtf1 abc"},
      {"too deep", "{\\rtf1 {{{{{{{{{{x}}}}}}}}}}}"},
      {"picture too large", "{\\rtf1{\\pict\\pngblip " + QByteArray(64, 'a') + "}}"},
      {"broken picture", "{\\rtf1{\\pict\\pngblip 0102030405}}"},
      {"binary past the end", "{\\rtf1 \\bin999 x}"},
      {"bad hex escape", "{\\rtf1 \\'zz}"},
      {"too large", "{\\rtf1 " + QByteArray(5000, 'a') + "}"},
  };
  for (const auto& [name, rtf] : cases) {
    SCOPED_TRACE(name);
    RtfContent content;
    // A piece put in beforehand shows that a failed parse clears the caller's content and does not
    // merely leave it untouched.
    content.pieces.push_back(RtfPiece());
    QString error;
    EXPECT_FALSE(qv::ParseRtf(rtf, &content, &error, small));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(content.pieces.empty());
  }
}

// A document written out and read back keeps its text, runs, links and pictures.
TEST(RtfWriter, RoundTripsRunsLinksAndPictures) {
  QTextDocument document;
  QTextCursor cursor(&document);
  // The braces in the address are escaped, since bare ones would open and close a group. The
  // writer has to escape them again for the link to survive.
  const RtfContent source = Parse(
      "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}\\f0\\fs20 "
      "a{\\b b}{\\cf1 \\u44032?}\\par {\\field{\\*\\fldinst{HYPERLINK \"http://x.test/\\{1\\}\"}}{\\fldrslt{\\ul [x]}}}"
      "{\\pict\\pngblip\\picw3\\pich3 " + PngHex(3, 3) + "}}");
  qv::InsertRtfContent(cursor, source);
  EXPECT_EQ(document.toPlainText().left(4), QString::fromUtf8("ab가\n"));
  // In the document the field's instruction is ordinary text directly before its result, which is
  // why the address can be searched for here.
  EXPECT_TRUE(document.toPlainText().contains("HYPERLINK \"http://x.test/{1}\"[x]"));

  const QByteArray written = qv::WriteRtf(document);
  const RtfContent back = Parse(written);
  ASSERT_EQ(back.PlainText(), source.PlainText()) << written.toStdString();
  ASSERT_EQ(back.pieces.size(), source.pieces.size()) << written.toStdString();
  for (size_t i = 0; i < back.pieces.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(back.pieces[i].kind, source.pieces[i].kind);
    // Breaks and pictures are compared by kind alone; the run formats below matter for text.
    if (source.pieces[i].kind != RtfPiece::Kind::kText) continue;
    EXPECT_EQ(back.pieces[i].format.bold, source.pieces[i].format.bold);
    EXPECT_EQ(back.pieces[i].format.color, source.pieces[i].format.color);
    EXPECT_EQ(back.pieces[i].format.face, source.pieces[i].format.face);
    EXPECT_EQ(back.pieces[i].format.halfPoints, source.pieces[i].format.halfPoints);
    EXPECT_EQ(back.pieces[i].format.link, source.pieces[i].format.link);
  }
  EXPECT_EQ(back.pieces.back().picture.size(), QSize(3, 3));
}

// Many looks, used again after others: each run keeps its own face, colour and
// effects through the document and the writer's tables.
TEST(RtfWriter, EveryRunKeepsItsLookThroughTheTables) {
  QByteArray rtf = "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier;}{\\f2 Gulim;}}{\\colortbl ;";
  // Red rises as blue falls, from 1 and 254 to 40 and 215, so no two entries of the table are
  // alike.
  for (int i = 1; i <= 40; ++i) rtf += "\\red" + QByteArray::number(i) + "\\green0\\blue" + QByteArray::number(255 - i) + ";";
  rtf += "}";
  for (int i = 0; i < 120; ++i) {
    // Seven shares no factor with 40, so the runs go through all 40 colours in a mixed order (1,
    // 8, 15 and so on) before run 40 returns to colour 1. The writer thus has to find earlier
    // table entries again.
    const int colour = 1 + (i * 7) % 40;
    // The face changes with every run, so neighbours never have one format and cannot be joined
    // into one piece. The space before r ends the control word and is not part of the text.
    rtf += "{\\f" + QByteArray::number(i % 3) + "\\cf" + QByteArray::number(colour) + (i % 4 == 0 ? "\\b" : "") +
           (i % 5 == 0 ? "\\ul" : "") + " r" + QByteArray::number(i) + "}";
    if (i % 10 == 9) rtf += "\\par ";
  }
  rtf += "}";
  const RtfContent source = Parse(rtf);
  QTextDocument document;
  QTextCursor cursor(&document);
  qv::InsertRtfContent(cursor, source);
  const RtfContent back = Parse(qv::WriteRtf(document));
  ASSERT_EQ(back.pieces.size(), source.pieces.size());
  for (size_t i = 0; i < back.pieces.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(back.pieces[i].text, source.pieces[i].text);
    // Compares the whole format, so a wrong index into the writer's font or colour table shows up
    // at the run that used it.
    EXPECT_EQ(back.pieces[i].format, source.pieces[i].format);
  }
}

// Pictures repeat (an emoticon used many times): each keeps its own pixels and size
// read in and written out, whichever came before it.
TEST(RtfWriter, RepeatedPicturesKeepTheirOwnPixels) {
  // Makes a square of one colour as a \pict group without size words, so the expected size comes
  // from the PNG alone.
  auto png = [](QColor colour, int side) {
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return "{\\pict\\pngblip " + bytes.toHex() + "}";
  };
  // The third picture repeats the first after a different one, and the last shares its colour but
  // not its size. Mixing up pictures by position, colour or size would break one of the four.
  const QByteArray rtf = "{\\rtf1 " + png(Qt::red, 2) + png(Qt::blue, 2) + png(Qt::red, 2) + png(Qt::red, 3) + "}";
  const std::pair<QColor, int> expected[] = {{Qt::red, 2}, {Qt::blue, 2}, {Qt::red, 2}, {Qt::red, 3}};
  const RtfContent source = Parse(rtf);
  QTextDocument document;
  QTextCursor cursor(&document);
  qv::InsertRtfContent(cursor, source);
  // The same checks run on the content as first read and on what comes back through a document and
  // the writer.
  for (const RtfContent& content : {source, Parse(qv::WriteRtf(document))}) {
    ASSERT_EQ(content.pieces.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(content.pieces[i].picture.pixelColor(0, 0), expected[i].first);
      EXPECT_EQ(content.pieces[i].picture.size(), QSize(expected[i].second, expected[i].second));
    }
  }
}

// A picture read in and not changed goes out in the PNG it came in (here stored
// without compression, which encoding it again would not give); one changed after
// reading is encoded from its new pixels.
TEST(RtfWriter, AnUnchangedPictureGoesOutAsItCameInAndAChangedOneAsItIsNow) {
  QImage image(6, 4, QImage::Format_RGB32);
  image.fill(Qt::green);
  QByteArray stored;
  QBuffer buffer(&stored);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG", 0);
  const RtfContent source = Parse("{\\rtf1 a{\\pict\\pngblip " + stored.toHex() + "}b}");
  QTextDocument document;
  QTextCursor cursor(&document);
  qv::InsertRtfContent(cursor, source);
  // 120 hex digits are the first 60 bytes of the PNG, looked for as one unbroken lower-case
  // string.
  EXPECT_TRUE(qv::WriteRtf(document).contains(stored.toHex().left(120)));

  QTextImageFormat picture;
  // The text has one paragraph, so walking the fragments of the first block is enough to find the
  // picture's format.
  for (auto it = document.begin().begin(); !it.atEnd(); ++it)
    if (it.fragment().charFormat().isImageFormat()) picture = it.fragment().charFormat().toImageFormat();
  ASSERT_FALSE(picture.name().isEmpty());
  QImage changed = document.resource(QTextDocument::ImageResource, QUrl(picture.name())).value<QImage>();
  // This alters a copy. QImage shares its pixels until one side is changed, so the document keeps
  // the old picture until the resource is replaced.
  changed.setPixelColor(0, 0, Qt::blue);
  // Stored under the same name, so the text still refers to it and nothing but the pixels tells
  // the writer that the picture it read in no longer applies.
  document.addResource(QTextDocument::ImageResource, QUrl(picture.name()), changed);
  const QByteArray written = qv::WriteRtf(document);
  EXPECT_FALSE(written.contains(stored.toHex().left(120)));
  const RtfContent back = Parse(written);
  ASSERT_EQ(back.pieces.size(), 3u);
  EXPECT_EQ(back.pieces[1].picture.pixelColor(0, 0), QColor(Qt::blue));
  // The neighbouring pixel is still green, so the rest of the picture was kept.
  EXPECT_EQ(back.pieces[1].picture.pixelColor(1, 0), QColor(Qt::green));
}

TEST(RtfWriter, WritesARangeOnly) {
  QTextDocument document;
  document.setPlainText("one\ntwo");
  // The range is in document positions with its end excluded: "one" takes 0 to 2, the break 3, and
  // "two" 4 to 6.
  EXPECT_EQ(Parse(qv::WriteRtf(document, 4, 7)).PlainText(), "two");
  EXPECT_EQ(Parse(qv::WriteRtf(document, 0, 4)).PlainText(), "one\n");  // the line with its break
}

// The document's text as the reader's plain text gives it: breaks as "\n".
QString TextOf(const QTextDocument& document) {
  // Starts from the raw text because toPlainText would turn U+2028 into a newline too, and a line
  // separator could no longer be told from a paragraph break.
  return document.toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

TEST(RtfWriter, TextReadsBackAsItWasWritten) {
  const std::pair<const char*, QString> cases[] = {
      {"final paragraph break", "one\n"},
      {"empty paragraphs", "\n\na\n\n"},
      {"control characters", QString("a") + QChar(1) + "b" + QChar(0x1F) + "c" + QChar(0x0B) + "d" + QChar(0x7F) + "\te"},
      {"line separator", QString("one") + QChar(0x2028) + "two\nthree"},
      {"no text", ""},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    QTextDocument document;
    QTextCursor(&document).insertText(text);
    // Makes sure that inserting the text did not change it, so a mismatch further down comes from
    // the writer or the reader.
    ASSERT_EQ(TextOf(document), text);
    const QByteArray written = qv::WriteRtf(document);
    EXPECT_EQ(Parse(written).PlainText(), text) << written.toStdString();
    QTextDocument back;
    QTextCursor at(&back);
    // Reading into a document is checked apart from the plain text, since an extra or lost empty
    // paragraph at the end could arise in the insertion alone.
    qv::InsertRtfContent(at, Parse(written));
    EXPECT_EQ(TextOf(back), text);
  }
}

// The plain text's own writer gives, byte for byte, what the document made of the same
// text writes; a text the document would read otherwise is left to the document.
TEST(RtfWriter, APlainTextIsWrittenAsItsPlainDocumentWrites) {
  const std::pair<const char*, QString> written[] = {
      {"no text", ""},
      {"one line", "hello"},
      {"final break", "one\n"},
      {"only a break", "\n"},
      {"empty paragraphs", "\n\na\n\nb\n\n"},
      {"markup characters", "{brace} back\\slash"},
      {"tab", "a\tb\t"},
      {"Korean and accents", QStringLiteral(u"다음 주 회의 자료 café")},
      {"outside the basic plane", QStringLiteral(u"smile \U0001F600 end")},
      {"long line", QString(5000, QLatin1Char('x')) + QStringLiteral(u" 끝")},
      {"delete character", QString("a") + QChar(0x7F) + "b"},
  };
  for (const auto& [name, text] : written) {
    SCOPED_TRACE(name);
    QTextDocument document;
    document.setPlainText(text);
    const std::optional<QByteArray> plain = qv::WritePlainTextRtf(text);
    // Fatal, because the next line dereferences the optional.
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(*plain, qv::WriteRtf(document));
  }
  // These cannot be taken as plain characters: controls, breaks other than the newline, and the
  // character that stands for an embedded object. The delete character is not among them and is
  // written above. The letters on both sides keep the refusal from depending on a place at the
  // start or end.
  for (const QChar refused : {QChar(0x01), QChar(0x0B), QChar(0x0D), QChar(QChar::LineSeparator),
                              QChar(QChar::ParagraphSeparator), QChar(QChar::ObjectReplacementCharacter)}) {
    EXPECT_FALSE(qv::WritePlainTextRtf(QString("a") + refused + "b").has_value()) << static_cast<int>(refused.unicode());
  }
}

// A link with a non-ASCII address, and a link over two paragraphs, stay one field
// each however often they are copied and pasted.
TEST(RtfWriter, LinksStayOneFieldThroughCopyAndPaste) {
  // result is the text the link covers, with paragraph breaks as newlines; address is the link's
  // target after decoding.
  struct Case {
    const char* name;
    QByteArray rtf;
    QString result;
    QString address;
  };
  const Case cases[] = {
      {"non-ASCII address", "{\\rtf1{\\field{\\*\\fldinst{HYPERLINK \"http://\\u-11472?\"}}{\\fldrslt{link}}} after}",
       "link", QString::fromUtf8("http://팰")},
      {"over two paragraphs",
       "{\\rtf1 before {\\field{\\*\\fldinst{HYPERLINK \"http://x.test\"}}{\\fldrslt{one\\par two}}} after}", "one\ntwo",
       "http://x.test"},
      {"over an empty paragraph",
       "{\\rtf1 {\\field{\\*\\fldinst{HYPERLINK \"http://x.test\"}}{\\fldrslt{one\\par\\par two}}}}", "one\n\ntwo",
       "http://x.test"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QByteArray rtf = c.rtf;
    // Each round reads what the round before wrote, so damage that builds up from copy to copy is
    // caught as well.
    for (int copy = 0; copy < 3; ++copy) {
      SCOPED_TRACE(copy);
      const RtfContent content = Parse(rtf);
      QString result;
      // Pieces of one field carry the same number. A link split at a paragraph break would still
      // have the right address but would leave two numbers here.
      std::set<int> fields;
      for (const RtfPiece& piece : content.pieces) {
        if (piece.format.link.isEmpty()) continue;
        EXPECT_EQ(piece.format.link, c.address);
        fields.insert(piece.format.field);
        // A break inside the link carries the address as well and counts as part of its result, so
        // "one", a break and "two" give "one\ntwo".
        result += piece.kind == RtfPiece::Kind::kParagraph ? QString("\n") : piece.text;
      }
      EXPECT_EQ(fields.size(), 1u) << rtf.toStdString();
      EXPECT_EQ(result, c.result);
      QTextDocument document;
      QTextCursor cursor(&document);
      qv::InsertRtfContent(cursor, content);
      // The instruction must stand in the document once, immediately before its result, and not
      // again in the second paragraph.
      EXPECT_EQ(TextOf(document).count("HYPERLINK"), 1);
      EXPECT_TRUE(TextOf(document).contains("HYPERLINK \"" + c.address + "\"" + c.result));
      rtf = qv::WriteRtf(document);
    }
  }
}

// A quoted paragraph keeps its top and bottom lines through writing and reading; the
// paragraphs around it have none.
TEST(RtfWriter, AParagraphsBorderLinesGoOutAndComeBack) {
  QTextDocument document;
  QTextCursor cursor(&document);
  cursor.insertText("before");
  cursor.insertBlock();
  cursor.insertText("quoted");
  QTextBlockFormat lined;
  // The sides are bits: 8 is the bottom line, as the last case below shows, and 12 adds the top.
  // 30 and 5 are the numbers that go out after \brdrw and \brsp.
  qv::SetBlockBorder(lined, qv::RtfParagraphBorder{12, 30, 5});
  cursor.mergeBlockFormat(lined);
  // A new block takes over the format of the one before it unless it is given its own, so the
  // empty format is what keeps the lines off "after".
  cursor.insertBlock(QTextBlockFormat());
  cursor.insertText("after");
  const QByteArray rtf = qv::WriteRtf(document);
  // \pard clears the paragraph format first, then the top and the bottom line each state their own
  // style, width and spacing.
  EXPECT_TRUE(rtf.contains("\\pard\\brdrt\\brdrs\\brdrw30\\brsp5\\brdrb\\brdrs\\brdrw30\\brsp5 {quoted}")) << rtf.toStdString();
  QTextDocument again;
  QTextCursor into(&again);
  qv::InsertRtfContent(into, Parse(rtf));
  std::vector<qv::RtfParagraphBorder> borders;
  for (QTextBlock block = again.begin(); block.isValid(); block = block.next())
    borders.push_back(qv::BlockBorder(block.blockFormat()));
  ASSERT_EQ(borders.size(), 3u);
  EXPECT_EQ(borders[0].sides, 0);
  EXPECT_EQ(borders[1], (qv::RtfParagraphBorder{12, 30, 5}));
  EXPECT_EQ(borders[2].sides, 0);
  // A bordered last paragraph, which no break ends.
  const RtfContent last = Parse("{\\rtf1 a\\par\\pard\\brdrb\\brdrw15 b}");
  // A border is carried by the break that ends its paragraph. Here no break follows b, so the
  // reader hands it over in lastBorder; with no \brsp the spacing is 0.
  EXPECT_EQ(last.lastBorder, (qv::RtfParagraphBorder{8, 15, 0}));
  // Piece 1 is the break after a, which ends a paragraph read before \brdrb and so has no lines.
  EXPECT_EQ(last.pieces[1].border.sides, 0);
}

}  // namespace
