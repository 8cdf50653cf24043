/*
 * Holds one replaceable function that opens the channel window and forwards open requests to it,
 * or logs and returns 0 while it is empty.
 */
#include "common/tribune_window_creator.h"

#include "common/debug_log.h"
#include "common/upward_hooks.h"

namespace {

TribuneWindowCreator& Creator() {
  // Never deleted, so the function stays usable while other statics are destroyed at exit.
  static auto* creator = new TribuneWindowCreator();
  return *creator;
}

}  // namespace

void InstallTribuneWindowCreator(TribuneWindowCreator creator) { Creator() = std::move(creator); }
bool HasTribuneWindowCreator() { return static_cast<bool>(Creator()); }

HWND CreateTribuneWindow(const TRIBUNE_WINDOW_OPEN& open) {
  if (!Creator()) {
    DebugLog("team: no broadcast-channel window is installed; channel %s stays closed\n", qPrintable(open.channelId));
    return 0;
  }
  return Creator()(open);
}

QV_UPWARD_HOOK("TribuneWindowCreator", [] { return HasTribuneWindowCreator(); });
