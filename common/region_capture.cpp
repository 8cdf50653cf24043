#include "common/region_capture.h"

#include <mutex>

#include "common/upward_hooks.h"

namespace {

std::mutex& OpenerLock() {
  static std::mutex lock;
  return lock;
}

RegionCaptureOpener& Opener() {
  static RegionCaptureOpener opener;
  return opener;
}

}  // namespace

void SetRegionCaptureOpener(RegionCaptureOpener opener) {
  std::lock_guard<std::mutex> hold(OpenerLock());
  Opener() = std::move(opener);
}

bool HasRegionCaptureOpener() {
  std::lock_guard<std::mutex> hold(OpenerLock());
  return static_cast<bool>(Opener());
}

void StartRegionCapture(CWnd* chatView, const CString& roomId, int mode, int flags) {
  RegionCaptureOpener opener;
  {
    std::lock_guard<std::mutex> hold(OpenerLock());
    opener = Opener();
  }
  if (opener) opener(chatView, roomId, mode, flags);
}

QV_UPWARD_HOOK("RegionCapture", HasRegionCaptureOpener);
