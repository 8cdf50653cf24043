#pragma once
// The Escape key of the small skinned frames: with Client.ini [CLIENT] USE_ESCAPE
// exactly "Y" (the default) Escape closes the frame; any other value swallows it.
// Every other message goes to the frame's CUSkinFrameWnd handling.
#include "ui/skin/skin_frame_wnd.h"

BOOL PreTranslateCloseOnEscape(CUSkinFrameWnd* frame, MSG* msg);
