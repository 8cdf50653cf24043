#pragma once
// The command ids of the room list's right-click menu (menu 315 and the ones only a
// rule menu or the run-time additions offer), shared by its builder and its table.
#include "platform/win_types.h"

namespace roommenu {
inline constexpr UINT kOpen = 32822;
inline constexpr UINT kPin = 32941;
inline constexpr UINT kFavourite = 32901;
inline constexpr UINT kExport = 32782;
inline constexpr UINT kNote = 32827;
inline constexpr UINT kSettings = 32828;
inline constexpr UINT kNotifyOn = 32826;
inline constexpr UINT kNotifyOff = 32823;
inline constexpr UINT kLeave = 32824;
inline constexpr UINT kDelete = 32919;
inline constexpr UINT kDeleteAll = 40026;
inline constexpr UINT kEditWithMembers = 32929;
inline constexpr UINT kInvite = 32930;
inline constexpr UINT kNotifyToggle = 32931;
}  // namespace roommenu
