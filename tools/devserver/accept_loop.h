#pragma once
// A loopback listening socket with its own accept thread and one thread per
// connection, for the development server's side services (the HTTP and HTTPS
// services, the one-shot request channel, the auth and file ports). A connection is
// closed as soon as its handler returns. With a cap, a connection past that many
// served at once is closed at once with a line on the error output. Stopping ends
// the accept thread, shuts every open connection down (so that handlers waiting on
// it return) and joins them all.
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace devserver {

class CAcceptLoop {
 public:
  // Serves one connection. The socket stays the loop's: the handler must not close
  // it (a handler that needs a socket of its own uses dup()).
  using Handler = std::function<void(int fd)>;

  ~CAcceptLoop();
  // Connections served at once; 0 (the default) for no cap. Before Start.
  void SetConnectionCap(int cap) { cap_ = cap; }
  // Binds host:port (0 picks a free port) and starts accepting.
  bool Start(const std::string& host, int port, Handler handler, std::string* error);
  void Stop();
  std::string BoundAddress() const;  // "HOST:PORT"

 private:
  struct Connection {
    int fd = -1;  // -1 once closed
    bool ended = false;
    std::thread thread;
  };
  void AcceptThread();
  void Serve(Connection& connection);
  void JoinEnded();

  int listenFd_ = -1;
  int stopPipe_[2] = {-1, -1};
  std::string host_;
  int port_ = 0;
  int cap_ = 0;
  Handler handler_;
  std::thread acceptThread_;
  std::mutex lock_;
  std::list<Connection> connections_;  // under lock_, as are their fd and ended
  int serving_ = 0;                    // connections whose handler has not returned
  bool stopping_ = false;
};

}  // namespace devserver
