#pragma once
// The broadcast-channel window the main window opens on UM_OPEN_TRIBUNE: the team
// views install its creator; without one the request is logged and nothing opens.
// User-interface thread.
#include <functional>

#include "platform/geometry.h"
#include "platform/win_types.h"

struct TRIBUNE_WINDOW_OPEN {
  CRect rect;           // screen coordinates
  CString title;
  CString channelId;    // its lines come with the team ids "T" + id and "A" + id
  CStringArray teamIds;
};

// Creates the window, registers it as an open frame of WINDOW_KIND_TRIBUNE keyed by
// the channel id, lets it load its channel and returns it, not yet shown; 0 when it
// failed.
using TribuneWindowCreator = std::function<HWND(const TRIBUNE_WINDOW_OPEN&)>;

void InstallTribuneWindowCreator(TribuneWindowCreator creator);
bool HasTribuneWindowCreator();
HWND CreateTribuneWindow(const TRIBUNE_WINDOW_OPEN& open);
