#include "platform/strict_ansi.h"

#include <iconv.h>

#include <cerrno>

#include "platform/text_codec.h"

namespace qv {
namespace {

class IconvHandle {
 public:
  explicit IconvHandle(const QByteArray& from) : handle_(iconv_open("UTF-16LE", from.constData())) {}
  ~IconvHandle() {
    if (IsOpen()) iconv_close(handle_);
  }
  IconvHandle(const IconvHandle&) = delete;
  IconvHandle& operator=(const IconvHandle&) = delete;
  bool IsOpen() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t Get() const { return handle_; }

 private:
  iconv_t handle_;
};

bool HoldsNul(const QByteArray& bytes) { return bytes.contains('\0'); }

}  // namespace

std::optional<QString> FromAnsiStrict(const QByteArray& bytes) {
  if (HoldsNul(bytes)) return std::nullopt;
  IconvHandle converter(AnsiCodePage().toLatin1());
  if (!converter.IsOpen()) return std::nullopt;
  // Every byte gives at most one UTF-16 unit in a double-byte code page, so the text is
  // decoded straight into its string (no second copy of a large archive); the loop grows
  // it for code pages where that does not hold.
  QString out(bytes.size() + 4, Qt::Uninitialized);
  char* in = const_cast<char*>(bytes.constData());
  size_t inLeft = static_cast<size_t>(bytes.size());
  char* outPtr = reinterpret_cast<char*>(out.data());
  size_t outLeft = static_cast<size_t>(out.size()) * 2;
  while (inLeft > 0) {
    if (iconv(converter.Get(), &in, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1)) break;
    if (errno != E2BIG) return std::nullopt;  // EILSEQ or EINVAL: not text of this code page
    const size_t used = static_cast<size_t>(outPtr - reinterpret_cast<char*>(out.data()));
    out.resize(out.size() * 2);
    outPtr = reinterpret_cast<char*>(out.data()) + used;
    outLeft = static_cast<size_t>(out.size()) * 2 - used;
  }
  // A shift state left open at the end is a truncated sequence too.
  if (iconv(converter.Get(), nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1)) return std::nullopt;
  const size_t units = static_cast<size_t>(outPtr - reinterpret_cast<char*>(out.data())) / 2;
  out.truncate(static_cast<qsizetype>(units));
  out.squeeze();
  return out;
}

}  // namespace qv
