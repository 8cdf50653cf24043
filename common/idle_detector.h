#pragma once
// How long the user has left keyboard and mouse alone, classified against the away
// and the lock threshold. One instance for the process, used on the user-interface
// thread only: start-up initialises it, the main view sets its thresholds after
// sign-in and asks it once a second, the settings dialog gives it new thresholds.
#include <cstdint>
#include <memory>

#include "platform/idle_source.h"

inline constexpr int IDLE_STATE_LOCK = -1;
inline constexpr int IDLE_STATE_ACTIVE = 0;
inline constexpr int IDLE_STATE_AWAY = 1;

class CIdleDetector {
 public:
  static CIdleDetector& GetInstance();

  // Picks the idle source (the screen-saver extension, else the last input); a
  // repeated call closes the current source first. True when a source is in use.
  bool Initialize();
  // IDLE_STATE_LOCK when a lock threshold is set and passed, else IDLE_STATE_AWAY
  // when the away threshold is passed (any idle time with an away threshold of 0),
  // else IDLE_STATE_ACTIVE. Passing means strictly more; no source answers active.
  int GetIdleState();
  // Seconds; a negative value is ignored, 0 is kept (no lock, or away at once).
  void SetLockTimeout(std::int64_t seconds);
  void SetAwayTimeout(std::int64_t seconds);
  std::int64_t LockTimeout() const { return lockTimeout_; }
  std::int64_t AwayTimeout() const { return awayTimeout_; }
  // Closes the source; the thresholds stay. Always true.
  bool Release();
  bool HasSource() const { return source_ != nullptr; }

  CIdleDetector(const CIdleDetector&) = delete;
  CIdleDetector& operator=(const CIdleDetector&) = delete;

 private:
  CIdleDetector() = default;
  std::unique_ptr<qv::IIdleSource> source_;
  std::int64_t awayTimeout_ = 0;
  std::int64_t lockTimeout_ = 0;
};
