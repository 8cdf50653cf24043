/*
 * Keeps the installed keyboard hooks and the time of the last user input. SetWindowsHookEx and
 * UnhookWindowsHookEx edit one list under a mutex, and RunKeyboardHooks walks a copy of it, newest
 * first, until a hook answers non-zero. The input time is a separate atomic, written by
 * NoteUserInput and read by GetLastInputInfo, so neither of them takes the lock.
 */
#include "platform/window/keyboard_hook.h"

#include "platform/threads.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace qv {
namespace {

struct Hook {
  HHOOK handle;
  HOOKPROC proc;
};

std::mutex g_hooksMutex;
std::vector<Hook>& Hooks() {
  static auto* hooks = new std::vector<Hook>();
  return *hooks;
}
// Handles start at 1 because 0 is the answer for a failed install.
HHOOK g_nextHook = 1;
std::atomic<DWORD> g_lastInput{0};
const DWORD g_started = ::GetTickCount();  // no input yet counts from the start

}  // namespace

DWORD InputClockNow() { return ::GetTickCount(); }

void NoteUserInput() { g_lastInput = InputClockNow(); }

bool RunKeyboardHooks(UINT message, const KBDLLHOOKSTRUCT& key) {
  // Hooks run from a copy with the lock released, so a hook may install or remove hooks without
  // deadlock; one removed during the pass still runs in it.
  std::vector<Hook> hooks;
  {
    std::lock_guard<std::mutex> lock(g_hooksMutex);
    hooks = Hooks();
  }
  KBDLLHOOKSTRUCT copy = key;
  // The most recently installed hook runs first, as on Windows.
  for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) {
    if (it->proc(HC_ACTION, message, reinterpret_cast<LPARAM>(&copy)) != 0) return true;
  }
  return false;
}

}  // namespace qv

HHOOK SetWindowsHookEx(int idHook, HOOKPROC proc, void*, DWORD) {
  if (idHook != WH_KEYBOARD_LL || proc == nullptr) return 0;
  std::lock_guard<std::mutex> lock(qv::g_hooksMutex);
  const HHOOK handle = qv::g_nextHook++;
  qv::Hooks().push_back({handle, proc});
  return handle;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
  std::lock_guard<std::mutex> lock(qv::g_hooksMutex);
  auto& hooks = qv::Hooks();
  for (auto it = hooks.begin(); it != hooks.end(); ++it) {
    if (it->handle == hook) {
      hooks.erase(it);
      return TRUE;
    }
  }
  return FALSE;
}

// Every installed hook already runs in turn, so passing on is answering "not mine".
LRESULT CallNextHookEx(HHOOK, int, WPARAM, LPARAM) { return 0; }

BOOL GetLastInputInfo(LASTINPUTINFO* info) {
  if (info == nullptr) return FALSE;
  const DWORD last = qv::g_lastInput;
  info->dwTime = last != 0 ? last : qv::g_started;
  return TRUE;
}
