#pragma once
// A file server played by a test, for answers the development server never gives: it
// takes one connection, reads the request, then sends its pieces one by one, a short
// pause apart (so each arrives as a read of its own), and closes the connection. The
// piece "<read>" reads what the client sends; "<hold>" keeps the connection until the
// client closes it; "<gate>" waits until the test calls OpenGate() (once per gate);
// "<reset>" ends the connection with a reset instead of an orderly close.
// FileServerPointedAt points the client's file server at it, and
// CloudServerPointedAt the cloud box's address.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <QThread>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "common/server_addresses.h"
#include "net/tcp_connect.h"
#include "support/loopback_listener.h"

namespace qvtest {

class ScriptedFileServer {
 public:
  explicit ScriptedFileServer(std::vector<QByteArray> pieces) : pieces_(std::move(pieces)) {
    listener_ = qvtest::ListenOnLoopback(1);
    thread_ = std::thread([this] { Serve(); });
  }
  ~ScriptedFileServer() {
    {
      std::lock_guard<std::mutex> hold(lock_);
      gatesOpened_ = 1 << 20;  // a test that ended early leaves no gate shut
      gateOpened_.notify_all();
    }
    Finish();
    close(listener_.fd);
  }
  // Waits until the script has played to its end (the connection closed).
  void Finish() {
    if (thread_.joinable()) thread_.join();
  }
  int Port() const { return listener_.port; }
  // Lets the script go on past one "<gate>".
  void OpenGate() {
    std::lock_guard<std::mutex> hold(lock_);
    ++gatesOpened_;
    gateOpened_.notify_all();
  }
  // Whether a "<hold>" ended because the client closed the connection.
  bool ClientClosed() {
    std::lock_guard<std::mutex> hold(lock_);
    return clientClosed_;
  }
  // Every byte the client sent, in order.
  QByteArray Received() {
    std::lock_guard<std::mutex> hold(lock_);
    return received_;
  }

 private:
  void Serve() {
    const int client = accept(listener_.fd, nullptr, nullptr);
    if (client < 0) return;
    ReadSome(client);  // the request
    for (const QByteArray& piece : pieces_) {
      QThread::msleep(50);
      if (piece == "<read>") {
        ReadSome(client);
        continue;
      }
      if (piece == "<hold>") {
        HoldUntilClosed(client);
        continue;
      }
      if (piece == "<reset>") {
        const linger abort{1, 0};
        setsockopt(client, SOL_SOCKET, SO_LINGER, &abort, sizeof(abort));
        break;
      }
      if (piece == "<gate>") {
        std::unique_lock<std::mutex> hold(lock_);
        gateOpened_.wait(hold, [this] { return gatesOpened_ > gatesPassed_; });
        ++gatesPassed_;
        continue;
      }
      qv::net::SendAll(client, piece.constData(), static_cast<size_t>(piece.size()));
    }
    close(client);
  }
  void ReadSome(int client) {
    char buffer[512];
    const ssize_t n = recv(client, buffer, sizeof(buffer), 0);
    std::lock_guard<std::mutex> hold(lock_);
    if (n > 0) received_.append(buffer, n);
  }

  // Bounded, so that a client that never lets go fails its test instead of hanging it.
  void HoldUntilClosed(int client) {
    pollfd waiting{client, POLLIN, 0};
    char buffer[512];
    for (;;) {
      if (poll(&waiting, 1, 30000) <= 0) return;
      if (recv(client, buffer, sizeof(buffer), 0) <= 0) break;
    }
    std::lock_guard<std::mutex> hold(lock_);
    clientClosed_ = true;
  }

  std::vector<QByteArray> pieces_;
  qvtest::LoopbackListener listener_;
  std::thread thread_;
  std::mutex lock_;
  std::condition_variable gateOpened_;
  int gatesOpened_ = 0;
  int gatesPassed_ = 0;
  bool clientClosed_ = false;
  QByteArray received_;
};

// Points the client's file server at a loopback port for one test, and back after it.
class FileServerPointedAt {
 public:
  explicit FileServerPointedAt(int port) : saved_(qv::GetServerAddresses()) {
    ServerAddresses addresses = saved_;
    addresses.proxyHost = "127.0.0.1";
    addresses.proxyPort = port;
    qv::SetServerAddresses(addresses);
  }
  ~FileServerPointedAt() { qv::SetServerAddresses(saved_); }

 private:
  ServerAddresses saved_;
};

// The same for the cloud box's address (a scripted peer or a development server).
class CloudServerPointedAt {
 public:
  CloudServerPointedAt(const QString& host, int port) : saved_(qv::GetServerAddresses()) {
    ServerAddresses addresses = saved_;
    addresses.cloudHost = host;
    addresses.cloudPort = port;
    qv::SetServerAddresses(addresses);
  }
  ~CloudServerPointedAt() { qv::SetServerAddresses(saved_); }

 private:
  ServerAddresses saved_;
};

}  // namespace qvtest
