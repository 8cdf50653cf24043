#pragma once
// Low-level keyboard hooks (WH_KEYBOARD_LL) and the last-input time. Without a
// system-wide hook on this desktop, a hook sees the key strokes that reach this
// program's windows, before any window does; a hook that returns non-zero swallows
// the key. GetLastInputInfo reports the last key or mouse input those windows got.
#include "platform/win_types.h"

constexpr int WH_KEYBOARD_LL = 13;
constexpr int HC_ACTION = 0;
constexpr DWORD LLKHF_EXTENDED = 0x01;
constexpr DWORD LLKHF_ALTDOWN = 0x20;
constexpr DWORD LLKHF_UP = 0x80;

struct KBDLLHOOKSTRUCT {
  DWORD vkCode = 0;
  DWORD scanCode = 0;
  DWORD flags = 0;
  DWORD time = 0;
  std::uintptr_t dwExtraInfo = 0;
};

using HHOOK = std::uintptr_t;
using HOOKPROC = LRESULT (*)(int code, WPARAM wParam, LPARAM lParam);

// module and threadId are accepted for the callers' sake; hooks run on the
// user-interface thread. Returns 0 for any hook kind but WH_KEYBOARD_LL.
HHOOK SetWindowsHookEx(int idHook, HOOKPROC proc, void* module, DWORD threadId);
BOOL UnhookWindowsHookEx(HHOOK hook);
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);

struct LASTINPUTINFO {
  UINT cbSize = sizeof(LASTINPUTINFO);
  DWORD dwTime = 0;  // in the clock of GetTickCount
};
BOOL GetLastInputInfo(LASTINPUTINFO* info);

namespace qv {
// The window layer's side: runs the hooks for one key message (WM_KEYDOWN and the
// others); true when a hook swallowed it.
bool RunKeyboardHooks(UINT message, const KBDLLHOOKSTRUCT& key);
void NoteUserInput();
// Milliseconds on the clock GetLastInputInfo uses.
DWORD InputClockNow();
}  // namespace qv
