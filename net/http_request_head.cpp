#include "net/http_request_head.h"

#include <QByteArray>

#include "net/http_text.h"

namespace qv::net {

namespace {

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
    if (SameAsciiName(line.name, "Host") || TrimmedAscii(line.value).empty()) continue;
    head += Line(line.name, line.value);
  }
  if (post) {
    if (!given.Has("Content-Length")) head += Line("Content-Length", std::to_string(request.body.size()));
    if (!given.Has("Content-Type")) head += Line("Content-Type", "application/x-www-form-urlencoded");
  }
  return head + "\r\n";
}

}  // namespace qv::net
