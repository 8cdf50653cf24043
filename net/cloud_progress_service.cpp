#include "net/cloud_progress_service.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include "common/guarded_value.h"
#include "common/upward_hooks.h"
#include "platform/window/window_api.h"

namespace {

qv::CGuardedValue<CloudProgressMaker>& Maker() {
  static qv::CGuardedValue<CloudProgressMaker> maker;
  return maker;
}

}  // namespace

void SetCloudProgressMaker(CloudProgressMaker maker) { Maker().Set(std::move(maker)); }

HWND OpenCloudProgress(int kind) {
  const CloudProgressMaker maker = Maker().Get();
  QCoreApplication* app = QCoreApplication::instance();
  if (!maker || app == nullptr) return 0;
  if (QThread::currentThread() == app->thread()) return maker(kind);
  HWND popup = 0;
  QMetaObject::invokeMethod(app, [&] { popup = maker(kind); }, Qt::BlockingQueuedConnection);
  return popup;
}

void CloseCloudProgress(HWND popup) {
  if (popup != 0) PostMessage(popup, WM_CLOSE, 0, 0);
}

QV_UPWARD_HOOK("CloudProgressMaker", [] { return bool(Maker().Get()); });
