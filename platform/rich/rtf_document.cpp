#include "platform/rich/rtf_document.h"

#include <QBuffer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <charconv>
#include <limits>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/rich/picture_sources.h"
#include "platform/rich/rich_text_format.h"
#include "platform/text_codec.h"

namespace qv {

namespace {

using namespace richtext;

QTextCharFormat FormatOfRun(const QTextCharFormat& base, const RtfRunFormat& run) {
  QTextCharFormat format = base;
  format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(run.italic);
  format.setFontUnderline(run.underline);
  if (run.halfPoints > 0) format.setFontPointSize(run.halfPoints / 2.0);
  if (!run.face.isEmpty()) format.setFontFamilies({run.face});
  if (run.color) format.setForeground(ColorOf(*run.color));
  else format.clearForeground();
  if (run.back) format.setBackground(ColorOf(*run.back));
  else format.clearBackground();
  if (run.protect) format.setProperty(kProtected, true);
  if (run.hidden) SetHidden(format, true);
  return format;
}

// The document formats of a document's runs, made once for each look: a long note
// has thousands of runs and a handful of looks. The link of a run is no part of its
// look; past a bound on looks the rest are made each time.
class RunFormats {
 public:
  explicit RunFormats(const QTextCharFormat& base) : base_(base) {}

  const QTextCharFormat& Of(const RtfRunFormat& run) { return Entry(run).format; }
  const QTextCharFormat& PlainOf(const RtfRunFormat& run) { return Entry(run).plain; }

 private:
  struct Look {
    RtfRunFormat run;
    QTextCharFormat format;
    QTextCharFormat plain;
  };

  static RtfRunFormat LookOf(const RtfRunFormat& run) {
    RtfRunFormat look = run;
    look.link.clear();
    look.field = 0;
    return look;
  }

  const Look& Entry(const RtfRunFormat& run) {
    const RtfRunFormat look = LookOf(run);
    for (const Look& known : looks_) {
      if (known.run == look) return known;
    }
    Look made{look, FormatOfRun(base_, look), QTextCharFormat()};
    made.plain = PlainPart(made.format);
    if (looks_.size() < kMaxLooks) {
      looks_.push_back(std::move(made));
      return looks_.back();
    }
    spare_ = std::move(made);
    return spare_;
  }

