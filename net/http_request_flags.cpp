#include "net/http_request_flags.h"

#include <cstdio>

namespace {

// Blanks, control bytes and non-ASCII bytes cannot stand in a request line.
std::string EscapeUnsafeBytes(const QByteArray& bytes) {
  std::string out;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7F) {
      char escaped[4];
      std::snprintf(escaped, sizeof(escaped), "%%%02X", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string BuildRequestUrl(std::uint32_t flags, const CString& host, int port, const CString& path) {
  const char* scheme = (flags & kRequestFlagSecure) != 0 ? "https://" : "http://";
  CString object = path.isEmpty() ? CString(QStringLiteral("/")) : path;
  if (!object.startsWith(QLatin1Char('/'))) object.prepend(QLatin1Char('/'));
  return scheme + EscapeUnsafeBytes(host.toUtf8()) + ":" + std::to_string(port) + EscapeUnsafeBytes(object.toUtf8());
}
