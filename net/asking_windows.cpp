#include "net/asking_windows.h"

#include <mutex>
#include <set>
#include <utility>

#include "platform/window/window_api.h"

namespace {

std::mutex& AskLock() {
  static std::mutex lock;
  return lock;
}

// Window handles are never reused during a run, so a handle once noted stays the
// window that asked for as long as it lives.
std::set<std::pair<int, HWND>>& Asked() {
  static std::set<std::pair<int, HWND>> asked;
  return asked;
}

}  // namespace

void NoteAskingWindow(AskKind kind, HWND window) {
  if (window == 0) return;
  std::lock_guard<std::mutex> hold(AskLock());
  Asked().insert({static_cast<int>(kind), window});
}

bool IsAskingWindow(AskKind kind, HWND window) {
  {
    std::lock_guard<std::mutex> hold(AskLock());
    if (Asked().count({static_cast<int>(kind), window}) == 0) return false;
  }
  return IsWindow(window) != FALSE;
}

void ForgetAskingWindows() {
  std::lock_guard<std::mutex> hold(AskLock());
  Asked().clear();
}
