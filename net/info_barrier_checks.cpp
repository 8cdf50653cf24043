#include "net/info_barrier_checks.h"

#include <deque>
#include <mutex>

#include "net/processor.h"
#include "platform/window/window_api.h"

namespace {

struct WaitingCheck {
  unsigned number = 0;
  HWND window = 0;
  UINT message = 0;
  bool expired = false;
};

// A queue no answer ever drains stays bounded: the oldest expired checks go first.
constexpr std::size_t kMaximumWaiting = 256;

struct Checks {
  std::mutex lock;
  std::deque<WaitingCheck> waiting;
  unsigned last = 0;
};

Checks& State() {
  static auto* checks = new Checks();
  return *checks;
}

}  // namespace

unsigned StartInfoBarrierCheck(const CString& idList, HWND window, UINT message) {
  Checks& checks = State();
  unsigned number = 0;
  {
    std::lock_guard<std::mutex> hold(checks.lock);
    number = ++checks.last;
    if (number == 0) number = ++checks.last;
    while (checks.waiting.size() >= kMaximumWaiting && checks.waiting.front().expired) checks.waiting.pop_front();
    checks.waiting.push_back({number, window, message, false});
  }
  CProcessor::GetInstance().RequestChineseWallAvailable(idList);
  return number;
}

void TakeInfoBarrierAnswer(bool allowed) {
  Checks& checks = State();
  WaitingCheck oldest;
  {
    std::lock_guard<std::mutex> hold(checks.lock);
    if (checks.waiting.empty()) return;
    oldest = checks.waiting.front();
    checks.waiting.pop_front();
  }
  if (!oldest.expired && oldest.window != 0) ::PostMessage(oldest.window, oldest.message, oldest.number, allowed ? 1 : 0);
}

bool ExpireInfoBarrierCheck(unsigned number) {
  Checks& checks = State();
  std::lock_guard<std::mutex> hold(checks.lock);
  for (WaitingCheck& check : checks.waiting) {
    if (check.number != number) continue;
    const bool wasWaiting = !check.expired;
    check.expired = true;
    return wasWaiting;
  }
  return false;
}

void ClearInfoBarrierChecks() {
  Checks& checks = State();
  std::lock_guard<std::mutex> hold(checks.lock);
  checks.waiting.clear();
}
