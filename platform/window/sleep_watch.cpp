/*
 * Subscribes a receiver object to logind's sleep signal and turns each signal into a power message
 * sent to the target window. A process-wide holder keeps at most one watcher: WatchSleep fills it
 * and StopWatchingSleep clears it.
 */
#include "platform/window/sleep_watch.h"

#include <QDBusConnection>
#include <QObject>

#include "platform/window/messages.h"
#include "platform/window/window_api.h"

namespace qv {
namespace {

constexpr char kService[] = "org.freedesktop.login1";
constexpr char kPath[] = "/org/freedesktop/login1";
constexpr char kInterface[] = "org.freedesktop.login1.Manager";
constexpr char kSignal[] = "PrepareForSleep";

// The SLOT() form of the bus connection needs a QObject with a declared slot, so this relay passes
// the signal on to the watcher.
class SleepSignalReceiver : public QObject {
  Q_OBJECT
 public:
  explicit SleepSignalReceiver(CSleepWatcher* owner) : owner_(owner) {}

 public slots:
  void OnPrepareForSleep(bool sleeping) { owner_->OnPrepareForSleep(sleeping); }

 private:
  CSleepWatcher* owner_;
};

// The holder itself is never deleted, so a watcher still set at exit is not destroyed during
// static teardown.
std::unique_ptr<CSleepWatcher>& Watcher() {
  static auto* watcher = new std::unique_ptr<CSleepWatcher>();
  return *watcher;
}

}  // namespace

CSleepWatcher::CSleepWatcher(HWND target) : target_(target), receiver_(std::make_unique<SleepSignalReceiver>(this)) {
  QDBusConnection bus = QDBusConnection::systemBus();
  listening_ = bus.isConnected() &&
               bus.connect(kService, kPath, kInterface, kSignal, receiver_.get(), SLOT(OnPrepareForSleep(bool)));
}

CSleepWatcher::~CSleepWatcher() {
  if (!listening_) return;
  QDBusConnection::systemBus().disconnect(kService, kPath, kInterface, kSignal, receiver_.get(),
                                          SLOT(OnPrepareForSleep(bool)));
}

void CSleepWatcher::OnPrepareForSleep(bool sleeping) {
  // The window may have been destroyed since the subscription.
  if (!::IsWindow(target_)) return;
  // Sent, not posted: the connection is closed before the machine is gone.
  ::SendMessage(target_, WM_POWERBROADCAST, sleeping ? PBT_APMSUSPEND : PBT_APMRESUMESUSPEND, 0);
}

void WatchSleep(HWND target) {
  Watcher().reset();  // one subscription at a time
  Watcher() = std::make_unique<CSleepWatcher>(target);
}

void StopWatchingSleep(HWND target) {
  // A window whose watcher was moved to another one by a later WatchSleep does not end that newer
  // watch.
  if (Watcher() && Watcher()->Target() == target) Watcher().reset();
}

CSleepWatcher* ActiveSleepWatcher() { return Watcher().get(); }

}  // namespace qv

#include "sleep_watch.moc"
