#pragma once
// The my-list tree's own groups beside the buddy folders: "내 프로필" holding the
// user's own entry and "대화방 즐겨찾기" holding the favourite chat rooms, each as
// Client.ini [TREE] asks, and the own entry left out of the first folder on request.
#include "platform/win_types.h"

class CUTreeView;

inline constexpr const char* kMyProfileGroupId = "-3";
inline constexpr const char* kFavoriteRoomsGroupId = "-1";

// Adds or removes the groups as the settings say now; a SHOW_MY_INFO_IN_BUDDYLIST
// other than "Y" or "N" leaves the profile group as it is.
void BuildSpecialGroups(CUTreeView& buddies);
