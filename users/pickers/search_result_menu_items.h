#pragma once
// The command ids of the check-box search result lists' row menus.
#include "platform/win_types.h"

namespace searchmenu {
// First generation.
inline constexpr UINT kTalk = 32802;
inline constexpr UINT kNote = 32803;
inline constexpr UINT kDetails = 32804;
inline constexpr UINT kAddToBuddies = 32805;
inline constexpr UINT kSms = 32882;
inline constexpr UINT kVideoChat = 32918;
inline constexpr UINT kRemoteSupport = 40042;
inline constexpr UINT kRemoteControl = 32873;
inline constexpr UINT kOfficeCall = 32906;
inline constexpr UINT kMobileCall = 32907;
inline constexpr UINT kTransferOffice = 32908;
inline constexpr UINT kTransferMobile = 32909;
inline constexpr UINT kBlockChat = 32896;
inline constexpr UINT kBlockNote = 32894;
inline constexpr UINT kSelectAll = 32912;
inline constexpr UINT kMail = 60004;
inline constexpr UINT kCrateview = 60001;
inline constexpr UINT kVideoConference = 1100;
inline constexpr UINT kAudioConference = 1101;
inline constexpr UINT kRoomsWithUser = 1102;
inline constexpr UINT kNotesFromUser = 1103;

// Second generation: the call sub-menu's phones 1 to 3 and the mobile; the others
// share the first generation's ids (32802 chat, 32803 note, 32804 details, 32805
// add the user, 32873 remote control).
inline constexpr UINT kCallPhoneFirst = 90000;
inline constexpr UINT kCallMobile = 90003;
}  // namespace searchmenu
