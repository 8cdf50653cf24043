#include "common/text_convert.h"

#include <chrono>
#include <cmath>
#include <limits>

#include "platform/text_codec.h"

char16_t* NewHeapStringCopy(const CString& text) {
  const auto length = static_cast<size_t>(text.size());
  auto* copy = new char16_t[length + 1];
  std::copy_n(reinterpret_cast<const char16_t*>(text.utf16()), length, copy);
  copy[length] = u'\0';
  return copy;
}

CString TakeHeapStringCopy(quintptr heapText) {
  auto* heap = reinterpret_cast<char16_t*>(heapText);
  const CString text = heap == nullptr ? CString() : CString::fromUtf16(heap);
  delete[] heap;
  return text;
}

QByteArray CStringToUtf8(const CString& text) { return qv::ToUtf8(text); }

CString Utf8ToCString(const QByteArray& utf8) { return qv::FromUtf8(utf8); }

CString Utf8ToCString(const std::string& utf8) { return qv::FromUtf8(utf8); }

CString MultiByteToCString(const QByteArray& bytes, bool ansi) {
  return ansi ? qv::FromAnsi(bytes) : qv::FromUtf8(bytes);
}

QByteArray CStringToMultiByte(const CString& text, bool ansi) { return ansi ? qv::ToAnsi(text) : qv::ToUtf8(text); }

CString IntToString(std::int32_t value) { return QString::number(value); }

CString UInt64ToString(std::uint64_t value) { return QString::number(static_cast<qulonglong>(value)); }

std::int64_t GetTickMilliseconds() {
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
}

int SplitString(const CString& text, CStringArray& pieces, const CString& separator, int limit) {
  pieces.clear();
  if (limit == 1 || separator.isEmpty()) {
    // An empty separator cannot cut anything; searching for it would never move on.
    if (limit == 1 || !text.isEmpty()) pieces.append(text);
    return static_cast<int>(pieces.size());
  }
  qsizetype from = 0;
  for (qsizetype at; (limit <= 0 || pieces.size() < limit - 1) && (at = text.indexOf(separator, from)) >= 0;) {
    pieces.append(text.mid(from, at - from));
    from = at + separator.size();
  }
  const QString rest = text.mid(from);
  if (limit > 1 || !rest.isEmpty() || (text.size() > separator.size() && text.endsWith(separator)))
    pieces.append(rest);
  return static_cast<int>(pieces.size());
}

int SplitByChar(const CString& text, CStringArray& pieces, QChar separator) {
  pieces.clear();
  qsizetype from = 0;
  for (qsizetype at; (at = text.indexOf(separator, from)) >= 0; from = at + 1) pieces.append(text.mid(from, at - from));
  const QString rest = text.mid(from);
  if (!rest.isEmpty() || text.endsWith(separator)) pieces.append(rest);
  return static_cast<int>(pieces.size());
}

int TokenizeString(const CString& text, const CString& separator, CStringArray& pieces, bool keepEmpty) {
  pieces.clear();
  const QString cut = separator.isEmpty() ? QStringLiteral(",") : separator;
  qsizetype from = 0;
  for (qsizetype at; (at = text.indexOf(cut, from)) >= 0; from = at + cut.size()) {
    const QString piece = text.mid(from, at - from);
    if (!piece.isEmpty() || keepEmpty) pieces.append(piece);
  }
  const QString rest = text.mid(from);
  if (!rest.isEmpty()) pieces.append(rest);
  return static_cast<int>(pieces.size());
}

