#include "net/http_post.h"

#include "common/text_convert.h"
#include "net/http_exchange.h"
#include "net/http_request_flags.h"

namespace {

constexpr int kMaxExceptionTextChars = 4096;
bool IsHttpsUrl(const CString& url) { return url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive); }

CString FormOrTextType(const CString& body) {
  return body.indexOf(QLatin1Char('='), 1) >= 1 ? "application/x-www-form-urlencoded" : "text/plain";
}

bool Post(bool secure, const CString& host, const CString& portText, const CString& url, const CString& body,
          CString& reply, int timeoutMs) {
  const qsizetype afterScheme = secure || IsHttpsUrl(url) ? 8 : 7;
  const qsizetype slash = url.indexOf(QLatin1Char('/'), afterScheme);
  const CString path = slash < 0 ? CString() : url.mid(slash);
  const int port = portText.toInt();
  if (host.isEmpty() || path.isEmpty() || port == 0) return false;

  const QByteArray bodyBytes = CStringToMultiByte(BuildPostBody(url, body), false);
  qv::net::HttpRequestSpec request = qv::net::MakeLegacyPost(
      BuildRequestUrl(secure ? kRequestFlagSecure : 0, host, port, path), bodyBytes.toStdString(), host.toStdString());
  request.connectTimeoutMs = timeoutMs;
  request.totalTimeoutMs = timeoutMs;
  qv::net::CHttpHeaders& headers = request.headers;
  headers.AddIfAbsent("Content-Type", FormOrTextType(BuildPostBody(url, body)).toStdString());

  std::string collected;
  // The caller may be the window thread, which waits taking no input.
  const qv::net::HttpOutcome outcome = qv::net::PerformHttpCollectBlocking(request, collected);
  if (!outcome.Completed()) {
    const CString error = QString::fromStdString(outcome.error).left(kMaxExceptionTextChars);
    reply = MultiByteToCString(QByteArray::fromStdString(collected) + CStringToMultiByte(error, true), true);
    return false;
  }
  if (outcome.head.status != 200) {
    reply.clear();
    return false;
  }
  reply = MultiByteToCString(QByteArray::fromStdString(collected), true);
  return true;
}

}  // namespace

CString BuildPostBody(const CString& url, const CString& body) {
  const qsizetype question = url.indexOf(QLatin1Char('?'));
  CString combined = body;
  if (question >= 0) {
    const CString query = url.mid(question + 1);
    combined = query + (query.endsWith(QLatin1Char('&')) ? CString() : CString("&")) + body;
  }
  return combined.isEmpty() ? CString(" ") : combined;
}

bool SendHttpPost(const CString& url, const CString& body, CString& reply, int timeoutMs) {
  const bool https = IsHttpsUrl(url);
  CString port = https ? "443" : "80";
  const qsizetype hostStart = https ? 8 : 7;
  const qsizetype slash = url.indexOf(QLatin1Char('/'), hostStart);
  CString host = slash < 0 ? CString() : url.mid(hostStart, slash - hostStart);
  const qsizetype colon = host.indexOf(QLatin1Char(':'));
  if (colon > 0 && colon < host.size() - 1) {
    port = host.mid(colon + 1);
    host = host.left(colon);
  }
  return https ? PostHttpsRequest(host, port, url, body, reply, timeoutMs)
               : PostHttpRequest(host, port, url, body, reply, timeoutMs);
}

bool PostHttpRequest(const CString& host, const CString& port, const CString& url, const CString& body,
                     CString& reply, int timeoutMs) {
  return Post(false, host, port, url, body, reply, timeoutMs);
}

bool PostHttpsRequest(const CString& host, const CString& port, const CString& url, const CString& body,
                      CString& reply, int timeoutMs) {
  if (!IsHttpsUrl(url)) return false;
  return Post(true, host, port, url, body, reply, timeoutMs);
}
