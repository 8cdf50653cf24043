#pragma once
// The global lock around every change and repaint of the row arrays of the
// organisation trees, user lists and owner-drawn lists. It remembers who holds it
// (a name, normally the holder's function, and a source line) and since when, so
// that a nested request can be logged with both parties named.
//
//   const double stamp = GETSINGLE(CCS).Lock("CUListCtrl::Sort", __LINE__);
//   ... work ...
//   GETSINGLE(CCS).Unlock(stamp);   // on every way out
//
// A nested Lock by the holding thread does not enter again: it returns -1.0, whose
// Unlock does nothing, so the outer Unlock is the one that releases. Other threads
// wait until the section is free.
#include <atomic>
#include <mutex>
#include <thread>

#include "common/singleton.h"
#include "platform/win_types.h"

class CCS : public CSingleton<CCS> {
 public:
  ~CCS() override = default;

  // The stamp to hand back to Unlock (a positive number, unique to this holding),
  // or -1.0 when the calling thread already holds the section.
  double Lock(const CString& owner, int line);
  // Releases the section when the calling thread holds it and the stamp is the one
  // its Lock returned; anything else (-1.0, a stale stamp, no holding) is ignored.
  void Unlock(double stamp);

  bool IsHeld() const { return held_.load() != 0; }

 private:
  friend class CSingleton<CCS>;
  CCS();

  double NextStamp();
  void ReportNestedRequest(const CString& owner, int line) const;

  std::atomic<int> held_{0};
  std::mutex section_;
  std::atomic<std::thread::id> holder_{};
  // Written only by the holder while it holds the section.
  CString owner_;
  int line_ = -1;
  double stamp_ = 0;
  double lastStamp_ = 0;
};

// Holds the global lock for one scope and releases it on every way out.
class GlobalLockScope {
 public:
  GlobalLockScope(const char* owner, int line) : stamp_(GETSINGLE(CCS).Lock(QLatin1String(owner), line)) {}
  ~GlobalLockScope() { Release(); }
  GlobalLockScope(const GlobalLockScope&) = delete;
  GlobalLockScope& operator=(const GlobalLockScope&) = delete;
  void Release() {
    if (released_) return;
    released_ = true;
    GETSINGLE(CCS).Unlock(stamp_);
  }

 private:
  double stamp_;
  bool released_ = false;
};
