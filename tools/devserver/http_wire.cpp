/*
 * Turns a byte stream into an HttpRequest and an HttpResponse back into bytes. ReadHttpRequest
 * collects the head under one deadline, splits it into request line and headers, then takes the
 * body either by chunks or by Content-Length. Bytes that arrive together with the head are carried
 * on in `rest`, which the body readers use up before they ask the stream for more.
 * WriteHttpResponse sends the head first, then a file, a plain body or small chunks. Both work
 * through IByteStream, so the same code serves plain sockets and TLS.
 */
#include "tools/devserver/http_wire.h"

#include <poll.h>
#include <sys/socket.h>
#include <zlib.h>

#include <QFile>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <optional>

#include "common/text_convert.h"

namespace devserver {

namespace {

constexpr std::size_t kMaxHeadBytes = 64 * 1024;
constexpr std::size_t kMaxBodyBytes = 128u * 1024u * 1024u;
constexpr std::size_t kFilePieceBytes = 64 * 1024;

// Blanks and tabs go from both ends, a carriage return only from the back. A text of nothing but
// blanks gives "".
std::string Trim(const std::string& text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
  while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r')) --end;
  return text.substr(begin, end - begin);
}

std::string ReasonOf(int status) {
  switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

using Clock = std::chrono::steady_clock;

// How long the next read may wait: a fixed time for each read, or what is left of a
// time for all of them together.
class CReadLimit {
 public:
  static CReadLimit PerRead(int ms) { return CReadLimit(ms, std::nullopt); }
  // The end is fixed here, once, so the time spent between reads counts against the limit as well.
  static CReadLimit Whole(int ms) { return CReadLimit(ms, Clock::now() + std::chrono::milliseconds(ms)); }
  // 0 once a whole limit has run out.
  int NextWaitMs() const {
    if (!end_) return ms_;
    // The cast drops fractions, so less than 1 ms left already counts as run out. A negative rest
    // must not get through: poll takes a negative time-out as a wait without end.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*end_ - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
  }

 private:
  CReadLimit(int ms, std::optional<Clock::time_point> end) : ms_(ms), end_(end) {}
  int ms_;
  std::optional<Clock::time_point> end_;
};

// Reads more bytes into `buffer` until it holds at least `wanted` bytes.
bool ReadAtLeast(IByteStream& stream, std::string& buffer, std::size_t wanted, const CReadLimit& limit) {
  char piece[16384];
  // With enough bytes already in `buffer` this succeeds without a read, even when the limit has
  // run out. A read may bring more than `wanted`; the surplus stays in `buffer` for the next step.
  // After a failure `buffer` keeps what had arrived.
  while (buffer.size() < wanted) {
    const int waitMs = limit.NextWaitMs();
    if (waitMs <= 0) return false;
    const long read = stream.Read(piece, sizeof(piece), waitMs);
    if (read <= 0) return false;
    buffer.append(piece, static_cast<std::size_t>(read));
  }
  return true;
}

// The size of a chunk line ("1a2b", maybe with ";extensions"); false for anything but
// hexadecimal digits, or for a size past `most` (checked before it could wrap).
bool ParseChunkSize(const std::string& line, std::size_t most, std::size_t& size) {
  // Without a ';' find gives npos, and the smaller value is the whole line. An empty size, as in
  // ";x", is refused below.
  const std::size_t end = std::min(line.find(';'), line.size());
  if (end == 0) return false;
  size = 0;
  for (std::size_t i = 0; i < end; ++i) {
    const char c = line[i];
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return false;
    }
    // Tests size * 16 + digit <= most without computing it. With `most` 255, "ff" passes (15 is
    // not above (255 - 15) / 16 = 15), while "100" fails at its third digit, where 16 is above 255
    // / 16 = 15.
    if (static_cast<std::size_t>(digit) > most || size > (most - static_cast<std::size_t>(digit)) / 16) return false;
    size = size * 16 + static_cast<std::size_t>(digit);
  }
  return true;
}

// Each round takes one chunk off the front of `rest` and appends its data to `body`. From
// "5\r\nhello\r\n0\r\n\r\n" the first round moves "hello" and leaves "0\r\n\r\n", which ends the
// second. `rest` may start with bytes that were read along with the head.
bool ReadChunkedBody(IByteStream& stream, std::string& rest, std::string& body, const CReadLimit& limit) {
  for (;;) {
    std::size_t lineEnd;
    while ((lineEnd = rest.find("\r\n")) == std::string::npos) {
      // Asking for one byte more than is there means one successful read, after which the line end
      // is looked for again. The size test stops a peer that sends bytes without ever ending the
      // line.
      if (rest.size() > 64 || !ReadAtLeast(stream, rest, rest.size() + 1, limit)) return false;
    }
    std::size_t size = 0;
    // The room left shrinks with each chunk, so the limit holds for the body as a whole and not
    // just for one chunk.
    if (!ParseChunkSize(rest.substr(0, lineEnd), kMaxBodyBytes - body.size(), size)) return false;
    rest.erase(0, lineEnd + 2);
    // The 2 extra bytes are the line end that follows the chunk's data.
    if (!ReadAtLeast(stream, rest, size + 2, limit)) return false;
    if (size == 0) return true;  // trailers are not used by the client
    if (rest.compare(size, 2, "\r\n") != 0) return false;
    body.append(rest, 0, size);
    rest.erase(0, size + 2);
  }
}

// A decimal length no larger than `most`; false for anything else ("-1", "1e3", ...).
bool ParseContentLength(const std::string& text, std::size_t most, std::size_t& length) {
  length = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    const auto digit = static_cast<std::size_t>(c - '0');
    // The same test before multiplying as for chunk sizes, in base ten: with `most` 25, "25"
    // passes (2 is not above 20 / 10), "26" fails (2 is above 19 / 10 = 1).
    if (digit > most || length > (most - digit) / 10) return false;
    length = length * 10 + digit;
  }
  return true;
}

std::string PercentDecode(const std::string& text) { return UrlDecode(text); }

// A path keeps its '+' characters; only the percent escapes are decoded.
std::string PathDecode(std::string text) {
  // UrlDecode would turn '+' into a blank, so each one is escaped first and comes back as '+':
  // "a+b" becomes "a%2Bb" and then "a+b" again. The search goes on behind the three characters put
  // in.
  for (std::size_t at = text.find('+'); at != std::string::npos; at = text.find('+', at + 3)) text.replace(at, 1, "%2B");
  return UrlDecode(text);
}

}  // namespace

