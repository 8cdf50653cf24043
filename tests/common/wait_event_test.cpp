/*
 * Times real waits on CWaitEvent with a steady clock, running several rules for both reset modes.
 * A signal is consumed by one wait, a wait without a signal lasts its time-out, and the wake count
 * rises either way. The tests share no event, so they can run in any order.
 */
#include "common/wait_event.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds that one Wait took. Bounds below are generous: they tell "at once"
// from "after the time-out", not how fast the machine is.
long long TimedWait(CWaitEvent& event, int timeoutMs) {
  const auto start = Clock::now();
  event.Wait(timeoutMs);
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

constexpr int kLong = 10000;  // a wait that would only end this late has failed

TEST(WaitEvent, ASignalBeforeTheWaitMakesItReturnAtOnce) {
  for (bool manual : {false, true}) {
    CWaitEvent event("worker", kLong, manual);
    event.Signal();
    EXPECT_LT(TimedWait(event, kLong), kLong / 2) << manual;
    EXPECT_FALSE(event.IsSignalled()) << manual;
  }
}

TEST(WaitEvent, TwoSignalsWakeOnce) {
  for (bool manual : {false, true}) {
    CWaitEvent event("worker", 50, manual);
    event.Signal();
    event.Signal();
    EXPECT_LT(TimedWait(event, kLong), kLong / 2);
    // The lower bound sits 5 ms under the 50 ms time-out because TimedWait cuts off fractions and
    // timers may be slightly early.
    EXPECT_GE(TimedWait(event, 50), 45) << "the second wait must time out";
  }
}

TEST(WaitEvent, TimeOutsAndTheDefault) {
  CWaitEvent event("worker", 80, false);
  EXPECT_GE(TimedWait(event, -1), 75);  // negative: the default time-out
  event.WaitDefault();
  EXPECT_GE(TimedWait(event, 30), 25);
  // Time-outs count as wakes: the waits with -1, the default and 30 ms make three.
  EXPECT_EQ(event.WakeCount(), 3);
}

TEST(WaitEvent, WaitOfZeroReturnsAtOnceAndCountsAWake) {
  CWaitEvent event("worker", kLong, false);
  EXPECT_LT(TimedWait(event, 0), kLong / 2);
  EXPECT_EQ(event.WakeCount(), 1);
}

TEST(WaitEvent, ASignalFromAnotherThreadWakesTheWaiter) {
  CWaitEvent event("DatabaseInterface UpdateThread", kLong, false);
  std::thread producer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    event.Signal();
  });
  EXPECT_LT(TimedWait(event, kLong), kLong / 2);
  // The lambda holds the event by reference, so the thread must end before the event is destroyed;
  // a thread still joinable at its destruction would also terminate the process.
  producer.join();
}

TEST(WaitEvent, ManualResetEventIsUnsignalledAfterTheWait) {
  CWaitEvent event("worker", kLong, true);
  EXPECT_TRUE(event.IsManualReset());
  event.Signal();
  EXPECT_TRUE(event.IsSignalled());
  event.Wait(kLong);
  EXPECT_FALSE(event.IsSignalled());
  EXPECT_GE(TimedWait(event, 40), 35);
}

}  // namespace
