#pragma once
// The messages the conference tab's page takes from the main view and the room
// searches (relative to WM_USER); each number is the page's own.
#include "platform/window/messages.h"

// The main view asks the pages to hide, show or move their floating buttons.
inline constexpr UINT UM_PAGE_RELAYOUT_POPUPS = WM_USER + 295;
// Someone reports that a room search found nothing.
inline constexpr UINT UM_CONFERENCE_NOTHING_FOUND = WM_USER + 850;