long CPlainStream::Read(char* buffer, std::size_t size, int timeoutMs) {
  pollfd wait{fd_, POLLIN, 0};
  const int ready = poll(&wait, 1, timeoutMs);
  // A time-out gives 0 and a failed poll -1; both become -1, because 0 from this method means that
  // the peer closed.
  if (ready <= 0) return -1;
  const ssize_t got = recv(fd_, buffer, size, 0);
  return got < 0 ? -1 : static_cast<long>(got);
}

bool CPlainStream::Write(const char* data, std::size_t size) {
  while (size > 0) {
    // send may take only part of the data, so the loop moves on by what was taken. MSG_NOSIGNAL
    // turns a write to a closed connection into an error return instead of a SIGPIPE, which would
    // end the process by default.
    const ssize_t sent = send(fd_, data, size, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    data += sent;
    size -= static_cast<std::size_t>(sent);
  }
  return true;
}

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The casts are needed because tolower is undefined for negative values, which a plain char
    // above 127 can be.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

std::string HttpRequest::Header(const std::string& name) const {
  for (const auto& [key, value] : headers) {
    if (SameNameIgnoringCase(key, name)) return value;
  }
  return std::string();
}

std::map<std::string, std::string> HttpRequest::QueryFields() const { return ParseUrlEncoded(query); }

std::map<std::string, std::string> HttpRequest::FormFields() const {
  // A search and not a comparison, so that a type followed by "; charset=..." matches too.
  if (Header("Content-Type").find("application/x-www-form-urlencoded") == std::string::npos) return {};
  return ParseUrlEncoded(body);
}

std::string HttpRequest::BearerToken() const {
  const std::string value = Header("Authorization");
  const std::string prefix = "Bearer ";
  // The scheme must be written exactly so, with one blank; any other Authorization value gives "".
  return value.rfind(prefix, 0) == 0 ? value.substr(prefix.size()) : std::string();
}

// Splitting comes before decoding, so an escaped "%26" or "%3D" stays inside its field. A name
// without "=" gets an empty value, a repeated name keeps its last value, and empty pairs are
// skipped: "a=1&&b&a=2" gives a = "2" and b = "".
std::map<std::string, std::string> ParseUrlEncoded(const std::string& text) {
  std::map<std::string, std::string> fields;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('&', start);
    if (end == std::string::npos) end = text.size();
    const std::string pair = text.substr(start, end - start);
    const std::size_t equals = pair.find('=');
    if (!pair.empty()) {
      fields[PercentDecode(Trim(pair.substr(0, equals)))] =
          equals == std::string::npos ? std::string() : PercentDecode(pair.substr(equals + 1));
    }
    start = end + 1;
  }
  return fields;
}

