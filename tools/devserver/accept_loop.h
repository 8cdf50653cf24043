#pragma once
// A loopback listening socket with its own accept thread and one thread per
// connection, for the development server's side services (the HTTP and HTTPS
// services and the one-shot request channel). Stopping ends the accept thread,
// shuts every open connection down (so that handlers waiting on it return) and
// joins them all.
#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace devserver {

class CAcceptLoop {
 public:
  // Serves one connection. The socket stays the loop's: the handler must not close
  // it (a handler that needs a socket of its own uses dup()).
  using Handler = std::function<void(int fd)>;

  ~CAcceptLoop();
  // Binds host:port (0 picks a free port) and starts accepting.
  bool Start(const std::string& host, int port, Handler handler, std::string* error);
  void Stop();
  std::string BoundAddress() const;  // "HOST:PORT"

 private:
  struct Connection {
    int fd = -1;
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> ended;
  };
  void AcceptThread();
  void JoinEnded();

  int listenFd_ = -1;
  int stopPipe_[2] = {-1, -1};
  std::string host_;
  int port_ = 0;
  Handler handler_;
  std::thread acceptThread_;
  std::mutex lock_;
  std::list<Connection> connections_;
  bool stopping_ = false;
};

}  // namespace devserver
