/*
 * Carries out one command per TLS connection and collects the enciphered reply as lines. Both send
 * functions go through Exchange, which enciphers the command, connects to the stored address,
 * writes the frame and lets ReadReply gather the answer; the synchronous one blocks its caller,
 * the other uses a detached worker. The address is the only state kept between calls, guarded by a
 * lock, and SetTlsChannelAddress must come before the first command.
 */
#include "net/tls_request_channel.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

#include "common/settings_reader.h"
#include "common/string_cipher.h"
#include "net/connection_settings.h"
#include "net/frame_buffer.h"
#include "net/tcp_connect.h"
#include "net/tls_channel.h"
#include "net/tls_client_context.h"
#include "platform/threads.h"

namespace {

constexpr int kDefaultReplyTimeoutMs = 15000;
constexpr std::size_t kReadBytes = 4095;

struct ChannelAddress {
  CString host;
  int port = 0;
};

std::mutex g_addressLock;
ChannelAddress g_address;

// Returns a copy so that host and port belong together and the lock is not held during the network
// work.
ChannelAddress CurrentAddress() {
  std::lock_guard<std::mutex> hold(g_addressLock);
  return g_address;
}

// How many lines a call wants: the synchronous form every line of the reply, the
// asynchronous one only what its one read brings.
enum class ReadMode { kUntilEnd, kOneRead };

bool IsReplyEnd(const CString& line) { return line == QLatin1String("OK") || line == QLatin1String("ERROR"); }

// Deciphers the complete frames waiting in `frames` into `lines`; true once the
// end line has come.
bool TakeReplyLines(qv::net::CFrameBuffer& frames, CStringArray& lines) {
  std::string frame;
  // Frames after the end line stay in the buffer untaken; without an end line the loop runs until
  // no complete frame is left.
  while (frames.TakeFrame(frame)) {
    CString line;
    SeedDecryptString(frame, line);
    lines.append(line);
    if (IsReplyEnd(line)) return true;
  }
  return false;
}

void ReadReply(qv::net::CTlsChannel& channel, ReadMode mode, CStringArray& lines) {
  using Clock = std::chrono::steady_clock;
  const int limitMs = TlsChannelReplyTimeoutMs();
  // One deadline covers the whole reply, so a server that keeps sending lines cannot extend it:
  // after 4,000 of 15,000 ms the next read may wait 11,000.
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(limitMs);
  qv::net::CFrameBuffer frames;
  std::vector<char> buffer(kReadBytes + 1, '\0');
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      DebugLog("TLS request: no complete reply within %d ms\n", limitMs);
      return;
    }
    const long read = channel.Read(buffer.data(), kReadBytes, static_cast<int>(left));
    if (read == qv::net::CTlsChannel::kTimedOut) continue;  // the deadline check above ends it
    if (read <= 0) return;
    if (!frames.Append(buffer.data(), static_cast<std::size_t>(read))) return;
    // In one-read mode the first bytes end the wait, even when they hold no complete frame.
    if (TakeReplyLines(frames, lines) || mode == ReadMode::kOneRead) return;
  }
}

bool Exchange(const CString& command, ReadMode mode, CStringArray& lines) {
  std::string frame;
  SeedEncryptString(command, frame);
  frame.push_back(qv::net::kFrameEnd);

  const ChannelAddress address = CurrentAddress();
  const ConnectionSettings settings = ReadConnectionSettings();
  std::string error;
  SSL_CTX* context = qv::net::NewVerifyingClientContext(settings.caFile, &error);
  if (context == nullptr) return false;
  const std::string host = address.host.toStdString();
  in_addr resolved{};
  int failure = 0;
  // An address that was never set has an empty host and fails here, before any lookup.
  if (address.host.isEmpty() || !qv::net::ResolveLastIPv4(host, &resolved, &failure)) {
    SSL_CTX_free(context);
    return false;
  }
  const int fd =
      qv::net::ConnectTcp(resolved, address.port, qv::net::CancelAfter(settings.connectTimeoutMs, nullptr), &failure);
  if (fd < 0) {
    SSL_CTX_free(context);
    return false;
  }
  qv::net::CTlsChannel channel(context, fd);
  SSL_CTX_free(context);  // the session keeps its own reference
  if (!channel.HandshakeAsClient(host, settings.handshakeTimeoutMs, &error)) return false;
  if (!channel.Write(frame)) return false;
  // A reply that times out or breaks off still leads to true, so a missing end line is the
  // caller's sign that lines is incomplete.
  ReadReply(channel, mode, lines);
  channel.Shutdown();
  return true;
}

}  // namespace

void SetTlsChannelAddress(const CString& host, int port) {
  std::lock_guard<std::mutex> hold(g_addressLock);
  g_address = {host, port};
}

void GetTlsChannelAddress(CString& host, int& port) {
  const ChannelAddress address = CurrentAddress();
  host = address.host;
  port = address.port;
}

int TlsChannelReplyTimeoutMs() {
  bool ok = false;
  const int value = ReadSetting("SETTING", "TLS_CHANNEL_REPLY_TIMEOUT_MS", "Client.ini", "").toInt(&ok);
  // Text that is no number, 0 and negative values all give the default of 15,000 ms.
  return ok && value > 0 ? value : kDefaultReplyTimeoutMs;
}

bool SendTlsCommandText(CStringArray& lines, const CString& command) {
  return Exchange(command, ReadMode::kUntilEnd, lines);
}

int SendTlsCommandTextAsync(const CString& command) {
  // The command is captured by copy because the caller may have returned before the worker runs.
  // The address is read on the worker, so a change made in between still applies.
  qv::StartWorker(QStringLiteral("TlsCommand"), [command] {
    CStringArray discarded;
    Exchange(command, ReadMode::kOneRead, discarded);
  }).Detach();
  return 1;
}
