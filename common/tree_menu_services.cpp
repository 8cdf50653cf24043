/*
 * Keeps one process-wide table of functions and forwards each request to its entry, testing that
 * entry first because calling an empty std::function throws.
 */
#include "common/tree_menu_services.h"

#include "common/upward_hooks.h"

namespace {
// Built on the first call, so code that runs during the static initialisation of other files finds
// it constructed.
TreeMenuServices& Services() {
  static TreeMenuServices services;
  return services;
}
}  // namespace

// Replaces the whole table: an entry left empty in the argument drops the function installed
// before it.
void InstallTreeMenuServices(const TreeMenuServices& services) { Services() = services; }
const TreeMenuServices& GetTreeMenuServices() { return Services(); }

// Each lambda reads the table when it is called, so a later install shows in its answer.
QV_UPWARD_HOOK("TreeMenuServices.askCustomNickname", [] { return bool(Services().askCustomNickname); });
QV_UPWARD_HOOK("TreeMenuServices.deleteRoomConfirm", [] { return bool(Services().deleteRoomConfirm); });
QV_UPWARD_HOOK("TreeMenuServices.showProfileEditor", [] { return bool(Services().showProfileEditor); });
QV_UPWARD_HOOK("TreeMenuServices.createTalkSettings", [] { return bool(Services().createTalkSettings); });
QV_UPWARD_HOOK("TreeMenuServices.createConference", [] { return bool(Services().createConference); });
QV_UPWARD_HOOK("TreeMenuServices.openLink", [] { return bool(Services().openLink); });

// False means either that no function is installed or that the installed one returned false; in
// the first case the text stays as the caller passed it.
bool AskCustomNickname(const CustomNickQuestion& question, CString& text) {
  return Services().askCustomNickname && Services().askCustomNickname(question, text);
}

void DeleteRoomConfirm(const CString& roomId, const CString& memberIds, const CString& memberNames, HWND parent) {
  if (Services().deleteRoomConfirm) Services().deleteRoomConfirm(roomId, memberIds, memberNames, parent);
}

HWND ShowProfileEditWindow(const RECT& rect) {
  return Services().showProfileEditor ? Services().showProfileEditor(rect) : HWND(0);
}

HWND CreateTalkWindowSettingWindow(const CString& roomId, const CString& memberIds) {
  return Services().createTalkSettings ? Services().createTalkSettings(roomId, memberIds) : HWND(0);
}

HWND CreateConferenceWindow(HWND tree, const CStringArray& ids, int layout) {
  return Services().createConference ? Services().createConference(tree, ids, layout) : HWND(0);
}

void OpenTreeLink(const CString& address, HWND owner) {
  if (Services().openLink) Services().openLink(address, owner);
}
