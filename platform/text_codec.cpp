#include "platform/text_codec.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <type_traits>

namespace qv {
namespace {

std::mutex g_codePageMutex;
std::string g_codePage = "CP949";
unsigned g_codePageGeneration = 1;

std::pair<std::string, unsigned> CurrentCodePage() {
  std::lock_guard lock(g_codePageMutex);
  return {g_codePage, g_codePageGeneration};
}

// One open converter per thread and direction, reopened when the code page changes.
class Converter {
 public:
  Converter(bool toAnsi) : toAnsi_(toAnsi) {}
  ~Converter() { Close(); }
  iconv_t Get() {
    auto [name, generation] = CurrentCodePage();
    if (generation != generation_) {
      Close();
      handle_ = toAnsi_ ? iconv_open(name.c_str(), "UTF-16LE") : iconv_open("UTF-16LE", name.c_str());
      generation_ = generation;
    }
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);  // reset shift state
    return handle_;
  }

 private:
  void Close() {
    if (handle_ != reinterpret_cast<iconv_t>(-1)) iconv_close(handle_);
    handle_ = reinterpret_cast<iconv_t>(-1);
  }
  bool toAnsi_;
  iconv_t handle_ = reinterpret_cast<iconv_t>(-1);
  unsigned generation_ = 0;
};

qsizetype LengthToNul(const QString& text) {
  const qsizetype nul = text.indexOf(QChar(u'\0'));
  return nul < 0 ? text.size() : nul;
}

qsizetype LengthToNul(const char* data, qsizetype size) {
  for (qsizetype i = 0; i < size; ++i)
    if (data[i] == '\0') return i;
  return size;
}

// Code units read unsigned, so a byte above 0x7F is never taken for ASCII.
template <class Unit>
bool IsAscii(const Unit* s, qsizetype n) {
  for (qsizetype i = 0; i < n; ++i)
    if (static_cast<std::make_unsigned_t<Unit>>(s[i]) >= 0x80) return false;
  return true;
}

// Whether bytes [begin, end) convert without an error from the converter's initial state.
// glibc's CP949 converter consumes some invalid pairs (A2 E8) before it reports them, so
// after an error the stop position alone does not tell whether the bad bytes lie before it
// or start at it; converting the run since the last reset again answers that.
bool ConvertsCleanly(iconv_t cd, const char* begin, const char* end) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  std::u16string scratch(static_cast<size_t>(end - begin) + 4, u'\0');
  char* in = const_cast<char*>(begin);
  size_t inLeft = static_cast<size_t>(end - begin);
  char* outPtr = reinterpret_cast<char*>(scratch.data());
  size_t outLeft = scratch.size() * 2;
  const bool clean = iconv(cd, &in, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  return clean;
}

}  // namespace

QByteArray ToUtf8(const QString& text) {
  return QStringView(text).left(LengthToNul(text)).toUtf8();
}

QString FromUtf8(const QByteArray& bytes) {
  return QString::fromUtf8(bytes.constData(), LengthToNul(bytes.constData(), bytes.size()));
}

