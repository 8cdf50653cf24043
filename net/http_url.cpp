#include "net/http_url.h"

#include <cctype>
#include <cstdlib>

#include "net/http_text.h"

namespace qv::net {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string PercentDecoded(const std::string& text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      decoded += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

bool HasSpaceOrControl(const std::string& text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7f) return true;
  }
  return false;
}

bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

// "user[:password]@" before the host, taken off `authority`.
void TakeUserInfo(std::string& authority, HttpUrlParts& parts) {
  const std::size_t at = authority.rfind('@');
  if (at == std::string::npos) return;
  const std::string info = authority.substr(0, at);
  authority.erase(0, at + 1);
  const std::size_t colon = info.find(':');
  parts.user = PercentDecoded(info.substr(0, colon));
  if (colon != std::string::npos) parts.password = PercentDecoded(info.substr(colon + 1));
}

bool TakeHostAndPort(const std::string& authority, HttpUrlParts& parts, std::string* error) {
  std::string portText;
  if (!authority.empty() && authority[0] == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string::npos) return Fail(error, "URL rejected: Bad IPv6 address");
    parts.host = authority.substr(1, close - 1);
    if (close + 1 < authority.size()) {
      if (authority[close + 1] != ':') return Fail(error, "URL rejected: Bad IPv6 address");
      portText = authority.substr(close + 2);
    }
  } else {
    const std::size_t colon = authority.find(':');
    parts.host = authority.substr(0, colon);
    if (colon != std::string::npos) portText = authority.substr(colon + 1);
  }
  if (parts.host.empty()) return Fail(error, "URL rejected: No host part in the URL");
  if (!portText.empty()) {
    for (const char c : portText) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return Fail(error, "URL rejected: Port number was not a decimal number");
    }
    const long port = portText.size() > 5 ? 0 : std::strtol(portText.c_str(), nullptr, 10);
    if (port < 1 || port > 65535) return Fail(error, "URL rejected: Port number out of range");
    parts.port = static_cast<int>(port);
  }
  return true;
}

}  // namespace

bool ParseHttpUrl(const std::string& url, HttpUrlParts& parts, std::string* error) {
  parts = HttpUrlParts();
  if (url.empty() || HasSpaceOrControl(url)) return Fail(error, "URL rejected: Malformed input to a URL function");
  std::size_t rest = 0;
  const std::size_t schemeEnd = url.find("://");
  if (schemeEnd != std::string::npos && url.find_first_of("/?#") > schemeEnd) {
    const std::string scheme = AsciiLower(url.substr(0, schemeEnd));
    if (scheme != "http" && scheme != "https") return Fail(error, "Protocol \"" + scheme + "\" not supported");
    parts.secure = scheme == "https";
    rest = schemeEnd + 3;
  }
  parts.port = parts.secure ? 443 : 80;
  const std::size_t authorityEnd = url.find_first_of("/?#", rest);
  std::string authority = url.substr(rest, authorityEnd == std::string::npos ? std::string::npos : authorityEnd - rest);
  TakeUserInfo(authority, parts);
  if (!TakeHostAndPort(authority, parts, error)) return false;

  std::string target = authorityEnd == std::string::npos ? std::string() : url.substr(authorityEnd);
  target = target.substr(0, target.find('#'));
  if (target.empty() || target[0] != '/') target.insert(0, "/");
  parts.target = target;

  const bool bracketed = parts.host.find(':') != std::string::npos;
  parts.hostHeader = bracketed ? "[" + parts.host + "]" : parts.host;
  if (parts.port != (parts.secure ? 443 : 80)) parts.hostHeader += ":" + std::to_string(parts.port);
  return true;
}

}  // namespace qv::net
