#include "net/main_window_access.h"

#include <QCoreApplication>

#include "common/messenger_mgr.h"
#include "platform/window/window_api.h"

HWND MainWindowHandle() { return CMessengerMgr::GetInstance().GetMainWnd(); }

void BringMainWindowToFront() {
  const HWND main = MainWindowHandle();
  QCoreApplication* app = QCoreApplication::instance();
  if (main == 0 || app == nullptr) return;
  QMetaObject::invokeMethod(app, [main] { SetForegroundWindow(main); }, Qt::QueuedConnection);
}
