#pragma once
// A second user's session driven by the frame code alone: TLS to the development
// server, enciphered lines ended by a form feed, the sign-in by hand. It stands for
// another user's client in the tests that relay records between two users.
#include <openssl/ssl.h>

#include <QDeadlineTimer>
#include <memory>
#include <string>
#include <vector>

#include "common/string_cipher.h"
#include "net/frame_buffer.h"
#include "net/tcp_connect.h"
#include "net/tls_channel.h"
#include "net/tls_client_context.h"
#include "net/write_chunks.h"

namespace qvtest {

class FrameClient {
 public:
  ~FrameClient() {
    if (channel_) channel_->Shutdown();
    if (context_ != nullptr) SSL_CTX_free(context_);
  }

  bool Connect(const std::string& host, int port, const std::string& caFile) {
    std::string error;
    context_ = qv::net::NewVerifyingClientContext(caFile, &error);
    if (context_ == nullptr) return false;
    in_addr address{};
    int code = 0;
    if (!qv::net::ResolveLastIPv4(host, &address, &code)) return false;
    const int fd = qv::net::ConnectTcp(address, port, qv::net::CancelAfter(5000, nullptr), &code);
    if (fd < 0) return false;
    channel_ = std::make_unique<qv::net::CTlsChannel>(context_, fd);
    return channel_->HandshakeAsClient(host, 5000, &error);
  }

  // Signs in from a device ("PC" unless another is named) and waits for the
  // sign-in's answer ("Passport").
  bool SignIn(const std::string& id, const std::string& password, const std::string& device = "PC") {
    if (!Send("Login\t" + id + "\t" + password + "\t[" + device + "]\t" + device + "\t0\t\t")) return false;
    return WaitForLine("Passport", 10000).has_value();
  }

  bool Send(const std::string& line) {
    std::string cipher;
    SeedEncryptString(QString::fromStdString(line), cipher);
    return channel_->Write(qv::net::WholeFrame(cipher));
  }

  // Reads until a line starting with prefix arrives (the keep-alive is answered).
  std::optional<std::string> WaitForLine(const std::string& prefix, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
      for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        if (it->rfind(prefix, 0) == 0) {
          std::string found = *it;
          pending_.erase(it);
          return found;
        }
      }
      if (deadline.hasExpired()) return std::nullopt;
      ReadSome(50);
    }
  }

  // Every line received so far and not yet taken.
  std::vector<std::string> Lines() {
    ReadSome(50);
    return pending_;
  }

 private:
  void ReadSome(int waitMs) {
    char buffer[16384];
    const long read = channel_->Read(buffer, sizeof(buffer), waitMs);
    if (read <= 0) return;
    frames_.Append(buffer, static_cast<std::size_t>(read));
    std::string frame;
    while (frames_.TakeFrame(frame)) {
      CString text;
      SeedDecryptString(frame, text);
      const std::string line = text.toStdString();
      if (line == "ping") {
        Send("pong\f");
        continue;
      }
      pending_.push_back(line);
    }
  }

  SSL_CTX* context_ = nullptr;
  std::unique_ptr<qv::net::CTlsChannel> channel_;
  qv::net::CFrameBuffer frames_;
  std::vector<std::string> pending_;
};

}  // namespace qvtest
