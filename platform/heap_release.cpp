#include "platform/heap_release.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <malloc.h>

namespace qv {

void ReleaseFreedHeap() { malloc_trim(0); }

QuietHeapRelease::QuietHeapRelease(int quietMs) {
  quiet_.setSingleShot(true);
  quiet_.setInterval(quietMs);
  QObject::connect(&quiet_, &QTimer::timeout, this, [this] {
    ReleaseFreedHeap();
    ++releases_;
  });
  if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->installEventFilter(this);
}

QuietHeapRelease::~QuietHeapRelease() {
  if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->removeEventFilter(this);
}

bool QuietHeapRelease::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if ((type == QEvent::Show || type == QEvent::Hide) && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->isWindow()) {
    quiet_.start();
  }
  return false;
}

}  // namespace qv
