// The RTF reader over seeded mutations of small documents: it must end, fail
// cleanly or read something that writes and reads back, never crash or run away.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTextDocument>
#include <random>

#include "platform/rich/rtf_content.h"
#include "platform/rich/rtf_document.h"

namespace {

QByteArray SmallPngHex() {
  QImage image(2, 2, QImage::Format_ARGB32);
  image.fill(Qt::blue);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png.toHex();
}

std::vector<QByteArray> Fixtures() {
  return {
      "{\\rtf1\\ansi\\ansicpg949{\\fonttbl{\\f0\\fnil\\fcharset129 \\'b8\\'bc\\'c0\\'ba;}}{\\colortbl ;\\red255\\green0\\blue0;}"
      "\\f0\\fs18 a{\\b b}{\\i\\cf1 c}\\par\\uc1\\u44032?}",
      "{\\rtf1{\\field{\\*\\fldinst{HYPERLINK \"FILE://a%20b\"}}{\\fldrslt{\\ul\\cf2 {[name]\\v\\v0}}}}}",
      "{\\rtf1 x{\\pict\\pngblip\\picw2\\pich2\\picwgoal30\\pichgoal30 " + SmallPngHex() + "}y}",
      "{\\rtf1{\\object\\objemb{\\*\\objdata 01}{\\result r}}{\\*\\unknown q}\\bin2 ab{\\stylesheet s}z}",
      // Hidden runs apart only in colour, which the writer leaves out: the second write
      // joins them, and the documents read back stay the same.
      "{\\rtf1\\ansi\\ansicpg949\\deff0{\\fonttbl{\\f0\\fnil\\fcharset129 \\'b2\\'bc\\'b8\\'b2;}}{\\colortbl ;\\red255\\green0\\blue0;}"
      "\\pard\\plain {\\f0\\fs20\\b\\cf1 Hello \\u5\\fchar{\\*\\fldinst{HYPERLINK \"http://a.b/c\"}}{\\fldrslt{link}}}\\par"
      "{\\v hi20\\]\\cf1 He082}}",
  };
}

QByteArray WrittenBack(const qv::RtfContent& content) {
  QTextDocument document;
  QTextCursor cursor(&document);
  qv::InsertRtfContent(cursor, content);
  return qv::WriteRtf(document);
}

// A document as its kinds, texts and formats, neighbouring runs of one format joined.
struct Piece {
  qv::RtfPiece::Kind kind;
  QString text;
  qv::RtfRunFormat format;
  qv::RtfParagraphBorder border;
  QSize displaySize;
  bool operator==(const Piece&) const = default;
};

std::vector<Piece> Joined(const qv::RtfContent& content) {
  std::vector<Piece> pieces;
  for (const qv::RtfPiece& p : content.pieces) {
    if (!pieces.empty() && p.kind == qv::RtfPiece::Kind::kText && pieces.back().kind == p.kind &&
        pieces.back().format == p.format) {
      pieces.back().text += p.text;
      continue;
    }
    pieces.push_back({p.kind, p.text, p.format, p.border, p.displaySize});
  }
  pieces.push_back({qv::RtfPiece::Kind::kParagraph, {}, {}, content.lastBorder, {}});
  return pieces;
}

QByteArray Mutate(QByteArray data, std::mt19937& random) {
  static const QByteArray pieces[] = {"{", "}", "\\", "\\par", "\\u-1", "\\'", "\\bin", "\\pict", "\\field",
                                      "\\fldrslt", "\\*", "\\uc9", "\\fs99999999999", "\\cf77", "\\f-3", "\\pngblip",
                                      "\\dibitmap0", "ff", "\\bin100000"};
  const int steps = 1 + static_cast<int>(random() % 4);
  for (int s = 0; s < steps && !data.isEmpty(); ++s) {
    const qsizetype at = static_cast<qsizetype>(random() % static_cast<unsigned>(data.size()));
    switch (random() % 5) {
      case 0:
        data[at] = static_cast<char>(random() % 256);
        break;
      case 1:
        data.insert(at, pieces[random() % std::size(pieces)]);
        break;
      case 2:
        data.remove(at, static_cast<qsizetype>(random() % 8));
        break;
      case 3:
        data.insert(at, data.mid(at, static_cast<qsizetype>(random() % 32)));
        break;
      default:
        data.insert(at, QByteArray(static_cast<qsizetype>(random() % 40), '{'));
        break;
    }
  }
  return data;
}

TEST(RtfFuzz, SeededMutationsEndCleanly) {
  std::mt19937 random(20240301);
  const std::vector<QByteArray> fixtures = Fixtures();
  int read = 0;
  for (int i = 0; i < 4000; ++i) {
    const QByteArray input = Mutate(fixtures[static_cast<size_t>(i) % fixtures.size()], random);
    qv::RtfContent content;
    QString error;
    if (!qv::ParseRtf(input, &content, &error)) {
      ASSERT_FALSE(error.isEmpty());
      ASSERT_TRUE(content.pieces.empty());
      continue;
    }
    ++read;
    // What is saved once reads back as what is saved twice: a note does not change
    // each time it is saved (the bytes may, where runs the writer leaves alike join).
    qv::RtfContent once;
    ASSERT_TRUE(qv::ParseRtf(WrittenBack(content), &once, &error)) << error.toStdString();
    qv::RtfContent twice;
    ASSERT_TRUE(qv::ParseRtf(WrittenBack(once), &twice, &error)) << error.toStdString();
    ASSERT_EQ(Joined(twice), Joined(once)) << input.toStdString();
  }
  EXPECT_GT(read, 100);  // the mutations are not all rejected at the first byte
}

}  // namespace
