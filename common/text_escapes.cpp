#include "common/text_escapes.h"

#include "common/text_convert.h"
#include "platform/text_codec.h"

namespace {

bool KeptInUrl(unsigned char b) {
  return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '-' || b == '_' ||
         b == '.' || b == '~';
}

}  // namespace

CString UrlEncodeAnsi(const CString& text) {
  static const char* const hex = "0123456789ABCDEF";
  QByteArray out;
  for (const char c : qv::ToAnsi(text)) {
    const auto b = static_cast<unsigned char>(c);
    if (KeptInUrl(b)) {
      out += static_cast<char>(b);
    } else if (b == ' ') {
      out += '+';
    } else {
      out += '%';
      out += hex[b >> 4];
      out += hex[b & 0xF];
    }
  }
  return QString::fromLatin1(out);
}

CString UrlDecodeAnsi(const CString& text) {
  const QByteArray bytes = qv::ToAnsi(text);
  return qv::FromAnsi(UrlDecodeMultiByte(bytes));
}

CString RtfEscapeAnsi(const CString& text) {
  QByteArray out;
  for (const char c : qv::ToAnsi(text)) {
    const auto b = static_cast<unsigned char>(c);
    if (b > 0x80) out += "\\'" + QByteArray::number(b, 16).rightJustified(2, '0');
    else out += static_cast<char>(b);
  }
  return QString::fromLatin1(out);
}

CString RtfEscapeText(const CString& text) {
  CString safe = text;
  safe.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
  safe.replace(QLatin1Char('{'), QLatin1String("\\{"));
  safe.replace(QLatin1Char('}'), QLatin1String("\\}"));
  return RtfEscapeAnsi(safe);
}

CString EscapeReservedChars(const CString& text, int mask, bool encode) {
  static const char* const tokens[] = {"{SLASH}", "{COMMA}", "{B_SLASH}", "{AMPERSAND}"};
  static const char* const chars[] = {"/", ",", "\\", "&"};
  CString out = text;
  for (int i = 0; i < 4; ++i) {
    if ((mask & (1 << i)) == 0) continue;
    if (encode) out.replace(QLatin1String(chars[i]), QLatin1String(tokens[i]));
    else out.replace(QLatin1String(tokens[i]), QLatin1String(chars[i]));
  }
  return out;
}

CString FormatFileSize(const CString& byteCount) {
  if (byteCount == QLatin1String("-1")) return byteCount;
  const qint64 n = byteCount.trimmed().toLongLong();
  constexpr qint64 kKb = 1024, kMb = kKb * 1024, kGb = kMb * 1024;
  if (n < kKb) return QStringLiteral("%1 Byte").arg(n);
  if (n < kMb) return QStringLiteral("%1 KB").arg(n / kKb);
  if (n < kGb) return QStringLiteral("%1.%2 MB").arg(n / kMb).arg((n % kMb) * 10 / kMb);
  return QStringLiteral("%1.%2 GB").arg(n / kGb).arg((n % kGb) * 10 / kGb);
}
