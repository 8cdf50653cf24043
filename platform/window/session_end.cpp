#include "platform/window/session_end.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDBusUnixFileDescriptor>
#include <QApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace qv {
namespace {

int g_signalPipe[2] = {-1, -1};

void OnTerminateSignal(int) {
  const char byte = 1;
  // Only async-signal-safe calls here: the notifier picks the byte up on the loop.
  [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &byte, 1);
}

class SessionEndWatcher : public QObject {
  Q_OBJECT
 public:
  explicit SessionEndWatcher(std::function<void(SessionEndKind)> handler) : handler_(std::move(handler)) {
    WatchSignal();
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
      connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { Run(SessionEndKind::kLogOff); });
    }
    // The system bus is reached on the first turn of the event loop: connecting to it
    // waits for the bus's own thread (and the bus), which the start-up need not.
    QTimer::singleShot(0, this, [this] {
      QDBusConnection::systemBus().connect("org.freedesktop.login1", "/org/freedesktop/login1",
                                           "org.freedesktop.login1.Manager", "PrepareForShutdown", this,
                                           SLOT(OnPrepareForShutdown(bool)));
    });
  }
  ~SessionEndWatcher() override {
    std::signal(SIGTERM, SIG_DFL);
    notifier_.reset();
    for (int& fd : g_signalPipe) {
      if (fd >= 0) ::close(fd);
      fd = -1;
    }
  }
  void SetHandler(std::function<void(SessionEndKind)> handler) { handler_ = std::move(handler); }

 public slots:
  void OnPrepareForShutdown(bool starting) {
    if (starting) Run(SessionEndKind::kShutdown);
  }

 private:
  void WatchSignal() {
    if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(g_signalPipe[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
      char buffer[16];
      while (::read(g_signalPipe[0], buffer, sizeof buffer) > 0) {
      }
      Run(SessionEndKind::kTerminate);
    });
    struct sigaction action {};
    action.sa_handler = OnTerminateSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
  }

  void Run(SessionEndKind kind) {
    // One end is enough: the exit it starts runs once.
    if (ran_) return;
    ran_ = true;
    // An open pop-up menu runs its own loop inside a window's handler; ending the
    // session there would destroy that window under the handler. The menus close
    // first and the end runs once control is back in the outer loop.
    if (CloseOpenPopups()) {
      QTimer::singleShot(0, this, [this, kind] {
        if (handler_) handler_(kind);
      });
      return;
    }
    if (handler_) handler_(kind);
  }

  static bool CloseOpenPopups() {
    bool closed = false;
    while (QWidget* popup = QApplication::activePopupWidget()) {
      if (!popup->close()) break;
      closed = true;
    }
    return closed;
  }

  std::function<void(SessionEndKind)> handler_;
  std::unique_ptr<QSocketNotifier> notifier_;
  bool ran_ = false;
};

std::unique_ptr<SessionEndWatcher>& Watcher() {
  static auto* watcher = new std::unique_ptr<SessionEndWatcher>();
  return *watcher;
}

int& InhibitorFd() {
  static int fd = -1;
  return fd;
}

}  // namespace

void WatchSessionEnd(std::function<void(SessionEndKind)> handler) {
  if (Watcher()) {
    Watcher()->SetHandler(std::move(handler));
    return;
  }
  Watcher() = std::make_unique<SessionEndWatcher>(std::move(handler));
}

void StopWatchingSessionEnd() { Watcher().reset(); }

bool HoldShutdownDelay(const CString& reason) {
  if (InhibitorFd() >= 0) return true;
  QDBusConnection bus = QDBusConnection::systemBus();
  if (!bus.isConnected()) return false;
  QDBusInterface manager("org.freedesktop.login1", "/org/freedesktop/login1", "org.freedesktop.login1.Manager", bus);
  if (!manager.isValid()) return false;
  const QDBusReply<QDBusUnixFileDescriptor> reply =
      manager.call("Inhibit", "shutdown", QCoreApplication::applicationName(), reason, "delay");
  if (!reply.isValid() || !reply.value().isValid()) return false;
  InhibitorFd() = ::fcntl(reply.value().fileDescriptor(), F_DUPFD_CLOEXEC, 0);
  return InhibitorFd() >= 0;
}

void ReleaseShutdownDelay() {
  if (InhibitorFd() < 0) return;
  ::close(InhibitorFd());
  InhibitorFd() = -1;
}

bool HoldsShutdownDelay() { return InhibitorFd() >= 0; }

}  // namespace qv

#include "session_end.moc"
