#pragma once
// The places of the server's session cap. A place is taken when a connection signs
// in, not when it connects: connections that never sign in (idle TLS sessions, a
// scan) take none and end at the sign-in time-out, so they cannot keep a real user
// out. Shared by the sessions' threads.
#include <atomic>

namespace devserver {

class CSessionPlaces {
 public:
  explicit CSessionPlaces(int cap) : cap_(cap) {}
  int Cap() const { return cap_; }
  // False when every place is taken.
  bool TryTake() {
    int taken = taken_.load();
    while (taken < cap_) {
      if (taken_.compare_exchange_weak(taken, taken + 1)) return true;
    }
    return false;
  }
  void GiveBack() { --taken_; }

 private:
  const int cap_;
  std::atomic<int> taken_{0};
};

}  // namespace devserver
