// The frame that carries the SITE11 chat view's member panel: it passes the show and
// hide requests on to its view, whose owner stays the chat view.
#include <gtest/gtest.h>

#include "chat/transcript/user_list_view.h"
#include "chat/window/talk_input_messages.h"
#include "chat/window/user_list_window.h"
#include "support/message_counter.h"
#include "ui/skinned_test.h"

namespace {

class UserListWindowTest : public qvtest::SkinnedUiTest {};

TEST_F(UserListWindowTest, TheFramePassesShowAndHideToItsView) {
  // The chat view: it counts the layout requests.
  qvtest::CMessageCounter owner(UM_INPUT_RESIZE, CRect(0, 0, 320, 600));
  CUserListWindow frame;
  ASSERT_TRUE(frame.Create(&owner, 1027));
  frame.View().AddMember("lee", "lee");
  frame.SendMessage(UM_MEMBER_PANEL_SHOW, 0, 0);
  EXPECT_TRUE(frame.View().IsOpen());
  EXPECT_EQ(owner.count, 1);  // the view's owner is the chat view
  frame.SendMessage(UM_MEMBER_PANEL_HIDE, 0, 0);
  EXPECT_FALSE(frame.View().IsOpen());
  frame.DestroyWindow();
}

}  // namespace
