#pragma once
// Waits until the store's job thread has run everything queued, running the test
// thread's events meanwhile: a job may send to a window of this thread and wait for it.
#include "storage/db_emulator.h"
#include "support/event_pump.h"

namespace qvtest {

// The bound only keeps a broken job from hanging the test; a loaded machine stays inside it.
inline bool WaitForStoreJobs(const CDBEmulator& store, int guardMs = 120000) {
  return PumpUntil([&] { return store.PendingComplexJobs() == 0 && !store.IsComplexJobRunning(); }, guardMs);
}

}  // namespace qvtest
