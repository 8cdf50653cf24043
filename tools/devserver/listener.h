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
  void Serve(SSL_CTX* context, ServerContext& server, int stopFd);

 private:
  struct Running {
    std::shared_ptr<CClientSession> session;
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> ended;
  };
  void StartSession(SSL_CTX* context, ServerContext& server, int fd);
  void JoinEndedSessions();
  void StopAllSessions();

  int fd_ = -1;
  std::string host_;
  int port_ = 0;
  std::list<Running> sessions_;
};

}  // namespace devserver
