// The SITE11 chat view opens its member panel with the room's members; the other
// styles have the docked panel of the frame instead.
#include "chat/window/talk_view_options.h"
#include "chat/window/user_list_window.h"
#include "common/site_code.h"
#include "talk_view_fixture.h"

namespace talkviewtest {
namespace {

TEST_F(TalkViewTest, TheSite11ViewOpensItsMemberPanelWithTheRoomsMembers) {
  SetSite11Edition(true);
  Room("GROUP_M", "kim,lee,park", QStringLiteral(u"김민수,이서연,박지훈"));
  CTalkView& view = Open("GROUP_M", "kim,lee,park", QStringLiteral(u"김민수,이서연,박지훈"), 500, 700);
  ASSERT_NE(view.UserListWindow(), nullptr);
  CUserListView& panel = view.UserListWindow()->View();
  EXPECT_TRUE(panel.IsOpen());
  EXPECT_EQ(panel.MemberList().GetRowCount(), 3);
  EXPECT_TRUE(panel.MemberHeader().endsWith("/3)"));
}

TEST_F(TalkViewTest, TheStandardViewHasNoMemberPanelOfItsOwn) {
  Room("GROUP_N", "kim,lee", QStringLiteral(u"김민수,이서연"));
  CTalkView& view = Open("GROUP_N", "kim,lee", QStringLiteral(u"김민수,이서연"));
  EXPECT_EQ(view.UserListWindow(), nullptr);
}

}  // namespace
}  // namespace talkviewtest
