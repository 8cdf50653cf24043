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
HWND OpenSelectUserWindow(const CString& title, HWND sender, HWND owner) {
  return OpenSelectUserWindow(SELECT_USER_REQUEST::Plain(title, sender, owner));
}
HWND OpenSelectUserWindow(const SELECT_USER_REQUEST& request) {
  if (Openers().openUserPicker) return Openers().openUserPicker(request);
  return Openers().openSelectUser ? Openers().openSelectUser(request.title, request.centreOn, request.owner) : 0;
}
HWND OpenSelectTalkUserWindow(const CString& path, const CString& text, HWND owner) {
  return Openers().openSelectTalkUser ? Openers().openSelectTalkUser(path, text, owner) : 0;
}
HWND ShowConfigurationWindow(int page) { return Openers().showConfiguration ? Openers().showConfiguration(page) : 0; }
HWND CreateEditBuddyWindow(const RECT& rect, HWND parent, const CStringArray& ids, const CStringArray& names) {
  return Openers().createEditBuddyWindow ? Openers().createEditBuddyWindow(rect, parent, ids, names) : 0;
}
bool CheckTalkFileSize(const CString& path) { return Openers().checkTalkFileSize ? Openers().checkTalkFileSize(path) : true; }
HWND ShowSystemAlertWindow(const CString& alarmId) {
  return Openers().showSystemAlertWindow ? Openers().showSystemAlertWindow(alarmId) : 0;
}
HWND OpenSystemNotifySelectWindow() {
  return Openers().openSystemNotifySelect ? Openers().openSystemNotifySelect() : 0;
}
void InsertOriginalNote(HWND noteWindow, const ORIGINAL_NOTE& original) {
  if (Openers().insertOriginalNote) Openers().insertOriginalNote(noteWindow, original);
}
HWND ShowMessageResultDialog(HWND parent, const CString& noteId, const CStringArray& names, const CStringArray& dates,
                             const CStringArray& ids, bool deleted) {
  return Openers().showMessageResultDialog ? Openers().showMessageResultDialog(parent, noteId, names, dates, ids, deleted)
                                           : 0;
}

HWND ShowMessageBoxWindow(const CString& key) { return Openers().showMessageBox ? Openers().showMessageBox(key) : 0; }
HWND ShowForwardWindow() { return Openers().showForward ? Openers().showForward() : 0; }
HWND ShowUserPhotoAlbum(const CString& userId) {
  return Openers().showUserPhotoAlbum ? Openers().showUserPhotoAlbum(userId) : 0;
}
HWND ShowBlockUserSettingWindow(const CString& value, HWND owner) {
  return Openers().showBlockUserSetting ? Openers().showBlockUserSetting(value, owner) : 0;
}

int OpenRoomKind(const CString& roomId) { return Openers().openRoomKind ? Openers().openRoomKind(roomId) : -1; }
bool InviteIntoOpenRoom(const CString& roomId, const CString& ids, const CString& names) {
  return Openers().inviteIntoOpenRoom ? Openers().inviteIntoOpenRoom(roomId, ids, names) : false;
}
bool AddToOpenNote(const OpenNoteAddition& addition) {
  return Openers().addToOpenNote ? Openers().addToOpenNote(addition) : false;
}

void RegisterWindowHandle(RegisteredWindow which, HWND hwnd) { Handles()[static_cast<std::size_t>(which)].store(hwnd); }
HWND RegisteredWindowHandle(RegisteredWindow which) { return Handles()[static_cast<std::size_t>(which)].load(); }

// Each opener is a hook of its own: a feature that installs only some leaves the
// others visible as empty.
QV_UPWARD_HOOK("WindowOpeners.openTalkWithUsers", [] { return bool(GetWindowOpeners().openTalkWithUsers); });
QV_UPWARD_HOOK("WindowOpeners.openTalkWindow", [] { return bool(GetWindowOpeners().openTalkWindow); });
QV_UPWARD_HOOK("WindowOpeners.openNoteWindow", [] { return bool(GetWindowOpeners().openNoteWindow); });
QV_UPWARD_HOOK("WindowOpeners.showUserDetail", [] { return bool(GetWindowOpeners().showUserDetail); });
QV_UPWARD_HOOK("WindowOpeners.openSelectUser", [] { return bool(GetWindowOpeners().openSelectUser); });
QV_UPWARD_HOOK("WindowOpeners.openUserPicker", [] { return bool(GetWindowOpeners().openUserPicker); });
QV_UPWARD_HOOK("WindowOpeners.openSelectTalkUser", [] { return bool(GetWindowOpeners().openSelectTalkUser); });
QV_UPWARD_HOOK("WindowOpeners.showConfiguration", [] { return bool(GetWindowOpeners().showConfiguration); });
QV_UPWARD_HOOK("WindowOpeners.createEditBuddyWindow", [] { return bool(GetWindowOpeners().createEditBuddyWindow); });
QV_UPWARD_HOOK("WindowOpeners.checkTalkFileSize", [] { return bool(GetWindowOpeners().checkTalkFileSize); });
QV_UPWARD_HOOK("WindowOpeners.showSystemAlertWindow", [] { return bool(GetWindowOpeners().showSystemAlertWindow); });
QV_UPWARD_HOOK("WindowOpeners.openSystemNotifySelect", [] { return bool(GetWindowOpeners().openSystemNotifySelect); });
QV_UPWARD_HOOK("WindowOpeners.insertOriginalNote", [] { return bool(GetWindowOpeners().insertOriginalNote); });
QV_UPWARD_HOOK("WindowOpeners.showMessageResultDialog", [] { return bool(GetWindowOpeners().showMessageResultDialog); });
QV_UPWARD_HOOK("WindowOpeners.showMessageBox", [] { return bool(GetWindowOpeners().showMessageBox); });
QV_UPWARD_HOOK("WindowOpeners.showForward", [] { return bool(GetWindowOpeners().showForward); });
QV_UPWARD_HOOK("WindowOpeners.showUserPhotoAlbum", [] { return bool(GetWindowOpeners().showUserPhotoAlbum); });
QV_UPWARD_HOOK("WindowOpeners.showBlockUserSetting", [] { return bool(GetWindowOpeners().showBlockUserSetting); });
QV_UPWARD_HOOK("WindowOpeners.openRoomKind", [] { return bool(GetWindowOpeners().openRoomKind); });
QV_UPWARD_HOOK("WindowOpeners.inviteIntoOpenRoom", [] { return bool(GetWindowOpeners().inviteIntoOpenRoom); });
QV_UPWARD_HOOK("WindowOpeners.addToOpenNote", [] { return bool(GetWindowOpeners().addToOpenNote); });
