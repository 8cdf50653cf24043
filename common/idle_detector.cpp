#include "common/idle_detector.h"

CIdleDetector& CIdleDetector::GetInstance() {
  static CIdleDetector instance;
  return instance;
}

bool CIdleDetector::Initialize() {
  source_.reset();
  source_ = qv::OpenIdleSource();
  return source_ != nullptr;
}

int CIdleDetector::GetIdleState() {
  if (source_ == nullptr) return IDLE_STATE_ACTIVE;
  const std::int64_t idle = source_->IdleMilliseconds();
  if (lockTimeout_ != 0 && idle > lockTimeout_ * 1000) return IDLE_STATE_LOCK;
  if (idle > awayTimeout_ * 1000) return IDLE_STATE_AWAY;
  return IDLE_STATE_ACTIVE;
}

void CIdleDetector::SetLockTimeout(std::int64_t seconds) {
  if (seconds >= 0) lockTimeout_ = seconds;
}

void CIdleDetector::SetAwayTimeout(std::int64_t seconds) {
  if (seconds >= 0) awayTimeout_ = seconds;
}

bool CIdleDetector::Release() {
  source_.reset();
  return true;
}
