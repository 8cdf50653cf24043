// The frame that carries the SITE11 chat view's member panel: it passes the show and
// hide requests on to its view, whose owner stays the chat view.
#include <gtest/gtest.h>

#include "chat/transcript/user_list_view.h"
#include "chat/window/talk_input_messages.h"
#include "chat/window/user_list_window.h"
#include "platform/window/wnd.h"
#include "ui/skinned_test.h"

namespace {

// The chat view as the frame's view reaches it: it counts the layout requests.
class CChatViewStandIn : public CWnd {
 public:
  BOOL MakePopup() {
    return CreateEx(0, QStringLiteral("QvUserListFrameOwner"), QStringLiteral("owner"), WS_POPUP | WS_VISIBLE,
                    CRect(0, 0, 320, 600), nullptr, 0);
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_INPUT_RESIZE) ++resizes;
    return CWnd::WindowProc(message, wParam, lParam);
  }
  int resizes = 0;
};

class UserListWindowTest : public qvtest::SkinnedUiTest {};

TEST_F(UserListWindowTest, TheFramePassesShowAndHideToItsView) {
  CChatViewStandIn owner;
  ASSERT_TRUE(owner.MakePopup());
  CUserListWindow frame;
  ASSERT_TRUE(frame.Create(&owner, 1027));
  frame.View().AddMember("lee", "lee");
  frame.SendMessage(UM_MEMBER_PANEL_SHOW, 0, 0);
  EXPECT_TRUE(frame.View().IsOpen());
  EXPECT_EQ(owner.resizes, 1);  // the view's owner is the chat view
  frame.SendMessage(UM_MEMBER_PANEL_HIDE, 0, 0);
  EXPECT_FALSE(frame.View().IsOpen());
  frame.DestroyWindow();
  owner.DestroyWindow();
}

}  // namespace
