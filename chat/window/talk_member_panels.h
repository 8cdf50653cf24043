#pragma once
// TalkMemberPanels: the chat view's member side panels. It owns the SITE11 member list
// frame (made with the view, filled with the room's members and opened), the view's own
// SITE11 member pop-up, and the window registered to take a choice of members; and the
// refilling of the shown members when one comes or goes: the SITE11 panel and its absent
// list, or in the other styles the frame's docked member list. It reads the room it is
// handed and acts on the window through the view.
#include <functional>
#include <memory>

#include "chat/window/talk_room_identity.h"
#include "platform/window/wnd.h"

class CTalkView;
class CUserListWindow;
class CUserSelectWindow;

// The size of the member pop-up, centred on the frame when it opens.
inline constexpr int kTalkMemberPopupWidth = 300;
inline constexpr int kTalkMemberPopupHeight = 400;

// The window that lists the members for a choice: it takes the members without the user.
struct TalkMemberPopup {
  CWnd* window = nullptr;
  std::function<void(const CString& ids, const CString& names)> takeMembers;
};

struct TalkMemberPanels {
  TalkMemberPanels(CTalkView& view, const TalkRoomIdentity& room);
  ~TalkMemberPanels();

  std::unique_ptr<CUserListWindow> userList;
  std::unique_ptr<CUserSelectWindow> popupWindow;
  TalkMemberPopup popup;

  void CreateUserListWindow();
  // The SITE11 view's own member pop-up, registered as the window to take a choice.
  void CreateMemberPopup();
  void RefillShownMembers();
  // SITE11: the absent list, emptied and filled again with the members but me who left
  // an absence text, and the panel's counts after it.
  void RefillAbsentList();
  // The pop-up's choice: nothing for none, a refusal for an offline or unknown
  // member, else the remote-control question.
  void TakeChosenMember(const CString& peerId);

 private:
  CTalkView& view_;
  const TalkRoomIdentity& room_;
};
