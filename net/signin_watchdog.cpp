#include "net/signin_watchdog.h"

CSignInWatchdog::~CSignInWatchdog() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void CSignInWatchdog::Arm(int milliseconds, Expiry onExpiry) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    armed_ = true;
    deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    onExpiry_ = std::move(onExpiry);
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  changed_.notify_all();
}

void CSignInWatchdog::Disarm() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    armed_ = false;
    onExpiry_ = nullptr;
  }
  changed_.notify_all();
}

bool CSignInWatchdog::IsArmed() const {
  std::lock_guard<std::mutex> hold(lock_);
  return armed_;
}

void CSignInWatchdog::Run() {
  std::unique_lock<std::mutex> hold(lock_);
  while (!stopping_) {
    if (!armed_) {
      changed_.wait(hold);
      continue;
    }
    if (changed_.wait_until(hold, deadline_) != std::cv_status::timeout) continue;
    if (!armed_ || std::chrono::steady_clock::now() < deadline_) continue;
    armed_ = false;
    Expiry expiry = std::move(onExpiry_);
    onExpiry_ = nullptr;
    hold.unlock();
    if (expiry) expiry();
    hold.lock();
  }
}
