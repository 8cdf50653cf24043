// The frame that carries the SITE11 chat view's member panel: it passes the show and
// hide requests and the observer hub's presence changes on to its view while the view
// exists, and tells the chat view when the focus enters or leaves the panel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <vector>

#include "chat/transcript/user_list_view.h"
#include "chat/window/talk_input_messages.h"
#include "chat/window/talk_view.h"
#include "chat/window/user_list_window.h"
#include "common/broadcaster.h"
#include "common/text_convert.h"
#include "platform/window/edit.h"
#include "platform/window/owned_post.h"
#include "support/message_counter.h"
#include "ui/list/list_fixture.h"
#include "ui/skinned_test.h"

namespace {

class UserListWindowTest : public qvtest::SkinnedUiTest {};

// The frame, counting the hub's presence changes it is handed.
class CountingUserListWindow : public CUserListWindow {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_PRESENCE_CHANGED) ++presenceChanges;
    return CUserListWindow::WindowProc(message, wParam, lParam);
  }
  int presenceChanges = 0;
};

// The chat view: the title-activity flags it is posted, in order.
class ChatViewStandIn : public CWnd {
 public:
  ChatViewStandIn() {
    CreateEx(0, QStringLiteral("QvChatViewStandIn"), QString(), WS_POPUP | WS_VISIBLE, CRect(0, 0, 320, 600), nullptr,
             0);
  }
  ~ChatViewStandIn() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_TALK_TITLE_ACTIVE) flags.push_back(static_cast<int>(wParam));
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<int> flags;
};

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

// Registered with the hub from its creation on; once its view is gone the frame frees
// the hub's change itself and passes nothing on.
TEST_F(UserListWindowTest, TheHubsPresenceChangesReachTheViewOnlyWhileItExists) {
  qvtest::CMessageCounter owner(UM_INPUT_RESIZE, CRect(0, 0, 320, 600));
  CountingUserListWindow frame;
  ASSERT_TRUE(frame.Create(&owner, 1027));
  frame.View().AddMember("lee", "lee");
  CBroadCaster::GetInstance().PostToWindows(UM_PRESENCE_CHANGED, "lee", "2");
  EXPECT_TRUE(listtest::PumpUntil([&] { return frame.presenceChanges == 1; }));

  frame.View().DestroyWindow();
  qv::SendOwned(frame.GetSafeHwnd(), UM_PRESENCE_CHANGED, std::make_unique<UserChange>(UserChange{"lee", "1"}));
  EXPECT_EQ(frame.SendMessage(UM_MEMBER_PANEL_SHOW, 0, 0), 0);
  EXPECT_EQ(owner.count, 0) << "no view, no layout request";
  frame.DestroyWindow();
  EXPECT_EQ(frame.presenceChanges, 2);
}

// The panel is a child of the chat view: the focus entering it stands for its
// activation (1), the focus going elsewhere for its deactivation (0).
TEST_F(UserListWindowTest, TheFocusEnteringAndLeavingThePanelIsToldToTheChatView) {
  ChatViewStandIn chatView;
  chatView.GetWidget()->activateWindow();
  ASSERT_TRUE(listtest::PumpUntil([&] { return QApplication::activeWindow() == chatView.GetWidget(); }));
  CEdit input;
  ASSERT_TRUE(input.Create(WS_CHILD | WS_VISIBLE, CRect(0, 500, 300, 530), &chatView, 2000));
  CUserListWindow frame;
  ASSERT_TRUE(frame.Create(&chatView, 1027));
  frame.MoveWindow(0, 0, 320, 300);
  frame.View().SendMessage(UM_MEMBER_PANEL_SHOW, 0, 0);

  input.SetFocus();
  listtest::PumpFor(20);
  EXPECT_TRUE(chatView.flags.empty()) << "the focus moved outside the panel";
  frame.View().MemberList().GetScrollView()->SetFocus();
  ASSERT_TRUE(listtest::PumpUntil([&] { return chatView.flags.size() == 1; }));
  frame.View().AbsenceList().GetScrollView()->SetFocus();  // still inside the panel
  input.SetFocus();
  ASSERT_TRUE(listtest::PumpUntil([&] { return chatView.flags.size() == 2; }));
  EXPECT_EQ(chatView.flags, (std::vector<int>{1, 0}));
  frame.DestroyWindow();
}

}  // namespace
