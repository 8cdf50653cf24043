#include "common/text_escapes.h"

#include "common/text_convert.h"
#include "platform/text_codec.h"

namespace {

bool KeptInUrl(unsigned char b) {
  return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '-' || b == '_' ||
         b == '.' || b == '~';
}

}  // namespace

QByteArray UrlEncodeBytes(const QByteArray& bytes) {
  static const char* const hex = "0123456789ABCDEF";
  QByteArray out;
  for (const char c : bytes) {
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
  return out;
}

CString UrlEncodeAnsi(const CString& text) { return QString::fromLatin1(UrlEncodeBytes(qv::ToAnsi(text))); }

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

