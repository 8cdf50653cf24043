#pragma once
// The reachability probe port: plain TCP connections are accepted and closed at once,
// as the client's address probe expects of a live server. Prints
// "probe listening on HOST:PORT" when ready.
#include <atomic>
#include <string>
#include <thread>

namespace devserver {

class CProbeListener {
 public:
  ~CProbeListener();
  bool Start(const std::string& host, int port, std::string* error);
  void Stop();
  int Port() const { return port_; }

 private:
  void Serve();

  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace devserver