namespace {

bool IsKeptInUrl(unsigned char byte) {
  return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

// '0'-'9' are 0-9 and letters of either case 10-35; any other character counts
// as its own code, as the decoder the server's links were made for reads them.
unsigned DigitOfEscape(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10u;
  if (c >= 'a' && c <= 'z') return c - 'a' + 10u;
  return c;
}

template <typename Bytes>
Bytes DecodeUrlBytes(const Bytes& text) {
  Bytes decoded;
  const auto size = static_cast<size_t>(text.size());
  for (size_t i = 0; i < size; ++i) {
    const char c = text[i];
    if (c == '+') {
      decoded.push_back(' ');
    } else if (c == '%') {
      if (i + 2 >= size) return text;  // "%" needs two characters after it
      const unsigned high = DigitOfEscape(static_cast<unsigned char>(text[i + 1]));
      const unsigned low = DigitOfEscape(static_cast<unsigned char>(text[i + 2]));
      decoded.push_back(static_cast<char>((16 * high + low) & 0xFF));
      i += 2;
    } else {
      decoded.push_back(c);
    }
  }
  return decoded;
}

}  // namespace

CString UrlEncodeMultiByte(const QByteArray& bytes) {
  static const char hex[] = "0123456789abcdef";
  QString encoded;
  encoded.reserve(bytes.size() * 3);
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsKeptInUrl(byte)) {
      encoded += QChar(byte);
    } else if (byte == ' ') {
      encoded += u'+';
    } else {
      encoded += u'%';
      encoded += QChar(hex[byte >> 4]);
      encoded += QChar(hex[byte & 0x0F]);
    }
  }
  return encoded;
}

std::string UrlDecode(const std::string& text) { return DecodeUrlBytes(text); }

QByteArray UrlDecodeMultiByte(const QByteArray& text) { return DecodeUrlBytes(text); }

std::uint32_t ColorRefToArgb(COLORREF color, BYTE alpha) {
  return (static_cast<std::uint32_t>(alpha) << 24) | (static_cast<std::uint32_t>(GetRValue(color)) << 16) |
         (static_cast<std::uint32_t>(GetGValue(color)) << 8) | GetBValue(color);
}

namespace {

// Edges and sizes add up with wrap-around, as the 32-bit arithmetic of the
// drawing code always has, instead of overflowing.
int WrappingAdd(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b)); }
int WrappingSubtract(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) - static_cast<unsigned>(b)); }

// Cut towards zero; values beyond the int range stop at its ends and NaN gives 0.
int TruncateToInt(float value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace

GdipRect GdipRectFromLTRB(int left, int top, int right, int bottom) {
  return {left, top, WrappingSubtract(right, left), WrappingSubtract(bottom, top)};
}

GdipRectF GdipRectFFromLTRB(int left, int top, int right, int bottom) {
  const GdipRect rect = GdipRectFromLTRB(left, top, right, bottom);
  return {static_cast<float>(rect.X), static_cast<float>(rect.Y), static_cast<float>(rect.Width),
          static_cast<float>(rect.Height)};
}

CRect CRectFromXYWH(int x, int y, int width, int height) {
  return {x, y, WrappingAdd(x, width), WrappingAdd(y, height)};
}

CRect CRectFromRectF(float x, float y, float width, float height) {
  return CRectFromXYWH(TruncateToInt(x), TruncateToInt(y), TruncateToInt(width), TruncateToInt(height));
}

CRect CRectFromRectF(const GdipRectF& rect) { return CRectFromRectF(rect.X, rect.Y, rect.Width, rect.Height); }

std::map<CString, CStringArray>& ClassTableMap() {
  static std::map<CString, CStringArray> table;
  return table;
}

std::map<CString, CString>& PeriodTimeMap() {
  static std::map<CString, CString> table;
  return table;
}

std::map<CString, CStringArray>& WeekdayTimeRangeMap() {
  static std::map<CString, CStringArray> table;
  return table;
}

std::recursive_mutex& ClassTimeTablesLock() {
  static std::recursive_mutex lock;
  return lock;
}

void BuildClassTimeRanges() {
  std::lock_guard guard(ClassTimeTablesLock());
  auto& periods = PeriodTimeMap();
  if (ClassTableMap().empty() || periods.empty()) return;
  for (const auto& [weekday, periodIds] : ClassTableMap()) {
    CStringArray ranges;
    for (const CString& id : periodIds) ranges.append(periods[id]);  // a missing period enters with ""
    WeekdayTimeRangeMap()[weekday] = ranges;
  }
}
