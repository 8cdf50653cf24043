#pragma once
// A forwarding web proxy on loopback for the proxy tests: it takes absolute-form
// requests ("GET http://name:port/path") and CONNECT tunnels, and sends every one to
// 127.0.0.1 at the port asked for, whatever host name came with it, so that a made-up
// name reaches the development server only through this proxy. Asked to, it answers
// every request with 407 (credentials wanted) instead.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qvtest {

class LoopbackProxy {
 public:
  enum class Mode { kForward, kWantCredentials };
  explicit LoopbackProxy(Mode mode = Mode::kForward);
  ~LoopbackProxy();
  LoopbackProxy(const LoopbackProxy&) = delete;
  LoopbackProxy& operator=(const LoopbackProxy&) = delete;

  int Port() const { return port_; }
  std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // The first line of every request that reached the proxy, in order.
  std::vector<std::string> RequestLines() const;

 private:
  void AcceptLoop();
  void Serve(int client);
  void Relay(int client, int origin) const;

  Mode mode_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex lock_;
  std::vector<std::string> lines_;
  std::vector<std::thread> connections_;
  std::thread acceptor_;
};

}  // namespace qvtest
