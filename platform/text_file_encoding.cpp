#include "platform/text_file_encoding.h"

#include <QStringDecoder>
#include <algorithm>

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

bool IsAscii(const QByteArray& bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool IsValidUtf8(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString decoded = utf8.decode(bytes);  // the decoding runs when its result is taken
  return !utf8.hasError();
}

}  // namespace

TextFileEncoding DetectTextFileEncoding(const QByteArray& bytes) {
  if (StartsWith(bytes, "\xFF\xFE", 2)) return TextFileEncoding::Utf16Le;
  if (StartsWith(bytes, "\xFE\xFF", 2)) return TextFileEncoding::Utf16Be;
  if (StartsWith(bytes, "\xEF\xBB\xBF", 3)) return TextFileEncoding::Utf8Bom;
  if (IsAscii(bytes) || IsValidUtf8(bytes)) return TextFileEncoding::Utf8;
  return TextFileEncoding::Ansi;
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
    case TextFileEncoding::Utf8: return QString::fromUtf8(body);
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
