#pragma once
// The pop-up a cloud transfer shows, made for a worker on the user-interface thread (the
// worker waits while it is made): windows live on that thread here. The maker is
// installed at start-up (the pop-up itself is a feature window); without one a transfer
// runs without a pop-up. The worker posts the pop-up its percentages and, at its end,
// the close.
#include <functional>

#include "platform/win_types.h"

// kind 1 upload, 0 download; returns the shown pop-up, or 0.
using CloudProgressMaker = std::function<HWND(int kind)>;
void SetCloudProgressMaker(CloudProgressMaker maker);

// From any thread: the new pop-up, or 0.
HWND OpenCloudProgress(int kind);
// Posts the pop-up its close.
void CloseCloudProgress(HWND popup);