  static constexpr size_t kMaxLooks = 32;
  QTextCharFormat base_;
  std::vector<Look> looks_;
  Look spare_;
};

void MarkLink(QTextCharFormat& format, const QString& link, int field) {
  format.setAnchor(true);
  format.setAnchorHref(link);
  format.setProperty(kFieldNumber, field);
}

void InsertPlainPicture(QTextCursor& cursor, const QImage& picture, QSize size, const QTextCharFormat&) {
  static int serial = 0;
  const QString name = QStringLiteral("qvrtf:%1").arg(++serial);
  cursor.document()->addResource(QTextDocument::ImageResource, QUrl(name), picture);
  QTextImageFormat image;
  image.setName(name);
  image.setWidth(size.width());
  image.setHeight(size.height());
  cursor.insertImage(image);
}

// The paragraph at the cursor takes the border read for it (none clears an old one).
void SetBlockBorder(QTextCursor& cursor, const RtfParagraphBorder& border) {
  if (border.sides == 0 && !cursor.blockFormat().hasProperty(kBorderSides)) return;
  QTextBlockFormat block;
  qv::SetBlockBorder(block, border);
  cursor.mergeBlockFormat(block);
}

}  // namespace

RtfParagraphBorder BlockBorder(const QTextBlockFormat& format) {
  return RtfParagraphBorder{format.intProperty(kBorderSides), format.intProperty(kBorderWidth),
                            format.intProperty(kBorderSpace)};
}

void SetBlockBorder(QTextBlockFormat& format, const RtfParagraphBorder& border) {
  format.setProperty(kBorderSides, border.sides);
  format.setProperty(kBorderWidth, border.width);
  format.setProperty(kBorderSpace, border.space);
}

void InsertRtfContent(QTextCursor& cursor, const RtfContent& content, const RtfPictureInserter& inserter) {
  RunFormats formats(PlainPart(cursor.charFormat()));
  cursor.beginEditBlock();
  cursor.removeSelectedText();
  int lastField = -1;
  int fieldNumber = 0;
  for (const RtfPiece& piece : content.pieces) {
    QTextCharFormat format = formats.Of(piece.format);
    if (!piece.format.link.isEmpty()) {
      if (piece.format.field != lastField) {
        fieldNumber = NextFieldNumber();
        lastField = piece.format.field;
        QTextCharFormat instruction = format;
        if (IsHidden(instruction)) SetHidden(instruction, false);
        SetHidden(instruction, true);
        instruction.setProperty(kFieldInstruction, true);
        MarkLink(instruction, piece.format.link, fieldNumber);
        cursor.insertText(QStringLiteral("HYPERLINK \"%1\"").arg(piece.format.link), instruction);
      }
      MarkLink(format, piece.format.link, fieldNumber);
    } else {
      lastField = -1;
    }
    switch (piece.kind) {
      case RtfPiece::Kind::kText:
        cursor.insertText(piece.text, format);
        break;
      case RtfPiece::Kind::kParagraph:
        SetBlockBorder(cursor, piece.border);
        cursor.insertBlock(cursor.blockFormat(), formats.PlainOf(piece.format));
        break;
      case RtfPiece::Kind::kPicture:
        if (inserter) inserter(cursor, piece.picture, piece.displaySize, format);
        else InsertPlainPicture(cursor, piece.picture, piece.displaySize, format);
        break;
    }
  }
  SetBlockBorder(cursor, content.lastBorder);
  cursor.endEditBlock();
}

namespace {

int CodePageNumber() {
  QString digits;
  for (const QChar ch : AnsiCodePage()) {
    if (ch.isDigit()) digits += ch;
  }
  bool ok = false;
  const int number = digits.toInt(&ok);
  return ok ? number : 949;
}

// Text for the document body: printable ASCII as it is, the rest (control
// characters too, so that they read back in any code page) as \u with a "?" for
// readers that do not know \u.
bool IsPlainAscii(char16_t c) { return c >= 0x20 && c < 0x7F && c != '\\' && c != '{' && c != '}'; }

void AppendEscaped(QByteArray& out, QStringView text) {
  for (const QChar ch : text) {
    const char16_t c = ch.unicode();
    if (IsPlainAscii(c)) {
      out += static_cast<char>(c);
    } else if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\t') {
      out += "\\tab ";
    } else if (c == QChar::LineSeparator) {
      out += "\\line ";
    } else if (c == QChar::ObjectReplacementCharacter) {
      continue;
    } else {
      // The signed 16-bit value, as RTF's \u wants it.
      char digits[8];
      const auto written = std::to_chars(digits, digits + sizeof digits, static_cast<short>(c));
      out += "\\u";
      out.append(digits, written.ptr - digits);
      out += '?';
    }
  }
}

// Font faces are written in the ANSI code page, with bytes above 0x7F as \'hh.
QByteArray EscapedAnsi(const QString& text) {
  QByteArray out;
  for (const char byte : ToAnsi(text)) {
    const auto b = static_cast<unsigned char>(byte);
    if (b >= 0x80) out += "\\'" + QByteArray::number(b, 16).rightJustified(2, '0');
    else if (b == '\\' || b == '{' || b == '}' || b == ';') out += '\\', out += static_cast<char>(b);
    else out += static_cast<char>(b);
  }
  return out;
}

class Writer {
 public:
  Writer(const QTextDocument& document, int from, int to) : document_(document), from_(from), to_(to) {}

  QByteArray Write() {
    QByteArray body;
    for (QTextBlock block = document_.findBlock(from_); block.isValid() && block.position() < to_;
         block = block.next()) {
      ParagraphBorder(body, BlockBorder(block.blockFormat()));
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const int start = std::max(fragment.position(), from_);
        const int end = std::min(fragment.position() + fragment.length(), to_);
        if (start >= end) continue;
        Fragment(body, fragment, fragment.text().mid(start - fragment.position(), end - start));
      }
      // The break that ends the block, when it lies in the range; a link that goes
      // on past it stays one field.
      if (block.position() + block.length() - 1 >= to_) break;
      if (!FieldGoesOnAfter(block)) CloseField(body);
      body += "\\par\r\n";
    }
    CloseField(body);
    QByteArray out = "{\\rtf1\\ansi\\ansicpg" + QByteArray::number(CodePageNumber()) + "\\deff0\\uc1";
    out += "{\\fonttbl";
    for (size_t i = 0; i < fonts_.size(); ++i) {
      out += "{\\f" + QByteArray::number(static_cast<int>(i)) + "\\fnil\\fcharset129 " + EscapedAnsi(fonts_[i]) + ";}";
    }
    if (fonts_.empty()) out += "{\\f0\\fnil\\fcharset0 ;}";
    out += "}";
    out += "{\\colortbl ;";
    for (const COLORREF c : colors_) {
      out += "\\red" + QByteArray::number(GetRValue(c)) + "\\green" + QByteArray::number(GetGValue(c)) + "\\blue" +
             QByteArray::number(GetBValue(c)) + ";";
    }
    out += "}\r\n\\pard\\plain ";
    out += body;
    out += "}\r\n";
    return out;
  }

