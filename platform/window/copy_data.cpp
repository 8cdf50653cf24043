#include "platform/window/copy_data.h"

#include <QByteArray>
#include <QFile>
#include <QSocketNotifier>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <errno.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/window/message_sink.h"
#include "platform/window/runtime_folder.h"
#include "platform/window/window_api.h"
#include "platform/window/window_registry.h"
#include "platform/window/wnd_access.h"

namespace qv {
namespace {

constexpr char kRequestMagic[4] = {'Q', 'V', 'C', 'D'};
constexpr char kReplyMagic[4] = {'Q', 'V', 'C', 'R'};
constexpr quint32 kVersion = 1;
constexpr int kHeaderSize = 24;
constexpr quint32 kMaxPayload = 64u * 1024u * 1024u;
constexpr int kConnectTimeoutMs = 2000;
constexpr int kReplyTimeoutMs = 30000;
constexpr int kListenBacklog = 50;  // connections waiting while the window is busy

enum ReplyStatus : quint32 { kReplyOk = 0, kReplyRefused = 1, kReplyNoWindow = 2 };

// A window message between processes: its number, both parameters as plain numbers
// (no pointer means anything in another address space) and whether it is posted.
constexpr int kRemoteMessageSize = 21;

QByteArray RemoteMessagePayload(UINT message, WPARAM wParam, LPARAM lParam, bool post) {
  QByteArray payload(kRemoteMessageSize, '\0');
  qToLittleEndian<quint32>(message, payload.data());
  qToLittleEndian<quint64>(static_cast<quint64>(wParam), payload.data() + 4);
  qToLittleEndian<qint64>(static_cast<qint64>(lParam), payload.data() + 12);
  payload[20] = post ? 1 : 0;
  return payload;
}

QByteArray RequestHeader(UINT_PTR code, quint32 length) {
  QByteArray header(kHeaderSize, '\0');
  std::memcpy(header.data(), kRequestMagic, 4);
  qToLittleEndian<quint32>(kVersion, header.data() + 4);
  qToLittleEndian<quint64>(static_cast<quint64>(code), header.data() + 8);
  qToLittleEndian<quint32>(length, header.data() + 16);
  return header;
}

QByteArray Reply(quint32 status, LRESULT result) {
  QByteArray reply(kHeaderSize, '\0');
  std::memcpy(reply.data(), kReplyMagic, 4);
  qToLittleEndian<quint32>(status, reply.data() + 4);
  qToLittleEndian<qint64>(static_cast<qint64>(result), reply.data() + 8);
  return reply;
}

// The socket address of a path; false when the path is too long for one.
bool LocalAddressOf(const QByteArray& path, sockaddr_un* address) {
  *address = sockaddr_un{};
  if (path.size() >= static_cast<qsizetype>(sizeof(address->sun_path))) return false;
  address->sun_family = AF_UNIX;
  std::memcpy(address->sun_path, path.constData(), static_cast<size_t>(path.size()));
  return true;
}

// The other end of a connected local socket is a process of this user.
bool PeerIsSameUser(qintptr descriptor) {
  struct ucred cred {};
  socklen_t len = sizeof(cred);
  if (::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return false;
  return cred.uid == ::getuid();
}

// One window's listener, living on the window's thread.
// Where a listener's name points; empty when the name is no link.
QString LinkTarget(const QString& name) {
  char target[4096];
  const ssize_t length = ::readlink(QFile::encodeName(name).constData(), target, sizeof(target) - 1);
  return length > 0 ? QFile::decodeName(QByteArray(target, static_cast<int>(length))) : QString();
}

// Removes a name nobody answers under, with the socket file of the listener that held it.
void RemoveDeadName(const QString& name) {
  const QString target = LinkTarget(name);
  if (!target.isEmpty()) QFile::remove(target);
  QFile::remove(name);
}

// A listening local socket of a window, on the window's thread. A connection is
// served as soon as it is accepted: a request sent right after connecting is there
// already, so it is read, handled and answered in the same turn of the event loop
// that saw the connection, with plain non-blocking calls on the socket. A connection
// then waits for its next request or its end in one kernel watch set of the
// listener's, which a single notifier watches: adding and removing a connection there
// is one system call, where a notifier of its own per connection was made, switched
// off and destroyed through the event loop for each request.
class Listener : public QObject {
 public:
  explicit Listener(HWND hwnd) : hwnd_(hwnd) {}
  ~Listener() override {
    // The name is given up only while it still names this listener's socket: a
    // successor may have taken it over while this one was ending.
    if (!name_.isEmpty() && LinkTarget(name_) == socket_) QFile::remove(name_);
    // Each notifier ends before its descriptor is closed and its number can be reused.
    acceptNotifier_.reset();
    waitingNotifier_.reset();
    for (auto& entry : connections_) ::close(entry.first);
    if (waitingFd_ >= 0) ::close(waitingFd_);
    if (listenFd_ >= 0) {
      ::close(listenFd_);
      QFile::remove(socket_);
    }
  }
  // The name is a link to a socket file of this listener's own, put in place in one
  // step, so that ending never removes a name that another listener holds by then.
  bool Listen(const QString& name) {
    static std::atomic<int> serial{0};
    socket_ = name + QStringLiteral(".%1.%2").arg(::getpid()).arg(++serial);
    QFile::remove(socket_);
    if (!OpenListeningSocket()) return false;
    const QString link = socket_ + QStringLiteral(".link");
    QFile::remove(link);
    if (::symlink(QFile::encodeName(socket_).constData(), QFile::encodeName(link).constData()) != 0 ||
        ::rename(QFile::encodeName(link).constData(), QFile::encodeName(name).constData()) != 0) {
      QFile::remove(link);
      return false;  // the destructor closes the socket and removes its file
    }
    name_ = name;
    return true;
  }
  void SetCodes(std::set<UINT_PTR> codes) { codes_ = std::move(codes); }
  void SetMessages(std::set<UINT> messages) { messages_ = std::move(messages); }
  bool Idle() const { return codes_.empty() && messages_.empty(); }

 private:
  struct Connection {
    QByteArray buffer;
    bool watched = false;  // in the watch set, waiting for its next request or its end
    bool serving = false;  // a handler of this connection is running
  };

  // Bound and made the user's own (0600) before it listens, so that no connection
  // can reach it in between.
  bool OpenListeningSocket() {
    const QByteArray path = QFile::encodeName(socket_);
    sockaddr_un address;
    if (!LocalAddressOf(path, &address)) return false;
    listenFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listenFd_ < 0) return false;
    if (::bind(listenFd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
      ::close(listenFd_);
      listenFd_ = -1;
      return false;
    }
    if (::chmod(path.constData(), 0600) != 0 || ::listen(listenFd_, kListenBacklog) != 0) return false;
    waitingFd_ = ::epoll_create1(EPOLL_CLOEXEC);
    if (waitingFd_ < 0) return false;
    acceptNotifier_ = std::make_unique<QSocketNotifier>(listenFd_, QSocketNotifier::Read);
    connect(acceptNotifier_.get(), &QSocketNotifier::activated, this, [this] { AcceptPending(); });
    waitingNotifier_ = std::make_unique<QSocketNotifier>(waitingFd_, QSocketNotifier::Read);
    connect(waitingNotifier_.get(), &QSocketNotifier::activated, this, [this] { ServeWaiting(); });
    return true;
  }

  // Serves the waiting connections that have something to read. A handler may turn
  // the event loop and end or take a number of this batch; Serve finds each by its
  // number again, and a connection that has nothing to read stays as it is.
  void ServeWaiting() {
    epoll_event ready[16];
    int count = 0;
    do {
      count = ::epoll_wait(waitingFd_, ready, 16, 0);
    } while (count < 0 && errno == EINTR);
    for (int i = 0; i < count; ++i) Serve(ready[i].data.fd);
  }

  // Puts the connection into the watch set or takes it out; false when the kernel
  // refused it.
  bool SetWatched(int fd, Connection& connection, bool watched) {
    if (connection.watched == watched) return true;
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = fd;
    if (::epoll_ctl(waitingFd_, watched ? EPOLL_CTL_ADD : EPOLL_CTL_DEL, fd, &event) != 0) return false;
    connection.watched = watched;
    return true;
  }

  // The connection waits for its next request or its end; one that cannot be watched
  // is ended, so that its sender is not left waiting for an answer.
  void AwaitMore(int fd, Connection& connection) {
    if (!SetWatched(fd, connection, true)) Close(fd);
  }

  void AcceptPending() {
    for (;;) {
      const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (fd < 0) {
        if (errno == EINTR || errno == ECONNABORTED) continue;
        return;  // EAGAIN: nothing more is waiting
      }
      if (!PeerIsSameUser(fd)) {
        ::close(fd);
        continue;
      }
      connections_.emplace(fd, Connection{});
      Serve(fd);
    }
  }

  // Reads what the connection has, answers every whole request in it and ends the
  // connection when the peer has closed it or broke the format.
  void Serve(int fd) {
    auto it = connections_.find(fd);
    if (it == connections_.end() || it->second.serving) return;
    const bool peerOpen = ReadAvailable(fd, it->second.buffer);
    // Nothing to answer (most often the peer's end after its answer): no handler runs.
    if (it->second.buffer.isEmpty()) {
      if (peerOpen) AwaitMore(fd, it->second);
      else Close(fd);
      return;
    }
    // While a handler runs (it may turn the event loop), the connection is not watched.
    it->second.serving = true;
    SetWatched(fd, it->second, false);
    const bool inFormat = AnswerWhole(fd);  // what came before the peer's end is answered
    const bool open = peerOpen && inFormat;
    it = connections_.find(fd);
    if (it == connections_.end()) return;
    it->second.serving = false;
    if (!open) {
      Close(fd);
      return;
    }
    AwaitMore(fd, it->second);
  }

  // False when the peer has gone (end of stream or error).
  static bool ReadAvailable(int fd, QByteArray& buffer) {
    char chunk[4096];
    for (;;) {
      const ssize_t n = ::recv(fd, chunk, sizeof(chunk), 0);
      if (n > 0) {
        buffer.append(chunk, n);
        if (static_cast<size_t>(n) < sizeof(chunk)) return true;  // drained for now
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
  }

  // False when the connection must end: a request out of format, or an answer the
  // peer does not take (it sends requests without reading the answers).
  bool AnswerWhole(int fd) {
    for (;;) {
      auto it = connections_.find(fd);
      if (it == connections_.end()) return false;
      QByteArray& buffer = it->second.buffer;
      if (buffer.size() < kHeaderSize) return true;
      if (std::memcmp(buffer.constData(), kRequestMagic, 4) != 0 ||
          qFromLittleEndian<quint32>(buffer.constData() + 4) != kVersion) {
        return false;
      }
      const quint32 length = qFromLittleEndian<quint32>(buffer.constData() + 16);
      if (length > kMaxPayload) return false;
      if (buffer.size() < kHeaderSize + static_cast<qsizetype>(length)) return true;
      const UINT_PTR code = static_cast<UINT_PTR>(qFromLittleEndian<quint64>(buffer.constData() + 8));
      QByteArray payload = buffer.mid(kHeaderSize, length);
      buffer.remove(0, kHeaderSize + static_cast<qsizetype>(length));  // a next request may follow
      const QByteArray reply = Answer(code, payload);
      if (::send(fd, reply.constData(), static_cast<size_t>(reply.size()), MSG_NOSIGNAL | MSG_DONTWAIT) !=
          reply.size()) {
        return false;
      }
    }
  }

  void Close(int fd) {
    auto it = connections_.find(fd);
    if (it == connections_.end()) return;
    SetWatched(fd, it->second, false);
    connections_.erase(it);
    ::close(fd);
  }

  QByteArray Answer(UINT_PTR code, QByteArray& payload) {
    CWnd* wnd = CWnd::FromHandle(hwnd_);
    if (code == kRaiseWindowCode) {
      if (wnd == nullptr) return Reply(kReplyNoWindow, 0);
      wnd->ShowWindow(SW_RESTORE);
      wnd->SetForegroundWindow();
      return Reply(kReplyOk, 1);
    }
    if (code == kTopmostWindowCode) {
      if (wnd == nullptr) return Reply(kReplyNoWindow, 0);
      wnd->SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      return Reply(kReplyOk, 1);
    }
    if (code == kRemoteMessageCode) return AnswerMessage(wnd, payload);
    UINT_PTR delivered = code;
    if (codes_.count(code) == 0) {
      if (codes_.count(kOtherCopyDataCode) == 0 || code == kOtherCopyDataCode) return Reply(kReplyRefused, 0);
      delivered = kOtherCopyDataCode;
    }
    if (wnd == nullptr) return Reply(kReplyNoWindow, 0);
    COPYDATASTRUCT data;
    data.dwData = delivered;
    data.cbData = static_cast<DWORD>(payload.size());
    data.lpData = payload.isEmpty() ? nullptr : payload.data();
    DispatchScope scope;
    MSG msg;
    msg.hwnd = hwnd_;
    msg.message = WM_COPYDATA;
    msg.lParam = reinterpret_cast<LPARAM>(&data);
    return Reply(kReplyOk, WindowAccess::Dispatch(wnd, msg));
  }

  // A posted message joins the window's queue and is answered at once; a sent one is
  // handled before the answer, which carries its result.
  QByteArray AnswerMessage(CWnd* wnd, const QByteArray& payload) {
    if (payload.size() != kRemoteMessageSize) return Reply(kReplyRefused, 0);
    const UINT message = qFromLittleEndian<quint32>(payload.constData());
    if (messages_.count(message) == 0) return Reply(kReplyRefused, 0);
    if (wnd == nullptr) return Reply(kReplyNoWindow, 0);
    const auto wParam = static_cast<WPARAM>(qFromLittleEndian<quint64>(payload.constData() + 4));
    const auto lParam = static_cast<LPARAM>(qFromLittleEndian<qint64>(payload.constData() + 12));
    if (payload[20] != 0) return Reply(::PostMessage(hwnd_, message, wParam, lParam) ? kReplyOk : kReplyNoWindow, 1);
    DispatchScope scope;
    return Reply(kReplyOk, SendMessageDirect(hwnd_, message, wParam, lParam));
  }

  HWND hwnd_;
  std::set<UINT_PTR> codes_;
  std::set<UINT> messages_;
  QString name_;    // the name other processes look for
  QString socket_;  // this listener's own socket file, which the name links to
  int listenFd_ = -1;
  int waitingFd_ = -1;  // the watch set of the connections waiting for more
  std::unique_ptr<QSocketNotifier> acceptNotifier_;
  std::unique_ptr<QSocketNotifier> waitingNotifier_;
  std::map<int, Connection> connections_;
};

std::mutex g_listenersMutex;
std::map<HWND, Listener*>& Listeners() {
  static auto* listeners = new std::map<HWND, Listener*>();
  return *listeners;
}

CopyDataStatus SendLocal(HWND target, HWND sender, COPYDATASTRUCT* data, LRESULT* result) {
  // The receiver gets its own copy, as a separate address space would give it.
  QByteArray copy;
  if (data->lpData != nullptr && data->cbData > 0) copy = QByteArray(static_cast<const char*>(data->lpData), data->cbData);
  COPYDATASTRUCT theirs;
  theirs.dwData = data->dwData;
  theirs.cbData = static_cast<DWORD>(copy.size());
  theirs.lpData = copy.isEmpty() ? nullptr : copy.data();
  if (!IsWindow(target)) return CopyDataStatus::kNoReceiver;
  *result = SendMessageDirect(target, WM_COPYDATA, sender, reinterpret_cast<LPARAM>(&theirs));
  if (data->lpData != nullptr && theirs.lpData == copy.data()) {
    const DWORD back = std::min<DWORD>(theirs.cbData, static_cast<DWORD>(copy.size()));
    std::memcpy(data->lpData, copy.constData(), back);
    data->cbData = back;
  }
  return CopyDataStatus::kDelivered;
}

// A connected local socket to the listener at path, with the waits as time-outs on
// the socket itself (connect waits as a send would); -1 when nobody listens there.
int ConnectLocal(const QString& path) {
  sockaddr_un address;
  if (!LocalAddressOf(QFile::encodeName(path), &address)) return -1;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  const timeval connectWait{kConnectTimeoutMs / 1000, (kConnectTimeoutMs % 1000) * 1000};
  const timeval replyWait{kReplyTimeoutMs / 1000, (kReplyTimeoutMs % 1000) * 1000};
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &connectWait, sizeof(connectWait));
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &replyWait, sizeof(replyWait));
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
    ::close(fd);
    return -1;
  }
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &replyWait, sizeof(replyWait));
  return fd;
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool ReadAll(int fd, char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::recv(fd, data, size, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// One connection per request: the request goes out in one write and the answer is
// read as it comes, blocking on the socket (no polling loop).
CopyDataStatus SendRemote(const QString& className, COPYDATASTRUCT* data, LRESULT* result) {
  *result = 0;
  const QString path = CopyDataSocketPath(className);
  if (path.isEmpty()) return CopyDataStatus::kNoReceiver;
  if (data->cbData > kMaxPayload) return CopyDataStatus::kRefused;
  const int fd = ConnectLocal(path);
  if (fd < 0) return CopyDataStatus::kNoReceiver;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  if (!PeerIsSameUser(fd)) return CopyDataStatus::kRefused;
  QByteArray request = RequestHeader(data->dwData, data->cbData);
  if (data->lpData != nullptr && data->cbData > 0) request.append(static_cast<const char*>(data->lpData), data->cbData);
  if (!WriteAll(fd, request.constData(), static_cast<size_t>(request.size()))) return CopyDataStatus::kNoReceiver;
  char reply[kHeaderSize];
  if (!ReadAll(fd, reply, sizeof(reply)) || std::memcmp(reply, kReplyMagic, 4) != 0) return CopyDataStatus::kNoReceiver;
  const quint32 status = qFromLittleEndian<quint32>(reply + 4);
  if (status == kReplyRefused) return CopyDataStatus::kRefused;
  if (status != kReplyOk) return CopyDataStatus::kNoReceiver;
  *result = static_cast<LRESULT>(qFromLittleEndian<qint64>(reply + 8));
  return CopyDataStatus::kDelivered;
}

// The class name of a window of another process; empty for any other handle.
QString RemoteClassName(HWND target) {
  QString className;
  bool remote = false;
  WindowRegistry::Instance().With(target, [&](const WindowRecord& r) {
    remote = r.remote;
    className = r.className;
  });
  return remote ? className : QString();
}

CopyDataStatus SendCodeToRemote(HWND target, UINT_PTR code, QByteArray payload, LRESULT* result) {
  *result = 0;
  const QString className = RemoteClassName(target);
  if (className.isEmpty()) return CopyDataStatus::kNoReceiver;
  COPYDATASTRUCT data;
  data.dwData = code;
  data.cbData = static_cast<DWORD>(payload.size());
  data.lpData = payload.isEmpty() ? nullptr : payload.data();
  return SendRemote(className, &data, result);
}

// One non-blocking connect answers at once: accepted, or queued behind a listener busy
// elsewhere (its backlog full), is a live owner; only a refused connection or a missing
// socket means nobody listens there, so the name is a file left by a crash.
bool ListenerAnswersAt(const QString& path) {
  sockaddr_un address;
  if (!LocalAddressOf(QFile::encodeName(path), &address)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  int rc = 0;
  do {
    rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
  } while (rc != 0 && errno == EINTR);
  const bool alive = rc == 0 || errno == EAGAIN || errno == EINPROGRESS;
  ::close(fd);
  return alive;
}

// Makes, changes or ends the listener of a window; it ends when it accepts neither
// data codes nor messages any more.
bool ConfigureListener(HWND hwnd, const QString& className, const std::function<void(Listener&)>& change) {
  std::lock_guard<std::mutex> lock(g_listenersMutex);
  auto& listeners = Listeners();
  auto it = listeners.find(hwnd);
  if (it != listeners.end()) {
    change(*it->second);
    if (it->second->Idle()) {
      delete it->second;
      listeners.erase(it);
    }
    return true;
  }
  auto listener = std::make_unique<Listener>(hwnd);
  change(*listener);
  if (listener->Idle()) return true;
  const QString path = CopyDataSocketPath(className);
  if (path.isEmpty()) return false;
  if (ListenerAnswersAt(path)) return false;  // a live listener owns the name
  RemoveDeadName(path);                      // left by a crash
  if (!listener->Listen(path)) return false;
  listeners[hwnd] = listener.release();
  return true;
}

}  // namespace

bool IsRemoteWindow(HWND target) { return !RemoteClassName(target).isEmpty(); }

CopyDataStatus SendRemoteMessage(HWND target, UINT message, WPARAM wParam, LPARAM lParam, bool post,
                                 LRESULT* result) {
  return SendCodeToRemote(target, kRemoteMessageCode, RemoteMessagePayload(message, wParam, lParam, post), result);
}

bool SetRemoteWindowTopmost(HWND target) {
  LRESULT result = 0;
  return SendCodeToRemote(target, kTopmostWindowCode, QByteArray(), &result) == CopyDataStatus::kDelivered &&
         result == 1;
}

bool AcceptRemoteMessages(HWND hwnd, const QString& className, const std::vector<UINT>& messages) {
  std::set<UINT> set(messages.begin(), messages.end());
  return ConfigureListener(hwnd, className, [&set](Listener& listener) { listener.SetMessages(std::move(set)); });
}

bool RaiseRemoteWindow(HWND target) {
  COPYDATASTRUCT data;
  data.dwData = kRaiseWindowCode;
  data.cbData = 0;
  data.lpData = nullptr;
  LRESULT result = 0;
  bool remote = false;
  if (!WindowRegistry::Instance().With(target, [&](const WindowRecord& r) { remote = r.remote; }) || !remote) return false;
  return SendCopyData(target, 0, &data, &result) == CopyDataStatus::kDelivered && result == 1;
}

QString CopyDataSocketPath(const QString& className) { return RuntimePathFor(QStringLiteral("qv-wnd-"), className); }

CopyDataStatus SendCopyData(HWND target, HWND sender, COPYDATASTRUCT* data, LRESULT* result) {
  *result = 0;
  if (data == nullptr) return CopyDataStatus::kNoReceiver;
  bool remote = false;
  QString className;
  if (!WindowRegistry::Instance().With(target, [&](const WindowRecord& r) {
        remote = r.remote;
        className = r.className;
      })) {
    return CopyDataStatus::kNoReceiver;
  }
  return remote ? SendRemote(className, data, result) : SendLocal(target, sender, data, result);
}

bool ListenForCopyData(HWND hwnd, const QString& className, const std::vector<UINT_PTR>& codes) {
  std::set<UINT_PTR> set(codes.begin(), codes.end());
  return ConfigureListener(hwnd, className, [&set](Listener& listener) { listener.SetCodes(std::move(set)); });
}

void StopCopyDataListener(HWND hwnd) {
  std::lock_guard<std::mutex> lock(g_listenersMutex);
  auto it = Listeners().find(hwnd);
  if (it == Listeners().end()) return;
  if (DispatchScope::Active()) it->second->deleteLater();
  else delete it->second;
  Listeners().erase(it);
}

bool IsCopyDataListenerAlive(const QString& className) {
  const QString path = CopyDataSocketPath(className);
  return !path.isEmpty() && ListenerAnswersAt(path);
}

}  // namespace qv
