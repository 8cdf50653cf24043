#include "net/pending_group_action.h"

#include <chrono>
#include <mutex>

namespace {

struct State {
  std::mutex lock;
  CString request;
  CString secondText;
  std::int64_t startedMs = 0;
  std::function<std::int64_t()> clock;
};

State& Shared() {
  static State state;
  return state;
}

}  // namespace

PendingGroupAction& PendingGroupAction::Instance() {
  static PendingGroupAction instance;
  return instance;
}

// Under the state's lock.
std::int64_t PendingGroupAction::Now() const {
  State& s = Shared();
  if (s.clock) return s.clock();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

CString PendingGroupAction::RequestText() const {
  State& s = Shared();
  std::lock_guard<std::mutex> hold(s.lock);
  if (!s.request.isEmpty() && Now() - s.startedMs >= kLimitMs) s.request.clear();
  return s.request;
}

void PendingGroupAction::Begin(const CString& request) {
  State& s = Shared();
  std::lock_guard<std::mutex> hold(s.lock);
  s.request = request;
  s.startedMs = Now();
}

void PendingGroupAction::End() {
  State& s = Shared();
  std::lock_guard<std::mutex> hold(s.lock);
  s.request.clear();
}

void PendingGroupAction::SetSecondText(const CString& text) {
  State& s = Shared();
  std::lock_guard<std::mutex> hold(s.lock);
  s.secondText = text;
}

CString PendingGroupAction::SecondText() const {
  State& s = Shared();
  std::lock_guard<std::mutex> hold(s.lock);
  return s.secondText;
}

void PendingGroupAction::SetClockForTests(std::function<std::int64_t()> clock) {
  State& s = Shared();
  std::lock_guard<std::mutex> hold(s.lock);
  s.clock = std::move(clock);
}
