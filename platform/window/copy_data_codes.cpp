#include "platform/window/copy_data_codes.h"

#include "platform/window/copy_data.h"

namespace qv::copydata {

std::vector<UINT_PTR> MainWindowCopyDataCodes(int loginMessage) {
  std::vector<UINT_PTR> codes = {kProbe,        kUserRequest,  kDepartment,   kBuddyGroup,    kRoom,
                                 kCloudItem,    kExplorerFile, kNothing,      kNoteToUsers,   kChatWithUsers,
                                 kOwnPresence,  kLaunchPair,   kSignOn,       kChatByLink,    kNoteByLink,
                                 kShareOrLaunch, kCall,        kCallTransfer, kAddressBook,   kUserShortcut,
                                 kSiteSignOn,   kVideoInvite,  kResumeLoginTimers, kDropConnection};
  if (loginMessage > 0) {
    codes.push_back(static_cast<UINT_PTR>(WM_USER + loginMessage));
    codes.push_back(kOtherCopyDataCode);
  }
  return codes;
}

}  // namespace qv::copydata
