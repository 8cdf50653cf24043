#pragma once
// The messages the video room list takes.
#include "platform/win_types.h"

// Posted by a snapshot loader when it is done (qv::PostOwned, VideoSnapshotReady).
inline constexpr UINT UM_SNAPSHOT_READY = WM_USER + 344;
