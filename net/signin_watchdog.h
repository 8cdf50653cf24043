#pragma once
// The sign-in watchdog: armed when the sign-in command goes out, it gives the server a
// fixed time to sign the client in. When it runs out before the post-login set-up has
// started (which disarms it), its expiry action runs on the watchdog's own thread, so
// that no window or user-interface thread is needed to end a stuck connection. It
// stands in for the main window's timer 2003: when the main window is built, that timer
// replaces this thread (the processor arms one of the two, never both).
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class CSignInWatchdog {
 public:
  using Expiry = std::function<void()>;

  ~CSignInWatchdog();
  // Replaces any armed expiry.
  void Arm(int milliseconds, Expiry onExpiry);
  void Disarm();
  bool IsArmed() const;

 private:
  void Run();

  mutable std::mutex lock_;
  std::condition_variable changed_;
  std::thread thread_;
  bool stopping_ = false;
  bool armed_ = false;
  std::chrono::steady_clock::time_point deadline_{};
  Expiry onExpiry_;
};