HttpReadResult ReadHttpRequest(IByteStream& stream, HttpRequest& request, int headTimeoutMs, int bodyReadTimeoutMs,
                               std::string* error) {
  // One limit for the whole loop: a peer that sends a byte now and then can't stretch the time.
  const CReadLimit headLimit = CReadLimit::Whole(headTimeoutMs);
  std::string buffer;
  std::size_t headEnd;
  while ((headEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
    // Tested only while the blank line is still missing, and before the next read.
    if (buffer.size() > kMaxHeadBytes) {
      if (error) *error = "a request head past its size limit";
      return HttpReadResult::kBadRequest;
    }
    if (!ReadAtLeast(stream, buffer, buffer.size() + 1, headLimit)) {
      if (error) *error = buffer.empty() ? "no request" : "an incomplete request head";
      return HttpReadResult::kNoRequest;
    }
  }
  const std::string head = buffer.substr(0, headEnd);
  // Whatever came after the blank line already belongs to the body and can't be read from the
  // stream again.
  std::string rest = buffer.substr(headEnd + 4);
  std::size_t lineStart = 0;
  bool first = true;
  while (lineStart <= head.size()) {
    std::size_t lineEnd = head.find("\r\n", lineStart);
    if (lineEnd == std::string::npos) lineEnd = head.size();
    const std::string line = head.substr(lineStart, lineEnd - lineStart);
    if (first) {
      const std::size_t a = line.find(' ');
      // When the first blank is missing, npos is passed on as it is; npos + 1 would wrap to 0 and
      // search from the start. For "GET /a?b=1 HTTP/1.1" the blanks are at 3 and 10, which makes
      // the target "/a?b=1".
      const std::size_t b = line.find(' ', a == std::string::npos ? a : a + 1);
      if (a == std::string::npos || b == std::string::npos) {
        if (error) *error = "a bad request line";
        return HttpReadResult::kBadRequest;
      }
      request.method = line.substr(0, a);
      request.target = line.substr(a + 1, b - a - 1);
      // Later lines are headers; one without a colon is passed over and doesn't fail the request.
      first = false;
    } else if (const std::size_t colon = line.find(':'); colon != std::string::npos) {
      request.headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    lineStart = lineEnd + 2;
  }
  // The query is cut off before the path is decoded, so a "%3F" in the path becomes a "?" there
  // and doesn't start a query.
  const std::size_t question = request.target.find('?');
  request.path = PathDecode(request.target.substr(0, question));
  request.query = question == std::string::npos ? std::string() : request.target.substr(question + 1);

  const CReadLimit bodyLimit = CReadLimit::PerRead(bodyReadTimeoutMs);
  // Chunked coding is looked for first; when it is named, a Content-Length header is not looked
  // at.
  if (request.Header("Transfer-Encoding").find("chunked") != std::string::npos) {
    if (!ReadChunkedBody(stream, rest, request.body, bodyLimit)) {
      if (error) *error = "a broken chunked body";
      return HttpReadResult::kBadRequest;
    }
    return HttpReadResult::kRequest;
  }
  // A request without the header has length 0, so the read below returns at once and the body is
  // empty.
  const std::string lengthText = request.Header("Content-Length");
  std::size_t length = 0;
  if (!lengthText.empty() && !ParseContentLength(lengthText, kMaxBodyBytes, length)) {
    if (error) *error = "a bad or oversized Content-Length";
    return HttpReadResult::kBadRequest;
  }
  if (!ReadAtLeast(stream, rest, length, bodyLimit)) {
    if (error) *error = "an incomplete body";
    return HttpReadResult::kNoRequest;
  }
  // `rest` may hold more than the announced length; the surplus is dropped, as a connection
  // carries one request.
  request.body = rest.substr(0, length);
  return HttpReadResult::kRequest;
}

// A server that stalls mid-body: nothing more is sent until the peer gives up (or
// a minute has passed).
static bool HoldUntilPeerEnds(IByteStream& stream) {
  char ignored[256];
  // Each round waits at most a second. Bytes that arrive are thrown away, and a time-out, being
  // negative, doesn't end the loop; only the peer's close does.
  for (int waited = 0; waited < 60; ++waited) {
    if (stream.Read(ignored, sizeof(ignored), 1000) == 0) break;
  }
  return true;
}

bool WriteHttpResponse(IByteStream& stream, const HttpResponse& response) {
  QFile file;
  qint64 fileSize = 0;
  if (!response.bodyFile.isEmpty()) {
    file.setFileName(response.bodyFile);
    // Opened before anything is sent, so a file that can't be read fails with nothing on the wire.
    if (!file.open(QIODevice::ReadOnly)) return false;
    fileSize = file.size();
  }
  std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " + ReasonOf(response.status) + "\r\n";
  head += "Content-Type: " + response.contentType + "\r\n";
  if (response.chunked) {
    head += "Transfer-Encoding: chunked\r\n";
  } else if (!response.noLength) {
    const qint64 length = response.bodyFile.isEmpty() ? static_cast<qint64>(response.body.size()) : fileSize;
    head += "Content-Length: " + std::to_string(length) + "\r\n";
  }
  for (const auto& [name, value] : response.headers) head += name + ": " + value + "\r\n";
  head += "Connection: close\r\n\r\n";
  if (!stream.Write(head)) return false;

  if (!response.bodyFile.isEmpty()) {
    // One piece is reused for the whole file, so memory use doesn't grow with the file's size.
    std::string piece(kFilePieceBytes, '\0');
    for (;;) {
      const qint64 got = file.read(piece.data(), static_cast<qint64>(piece.size()));
      if (got <= 0) break;
      if (!stream.Write(piece.data(), static_cast<std::size_t>(got))) return false;
    }
    return true;
  }
  if (!response.chunked) return stream.Write(response.body) && (!response.holdOpen || HoldUntilPeerEnds(stream));
  // Small chunks, so that the client sees the body in several pieces.
  constexpr std::size_t kChunk = 100;
  // A body of 250 bytes goes out as 100, 100 and 50, with the size lines "64", "64" and "32" in
  // hexadecimal. An empty body sends just the final chunk.
  for (std::size_t at = 0; at < response.body.size(); at += kChunk) {
    const std::string piece = response.body.substr(at, kChunk);
    char size[16];
    std::snprintf(size, sizeof(size), "%zx\r\n", piece.size());
    if (!stream.Write(size + piece + "\r\n")) return false;
  }
  return stream.Write("0\r\n\r\n");
}

std::string GzipBytes(const std::string& bytes) {
  z_stream z{};
  // Adding 16 to the window bits makes zlib write a gzip header and trailer in place of its own.
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return bytes;
  std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())) + 32, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  // The output has at least the room deflateBound asks for, so a single call with Z_FINISH can
  // take all input and end the stream.
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

}  // namespace devserver
