#pragma once
// The development server's listening socket and its accept loop: one thread per
// client connection, all of them stopped and joined when the server stops.
#include <openssl/ssl.h>

#include <atomic>
#include <list>
#include <memory>
#include <string>
#include <thread>

#include "tools/devserver/client_session.h"
#include "tools/devserver/session_places.h"

namespace devserver {

class CListener {
 public:
  ~CListener();
  // Binds host:port (port 0 picks a free one).
  bool Listen(const std::string& host, int port, std::string* error);
  std::string BoundAddress() const;  // "HOST:PORT"
  // Accepts clients until `stopFd` becomes readable, then ends every session.
  // The server's session cap counts signed-in sessions (see CSessionPlaces): a
  // connection that never finishes its TLS handshake is ended after the handshake
  // time-out, one that never signs in after the sign-in time-out, and a sign-in past
  // the cap is refused and its connection closed (with a log line). When accept
  // itself fails (no file descriptors left) the loop waits a little longer each time
  // instead of spinning, and the sessions it has go on.
  void Serve(SSL_CTX* context, ServerContext& server, int stopFd);
  std::size_t SessionCount() const { return sessions_.size(); }

 private:
  struct Running {
    std::shared_ptr<CClientSession> session;
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> ended;
  };
  void StartSession(SSL_CTX* context, ServerContext& server, int fd);
  // Takes one waiting connection; false when accept failed for lack of resources.
  bool AcceptOne(SSL_CTX* context, ServerContext& server);
  void JoinEndedSessions();
  void StopAllSessions();

  int fd_ = -1;
  std::string host_;
  int port_ = 0;
  std::list<Running> sessions_;
  std::unique_ptr<CSessionPlaces> places_;  // made by Serve from the server's cap
};

}  // namespace devserver
