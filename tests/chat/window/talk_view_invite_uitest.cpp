// Invitations without a server: the member limit counts the members with the new
// users on every path, a barred user dropped on the window is refused, a room opened
// to edit its members drops the unselected ones without announcing anyone; and the
// room menu's leave entry asks first and leaves on the answer.
#include "alerts/alert_window.h"
#include "chat/transcript/talk_action_messages.h"
#include "chat/window/talk_input_messages.h"
#include "chat/window/talk_view_fixture.h"
#include "common/alert_box.h"
#include "common/text_convert.h"
#include "common/window_factory.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/org_records.h"

namespace talkviewtest {
namespace {

class TalkViewInviteTest : public TalkViewTest {
 protected:
  void SetUp() override {
    TalkViewTest::SetUp();
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator(&CreatePlainAlertWindow);
    for (const char* id : {"lee", "park", "choi"}) {
      User user;
      user.id = id;
      user.info = QString::fromLatin1(id) + "#사원";
      store_->Directory().PutUser(user);
    }
  }
  void TearDown() override {
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
    TalkViewTest::TearDown();
  }
};

TEST_F(TalkViewInviteTest, TheLimitCountsTheMembersWithTheNewUsersOnEveryPath) {
  Room("GROUP_V1", "kim,lee", QStringLiteral(u"김민수,이서연"));
  CTalkView& view = Open("GROUP_V1", "kim,lee", QStringLiteral(u"김민수,이서연"));
  const HWND frame = FrameOf(view).GetSafeHwnd();
  store_->SetConfigValue("MAX_USER_TALK", "3");
  const CString refusal = QStringLiteral(u"대화방 제한 인원을 초과하였습니다.");
  // The picker's selection holds the members: four users in all are too many.
  EXPECT_EQ(view.Inviting().AddSelectedUsers("kim,lee,park,choi", "kim,lee,park,choi"), kTalkRequestRefused);
  EXPECT_NE(FindAlertBox(refusal, frame), nullptr);
  EXPECT_EQ(view.GetMemberIds(), "kim,lee");
  // Dropped users count with the members too (two members and two dropped).
  ::SendMessage(FindAlertBox(refusal, frame)->GetFrameHwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  CStringArray ids{"park", "choi"}, names{"park", "choi"};
  view.SendMessage(UM_INVITE_USERS, reinterpret_cast<WPARAM>(&ids), reinterpret_cast<LPARAM>(&names));
  Settle();
  EXPECT_NE(FindAlertBox(refusal, frame), nullptr);
  EXPECT_EQ(view.GetMemberIds(), "kim,lee");
  // Within the limit the room takes the user.
  EXPECT_EQ(view.Inviting().AddSelectedUsers("kim,lee,park", "kim,lee,park"), 0);
  EXPECT_EQ(view.GetMemberIds(), "kim,lee,park");
  EXPECT_EQ(CRoomInfoMgr::GetInstance().FindRoom("GROUP_V1")->GetUserIds(), "kim,lee,park");
}

TEST_F(TalkViewInviteTest, ABarredUserDroppedOnTheWindowIsRefusedAndEditingDropsTheUnselected) {
  store_->SetConfigValue("CHINESS_WALL", "Y");
  User* park = store_->Directory().FindUser("park");
  ASSERT_NE(park, nullptr);
  park->talkAvailability = 0;
  Room("GROUP_V2", "kim,lee,choi", QStringLiteral(u"김민수,이서연,최민수"));
  CTalkView& view = Open("GROUP_V2", "kim,lee,choi", QStringLiteral(u"김민수,이서연,최민수"));
  qv::SendOwned(view.GetSafeHwnd(), UM_INVITE_USER_LISTS, std::make_unique<UserIdsAndNames>(UserIdsAndNames{"park", "park"}));
  Settle();
  EXPECT_NE(FindAlertBox(QStringLiteral(u"해당 부서의 사용자를 초대할 수 없습니다."), FrameOf(view).GetSafeHwnd()), nullptr);
  EXPECT_EQ(view.GetMemberIds(), "kim,lee,choi");

  // Editing the members: choi is not selected and goes; nobody new, so nothing to announce.
  view.Inviting().replaceMembers = true;
  EXPECT_EQ(view.Inviting().AddSelectedUsers("kim,lee", "kim,lee"), 0);
  EXPECT_EQ(view.GetMemberIds(), "kim,lee");
}

TEST_F(TalkViewInviteTest, TheMenusLeaveEntryAsksAndTheAnswerLeavesTheRoom) {
  Room("GROUP_V3", "kim,lee,park", QStringLiteral(u"김민수,이서연,박지훈"));
  CTalkView& view = Open("GROUP_V3", "kim,lee,park", QStringLiteral(u"김민수,이서연,박지훈"));
  const HWND frame = FrameOf(view).GetSafeHwnd();
  view.RunRoomMenuCommand(32784);
  IOpenFrame* box = FindAlertBox(QStringLiteral(u"나가시겠습니까?"), frame);
  ASSERT_NE(box, nullptr);
  ::SendMessage(box->GetFrameHwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  Settle();
  const CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom("GROUP_V3");
  ASSERT_NE(room, nullptr);
  EXPECT_TRUE(room->IsDeleted());
  EXPECT_EQ(room->GetUserIds(), "lee,park");
}

}  // namespace
}  // namespace talkviewtest
