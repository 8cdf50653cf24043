/*
 * Holds the one set of main menu callbacks and registers a check for each that reports whether it
 * is filled.
 */
#include "mainview/main_menu_services.h"

#include "common/debug_log.h"
#include "common/upward_hooks.h"

namespace {

// Built on first use, so it is ready even for a caller that runs during static initialisation.
MainMenuServices& Services() {
  static MainMenuServices services;
  return services;
}

}  // namespace

QV_UPWARD_HOOK("MainMenuServices.showMessengerInfo", [] { return bool(Services().showMessengerInfo); });
QV_UPWARD_HOOK("MainMenuServices.startUpdateCheck", [] { return bool(Services().startUpdateCheck); });
QV_UPWARD_HOOK("MainMenuServices.runInstallerDownload", [] { return bool(Services().runInstallerDownload); });
QV_UPWARD_HOOK("MainMenuServices.launchStickyNotes", [] { return bool(Services().launchStickyNotes); });
QV_UPWARD_HOOK("MainMenuServices.openProfileChange", [] { return bool(Services().openProfileChange); });
QV_UPWARD_HOOK("MainMenuServices.openCoworkerRegistration", [] { return bool(Services().openCoworkerRegistration); });
QV_UPWARD_HOOK("MainMenuServices.showProfileEditor", [] { return bool(Services().showProfileEditor); });

// Replaces the whole set: a callback left empty in the new set is empty afterwards, even if it was
// filled before.
void InstallMainMenuServices(MainMenuServices services) { Services() = std::move(services); }

const MainMenuServices& GetMainMenuServices() { return Services(); }
