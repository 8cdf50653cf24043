#pragma once
// The chat view's member side panels: the SITE11 member list frame, the view's own
// member pop-up, and the window registered to take a choice of members.
#include <functional>
#include <memory>

#include "platform/window/wnd.h"

class CUserListWindow;
class CUserSelectWindow;

// The window that lists the members for a choice: it takes the members without the user.
struct TalkMemberPopup {
  CWnd* window = nullptr;
  std::function<void(const CString& ids, const CString& names)> takeMembers;
};

struct TalkMemberPanels {
  std::unique_ptr<CUserListWindow> userList;
  std::unique_ptr<CUserSelectWindow> popupWindow;
  TalkMemberPopup popup;
};