 private:
  // A paragraph's border opens with it; the first paragraph without one resets.
  void ParagraphBorder(QByteArray& body, const RtfParagraphBorder& border) {
    if (border == written_) return;
    body += "\\pard";
    for (const auto& [side, word] : {std::pair{4, "\\brdrt"}, std::pair{8, "\\brdrb"}}) {
      if ((border.sides & side) == 0) continue;
      body += QByteArray(word) + "\\brdrs\\brdrw" + QByteArray::number(border.width) + "\\brsp" +
              QByteArray::number(border.space);
    }
    body += ' ';
    written_ = border;
  }

  // Table entries in the order first used (colour 0 is "automatic").
  int FontIndex(const QString& face) {
    const auto [found, added] = fontIndex_.try_emplace(face, static_cast<int>(fonts_.size()));
    if (added) fonts_.push_back(face);
    return found->second;
  }

  int ColorIndex(COLORREF color) {
    const auto [found, added] = colorIndex_.try_emplace(color, static_cast<int>(colors_.size() + 1));
    if (added) colors_.push_back(color);
    return found->second;
  }

  QByteArray FormatWords(const QTextCharFormat& format) {
    QByteArray words;
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.front().isEmpty()) words += "\\f" + QByteArray::number(FontIndex(families.front()));
    const double points = PointSizeOf(format);
    if (points > 0) words += "\\fs" + QByteArray::number(qRound(points * 2));
    if (format.fontWeight() >= QFont::Bold) words += "\\b";
    if (format.fontItalic()) words += "\\i";
    if (format.fontUnderline()) words += "\\ul";
    if (!IsHidden(format) && format.hasProperty(QTextFormat::ForegroundBrush)) {
      words += "\\cf" + QByteArray::number(ColorIndex(ColorRefOf(format.foreground().color())));
    }
    if (format.hasProperty(QTextFormat::BackgroundBrush)) {
      words += "\\highlight" + QByteArray::number(ColorIndex(ColorRefOf(format.background().color())));
    }
    if (format.boolProperty(kProtected)) words += "\\protect";
    if (IsHidden(format)) words += "\\v";
    return words;
  }

  void OpenField(QByteArray& body, const QString& link, int number) {
    if (field_ == number) return;
    CloseField(body);
    field_ = number;
    QString address = link;
    address.remove(QLatin1Char('"'));
    body += "{\\field{\\*\\fldinst{HYPERLINK \"";
    AppendEscaped(body, address);
    body += "\"}}{\\fldrslt{";
  }

  // Whether the next character written after the block belongs to the open field.
  // Empty paragraphs write only their break, so the search passes them, and what it
  // finds holds for every block up to the one it found.
  bool FieldGoesOnAfter(const QTextBlock& block) {
    if (field_ == 0) return false;
    if (block.position() >= nextTextAt_) {
      nextTextAt_ = std::numeric_limits<int>::max();
      nextTextField_ = 0;
      for (QTextBlock next = block.next(); next.isValid() && next.position() < to_; next = next.next()) {
        const auto first = next.begin();
        if (first.atEnd()) continue;
        nextTextAt_ = next.position();
        nextTextField_ = first.fragment().charFormat().intProperty(kFieldNumber);
        break;
      }
    }
    return nextTextField_ == field_;
  }

  void CloseField(QByteArray& body) {
    if (field_ == 0) return;
    body += "}}}";
    field_ = 0;
  }

  void Fragment(QByteArray& body, const QTextFragment& fragment, const QString& text) {
    const QTextCharFormat format = fragment.charFormat();
    const int number = format.intProperty(kFieldNumber);
    if (number != 0 && format.isAnchor() && !format.anchorHref().isEmpty()) {
      OpenField(body, format.anchorHref(), number);
      if (format.boolProperty(kFieldInstruction)) return;  // the field's own words carry it
    } else {
      CloseField(body);
    }
    if (format.isImageFormat()) {
      for (int i = 0; i < text.size(); ++i) Picture(body, format.toImageFormat());
      return;
    }
    // Words of one format are made once: they name its font and colours in the
    // tables, in the order first used.
    auto words = words_.find(fragment.charFormatIndex());
    if (words == words_.end()) words = words_.emplace(fragment.charFormatIndex(), FormatWords(format)).first;
    body += '{';
    body += words->second;
    if (!words->second.isEmpty()) body += ' ';
    AppendEscaped(body, text);
    body += "}";
  }

  void Picture(QByteArray& body, const QTextImageFormat& format) {
    const QVariant resource = document_.resource(QTextDocument::ImageResource, QUrl(format.name()));
    QImage image = resource.value<QImage>();
    if (image.isNull()) return;
    const int w = format.width() > 0 ? qRound(format.width()) : image.width();
    const int h = format.height() > 0 ? qRound(format.height()) : image.height();
    body += "{\\pict\\pngblip\\picw" + QByteArray::number(image.width()) + "\\pich" +
            QByteArray::number(image.height()) + "\\picwgoal" + QByteArray::number(w * 15) + "\\pichgoal" +
            QByteArray::number(h * 15) + "\r\n";
    body += PictureHex(image);
    body += "}";
  }

  // The PNG of a picture as lines of hex, made once for each picture: the same
  // emoticon used many times is one image.
  const QByteArray& PictureHex(const QImage& image) {
    auto [found, added] = pictureHex_.try_emplace(image.cacheKey());
    if (!added) return found->second;
    QByteArray png = PictureSourceOf(image);
    if (png.isEmpty()) {
      QBuffer buffer(&png);
      buffer.open(QIODevice::WriteOnly);
      image.save(&buffer, "PNG");
    }
    const QByteArray hex = png.toHex();
    for (qsizetype at = 0; at < hex.size(); at += 128) {
      found->second.append(hex.constData() + at, std::min<qsizetype>(128, hex.size() - at));
      found->second += "\r\n";
    }
    return found->second;
  }

  const QTextDocument& document_;
  RtfParagraphBorder written_;
  int from_;
  int to_;
  std::vector<QString> fonts_;
  std::map<QString, int> fontIndex_;
  std::vector<COLORREF> colors_;
  std::unordered_map<COLORREF, int> colorIndex_;
  int field_ = 0;
  std::unordered_map<int, QByteArray> words_;  // by the document's format index
  std::unordered_map<qint64, QByteArray> pictureHex_;  // by the image's cache key
  int nextTextAt_ = -1;                          // FieldGoesOnAfter's last find
  int nextTextField_ = 0;
};

}  // namespace

