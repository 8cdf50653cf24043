#include "platform/text_file_encoding.h"

#include <QStringDecoder>
#include <algorithm>

#include "platform/text_codec.h"

namespace qv {
namespace {

bool StartsWith(const QByteArray& bytes, const char* prefix, qsizetype length) {
  return bytes.size() >= length && std::equal(prefix, prefix + length, bytes.constData());
}

QString DecodeUtf16(const QByteArray& bytes, bool littleEndian) {
  QString text;
  const qsizetype units = (bytes.size() - 2) / 2;  // an odd last byte is no character
  text.resize(units);
  for (qsizetype i = 0; i < units; ++i) {
    const auto a = static_cast<unsigned char>(bytes[2 + 2 * i]);
    const auto b = static_cast<unsigned char>(bytes[3 + 2 * i]);
    text[i] = QChar(static_cast<char16_t>(littleEndian ? (a | (b << 8)) : ((a << 8) | b)));
  }
  return text;
}

QByteArray EncodeUtf16(const QString& text, bool littleEndian) {
  QByteArray bytes;
  bytes.reserve(2 + text.size() * 2);
  bytes.append(littleEndian ? "\xFF\xFE" : "\xFE\xFF", 2);
  for (const QChar c : text) {
    const char16_t unit = c.unicode();
    const char lo = static_cast<char>(unit & 0xFF);
    const char hi = static_cast<char>(unit >> 8);
    bytes.append(littleEndian ? lo : hi);
    bytes.append(littleEndian ? hi : lo);
  }
  return bytes;
}

bool IsAscii(const QByteArray& bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

QString DecodeWithoutMark(const QByteArray& bytes, TextFileEncoding* encoding) {
  if (IsAscii(bytes)) {
    *encoding = TextFileEncoding::Utf8;
    return QString::fromLatin1(bytes);
  }
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(bytes);
  if (!utf8.hasError()) {
    *encoding = TextFileEncoding::Utf8;
    return text;
  }
  *encoding = TextFileEncoding::Ansi;
  return FromAnsi(bytes);
}

}  // namespace

QString DecodeTextFile(const QByteArray& bytes, TextFileEncoding* encoding) {
  if (StartsWith(bytes, "\xFF\xFE", 2)) {
    *encoding = TextFileEncoding::Utf16Le;
    return DecodeUtf16(bytes, true);
  }
  if (StartsWith(bytes, "\xFE\xFF", 2)) {
    *encoding = TextFileEncoding::Utf16Be;
    return DecodeUtf16(bytes, false);
  }
  if (StartsWith(bytes, "\xEF\xBB\xBF", 3)) {
    *encoding = TextFileEncoding::Utf8Bom;
    return QString::fromUtf8(bytes.mid(3));
  }
  return DecodeWithoutMark(bytes, encoding);
}

QByteArray EncodeTextFile(const QString& text, TextFileEncoding encoding) {
  switch (encoding) {
    case TextFileEncoding::Utf16Le: return EncodeUtf16(text, true);
    case TextFileEncoding::Utf16Be: return EncodeUtf16(text, false);
    case TextFileEncoding::Utf8Bom: return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case TextFileEncoding::Utf8: return text.toUtf8();
    case TextFileEncoding::Ansi: return ToAnsi(text);
  }
  return text.toUtf8();
}

}  // namespace qv
