#include "net/ssl_socket.h"
#include "net/reserved_sync.h"

#include <vector>

#include "common/debug_log.h"
#include "common/string_cipher.h"
#include "net/connection_settings.h"
#include "net/division_server_lookup.h"
#include "net/write_chunks.h"
#include "net/net_messages.h"
#include "net/processor.h"
#include "net/quick_menu_tokens.h"
#include "net/signin_values.h"
#include "net/tcp_connect.h"
#include "net/tls_client_context.h"
#include "net/window_post.h"
#include "platform/text_codec.h"
#include "platform/window/message_sink.h"
#include "storage/long_text_fetch.h"

namespace {

constexpr std::size_t kReceiveBufferBytes = 8192;
constexpr auto kSendThreadStartDelay = std::chrono::milliseconds(100);
constexpr auto kSendThreadIdleWait = std::chrono::milliseconds(1000);
constexpr std::size_t kMostCommandsPerWrite = 256;
constexpr std::size_t kMostBytesPerWrite = 256 * 1024;

std::string AnsiBytes(const CString& text) { return qv::ToAnsi(text).toStdString(); }

// The receive thread may be waiting in a message sent to a window of the joining
// thread (a login-view reply); the joining thread answers such sends while it waits.
void JoinAnsweringSends(std::thread& thread, const std::atomic<bool>& ended) {
  if (!thread.joinable()) return;
  if (thread.get_id() == std::this_thread::get_id()) {
    thread.detach();
    return;
  }
  while (!ended.load()) {
    qv::RunIncomingSends();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  thread.join();
}

void JoinUnlessSelf(std::thread& thread) {
  if (!thread.joinable()) return;
  if (thread.get_id() == std::this_thread::get_id()) {
    thread.detach();
  } else {
    thread.join();
  }
}

}  // namespace

CSSLSocket::CSSLSocket() = default;

CSSLSocket::~CSSLSocket() { Shutdown(); }

void CSSLSocket::OnConnect(int error) {
  DebugLog("OnConnect >> %d\r\n\r\n", error);
  if (error == 0) {
    connected_.store(1);
    SetSessionLive(1);
    PostPlain(owner_.load(), UM_SOCKET_CONNECTED, 0, 0);
  } else {
    PostPlain(owner_.load(), UM_SOCKET_CLOSED, 0, 0);
  }
}

void CSSLSocket::OnClose(int error) {
  DebugLog("OnClose >> %d\r\n\r\n", error);
  connected_.store(0);
  // The signed-in flag stays until the owner handles UM_SOCKET_CLOSED: an exit that
  // closed the connection itself still reads who was signed in (its restart signs the
  // same user in again), and a connection's end is the owner's to act on.
  // Long texts asked for on this connection will not be answered.
  CSDBMgr::GetInstance().OnConnectionLost();
  EndReservedBatchOnConnectionLoss();
  EndQuickMenuTokenRequestsOnConnectionLoss();
  queueWake_.notify_all();
  PostPlain(owner_.load(), UM_SOCKET_CLOSED, 0, 0);
}

BOOL CSSLSocket::Connect(const CString& host, int port, HWND owner) {
  {
    std::lock_guard<std::mutex> hold(addressLock_);
    host_ = host;
    port_ = port;
  }
  owner_.store(owner);
  // Connect is called on the user-interface thread: it never waits for an attempt
  // still under way. That attempt runs once more with the new address when it ends.
  std::lock_guard<std::mutex> hold(threadsLock_);
  if (connectRunning_) {
    connectAgain_ = true;
    return TRUE;
  }
  if (connectThread_.joinable()) connectThread_.join();  // ended: returns at once
  connectRunning_ = true;
  connectThread_ = std::thread([this] { ConnectThread(); });
  return TRUE;
}

void CSSLSocket::ConnectThread() {
  for (;;) {
    const bool connected = TlsConnect();
    std::lock_guard<std::mutex> hold(threadsLock_);
    const bool again = connectAgain_ && !connected && !shutDown_.load();
    connectAgain_ = false;
    if (!again) {
      connectRunning_ = false;
      return;
    }
  }
}

BOOL CSSLSocket::ConnectSync() { return TlsConnect() ? TRUE : FALSE; }

BOOL CSSLSocket::ProbeReachable() {
  if (Host().isEmpty()) return FALSE;
  LookUpAddress();
  in_addr address{};
  int error = 0;
  if (!qv::net::ResolveLastIPv4(AnsiBytes(Host()), &address, &error)) return FALSE;
  const int timeoutMs = ReadConnectionSettings().connectTimeoutMs;
  const int fd = qv::net::ConnectTcp(address, Port(), qv::net::CancelAfter(timeoutMs, &abortConnect_), &error);
  if (fd < 0) return FALSE;
  qv::net::CloseSocket(fd);
  return TRUE;
}

void CSSLSocket::LookUpAddress() {
  CString host = Host();
  int port = Port();
  // A failed lookup leaves the configured address, so the connect goes on with it.
  if (LookUpDivisionServer(host, port)) {
    std::lock_guard<std::mutex> hold(addressLock_);
    host_ = host;
    port_ = port;
  }
}

bool CSSLSocket::TlsConnect() {
  if (connected_.load() != 0) return true;
  if (shutDown_.load()) return false;
  abortConnect_.store(false);
  LookUpAddress();
  ApplySeedKeySetting();
  const ConnectionSettings settings = ReadConnectionSettings();

  std::string error;
  SSL_CTX* context = qv::net::NewVerifyingClientContext(settings.caFile, &error);
  if (context == nullptr) {
    DebugLog("SSL_CTX 생성 에러\n");
    DebugLog("%s\n", error);
    OnConnect(-1);
    return false;
  }
  {
    std::lock_guard<std::mutex> hold(addressLock_);
    if (host_.isEmpty()) {
      host_ = DefaultServerHost();
      port_ = kDefaultServerPort;
    }
  }
  const std::string host = AnsiBytes(Host());
  in_addr address{};
  int failure = 0;
  if (!qv::net::ResolveLastIPv4(host, &address, &failure)) {
    DebugLog("host 정보 없음, 에러 코드:%d\n", failure);
    SSL_CTX_free(context);
    OnConnect(-1);
    return false;
  }
  const int fd =
      qv::net::ConnectTcp(address, Port(), qv::net::CancelAfter(settings.connectTimeoutMs, &abortConnect_), &failure);
  if (fd < 0) {
    DebugLog("connect 에러, 에러 코드:%d\n", failure);
    SSL_CTX_free(context);
    OnConnect(-1);
    return false;
  }
  auto channel = std::make_shared<qv::net::CTlsChannel>(context, fd);
  SSL_CTX_free(context);  // the session keeps its own reference
  {
    std::lock_guard<std::mutex> hold(channelLock_);
    channel_ = channel;
  }
  if (abortConnect_.load()) channel->Shutdown();  // Close came while the TCP connect finished
  if (!channel->HandshakeAsClient(host, settings.handshakeTimeoutMs, &error)) {
    DebugLog("SSL accept 에러\n");
    DebugLog("%s\n", error);
    {
      std::lock_guard<std::mutex> hold(channelLock_);
      channel_.reset();
    }
    OnConnect(-1);
    return false;
  }
  OnConnect(0);
  std::thread previous;
  {
    std::lock_guard<std::mutex> hold(threadsLock_);
    previous = std::move(receiveThread_);
  }
  JoinUnlessSelf(previous);  // the receive thread of an earlier connection, already ended
  std::lock_guard<std::mutex> hold(threadsLock_);
  receiveEnded_.store(false);
  receiveThread_ = std::thread([this, channel, limit = settings.maxFrameBytes] { ReceiveThread(channel, limit); });
  return true;
}

void CSSLSocket::ReceiveThread(std::shared_ptr<qv::net::CTlsChannel> channel, std::size_t maxFrameBytes) {
  qv::net::CFrameBuffer frames(maxFrameBytes);
  std::vector<char> buffer(kReceiveBufferBytes);
  for (;;) {
    const long read = channel->Read(buffer.data(), buffer.size());
    if (read <= 0) break;
    if (!frames.Append(buffer.data(), static_cast<std::size_t>(read))) {
      DebugLog("a frame longer than %llu bytes; closing the connection\n",
               static_cast<unsigned long long>(maxFrameBytes));
      break;
    }
    DeliverFrames(frames);
  }
  channel->Shutdown();
  {
    std::lock_guard<std::mutex> hold(channelLock_);
    if (channel_ == channel) channel_.reset();
  }
  OnClose(0);
  receiveEnded_.store(true);
}

void CSSLSocket::DeliverFrames(qv::net::CFrameBuffer& frames) {
  // The records of one read reach the windows with one wake-up of their thread.
  const qv::PostWakeBatch batch;
  std::string frame;
  while (frames.TakeFrame(frame)) {
    CString text;
    SeedDecryptString(frame, text);
    LogReceivedFrame(text);
    if (GetSessionLive() == 1) CProcessor::GetInstance().ReceiveProcess(text);
  }
}

BOOL CSSLSocket::QueueSend(const CString& text) {
  if (connected_.load() == 0 || GetSessionLive() != 1) return FALSE;
  {
    std::lock_guard<std::mutex> hold(queueLock_);
    queue_.push_back(QueuedCommand{text, queueAccount_});
  }
  queueWake_.notify_all();
  return TRUE;
}

BOOL CSSLSocket::SendImmediate(const CString& text) { return WriteFrame(text, FrameWrites::kWhole); }

BOOL CSSLSocket::WriteEnciphered(const CString& text) { return WriteFrame(text, FrameWrites::kChunks); }

BOOL CSSLSocket::WriteFrame(const CString& text, FrameWrites writes) {
  const auto channel = Channel();
  if (connected_.load() == 0 || !channel) return FALSE;
  LogSentFrame(text);
  std::string cipher;
  SeedEncryptString(text, cipher);
  std::lock_guard<std::mutex> hold(writeLock_);
  if (writes == FrameWrites::kWhole) return channel->Write(qv::net::WholeFrame(cipher)) ? TRUE : FALSE;
  for (const std::string& chunk : qv::net::CutIntoWriteChunks(cipher)) {
    if (connected_.load() == 0 || !channel->Write(chunk)) break;
  }
  return TRUE;
}

BOOL CSSLSocket::WriteFrames(const std::vector<CString>& texts) {
  const auto channel = Channel();
  if (connected_.load() == 0 || !channel) return FALSE;
  std::string bytes;
  for (const CString& text : texts) {
    LogSentFrame(text);
    std::string cipher;
    SeedEncryptString(text, cipher);
    bytes += qv::net::WholeFrame(cipher);
  }
  std::lock_guard<std::mutex> hold(writeLock_);
  return channel->Write(bytes) ? TRUE : FALSE;
}

// Commands queued together (a burst of server database changes) go out in one write,
// in their order, instead of one write or more each.
void CSSLSocket::WriteQueuedBurst(std::unique_lock<std::mutex>& hold) {
  std::vector<QueuedCommand> burst;
  std::size_t bytes = 0;
  while (!queue_.empty() && burst.size() < kMostCommandsPerWrite && bytes < kMostBytesPerWrite) {
    bytes += static_cast<std::size_t>(queue_.front().text.size());
    burst.push_back(std::move(queue_.front()));
    queue_.pop_front();
  }
  std::vector<CString> texts;
  texts.reserve(burst.size());
  for (const QueuedCommand& command : burst) texts.push_back(command.text);
  hold.unlock();
  const BOOL written = WriteFrames(texts);
  hold.lock();
  if (written) return;
  // Commands the ended connection never took wait for the next one, in their order.
  for (auto it = burst.rbegin(); it != burst.rend(); ++it) queue_.push_front(std::move(*it));
}

void CSSLSocket::StartSendThread() {
  std::lock_guard<std::mutex> hold(threadsLock_);
  if (sendThreadRunning_.load() || connected_.load() == 0) return;
  JoinUnlessSelf(sendThread_);
  sendThreadRunning_.store(true);
  sendThread_ = std::thread([this] { SendThread(); });
}

void CSSLSocket::SendThread() {
  std::unique_lock<std::mutex> hold(queueLock_);
  queueWake_.wait_for(hold, kSendThreadStartDelay, [this] { return connected_.load() == 0; });
  while (connected_.load() != 0) {
    if (queue_.empty()) {
      queueWake_.wait_for(hold, kSendThreadIdleWait, [this] { return !queue_.empty() || connected_.load() == 0; });
      continue;
    }
    if (queue_.size() > 1) {
      WriteQueuedBurst(hold);
      continue;
    }
    QueuedCommand command = std::move(queue_.front());
    queue_.pop_front();
    hold.unlock();
    const BOOL written = WriteEnciphered(command.text);
    hold.lock();
    // A command the ended connection never took waits for the next one.
    if (!written) queue_.push_front(std::move(command));
  }
  sendThreadRunning_.store(false);
}

void CSSLSocket::KeepQueueFor(const CString& userId) {
  std::lock_guard<std::mutex> hold(queueLock_);
  for (auto it = queue_.begin(); it != queue_.end();) {
    if (it->account.isEmpty() || it->account == userId) {
      it->account = userId;
      ++it;
      continue;
    }
    DebugLog("queued command of another account dropped: %s\n", RedactFrame(it->text));
    it = queue_.erase(it);
  }
  queueAccount_ = userId;
}

void CSSLSocket::DropQueuedCommands() {
  std::lock_guard<std::mutex> hold(queueLock_);
  for (const QueuedCommand& command : queue_) DebugLog("queued command dropped at logout: %s\n", RedactFrame(command.text));
  queue_.clear();
  queueAccount_.clear();
}

void CSSLSocket::Close() {
  abortConnect_.store(true);
  if (const auto channel = Channel()) channel->Shutdown();
}

std::thread CSSLSocket::TakeThread(std::thread& thread) {
  std::lock_guard<std::mutex> hold(threadsLock_);
  return std::move(thread);
}

void CSSLSocket::Shutdown() {
  if (shutDown_.exchange(true)) return;
  Close();
  CProcessor::GetInstance().ForgetSocket(this);
  std::thread connect = TakeThread(connectThread_);
  JoinUnlessSelf(connect);
  if (const auto channel = Channel()) channel->Shutdown();  // a connect that finished meanwhile
  std::thread receive = TakeThread(receiveThread_);
  JoinAnsweringSends(receive, receiveEnded_);
  connected_.store(0);
  queueWake_.notify_all();
  std::thread send = TakeThread(sendThread_);
  JoinUnlessSelf(send);
}

std::size_t CSSLSocket::QueuedCount() const {
  std::lock_guard<std::mutex> hold(queueLock_);
  return queue_.size();
}

CString CSSLSocket::Host() const {
  std::lock_guard<std::mutex> hold(addressLock_);
  return host_;
}

int CSSLSocket::Port() const {
  std::lock_guard<std::mutex> hold(addressLock_);
  return port_;
}

std::shared_ptr<qv::net::CTlsChannel> CSSLSocket::Channel() const {
  std::lock_guard<std::mutex> hold(channelLock_);
  return channel_;
}
