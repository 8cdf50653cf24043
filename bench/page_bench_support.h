#pragma once
// What the benchmarks of the main view's tab pages share: the event loop pumped until
// a condition holds (or slept on, as the program's own loop does, where the condition
// waits on a timer), a list's next paint awaited so, and a shown parent window of the
// main view's size.
#include <QCoreApplication>
#include <functional>

#include "platform/window/wnd.h"

namespace benchsupport {

inline void PumpUntil(const std::function<bool()>& done) {
  while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

// Handles what is there and sleeps until more comes: the time a timer-driven redraw
// waits is then spent idle, as the program's loop spends it.
inline void AwaitUntil(const std::function<bool()>& done) {
  while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Waits for a list's (or tree's) next paint pass after the one counted.
template <class List>
void AwaitPaintAfter(const List& list, int passes) {
  AwaitUntil([&] { return list.CountPasses() > passes; });
}

struct PageParent {
  CWnd window;
  PageParent() {
    window.CreateEx(0, QStringLiteral("QvBenchParent"), QStringLiteral("bench"), WS_POPUP | WS_VISIBLE,
                    CRect(0, 0, 480, 800), nullptr, 0);
  }
  ~PageParent() { window.DestroyWindow(); }
};

}  // namespace benchsupport
