#include "common/window_openers.h"

#include "common/upward_hooks.h"

#include <array>
#include <atomic>

namespace {

WindowOpeners& Openers() {
  static auto* openers = new WindowOpeners();
  return *openers;
}

std::array<std::atomic<HWND>, static_cast<std::size_t>(RegisteredWindow::kCount)>& Handles() {
  static auto* handles = new std::array<std::atomic<HWND>, static_cast<std::size_t>(RegisteredWindow::kCount)>();
  return *handles;
}

}  // namespace

void InstallWindowOpeners(const WindowOpeners& openers) { Openers() = openers; }
const WindowOpeners& GetWindowOpeners() { return Openers(); }

HWND OpenTalkWithUsers(const CString& ids, const CString& names, int flags) {
  return Openers().openTalkWithUsers ? Openers().openTalkWithUsers(ids, names, flags) : 0;
}
HWND OpenTalkWindow(const TALK_WINDOW_REQUEST& request) {
  return Openers().openTalkWindow ? Openers().openTalkWindow(request) : 0;
}
HWND OpenNoteWindow(const OPEN_MESSAGE_PARAM& param) { return Openers().openNoteWindow ? Openers().openNoteWindow(param) : 0; }
HWND ShowUserDetailWindow(const CString& userId) { return Openers().showUserDetail ? Openers().showUserDetail(userId) : 0; }
void ShowProfileEditWindow(const RECT& rect) {
  if (Openers().showProfileEditWindow) Openers().showProfileEditWindow(rect);
}
HWND OpenSelectUserWindow(const CString& title, HWND sender, HWND owner) {
  return Openers().openSelectUser ? Openers().openSelectUser(title, sender, owner) : 0;
}
HWND OpenSelectTalkUserWindow(const CString& path, const CString& text, HWND owner) {
  return Openers().openSelectTalkUser ? Openers().openSelectTalkUser(path, text, owner) : 0;
}
HWND ShowConfigurationWindow(int page) { return Openers().showConfiguration ? Openers().showConfiguration(page) : 0; }
HWND CreateEditBuddyWindow(const RECT& rect, HWND parent, const CStringArray& ids, const CStringArray& names) {
  return Openers().createEditBuddyWindow ? Openers().createEditBuddyWindow(rect, parent, ids, names) : 0;
}
bool CheckTalkFileSize(const CString& path) { return Openers().checkTalkFileSize ? Openers().checkTalkFileSize(path) : true; }

void RegisterWindowHandle(RegisteredWindow which, HWND hwnd) { Handles()[static_cast<std::size_t>(which)].store(hwnd); }
HWND RegisteredWindowHandle(RegisteredWindow which) { return Handles()[static_cast<std::size_t>(which)].load(); }

// Each opener is a hook of its own: a feature that installs only some leaves the
// others visible as empty.
QV_UPWARD_HOOK("WindowOpeners.openTalkWithUsers", [] { return bool(GetWindowOpeners().openTalkWithUsers); });
QV_UPWARD_HOOK("WindowOpeners.openTalkWindow", [] { return bool(GetWindowOpeners().openTalkWindow); });
QV_UPWARD_HOOK("WindowOpeners.openNoteWindow", [] { return bool(GetWindowOpeners().openNoteWindow); });
QV_UPWARD_HOOK("WindowOpeners.showUserDetail", [] { return bool(GetWindowOpeners().showUserDetail); });
QV_UPWARD_HOOK("WindowOpeners.openSelectUser", [] { return bool(GetWindowOpeners().openSelectUser); });
QV_UPWARD_HOOK("WindowOpeners.openSelectTalkUser", [] { return bool(GetWindowOpeners().openSelectTalkUser); });
QV_UPWARD_HOOK("WindowOpeners.showConfiguration", [] { return bool(GetWindowOpeners().showConfiguration); });
QV_UPWARD_HOOK("WindowOpeners.createEditBuddyWindow", [] { return bool(GetWindowOpeners().createEditBuddyWindow); });
QV_UPWARD_HOOK("WindowOpeners.checkTalkFileSize", [] { return bool(GetWindowOpeners().checkTalkFileSize); });
