#include "common/critical_section.h"

#include <chrono>
#include <cmath>

#include "common/debug_log.h"
#include "common/room_list_progress.h"

namespace {

// Milliseconds of a monotonic clock, with the fraction below a millisecond kept.
double MonotonicMilliseconds() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration<double, std::milli>(now).count();
}

}  // namespace

CCS::CCS() : stamp_(MonotonicMilliseconds()), lastStamp_(stamp_) {}

double CCS::Lock(const CString& owner, int line) {
  if (held_.load() != 0 && holder_.load() == std::this_thread::get_id()) {
    ReportNestedRequest(owner, line);
    return -1.0;
  }
  section_.lock();
  owner_ = owner;
  line_ = line;
  stamp_ = NextStamp();
  holder_.store(std::this_thread::get_id());
  held_.store(1);
  return stamp_;
}

void CCS::Unlock(double stamp) {
  // Only the holder knows its stamp; a call from any other thread is ignored too,
  // since a section can only be left by the thread that entered it.
  if (held_.load() == 0 || holder_.load() != std::this_thread::get_id() || stamp != stamp_) return;
  held_.store(0);
  holder_.store(std::thread::id());
  section_.unlock();
}

// Stamps only ever grow, so a stamp kept from an earlier holding can never match a
// later one, however close together the two holdings were.
double CCS::NextStamp() {
  double now = MonotonicMilliseconds();
  if (now <= lastStamp_) now = std::nextafter(lastStamp_, HUGE_VAL);
  lastStamp_ = now;
  return now;
}

void CCS::ReportNestedRequest(const CString& owner, int line) const {
  const double heldSeconds = (MonotonicMilliseconds() - stamp_) / 1000.0;
  const CString text = QString::asprintf("CriticalSection lock : %s/%d/%5.8f(%s/%d/%d)\n", owner.toUtf8().constData(),
                                         line, heldSeconds, owner_.toUtf8().constData(), line_,
                                         RoomListProgressStep.load());
  WriteDebugLog(text);  // written only while the debug log is on
}
