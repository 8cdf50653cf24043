#pragma once
// The WM_COPYDATA codes the main window takes from other programs: the companion
// programs, links, a second instance and the sign-on agents. Only codes on the
// registered list cross from another process; everything else is refused there.
// The selection query (1600) answers into the sender's own memory and therefore
// serves the client's own process only; the lock-mode messages stay internal.
#include <vector>

#include "platform/window/messages.h"

namespace qv::copydata {

inline constexpr UINT_PTR kProbe = 1158;
inline constexpr UINT_PTR kUserRequest = 1159;
inline constexpr UINT_PTR kDepartment = 1160;
inline constexpr UINT_PTR kBuddyGroup = 1161;
inline constexpr UINT_PTR kRoom = 1168;
inline constexpr UINT_PTR kCloudItem = 1288;
inline constexpr UINT_PTR kExplorerFile = 1381;
inline constexpr UINT_PTR kSelectionQuery = 1600;
inline constexpr UINT_PTR kNothing = 1601;
inline constexpr UINT_PTR kNoteToUsers = 1639;
inline constexpr UINT_PTR kChatWithUsers = 1675;
inline constexpr UINT_PTR kOwnPresence = 1676;
inline constexpr UINT_PTR kLaunchPair = 1677;
inline constexpr UINT_PTR kSignOn = 1678;
inline constexpr UINT_PTR kChatByLink = 1679;
inline constexpr UINT_PTR kNoteByLink = 1680;
inline constexpr UINT_PTR kShareOrLaunch = 1681;
inline constexpr UINT_PTR kCall = 1682;
inline constexpr UINT_PTR kCallTransfer = 1683;
inline constexpr UINT_PTR kAddressBook = 1684;
inline constexpr UINT_PTR kUserShortcut = 1685;
inline constexpr UINT_PTR kSiteSignOn = 1686;
inline constexpr UINT_PTR kVideoInvite = 2048;
// Two connection messages that outside programs holding the main window may send.
inline constexpr UINT_PTR kResumeLoginTimers = WM_USER + 788;
inline constexpr UINT_PTR kDropConnection = WM_USER + 789;

// The registered list. With a login module's message number (Client.ini [LOGINVIEW]
// LOGIN_MESSAGE, 0 when unset) it also holds WM_USER + that number and the stand-in
// for every other code (the module's sign-on is closed by any of them).
std::vector<UINT_PTR> MainWindowCopyDataCodes(int loginMessage);

}  // namespace qv::copydata
