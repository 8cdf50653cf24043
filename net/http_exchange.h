#pragma once
// One web exchange, the ground of every web request of the client outside the server
// connection, run by Qt Network on the calling worker thread: the call blocks while an
// event loop of its own turns on that thread, so each worker keeps its role and the
// user-interface thread never waits on the network.
//
// - HTTPS is verified against the system's roots, or the CA file of Client.ini
//   [SETTING] CA_FILE when one is named (host names checked, TLS 1.2 or later).
// - The system's proxy settings apply (net/http_proxy_factory.h); loopback never
//   goes through a proxy.
// - Redirects are never followed: a 3xx reply is the answer.
// - The caller's headers go out in its order (a Host of its own keeps its place;
//   without one the toolkit puts Host first), each name once, with "Accept: */*"
//   and for a POST a form Content-Type where the caller left them out. A header whose
//   value is blank is not sent. An address with a user sends it as Basic credentials.
// - With compressed replies asked for, the toolkit announces the codings it decodes
//   and decodes them (a caller's own Accept-Encoding gives way to it); otherwise
//   "Accept-Encoding: identity" is sent and a coded reply comes as it is.
// - The reply is bounded: the decoded bytes are counted as they arrive and a reply
//   that grows past the caller's bound ends the exchange with an error.
// - The wait is bounded too: a caller that sets no time-out of its own gets a stall
//   time-out (Client.ini [SETTING] HTTP_STALL_TIMEOUT_MS, 30,000 ms unless set).
// - An exchange that ends before its reply is whole ends its connection too, even
//   while the toolkit's thread is stuck reading it (net/exchange_connection.h).
//
// The debug log gets one line per exchange with the method, the address without its
// query (a query may carry a password) and the outcome; header values never.
#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace qv::net {

struct HttpHeaderLine {
  std::string name;
  std::string value;
};

// The Accept list the web services were written against; some of them still check it.
inline constexpr char kLegacyAcceptTypes[] =
    "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/vnd.ms-excel, application/msword, "
    "application/vnd.ms-powerpoint, */*";

class CHttpHeaders {
 public:
  // Adds "name: value" unless a header of that name (in any case) is already there.
  void AddIfAbsent(const std::string& name, const std::string& value);
  // Adds "name: value" as it stands (a reply's head, whose names the toolkit merged).
  void Append(const std::string& name, const std::string& value);
  bool Has(const std::string& name) const;
  // The value of the first header of that name; "" when there is none.
  std::string Find(const std::string& name) const;
  const std::vector<HttpHeaderLine>& Lines() const { return lines_; }
  void Clear() { lines_.clear(); }

 private:
  std::vector<HttpHeaderLine> lines_;
};

// The headers every form POST to the web services starts with, in the order they expect.
void AddLegacyPostHeaders(CHttpHeaders& headers, std::size_t bodyBytes, const std::string& host);

struct HttpRequestSpec {
  std::string method = "GET";  // "GET" or "POST"
  std::string url;             // scheme://host[:port]/path[?query]
  CHttpHeaders headers;
  std::string body;            // sent with POST, announced by Content-Length
  // 0 uses Client.ini [SETTING] HTTP_CONNECT_TIMEOUT_MS (10,000 ms unless set).
  int connectTimeoutMs = 0;
  // When above 0, the whole exchange must end within it (a server that takes the
  // connection and never answers).
  int totalTimeoutMs = 0;
  // When above 0, a transfer that receives no byte for this long (whole seconds,
  // rounded up) ends with an error: a server that stalls mid-body, or one that took
  // the request and never answers. With neither this nor totalTimeoutMs set, the
  // default stall time-out applies.
  int stallTimeoutMs = 0;
  // Asks for (and decodes) gzip or deflate replies.
  bool acceptCompressed = false;
  // When given and set, the exchange ends within about a second, even while it
  // still connects (a worker that must not outlive its window).
  const std::atomic<bool>* stop = nullptr;
  // The most decoded body bytes the caller can need; a longer reply ends with an
  // error (HttpOutcome::pastBound). 0: kCollectedReplyMaxBytes for PerformHttpCollect,
  // no bound for a caller with sinks of its own that writes a file to disk as it
  // comes: such a reply never stays in memory, and the file's own size check (or the
  // disk) ends it.
  std::size_t maxReplyBytes = 0;
};

// What the callers that hold a reply in memory can need at most, by its kind.
inline constexpr std::size_t kTokenReplyMaxBytes = 64 * 1024;             // a token, a link or a short answer
inline constexpr std::size_t kCollectedReplyMaxBytes = 16 * 1024 * 1024;  // a page of JSON, an update list

// A POST of the body to the url in the form the web services expect: compressed
// replies accepted and the legacy headers set (Content-Type is the caller's).
HttpRequestSpec MakeLegacyPost(const std::string& url, const std::string& body, const std::string& host);

struct HttpReplyHead {
  long status = 0;
  CHttpHeaders headers;
  // The Content-Length value; -1 when the reply has none (or it is not a number).
  long long ContentLength() const;
};

// The reply head, once, as soon as it is whole and before the first body bytes.
// Returning false ends the exchange there.
using HttpHeadSink = std::function<bool(const HttpReplyHead& head)>;
// The body as it arrives (decoded when compression was asked for). Returning false
// ends the exchange.
using HttpBodySink = std::function<bool(const char* data, std::size_t size)>;

struct HttpOutcome {
  bool answered = false;        // a reply head arrived
  bool stoppedByCaller = false; // a sink returned false
  bool pastBound = false;       // the reply grew past maxReplyBytes (the error says so too)
  HttpReplyHead head;
  std::string error;            // why the exchange failed ("" when it did not)
  // True when the reply arrived whole (or the caller stopped it on purpose).
  bool Completed() const { return answered && error.empty(); }
};

HttpOutcome PerformHttp(const HttpRequestSpec& request, const HttpHeadSink& onHead, const HttpBodySink& onBody);

// The whole body collected in memory, bounded by maxReplyBytes (kCollectedReplyMaxBytes
// when the caller left it at 0).
HttpOutcome PerformHttpCollect(const HttpRequestSpec& request, std::string& body);

// The same for a caller on the window thread whose window must not respond until the
// reply is in (a synchronous phone call, the login view's check): the exchange runs on
// a thread of its own while the caller's thread waits without handling any event, so
// no input, timer or posted message can start anything inside the wait; what arrived
// meanwhile is handled after it, in its order. The sinks run on that thread.
HttpOutcome PerformHttpBlocking(const HttpRequestSpec& request, const HttpHeadSink& onHead, const HttpBodySink& onBody);
HttpOutcome PerformHttpCollectBlocking(const HttpRequestSpec& request, std::string& body);

// The address as the debug log may show it: no query, no user or password.
std::string UrlForLog(const std::string& url);

// Hands the bytes given to Add on in pieces of exactly `size` bytes, the last one
// (from Finish) possibly shorter, so that a reader sees the chunks a fixed read
// buffer would give whatever sizes the transport delivers. A sink that returns
// false stops the pieces; Add then returns false too.
class CFixedChunks {
 public:
  CFixedChunks(std::size_t size, HttpBodySink sink) : size_(size), sink_(std::move(sink)) { pending_.reserve(size); }
  bool Add(const char* data, std::size_t length);
  bool Finish();

 private:
  std::size_t size_;
  HttpBodySink sink_;
  std::string pending_;
  bool stopped_ = false;
};

}  // namespace qv::net
