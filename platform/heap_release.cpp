/*
 * Tunes the C library's allocator and trims it after a quiet spell. An event filter on the
 * application, or ReleaseFreedHeapWhenQuiet, restarts a single-shot timer whose timeout does the
 * trim. The free function reaches that timer through g_latestRelease.
 */
#include "platform/heap_release.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <malloc.h>

namespace qv {
namespace {

constexpr int kHeapsBesidesMain = 1;
constexpr int kMappedAloneFromBytes = 256 * 1024;

QuietHeapRelease* g_latestRelease = nullptr;

}  // namespace

void ReleaseFreedHeap() { malloc_trim(0); }

void SetUpHeapForFewThreads() {
  mallopt(M_ARENA_MAX, 1 + kHeapsBesidesMain);
  mallopt(M_MMAP_THRESHOLD, kMappedAloneFromBytes);
  mallopt(M_MXFAST, 0);
}

void ReleaseFreedHeapWhenQuiet() {
  if (g_latestRelease != nullptr) g_latestRelease->StartQuietWait();
}

QuietHeapRelease::QuietHeapRelease(int quietMs) {
  g_latestRelease = this;
  quiet_.setSingleShot(true);
  quiet_.setInterval(quietMs);
  QObject::connect(&quiet_, &QTimer::timeout, this, [this] {
    ReleaseFreedHeap();
    ++releases_;
  });
  // The application must already exist, or no window event restarts the wait.
  if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->installEventFilter(this);
}

QuietHeapRelease::~QuietHeapRelease() {
  // An older instance that dies later must not clear the pointer to a newer one.
  if (g_latestRelease == this) g_latestRelease = nullptr;
  if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->removeEventFilter(this);
}

void QuietHeapRelease::StartQuietWait() { quiet_.start(); }

bool QuietHeapRelease::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if ((type == QEvent::Show || type == QEvent::Hide) && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->isWindow()) {
    StartQuietWait();
  }
  // Only observes; the event goes on to its receiver.
  return false;
}

}  // namespace qv
