/*
 * Maps Win32 tray-icon calls onto Qt tray objects, kept in one map keyed by owner window and icon
 * id. A request enters through Shell_NotifyIcon, moves to the application's thread when needed,
 * and Run changes the map entry. Clicks come back as Qt signals through Notify, which sends the
 * owner its callback message. A timer started with the first added icon polls for a tray and has
 * the owners told when one appears. One mutex guards the map.
 */
#include "platform/window/tray_icon.h"

#include <QApplication>
#include <QCursor>
#include <QSystemTrayIcon>
#include <QThread>
#include <QTimer>
#include <set>
#include <map>
#include <memory>
#include <mutex>

#include "platform/window/window_api.h"
#include "platform/window/wnd_access.h"

namespace qv {
namespace {

struct TrayEntry {
  TrayIconSnapshot state;
  std::unique_ptr<QSystemTrayIcon> icon;
};

std::mutex g_trayMutex;
// The map is allocated once and never deleted, so icons left at exit are not destroyed by static
// destruction, when the QApplication may be gone.
std::map<std::pair<HWND, UINT>, TrayEntry>& Icons() {
  static auto* icons = new std::map<std::pair<HWND, UINT>, TrayEntry>();
  return *icons;
}

UINT MouseMessageOf(QSystemTrayIcon::ActivationReason reason) {
  switch (reason) {
    case QSystemTrayIcon::Trigger: return WM_LBUTTONUP;
    case QSystemTrayIcon::DoubleClick: return WM_LBUTTONDBLCLK;
    case QSystemTrayIcon::Context: return WM_RBUTTONUP;
    case QSystemTrayIcon::MiddleClick: return WM_MBUTTONUP;
    default: return 0;
  }
}

void Notify(HWND owner, UINT id, UINT mouseMessage) {
  UINT callback = 0;
  UINT version = 0;
  {
    // Only the callback settings are read under the lock: the mutex is not recursive, and a
    // handler calling Shell_NotifyIcon from inside SendMessage would otherwise deadlock.
    std::lock_guard<std::mutex> lock(g_trayMutex);
    auto it = Icons().find({owner, id});
    if (it == Icons().end()) return;
    callback = it->second.state.callbackMessage;
    version = it->second.state.version;
  }
  if (callback == 0 || mouseMessage == 0) return;
  DispatchScope scope;
  const QPoint p = QCursor::pos();
  // For version 4, icon 7 clicked at (300, 200): wParam holds 300 low and 200 high, lParam holds
  // WM_LBUTTONUP low and 7 high.
  if (version >= NOTIFYICON_VERSION_4) {
    ::SendMessage(owner, callback, MAKEWPARAM(static_cast<WORD>(p.x()), static_cast<WORD>(p.y())),
                  MAKELPARAM(static_cast<WORD>(mouseMessage), static_cast<WORD>(id)));
  } else {
    ::SendMessage(owner, callback, id, static_cast<LPARAM>(mouseMessage));
  }
}

// The desktop gives no signal when a tray appears; its availability is looked at now
// and then while icons exist.
constexpr int kTrayWatchIntervalMs = 2000;

void WatchForTray() {
  static QTimer* timer = nullptr;
  if (timer != nullptr) return;
  timer = new QTimer(QCoreApplication::instance());
  static bool available = QSystemTrayIcon::isSystemTrayAvailable();
  QObject::connect(timer, &QTimer::timeout, [] {
    const bool now = QSystemTrayIcon::isSystemTrayAvailable();
    // Only the change from absent to present is announced, so a tray that stays up causes no
    // repeated messages.
    if (now && !available) AnnounceTrayCreated();
    available = now;
  });
  timer->start(kTrayWatchIntervalMs);
}

QSystemTrayIcon::MessageIcon BalloonIcon(DWORD flags) {
  // The low four bits choose the icon and higher bits are ignored: 0x12 gives 2, a warning.
  // NIIF_INFO takes the default.
  switch (flags & 0xF) {
    case NIIF_WARNING: return QSystemTrayIcon::Warning;
    case NIIF_ERROR: return QSystemTrayIcon::Critical;
    case NIIF_NONE: return QSystemTrayIcon::NoIcon;
    default: return QSystemTrayIcon::Information;
  }
}

// Takes over just the fields uFlags marks as valid, so a modify that sets only the tip keeps the
// icon, callback and visibility.
void Apply(TrayEntry& entry, const NOTIFYICONDATA& data, bool adding) {
  TrayIconSnapshot& s = entry.state;
  if ((data.uFlags & NIF_MESSAGE) != 0) s.callbackMessage = data.uCallbackMessage;
  if ((data.uFlags & NIF_ICON) != 0) s.icon = data.hIcon;
  if ((data.uFlags & NIF_TIP) != 0) s.tip = data.szTip.left(kTrayTipChars - 1);
  // Visibility changes only if the mask selects NIS_HIDDEN: mask 1 with state 0 shows the icon,
  // mask 0 leaves it as it was.
  if ((data.uFlags & NIF_STATE) != 0 && (data.dwStateMask & NIS_HIDDEN) != 0) s.visible = (data.dwState & NIS_HIDDEN) == 0;
  if (entry.icon) {
    entry.icon->setIcon(s.icon);
    entry.icon->setToolTip(s.tip);
    entry.icon->setVisible(s.visible);
  }
  // The balloon is recorded and counted even without a tray; only showMessage depends on one.
  if ((data.uFlags & NIF_INFO) != 0 && !data.szInfo.isEmpty()) {
    s.lastBalloonTitle = data.szInfoTitle;
    s.lastBalloonText = data.szInfo;
    ++s.balloons;
    if (entry.icon && s.systemTray) entry.icon->showMessage(data.szInfoTitle, data.szInfo, BalloonIcon(data.dwInfoFlags));
  }
  (void)adding;
}

BOOL Run(DWORD message, const NOTIFYICONDATA& data) {
  const std::pair<HWND, UINT> key{data.hWnd, data.uID};
  // Declared before the lock so that it is destroyed after it: the Qt object dies with the mutex
  // already free.
  std::unique_ptr<QSystemTrayIcon> removed;
  std::lock_guard<std::mutex> lock(g_trayMutex);
  auto& icons = Icons();
  auto it = icons.find(key);
  switch (message) {
    case NIM_ADD: {
      if (it != icons.end() || !IsWindow(data.hWnd)) return FALSE;
      WatchForTray();
      TrayEntry& entry = icons[key];
      entry.state.systemTray = QSystemTrayIcon::isSystemTrayAvailable();
      entry.icon = std::make_unique<QSystemTrayIcon>();
      // The slots hold the handle and id, not the entry, so a signal for an icon no longer in the
      // map ends at Notify's lookup.
      const HWND owner = data.hWnd;
      const UINT id = data.uID;
      QObject::connect(entry.icon.get(), &QSystemTrayIcon::activated,
                       [owner, id](QSystemTrayIcon::ActivationReason r) { Notify(owner, id, MouseMessageOf(r)); });
      QObject::connect(entry.icon.get(), &QSystemTrayIcon::messageClicked,
                       [owner, id] { Notify(owner, id, NIN_BALLOONUSERCLICK); });
      Apply(entry, data, true);
      return TRUE;
    }
    case NIM_MODIFY:
      if (it == icons.end()) return FALSE;
      Apply(it->second, data, false);
      return TRUE;
    case NIM_DELETE:
      if (it == icons.end()) return FALSE;
      removed = std::move(it->second.icon);
      icons.erase(it);
      return TRUE;
    case NIM_SETVERSION:
      if (it == icons.end()) return FALSE;
      it->second.state.version = data.uVersion;
      return TRUE;
    case NIM_SETFOCUS:
      return it != icons.end() ? TRUE : FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

std::optional<TrayIconSnapshot> TrayIconState(HWND owner, UINT id) {
  std::lock_guard<std::mutex> lock(g_trayMutex);
  auto it = Icons().find({owner, id});
  if (it == Icons().end()) return std::nullopt;
  return it->second.state;
}

QSystemTrayIcon* TrayIconObject(HWND owner, UINT id) {
  std::lock_guard<std::mutex> lock(g_trayMutex);
  auto it = Icons().find({owner, id});
  return it == Icons().end() ? nullptr : it->second.icon.get();
}

void AnnounceTrayCreated() {
  // A set, so an owner with three icons gets one message.
  std::set<HWND> owners;
  {
    std::lock_guard<std::mutex> lock(g_trayMutex);
    for (auto& [key, entry] : Icons()) {
      owners.insert(key.first);
      entry.state.systemTray = QSystemTrayIcon::isSystemTrayAvailable();
    }
  }
  const UINT message = RegisterWindowMessage("TaskbarCreated");
  for (HWND owner : owners) ::PostMessage(owner, message, 0, 0);
}

void RemoveTrayIconsOf(HWND owner) {
  std::vector<std::unique_ptr<QSystemTrayIcon>> removed;
  std::lock_guard<std::mutex> lock(g_trayMutex);
  for (auto it = Icons().begin(); it != Icons().end();) {
    if (it->first.first == owner) {
      removed.push_back(std::move(it->second.icon));
      it = Icons().erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace qv

BOOL Shell_NotifyIcon(DWORD message, NOTIFYICONDATA* data) {
  if (data == nullptr || QCoreApplication::instance() == nullptr) return FALSE;
  if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
    // The caller's struct may be gone when the queued call runs, hence the copy. TRUE here means
    // queued; Run's own result is not reported.
    const NOTIFYICONDATA copy = *data;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [message, copy] { qv::Run(message, copy); },
                              Qt::QueuedConnection);
    return TRUE;
  }
  return qv::Run(message, *data);
}
