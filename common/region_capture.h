#pragma once
// The screen-capture window of the chat extras, opened from a chat input's capture
// buttons. The extras install the opener at start-up; until they do, a capture asked
// for opens nothing.
#include <functional>

#include "platform/win_types.h"

class CWnd;

// mode 0 captures a window, 1 a dragged region.
using RegionCaptureOpener = std::function<void(CWnd* chatView, const CString& roomId, int mode, int flags)>;
void SetRegionCaptureOpener(RegionCaptureOpener opener);
bool HasRegionCaptureOpener();

void StartRegionCapture(CWnd* chatView, const CString& roomId, int mode, int flags);
