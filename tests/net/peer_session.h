// A second client of the development server, beside the processor's own connection:
// a plain TLS session that signs in, writes lines and reads what the server sends it,
// without touching the process-wide processor. It stands in for another user's
// client in the tests of lines that pass between users.
#pragma once
#include <QDeadlineTimer>
#include <memory>
#include <string>
#include <vector>

#include "common/string_cipher.h"
#include "net/frame_buffer.h"
#include "net/tcp_connect.h"
#include "net/tls_channel.h"
#include "net/tls_client_context.h"

class CPeerSession {
 public:
  // Connects and signs in; false when either fails.
  bool SignIn(const std::string& host, int port, const std::string& caFile, const CString& id, const CString& password) {
    return Connect(host, port, caFile) && Send("Login\t" + id + "\t" + password) && WaitForLine("Passport");
  }
  // The TLS session alone, without signing in.
  bool Connect(const std::string& host, int port, const std::string& caFile) {
    std::string error;
    SSL_CTX* context = qv::net::NewVerifyingClientContext(caFile, &error);
    if (context == nullptr) return false;
    in_addr address{};
    int failure = 0;
    if (!qv::net::ResolveLastIPv4(host, &address, &failure)) {
      SSL_CTX_free(context);
      return false;
    }
    const int fd = qv::net::ConnectTcp(address, port, qv::net::CancelAfter(5000, nullptr), &failure);
    if (fd < 0) {
      SSL_CTX_free(context);
      return false;
    }
    channel_ = std::make_unique<qv::net::CTlsChannel>(context, fd);
    SSL_CTX_free(context);
    return channel_->HandshakeAsClient(host, 5000, &error);
  }
  ~CPeerSession() {
    if (channel_) channel_->Shutdown();
  }

  // Bytes as they stand, no frame end added.
  bool WriteRaw(const std::string& bytes) { return channel_->Write(bytes); }
  // Waits up to timeoutMs for the server to end the session; what it sends meanwhile is dropped.
  bool WaitForEnd(int timeoutMs = 10000) {
    QDeadlineTimer deadline(timeoutMs);
    char buffer[8192];
    while (!deadline.hasExpired()) {
      const long read = channel_->Read(buffer, sizeof buffer, 50);
      if (read != qv::net::CTlsChannel::kTimedOut && read <= 0) return true;
    }
    return false;
  }

  bool Send(const CString& line) {
    std::string frame;
    if (!SeedEncryptString(line, frame)) return false;
    frame.push_back(qv::net::kFrameEnd);
    return channel_->Write(frame);
  }

  // Reads until a line that starts with `prefix` has arrived (every line read is kept).
  bool WaitForLine(const CString& prefix, int timeoutMs = 10000) {
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
      for (const CString& line : lines) {
        if (line.startsWith(prefix)) return true;
      }
      if (deadline.hasExpired()) return false;
      char buffer[8192];
      const long read = channel_->Read(buffer, sizeof buffer, 50);
      if (read == qv::net::CTlsChannel::kTimedOut) continue;
      if (read <= 0) return false;
      frames_.Append(buffer, static_cast<std::size_t>(read));
      std::string frame;
      while (frames_.TakeFrame(frame)) {
        CString text;
        if (SeedDecryptString(frame, text)) lines.push_back(text);
        if (text == "ping") Send("pong\f");
      }
    }
  }

  std::vector<CString> lines;

 private:
  std::unique_ptr<qv::net::CTlsChannel> channel_;
  qv::net::CFrameBuffer frames_;
};
