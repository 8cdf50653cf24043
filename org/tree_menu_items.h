#pragma once
// The items of the trees' user, favourite-room and empty-area menus (the group-row
// menu's are in tree_menu_builder.h) and the command ids the menus and their
// handlers share.
#include <vector>

#include "org/tree_menu_builder.h"

// The user-row menu; the buddy list's form adds "내목록 제거" after "내목록 추가".
const std::vector<TreeMenuItem>& UserMenuItems(bool buddyList);
// The favourite room's menu.
const std::vector<TreeMenuItem>& RoomMenuItems();
// The empty area below the buddy list's rows.
const std::vector<TreeMenuItem>& SpaceMenuItems();

namespace treemenu {
// User rows.
inline constexpr UINT kChat = 32802;
inline constexpr UINT kNote = 32803;
inline constexpr UINT kUserVideo = 32918;
inline constexpr UINT kUserSms = 32882;
inline constexpr UINT kMail = 60004;
inline constexpr UINT kRemoteSupport = 40042;
inline constexpr UINT kRemoteControl = 32873;
inline constexpr UINT kOfficeCall = 32906;
inline constexpr UINT kMobileCall = 32907;
inline constexpr UINT kTransferOffice = 32908;
inline constexpr UINT kTransferMobile = 32909;
inline constexpr UINT kDetails = 32804;
inline constexpr UINT kAddBuddy = 32805;
inline constexpr UINT kRemoveBuddy = 32859;
inline constexpr UINT kBlockChat = 32896;
inline constexpr UINT kBlockNote = 32894;
inline constexpr UINT kOwnProfile = 1001;
inline constexpr UINT kChatRoomsWithUser = 1002;
inline constexpr UINT kNotesFromUser = 1003;
inline constexpr UINT kNotesToUser = 1004;
inline constexpr UINT kAddMeRequest = 1005;
inline constexpr UINT kVideoConference = 1100;
inline constexpr UINT kAudioConference = 1101;
inline constexpr UINT kCrateview = 60001;
inline constexpr UINT kProfileFromTree = 32923;
inline constexpr UINT kCustomNickname = 32934;
inline constexpr UINT kBuddyEditor = 32929;
inline constexpr UINT kApprovalPage = 40012;
inline constexpr UINT kCallNumberFirst = 90000;
inline constexpr UINT kTransferNumberFirst = 91000;
inline constexpr int kDynamicNumbers = 4;
// Sort choices (the same ids in both menus).
inline constexpr UINT kSortDefault = 32817;
inline constexpr UINT kSortOnlineFirst = 32818;
inline constexpr UINT kSortOnlineOnly = 32921;
// Group rows beyond the built group menu.
inline constexpr UINT kNoteWithoutSubGroups = 40028;
inline constexpr UINT kGroupLinkFirst = 40001;
inline constexpr int kGroupLinks = 3;
inline constexpr UINT kStrategyNote = 40017;
inline constexpr UINT kGroupMailB = 40018;
inline constexpr UINT kAddLink = 32940;
// Favourite rooms.
inline constexpr UINT kOpenRoom = 32822;
inline constexpr UINT kPinRoom = 32941;
inline constexpr UINT kFavouriteRoom = 32901;
inline constexpr UINT kExportRoom = 32782;
inline constexpr UINT kNoteToRoomMembers = 32827;
inline constexpr UINT kRoomSettings = 32828;
inline constexpr UINT kNotifyOn = 32826;
inline constexpr UINT kNotifyOff = 32823;
inline constexpr UINT kLeaveRoom = 32824;
inline constexpr UINT kDeleteRoom = 32919;
// The own-status menu.
inline constexpr UINT kStatusOnline = 32845;
inline constexpr UINT kStatusAway = 32846;
inline constexpr UINT kStatusMeeting = 32847;
inline constexpr UINT kStatusBusy = 32848;
inline constexpr UINT kStatusPhone = 32851;
inline constexpr UINT kStatusOffline = 32850;
}  // namespace treemenu

// Whether the id selects a user display mode.
bool IsDisplayTypeCommand(UINT id);
// The sort choice's order mode (0 default, 1 online first, 2 online only, 3 by name);
// -1 for any other id.
int SortModeOfCommand(UINT id);
// The sort choice that shows the order mode.
UINT SortCommandOfMode(int mode);
