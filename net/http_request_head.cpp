#include "net/http_request_head.h"

#include <QByteArray>
#include <cctype>

namespace qv::net {

namespace {

bool IsBlank(const std::string& text) {
  for (const char c : text) {
    if (!std::isspace(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

bool SameName(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return i == a.size() && b[i] == '\0';
}

std::string Line(const std::string& name, const std::string& value) { return name + ": " + value + "\r\n"; }

std::string BasicCredentials(const HttpUrlParts& url) {
  const QByteArray pair = QByteArray::fromStdString(url.user + ":" + url.password);
  return "Basic " + pair.toBase64().toStdString();
}

}  // namespace

std::string ComposeRequestHead(const HttpRequestSpec& request, const HttpUrlParts& url) {
  const CHttpHeaders& given = request.headers;
  const bool post = request.method == "POST";
  std::string head = (post ? "POST " : "GET ") + url.target + " HTTP/1.1\r\n";
  head += Line("Host", given.Has("Host") ? given.Find("Host") : url.hostHeader);
  if (!url.user.empty() && !given.Has("Authorization")) head += Line("Authorization", BasicCredentials(url));
  if (!given.Has("Accept")) head += Line("Accept", "*/*");
  if (request.acceptCompressed && !given.Has("Accept-Encoding")) head += Line("Accept-Encoding", "gzip, deflate");
  for (const HttpHeaderLine& line : given.Lines()) {
    if (SameName(line.name, "Host") || IsBlank(line.value)) continue;
    head += Line(line.name, line.value);
  }
  if (post) {
    if (!given.Has("Content-Length")) head += Line("Content-Length", std::to_string(request.body.size()));
    if (!given.Has("Content-Type")) head += Line("Content-Type", "application/x-www-form-urlencoded");
  }
  return head + "\r\n";
}

}  // namespace qv::net
