/*
 * Runs three listeners beside the main server: plain HTTP, HTTPS and the one-shot service. Both
 * web listeners pass their connections to ServeHttp and share one CWebServices and one request
 * log. The constructor loads the services, starts the loops and then writes the bound addresses
 * into options.config, so the configuration must be complete before it runs and be read after it.
 * If loading or starting fails, it reports on stderr and leaves the placeholders in the
 * configuration as they were.
 */
#include "tools/devserver/side_services.h"

#include <unistd.h>

#include <cstdio>

#include "tools/devserver/accept_loop.h"
#include "tools/devserver/connection_guard.h"
#include "tools/devserver/http_log.h"
#include "tools/devserver/oneshot_service.h"
#include "tools/devserver/tls_server_stream.h"
#include "tools/devserver/web_services.h"

namespace devserver {

namespace {

// Each read of a request's body may wait this long.
constexpr int kBodyReadTimeoutMs = 10000;

HttpResponse BadRequest() {
  HttpResponse response;
  response.status = 400;
  response.body = "bad request";
  return response;
}

// What the services answer; a request one of them cannot read (whatever it throws)
// is answered 400, and the server goes on.
HttpResponse AnswerOf(CWebServices& services, const HttpRequest& request) {
  std::optional<HttpResponse> answer;
  ServeGuarded("a web request", [&] { answer = services.Handle(request); });
  return answer ? *answer : BadRequest();
}

// Serves one request and returns. The request is logged before it is answered, so one that makes a
// service throw is still in the log, while one that could not be parsed goes to stderr instead.
void ServeHttp(IByteStream& stream, CWebServices& services, CHttpLog& log, int headTimeoutMs) {
  HttpRequest request;
  std::string error;
  switch (ReadHttpRequest(stream, request, headTimeoutMs, kBodyReadTimeoutMs, &error)) {
    case HttpReadResult::kNoRequest:
      return;
    case HttpReadResult::kBadRequest:
      fprintf(stderr, "devserver: a web request refused: %s\n", error.c_str());
      WriteHttpResponse(stream, BadRequest());
      return;
    case HttpReadResult::kRequest:
      break;
  }
  log.Record(request);
  WriteHttpResponse(stream, AnswerOf(services, request));
}

// The search resumes after the inserted text, so a `to` that contains `from` does not loop
// forever. `from` must not be empty, as an empty text is found at every position.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// The configuration's URL values pointed at the services, and the reservation
// server's host and port at the one-shot service.
void PointConfigAtServices(ServerOptions& options, const std::string& http, const std::string& https,
                           const std::string& oneShot) {
  const std::size_t colon = oneShot.rfind(':');
  const std::string oneShotHost = colon == std::string::npos ? oneShot : oneShot.substr(0, colon);
  const std::string oneShotPort = colon == std::string::npos ? std::string() : oneShot.substr(colon + 1);
  for (auto& [key, value] : options.config) {
    ReplaceAll(value, "$ONESHOT_HOST", oneShotHost);
    ReplaceAll(value, "$ONESHOT_PORT", oneShotPort);
    // $HTTPS must go before $HTTP, which is its prefix: the other way round, "$HTTPS/x" would
    // become the http address followed by "S/x".
    ReplaceAll(value, "$HTTPS", https);
    ReplaceAll(value, "$HTTP", http);
  }
}

// With a main port of 8000 the services get 8001, 8002 and 8003. Port 0 stays 0, so that a free
// port is picked rather than port 1, 2 or 3.
int SidePort(const ServerOptions& options, int offset) { return options.port == 0 ? 0 : options.port + offset; }

}  // namespace

// The connection handlers hold a reference to this object, which stays at one address behind
// state_. The loops are declared after the services they use and so are destroyed before them.
struct CSideServices::State {
  State(const ServerOptions& options, const CUserDirectory& directory, CReceivedLog& log)
      : web(options.dataDir, directory), oneShot(options.dataDir, options.writeChunkBytes, log) {}
  CWebServices web;
  COneShotService oneShot;
  CHttpLog httpLog;
  CAcceptLoop http;
  CAcceptLoop https;
  CAcceptLoop oneShotLoop;
};

void CSideServices::SetExtraWebRoutes(std::function<std::optional<HttpResponse>(const HttpRequest&)> routes) {
  state_->web.SetExtraRoutes(std::move(routes));
}

std::string CSideServices::WebAddress() const { return "http://" + state_->http.BoundAddress(); }

void CSideServices::SetTelephonyRelay(std::function<void(const std::string&, const std::string&)> relay) {
  state_->oneShot.SetTelephonyRelay(std::move(relay));
}

CSideServices::CSideServices(ServerOptions& options, SSL_CTX* context, const CUserDirectory& directory,
                             CReceivedLog& log)
    : state_(std::make_unique<State>(options, directory, log)) {
  std::string error;
  State& s = *state_;
  // Open is not given `error`, so an empty text after a failure means that the log could not be
  // opened.
  if (!s.web.Load(&error) || !s.oneShot.Load(&error) || !s.httpLog.Open(options.dataDir)) {
    fprintf(stderr, "devserver: side services not started: %s\n", error.empty() ? "cannot write http.log" : error.c_str());
    return;
  }
  // Copied so that the handlers capture plain numbers and not a reference to the caller's options.
  const int headTimeoutMs = options.requestHeadTimeoutMs;
  const int handshakeTimeoutMs = options.handshakeTimeoutMs;
  // The cap counts for each loop separately: 64 allows 64 connections on each of the three.
  for (CAcceptLoop* loop : {&s.http, &s.https, &s.oneShotLoop}) loop->SetConnectionCap(options.maxConnections);
  // The first loop that fails to start keeps the later ones from being tried; those already
  // started run until the destructor stops them.
  const bool started =
      s.http.Start(options.host, SidePort(options, 1),
                   [&s, headTimeoutMs](int fd) {
                     CPlainStream stream(fd);
                     ServeHttp(stream, s.web, s.httpLog, headTimeoutMs);
                   },
                   &error) &&
      s.https.Start(options.host, SidePort(options, 2),
                    [&s, context, headTimeoutMs, handshakeTimeoutMs](int fd) {
                      CServerTlsStream stream(context, fd);
                      // Without a finished handshake no request is read and no answer is written.
                      if (stream.Accept(handshakeTimeoutMs)) ServeHttp(stream, s.web, s.httpLog, headTimeoutMs);
                    },
                    &error) &&
      s.oneShotLoop.Start(options.host, SidePort(options, 3),
                          [&s, context](int fd) { s.oneShot.Serve(context, fd); }, &error);
  if (!started) {
    fprintf(stderr, "devserver: side services not started: %s\n", error.c_str());
    return;
  }
  // With port 0 the real ports are known only once the loops have started, so the placeholders
  // cannot be filled in earlier.
  PointConfigAtServices(options, "http://" + s.http.BoundAddress(), "https://" + s.https.BoundAddress(),
                        s.oneShotLoop.BoundAddress());
  printf("http listening on %s\n", s.http.BoundAddress().c_str());
  printf("https listening on %s\n", s.https.BoundAddress().c_str());
  printf("oneshot listening on %s\n", s.oneShotLoop.BoundAddress().c_str());
  // Output to a pipe or file is held back in a buffer; the flush lets a waiting process read the
  // addresses at once.
  fflush(stdout);
}

// Also runs after a constructor that returned early, so Stop is called on loops that may never
// have started.
CSideServices::~CSideServices() {
  state_->oneShotLoop.Stop();
  state_->https.Stop();
  state_->http.Stop();
}

}  // namespace devserver
