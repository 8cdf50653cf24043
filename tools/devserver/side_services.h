#pragma once
// The development server's services beside the messenger channel: the web
// services over HTTP and HTTPS (the same certificate as the messenger channel) and
// the one-shot TLS request channel. Each listens on the server's host and prints
// its own line ("http listening on HOST:PORT", "https listening on ...",
// "oneshot listening on ..."); with --port N they take N+1, N+2 and N+3, otherwise
// free ports. The URL values of the configuration a signed-in client receives point
// at them: "$HTTP" and "$HTTPS" in settings.json's "config" values stand for
// "http://HOST:PORT" and "https://HOST:PORT" (the demo data names TOKEN_URL and the
// co-editing URLs so). Every web request goes to DIR/http.log, every one-shot
// command to DIR/received.log.
#include <openssl/ssl.h>

#include <functional>
#include <memory>
#include <optional>

#include "tools/devserver/http_wire.h"

#include "tools/devserver/received_log.h"
#include "tools/devserver/server_options.h"
#include "tools/devserver/user_directory.h"

namespace devserver {

class CSideServices {
 public:
  CSideServices(ServerOptions& options, SSL_CTX* context, const CUserDirectory& directory, CReceivedLog& log);
  ~CSideServices();
  // Routes of the web services beyond their own (the account services).
  void SetExtraWebRoutes(std::function<std::optional<HttpResponse>(const HttpRequest&)> routes);
  // Where the one-shot channel's placed calls send their telephony events.
  void SetTelephonyRelay(std::function<void(const std::string& userId, const std::string& line)> relay);
  // "http://host:port" of the plain web services.
  std::string WebAddress() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace devserver
