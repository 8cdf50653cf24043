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

namespace devserver {

class CListener {
 public:
  ~CListener();
  // Binds host:port (port 0 picks a free one).
  bool Listen(const std::string& host, int port, std::string* error);
  std::string BoundAddress() const;  // "HOST:PORT"
  // Accepts clients until `stopFd` becomes readable, then ends every session.
  // The server's session cap counts sessions past their TLS handshake (a connection
  // that never finishes one takes no place, and is ended after the handshake
  // time-out): a connection that would go past it is closed at once, or right after
  // its handshake when the places filled meanwhile (with a log line). When accept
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
  // The handshake, a place under the cap, the session, the place given back.
  void RunSession(CClientSession& session, int cap);
  bool TakePlace(int cap);
  void RefuseConnection(int cap) const;
  // Takes one waiting connection; false when accept failed for lack of resources.
  bool AcceptOne(SSL_CTX* context, ServerContext& server);
  void JoinEndedSessions();
  void StopAllSessions();

  int fd_ = -1;
  std::string host_;
  int port_ = 0;
  std::list<Running> sessions_;
  std::atomic<int> established_{0};  // sessions past their handshake
};

}  // namespace devserver