QString FromUtf8(const std::string& bytes) {
  return QString::fromUtf8(bytes.data(), LengthToNul(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

QByteArray ToAnsi(const QString& text) {
  const qsizetype length = LengthToNul(text);
  const auto* units = reinterpret_cast<const char16_t*>(text.utf16());
  if (IsAscii(units, length)) return QStringView(text).left(length).toLatin1();

  thread_local Converter converter(true);
  iconv_t cd = converter.Get();
  if (cd == reinterpret_cast<iconv_t>(-1)) return QStringView(text).left(length).toUtf8();

  QByteArray out;
  out.resize(length * 2 + 8);
  char* in = const_cast<char*>(reinterpret_cast<const char*>(units));
  size_t inLeft = static_cast<size_t>(length) * 2;
  char* outPtr = out.data();
  size_t outLeft = static_cast<size_t>(out.size());
  while (inLeft > 0) {
    if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) {
      const qsizetype used = outPtr - out.data();
      out.resize(out.size() * 2);
      outPtr = out.data() + used;
      outLeft = static_cast<size_t>(out.size() - used);
      continue;
    }
    // A character the code page lacks (or a lone surrogate): one '?' for it.
    const auto unit = *reinterpret_cast<const char16_t*>(in);
    const bool pair = unit >= 0xD800 && unit <= 0xDBFF && inLeft >= 4;
    const size_t skip = pair ? 4 : 2;
    in += skip;
    inLeft -= skip;
    if (outLeft < 1) {
      const qsizetype used = outPtr - out.data();
      out.resize(out.size() * 2);
      outPtr = out.data() + used;
      outLeft = static_cast<size_t>(out.size() - used);
    }
    *outPtr++ = '?';
    --outLeft;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  out.resize(outPtr - out.data());
  return out;
}

QString FromAnsi(const QByteArray& bytes) {
  return FromAnsi(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
}

QString FromAnsi(const std::string& bytes) {
  const qsizetype length = LengthToNul(bytes.data(), static_cast<qsizetype>(bytes.size()));
  if (IsAscii(bytes.data(), length)) return QString::fromLatin1(bytes.data(), length);

  thread_local Converter converter(false);
  iconv_t cd = converter.Get();
  if (cd == reinterpret_cast<iconv_t>(-1)) return QString::fromUtf8(bytes.data(), length);

  std::u16string out(static_cast<size_t>(length) + 4, u'\0');
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = static_cast<size_t>(length);
  char* outPtr = reinterpret_cast<char*>(out.data());
  size_t outLeft = out.size() * 2;
  const char* sinceReset = in;
  while (inLeft > 0) {
    if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) {
      const size_t used = static_cast<size_t>(outPtr - reinterpret_cast<char*>(out.data()));
      out.resize(out.size() * 2);
      outPtr = reinterpret_cast<char*>(out.data()) + used;
      outLeft = out.size() * 2 - used;
      continue;
    }
    // An invalid or truncated byte sequence: one '?' for it. Where the converter stopped in
    // front of it, step past its first byte; where it already consumed it, go on from here.
    const bool badBytesConsumed = !ConvertsCleanly(cd, sinceReset, in);
    if (!badBytesConsumed && inLeft > 0) {
      ++in;
      --inLeft;
    }
    sinceReset = in;
    if (outLeft < 2) {
      const size_t used = static_cast<size_t>(outPtr - reinterpret_cast<char*>(out.data()));
      out.resize(out.size() * 2);
      outPtr = reinterpret_cast<char*>(out.data()) + used;
      outLeft = out.size() * 2 - used;
    }
    const char16_t mark = u'?';
    std::memcpy(outPtr, &mark, 2);
    outPtr += 2;
    outLeft -= 2;
  }
  const size_t units = static_cast<size_t>(outPtr - reinterpret_cast<char*>(out.data())) / 2;
  return QString(reinterpret_cast<const QChar*>(out.data()), static_cast<qsizetype>(units));
}

bool IsValidAnsi(const char* data, qsizetype size) {
  if (IsAscii(data, size)) return true;
  thread_local Converter converter(false);
  iconv_t cd = converter.Get();
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  return ConvertsCleanly(cd, data, data + size);
}

bool SetAnsiCodePage(const QString& iconvName) {
  const std::string name = iconvName.toStdString();
  iconv_t probe = iconv_open(name.c_str(), "UTF-16LE");
  if (probe == reinterpret_cast<iconv_t>(-1)) return false;
  iconv_close(probe);
  std::lock_guard lock(g_codePageMutex);
  g_codePage = name;
  ++g_codePageGeneration;
  return true;
}

QString AnsiCodePage() {
  std::lock_guard lock(g_codePageMutex);
  return QString::fromStdString(g_codePage);
}

}  // namespace qv