namespace {

// The document's tables when nothing named a font or a colour, and the opening of its body.
QByteArray PlainRtfHead() {
  return "{\\rtf1\\ansi\\ansicpg" + QByteArray::number(CodePageNumber()) +
         "\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0 ;}}{\\colortbl ;}\r\n\\pard\\plain ";
}

bool PlainTextWritesAsItsDocument(const QString& text) {
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u < 0x20 ? (u != '\t' && u != '\n')
                 : (u == QChar::LineSeparator || u == QChar::ParagraphSeparator || u == QChar::ObjectReplacementCharacter))
      return false;
  }
  return true;
}

}  // namespace

// A plain document is one paragraph a line, each line one fragment of the default
// format (which writes no words), a break after every paragraph but the last.
std::optional<QByteArray> WritePlainTextRtf(const QString& text) {
  if (!PlainTextWritesAsItsDocument(text)) return std::nullopt;
  QByteArray out = PlainRtfHead();
  out.reserve(out.size() + text.size() + text.size() / 8 + 16);
  qsizetype start = 0;
  for (;;) {
    const qsizetype feed = text.indexOf(u'\n', start);
    const qsizetype end = feed < 0 ? text.size() : feed;
    if (end > start) {
      out += '{';
      AppendEscaped(out, QStringView(text).sliced(start, end - start));
      out += '}';
    }
    if (feed < 0) break;
    // Every paragraph followed by another ends in a break; the empty one after a final
    // feed writes nothing itself.
    out += "\\par\r\n";
    start = feed + 1;
    if (start == text.size()) break;
  }
  out += "}\r\n";
  return out;
}

QByteArray WriteRtf(const QTextDocument& document, int from, int to) {
  const int end = document.characterCount() - 1;  // the document's final paragraph mark is not content
  if (to < 0 || to > end) to = end;
  from = std::clamp(from, 0, to);
  return Writer(document, from, to).Write();
}

}  // namespace qv
