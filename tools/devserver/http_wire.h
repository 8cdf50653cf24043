#pragma once
// HTTP/1.1 as the development server's web services speak it: one request per
// connection (every answer says "Connection: close"), over a plain socket or TLS.
#include <QString>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "net/tls_channel.h"

namespace devserver {

class IByteStream {
 public:
  virtual ~IByteStream() = default;
  // The byte count, 0 when the peer closed, negative on failure or time-out.
  virtual long Read(char* buffer, std::size_t size, int timeoutMs) = 0;
  virtual bool Write(const char* data, std::size_t size) = 0;
  bool Write(const std::string& bytes) { return Write(bytes.data(), bytes.size()); }
};

class CPlainStream : public IByteStream {
 public:
  explicit CPlainStream(int fd) : fd_(fd) {}
  long Read(char* buffer, std::size_t size, int timeoutMs) override;
  bool Write(const char* data, std::size_t size) override;

 private:
  int fd_;
};

class CTlsStream : public IByteStream {
 public:
  explicit CTlsStream(qv::net::CTlsChannel& channel) : channel_(channel) {}
  long Read(char* buffer, std::size_t size, int timeoutMs) override { return channel_.Read(buffer, size, timeoutMs); }
  bool Write(const char* data, std::size_t size) override { return channel_.Write(data, size); }

 private:
  qv::net::CTlsChannel& channel_;
};

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  std::string method;
  std::string target;  // as in the request line: path and query
  std::string path;    // without the query, percent escapes decoded
  std::string query;   // after the first "?", as sent
  HeaderList headers;
  std::string body;

  // The first header of that name (any case); "" when absent.
  std::string Header(const std::string& name) const;
  // The query's and an urlencoded body's fields, decoded ('+' is a blank).
  std::map<std::string, std::string> QueryFields() const;
  std::map<std::string, std::string> FormFields() const;
  // The token of an "Authorization: Bearer ..." header, or "".
  std::string BearerToken() const;
};

enum class HttpReadResult {
  kRequest,     // a whole request
  kNoRequest,   // the peer went away or was too slow: nothing to answer
  kBadRequest,  // a broken or oversized request, to be answered with 400
};

// Reads one request (a Content-Length or chunked body). The head as a whole must
// come within `headTimeoutMs`, however the peer spreads its bytes; after that each
// read of the body may wait `bodyReadTimeoutMs`.
HttpReadResult ReadHttpRequest(IByteStream& stream, HttpRequest& request, int headTimeoutMs, int bodyReadTimeoutMs,
                               std::string* error);

struct HttpResponse {
  int status = 200;
  std::string contentType = "text/plain; charset=utf-8";
  std::string body;
  QString bodyFile;         // when set, the body is this file, sent in pieces
  bool chunked = false;     // sent with Transfer-Encoding: chunked
  bool noLength = false;    // no Content-Length: the body ends when the connection does
  bool holdOpen = false;    // after the body the connection stays until the peer ends it
  HeaderList headers;       // further headers
};

bool WriteHttpResponse(IByteStream& stream, const HttpResponse& response);

// Header and field names compare so ("content-type" is "Content-Type").
bool SameNameIgnoringCase(const std::string& a, const std::string& b);
// Splits "a=1&b=%ED%95%9C" into decoded fields.
std::map<std::string, std::string> ParseUrlEncoded(const std::string& text);
// The gzip form of the bytes (for a client that asked for it).
std::string GzipBytes(const std::string& bytes);

}  // namespace devserver
