#include "common/message_markup.h"

#include <array>
#include <mutex>

#include "common/json_helpers.h"
#include "common/session_state.h"
#include "common/site_values.h"
#include "common/text_convert.h"

namespace {

const CString kClobKeyMarker = QStringLiteral("[$CLOBKEY$]");
const CString kFileMarker = QStringLiteral("/FILE:");
const CString kDocumentMarker = QStringLiteral("[VAZAZODFILE]");
const CString kEncodedDocumentMarker = QStringLiteral("%5BVAZAZODFILE%5D");

struct EscapeTables {
  CStringArray tokens;
  std::array<QChar, 4> characters{};
};

std::once_flag g_escapeTablesOnce;
EscapeTables g_escapeTables;

const EscapeTables& Tables() {
  InitEscapeTables();
  return g_escapeTables;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Replaces every marker-to-next-"/" span by what `nameOf` makes of the text between.
// A marker without its closing "/" ends the walk and stays.
template <class NameOf>
CString ReplaceClosedReferences(CString text, const CString& marker, NameOf nameOf) {
  int from = 0;
  for (;;) {
    const int start = text.indexOf(marker, from);
    if (start < 0) break;
    const int inside = start + static_cast<int>(marker.size());
    const int close = text.indexOf('/', inside);
    if (close < 0) break;
    const CString name = nameOf(text.mid(inside, close - inside));
    text.replace(start, close + 1 - start, name);
    from = start + static_cast<int>(name.size());
  }
  return text;
}

}  // namespace

bool IsClobKeyText(const CString& text) { return text.startsWith(kClobKeyMarker); }

CString MaskClobKeyText(const CString& text) {
  return IsClobKeyText(text) ? QStringLiteral(u"데이터 로드중입니다.") : text;
}

CString StripSizeInfoPrefix(const CString& text) {
  CString result = text;
  for (const char* prefix : {"{SIZEINFO:", "{ALERTALL}"}) {
    if (!result.startsWith(QLatin1String(prefix))) continue;
    const int close = result.indexOf('}');
    if (close >= 0) result.remove(0, close + 1);
  }
  return result;
}

void InitEscapeTables() {
  std::call_once(g_escapeTablesOnce, [] {
    g_escapeTables.tokens = {QStringLiteral("{SLASH}"), QStringLiteral("{COMMA}"), QStringLiteral("{B_SLASH}"),
                             QStringLiteral("{AMPERSAND}")};
    g_escapeTables.characters = {QChar('/'), QChar(','), QChar('\\'), QChar('&')};
  });
}

CString EscapeReservedChars(const CString& text, int mask, bool encode) {
  const EscapeTables& tables = Tables();
  CString result = text;
  for (int i = 0; i < 4; ++i) {
    if ((mask & (1 << i)) == 0) continue;
    if (encode) {
      result.replace(tables.characters[static_cast<size_t>(i)], tables.tokens[i]);
    } else {
      result.replace(tables.tokens[i], CString(tables.characters[static_cast<size_t>(i)]));
    }
  }
  return result;
}

CString ExtractCoEditFileLinks(const CString& text) {
  CString result = ReplaceClosedReferences(text, kFileMarker, [](const CString& inside) {
    const int colon = inside.indexOf(':');
    return colon < 0 ? inside : inside.mid(colon + 1);
  });
  result.remove('\r');
  result.replace('\n', ' ');
  if (!result.contains(kEncodedDocumentMarker)) return result;
  result = UrlDecodeAnsiText(result);
  return ReplaceClosedReferences(result, kDocumentMarker,
                                 [](const CString& json) { return GetJsonString(json, QStringLiteral("filename")); });
}

CString UrlDecodeAnsiText(const CString& text) {
  return MultiByteToCString(UrlDecodeMultiByte(CStringToMultiByte(text, true)), true);
}

QByteArray& UrlDecodeBytesInPlace(QByteArray& bytes) {
  // The buffer ends at its first zero, as the callers' zero-terminated buffers do.
  const qsizetype zero = bytes.indexOf('\0');
  const qsizetype end = zero < 0 ? bytes.size() : zero;
  qsizetype out = 0;
  for (qsizetype in = 0; in < end; ++in) {
    const char c = bytes[in];
    if (c == '%') {
      const int high = in + 1 < end ? HexValue(bytes[in + 1]) : -1;
      const int low = in + 2 < end ? HexValue(bytes[in + 2]) : -1;
      if (high >= 0 && low >= 0) {
        bytes[out++] = static_cast<char>(high * 16 + low);
        in += 2;
        continue;
      }
    }
    bytes[out++] = c == '+' ? ' ' : c;
  }
  bytes.truncate(out);
  return bytes;
}

CString UrlDecodeToCString(QByteArray& bytes) { return Utf8ToCString(UrlDecodeBytesInPlace(bytes)); }

void TrimTrailingRtfParagraphs(CString& rtf) {
  const CString fontParagraph = QStringLiteral("\r\n\\f2\\par");
  const CString paragraph = QStringLiteral("\r\n\\par");
  int close = rtf.lastIndexOf('}');
  while (close >= 12 && rtf.mid(close - 11, 9) == fontParagraph) {
    rtf.remove(close - 11, 9);
    close = rtf.lastIndexOf('}');
  }
  while (close >= 9 && rtf.mid(close - 8, 6) == paragraph) {
    rtf.remove(close - 8, 6);
    close = rtf.lastIndexOf('}');
  }
}

CString GetFontTagAttributes(const CString& text) {
  if (!text.startsWith(QStringLiteral("<FONT "))) return text;
  const int close = text.indexOf('>', 1);
  return close < 0 ? text : text.mid(6, close - 6);
}

COLORREF GetFontColorFromTag(const CString& text) {
  const CString attributes = GetFontTagAttributes(text);
  if (attributes == text) return 0;
  const int first = attributes.indexOf('&');
  const int second = first < 0 ? -1 : attributes.indexOf('&', first + 1);
  if (second < 0) return 0;
  return static_cast<COLORREF>(attributes.mid(first + 1, second - first - 1).toULong());
}

CString ExtractTagContent(const CString& text, const CString& tagName) {
  const CString opening = QStringLiteral("<%1>").arg(tagName);
  const CString closing = QStringLiteral("</%1>").arg(tagName);
  const int start = text.indexOf(opening);
  if (start < 0) return CString();
  const int contentStart = start + static_cast<int>(opening.size());
  const int end = text.indexOf(closing, contentStart);
  return end < 0 ? CString() : text.mid(contentStart, end - contentStart);
}

CString ExtractNestedTagContent(const CString& text, const CString& outerTag, const CString& innerTag) {
  return ExtractTagContent(ExtractTagContent(text, outerTag), innerTag);
}

CString StripImageTokens(const CString& label) {
  CString result = label;
  for (;;) {
    const int token = result.indexOf(QStringLiteral("!IMG:"));
    if (token < 0) break;
    const int close = result.indexOf('!', token + 5);
    if (close < 0) break;
    result = result.mid(close + 1);
  }
  return result;
}

CString BuildRoomPictureSpec(const CString& memberIds, int width, int height) {
  CStringArray ids;
  SplitString(memberIds, ids, QStringLiteral(","));
  if (ids.isEmpty() || ids.size() > 4) return CString();
  const SiteEditionValues site = qv::SiteValues().Get();
  const CString base = QStringLiteral("http://%1:%2/").arg(site.messengerServerHost).arg(site.picturePort);
  if (ids.size() == 1) return base + ids[0] + ".jpg";
  if (ids.size() == 2) {
    const CString me = GetMyUserId();
    if (ids[0] == me) return base + ids[1] + ".jpg";
    if (ids[1] == me) return base + ids[0] + ".jpg";
  }
  return base + QStringLiteral("[%1:%2]").arg(width).arg(height) + ids.join('&') + ".jpg";
}
