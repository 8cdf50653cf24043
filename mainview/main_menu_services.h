#pragma once
// What the main menu's commands ask of the windows above the main view: the about
// window, the update check, the installer download, the sticky-note program and the
// user-detail subsystem's windows. The start-up installs them; an empty one logs the
// request and does nothing. Tests install recording ones. User-interface thread only.
#include <functional>

#include "platform/geometry.h"
#include "platform/win_types.h"

class CWnd;

struct MainMenuServices {
  std::function<void()> showMessengerInfo;
  std::function<void()> startUpdateCheck;
  // The installer download dialog; its result (1 when the file arrived whole and was
  // opened).
  std::function<int(CWnd* parent)> runInstallerDownload;
  std::function<void()> launchStickyNotes;
  // The windows of the user-detail subsystem.
  std::function<void()> openProfileChange;
  std::function<void(CWnd* parent)> openCoworkerRegistration;
  std::function<void(const RECT& rect)> showProfileEditor;
};

void InstallMainMenuServices(MainMenuServices services);
const MainMenuServices& GetMainMenuServices();
