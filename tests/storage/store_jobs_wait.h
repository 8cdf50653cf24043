#pragma once
// Waits until the store's job thread has run everything queued, running the test
// thread's events meanwhile: a job may send to a window of this thread and wait for it.
#include <condition_variable>
#include <mutex>

#include "storage/db_emulator.h"
#include "support/event_pump.h"

namespace qvtest {

// The bound only keeps a broken job from hanging the test; a loaded machine stays inside it.
inline bool WaitForStoreJobs(const CDBEmulator& store, int guardMs = 120000) {
  return PumpUntil([&] { return store.PendingComplexJobs() == 0 && !store.IsComplexJobRunning(); }, guardMs);
}

// Keeps the store's job thread inside one job until released, so that whatever is
// queued meanwhile waits behind it, as behind a long burst of received lines. The
// job is the reserved-notes end, whose own work is put back afterwards.
class StoreJobHold {
 public:
  explicit StoreJobHold(CDBEmulator& store) : store_(store) {
    store_.SetComplexJobHandler("ReservedEndInThread", [this](const CStringArray&) {
      std::unique_lock<std::mutex> lock(lock_);
      released_.wait(lock, [this] { return free_; });
    });
    store_.PushComplexJob("ReservedEndInThread", {});
  }
  StoreJobHold(const StoreJobHold&) = delete;
  StoreJobHold& operator=(const StoreJobHold&) = delete;
  ~StoreJobHold() {
    Release();
    WaitForStoreJobs(store_);
    CDBEmulator* store = &store_;
    store_.SetComplexJobHandler("ReservedEndInThread", [store](const CStringArray&) { store->ReservedEnd(); });
  }
  void Release() {
    std::lock_guard<std::mutex> lock(lock_);
    free_ = true;
    released_.notify_all();
  }

 private:
  CDBEmulator& store_;
  std::mutex lock_;
  std::condition_variable released_;
  bool free_ = false;
};

}  // namespace qvtest
