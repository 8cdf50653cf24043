#pragma once
// A web server that answers a request with a status line and then header lines for
// ever, as fast as the client takes them: the head never ends. It stops when the
// client ends the connection (a send fails) or, so that a client that never lets go
// fails its test instead of hanging it, after kMostSeconds.
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "support/loopback_listener.h"

namespace qvtest {

class EndlessHeadPeer {
 public:
  static constexpr int kMostSeconds = 90;

  EndlessHeadPeer() : listener_(ListenOnLoopback(1)) { thread_ = std::thread([this] { Serve(); }); }
  ~EndlessHeadPeer() {
    shutdown(listener_.fd, SHUT_RDWR);  // a peer that was never asked stops waiting
    thread_.join();
    close(listener_.fd);
  }

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(listener_.port) + "/list.txt"; }
  // Waits until the head has run past `bytes` (or the flood ended); the bytes sent.
  long long WaitUntilSent(long long bytes) {
    std::unique_lock<std::mutex> hold(lock_);
    changed_.wait(hold, [&] { return sent_ >= bytes || ended_; });
    return sent_;
  }
  // Waits for the flood's end; true when the client ended the connection.
  bool WaitForClientsEnd() {
    std::unique_lock<std::mutex> hold(lock_);
    changed_.wait(hold, [&] { return ended_; });
    return endedByClient_;
  }

 private:
  void Serve() {
    const int client = accept(listener_.fd, nullptr, nullptr);
    if (client < 0) return End(false);
    char request[4096];
    recv(client, request, sizeof(request), 0);
    std::string lines = "HTTP/1.1 200 OK\r\n";
    while (lines.size() < 64 * 1024) lines += "X-Padding: " + std::string(1000, 'p') + "\r\n";
    long long total = 0;
    bool byClient = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(kMostSeconds);
    while (std::chrono::steady_clock::now() < until) {
      const ssize_t n = send(client, lines.data(), lines.size(), MSG_NOSIGNAL);
      if (n <= 0) {
        byClient = true;
        break;
      }
      total += n;
      if (lines.rfind("HTTP/", 0) == 0) lines.erase(0, lines.find('\n') + 1);
      std::lock_guard<std::mutex> hold(lock_);
      sent_ = total;
      changed_.notify_all();
    }
    close(client);
    End(byClient);
  }
  void End(bool byClient) {
    std::lock_guard<std::mutex> hold(lock_);
    ended_ = true;
    endedByClient_ = byClient;
    changed_.notify_all();
  }

  LoopbackListener listener_;
  std::thread thread_;
  std::mutex lock_;
  std::condition_variable changed_;
  long long sent_ = 0;
  bool ended_ = false;
  bool endedByClient_ = false;
};

}  // namespace qvtest
