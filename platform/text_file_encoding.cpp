#include "platform/text_file_encoding.h"

#include <QStringDecoder>
#include <algorithm>
#include <optional>

#include "platform/text_codec.h"

namespace qv {
namespace {

bool StartsWith(const QByteArray& bytes, const char* prefix, qsizetype length) {
  return bytes.size() >= length && std::equal(prefix, prefix + length, bytes.constData());
}

QString DecodeUtf16(QByteArrayView bytes, bool littleEndian) {
  QString text;
  const qsizetype units = bytes.size() / 2;  // an odd last byte is no character
  text.resize(units);
  for (qsizetype i = 0; i < units; ++i) {
    const auto a = static_cast<unsigned char>(bytes[2 * i]);
    const auto b = static_cast<unsigned char>(bytes[2 * i + 1]);
    text[i] = QChar(static_cast<char16_t>(littleEndian ? (a | (b << 8)) : ((a << 8) | b)));
  }
  return text;
}

QByteArray EncodeUtf16(const QString& text, bool littleEndian) {
  QByteArray bytes;
  bytes.reserve(text.size() * 2);
  for (const QChar c : text) {
    const char16_t unit = c.unicode();
    const char lo = static_cast<char>(unit & 0xFF);
    const char hi = static_cast<char>(unit >> 8);
    bytes.append(littleEndian ? lo : hi);
    bytes.append(littleEndian ? hi : lo);
  }
  return bytes;
}

// The code-page conversions stop at a NUL, as the system ones do; a file goes
// through them a NUL-free stretch at a time so that nothing after a NUL is lost.
QString DecodeAnsiWhole(QByteArrayView bytes) {
  QString text;
  qsizetype from = 0;
  while (true) {
    const qsizetype nul = bytes.indexOf('\0', from);
    const qsizetype end = nul < 0 ? bytes.size() : nul;
    text += FromAnsi(bytes.sliced(from, end - from).toByteArray());
    if (nul < 0) return text;
    text += QChar(u'\0');
    from = nul + 1;
  }
}

QByteArray EncodeAnsiWhole(const QString& text) {
  QByteArray bytes;
  qsizetype from = 0;
  while (true) {
    const qsizetype nul = text.indexOf(QChar(u'\0'), from);
    const qsizetype end = nul < 0 ? text.size() : nul;
    bytes += ToAnsi(text.mid(from, end - from));
    if (nul < 0) return bytes;
    bytes.append('\0');
    from = nul + 1;
  }
}

bool IsAscii(QByteArrayView bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The text of bytes as UTF-8, or nothing when they are not valid UTF-8.
std::optional<QString> Utf8Text(QByteArrayView bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(bytes);  // the decoding runs when its result is taken
  if (utf8.hasError()) return std::nullopt;
  return text;
}

// Whether the bytes hold a lead byte of a three- or four-byte UTF-8 character.
bool HasLongUtf8Lead(QByteArrayView bytes) {
  return std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0xE0; });
}

// Calls line with each line of the bytes, without its line break.
template <typename LineFunction>
void ForEachLine(QByteArrayView bytes, LineFunction line) {
  qsizetype start = 0;
  for (qsizetype i = 0; i <= bytes.size(); ++i) {
    if (i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\n') continue;
    if (i > start) line(bytes.sliced(start, i - start));
    start = i + 1;
  }
}

// The main encoding of a file without a mark, from all its non-ASCII lines together.
// Korean takes three bytes a character in UTF-8, which text in the code page rarely
// forms by chance, while short code-page texts are often valid UTF-8 of two-byte
// characters ("홍" is C8 AB). So a line counts for UTF-8 only when it is valid UTF-8
// holding a character of three or more bytes, and for the code page when it is not
// valid UTF-8 but reads in the code page without a bad sequence; a damaged line valid in
// neither votes at all, however many are appended. The file is UTF-8 when the first are
// at least as many as the second (a cut or appended line does not turn a UTF-8 file),
// and when every line is valid UTF-8.
TextFileEncoding MainEncodingOfUnmarked(QByteArrayView bytes) {
  qsizetype utf8Lines = 0;
  qsizetype ansiLines = 0;
  ForEachLine(bytes, [&](QByteArrayView line) {
    if (IsAscii(line)) return;
    if (!Utf8Text(line)) {
      if (IsValidAnsi(line.data(), line.size())) ++ansiLines;
    } else if (HasLongUtf8Lead(line)) {
      ++utf8Lines;
    }
  });
  return ansiLines == 0 || utf8Lines >= ansiLines ? TextFileEncoding::Utf8 : TextFileEncoding::Ansi;
}

// UTF-8 text whose lines that are not valid UTF-8 (a cut character, a value written
// in the code page) are read in the code page, each by itself.
QString DecodeUtf8ByLine(QByteArrayView body) {
  if (std::optional<QString> whole = Utf8Text(body)) return *whole;
  QString text;
  qsizetype start = 0;
  for (qsizetype i = 0; i <= body.size(); ++i) {
    if (i < body.size() && body[i] != '\r' && body[i] != '\n') continue;
    const QByteArrayView line = body.sliced(start, i - start);
    const std::optional<QString> utf8 = Utf8Text(line);
    text += utf8 ? *utf8 : DecodeAnsiWhole(line);
    if (i < body.size()) text += QChar(static_cast<char16_t>(body[i]));
    start = i + 1;
  }
  return text;
}

}  // namespace

TextFileEncoding DetectTextFileEncoding(const QByteArray& bytes) {
  if (StartsWith(bytes, "\xFF\xFE", 2)) return TextFileEncoding::Utf16Le;
  if (StartsWith(bytes, "\xFE\xFF", 2)) return TextFileEncoding::Utf16Be;
  if (StartsWith(bytes, "\xEF\xBB\xBF", 3)) return TextFileEncoding::Utf8Bom;
  if (IsAscii(bytes) || Utf8Text(bytes)) return TextFileEncoding::Utf8;
  return MainEncodingOfUnmarked(bytes);
}

qsizetype TextFileMarkLength(TextFileEncoding encoding) {
  switch (encoding) {
    case TextFileEncoding::Utf16Le:
    case TextFileEncoding::Utf16Be: return 2;
    case TextFileEncoding::Utf8Bom: return 3;
    case TextFileEncoding::Utf8:
    case TextFileEncoding::Ansi: return 0;
  }
  return 0;
}

QString DecodeTextBody(QByteArrayView body, TextFileEncoding encoding) {
  switch (encoding) {
    case TextFileEncoding::Utf16Le: return DecodeUtf16(body, true);
    case TextFileEncoding::Utf16Be: return DecodeUtf16(body, false);
    case TextFileEncoding::Utf8Bom:
    case TextFileEncoding::Utf8: return DecodeUtf8ByLine(body);
    case TextFileEncoding::Ansi: return DecodeAnsiWhole(body);
  }
  return QString::fromUtf8(body);
}

QByteArray EncodeTextBody(const QString& text, TextFileEncoding encoding) {
  switch (encoding) {
    case TextFileEncoding::Utf16Le: return EncodeUtf16(text, true);
    case TextFileEncoding::Utf16Be: return EncodeUtf16(text, false);
    case TextFileEncoding::Utf8Bom:
    case TextFileEncoding::Utf8: return text.toUtf8();
    case TextFileEncoding::Ansi: return EncodeAnsiWhole(text);
  }
  return text.toUtf8();
}

QString DecodeTextFile(const QByteArray& bytes, TextFileEncoding* encoding) {
  *encoding = DetectTextFileEncoding(bytes);
  return DecodeTextBody(QByteArrayView(bytes).sliced(std::min(TextFileMarkLength(*encoding), bytes.size())), *encoding);
}

QByteArray EncodeTextFile(const QString& text, TextFileEncoding encoding) {
  QByteArray mark;
  switch (encoding) {
    case TextFileEncoding::Utf16Le: mark = QByteArray("\xFF\xFE", 2); break;
    case TextFileEncoding::Utf16Be: mark = QByteArray("\xFE\xFF", 2); break;
    case TextFileEncoding::Utf8Bom: mark = QByteArray("\xEF\xBB\xBF"); break;
    case TextFileEncoding::Utf8:
    case TextFileEncoding::Ansi: break;
  }
  return mark + EncodeTextBody(text, encoding);
}

}  // namespace qv
