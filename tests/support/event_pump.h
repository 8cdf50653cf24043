#pragma once
// Runs the test thread's event loop, as the program's message loop would, while a
// test waits for windows, timers and workers.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>
#include <functional>

namespace qvtest {

// At least one full pass runs: on a loaded machine the time can be gone before the
// first look at the clock, and what was posted must still be delivered.
inline void PumpFor(int ms) {
  QDeadlineTimer deadline(ms);
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(2);
  } while (!deadline.hasExpired());
}

// False when the time ran out before done() held.
inline bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 15000) {
  QDeadlineTimer deadline(timeoutMs);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(2);
  }
  return true;
}

// A destroyed main window ends the program's loop, as at the program's end. A test that
// makes another window in the same process spends that end here: the posted quit runs,
// then one turn of the application loop clears the quit state it left, so the next
// window's modal dialogs run their own loops again.
inline void SpendTheQuitOfTheWindowsEnd() {
  QCoreApplication::sendPostedEvents();
  QTimer endOfTheTurn;
  endOfTheTurn.setSingleShot(true);
  QObject::connect(&endOfTheTurn, &QTimer::timeout, [] { QCoreApplication::exit(0); });
  endOfTheTurn.start(0);
  QCoreApplication::exec();
}

}  // namespace qvtest
