// The SITE11 chat view opens its member panel with the room's members; the other
// styles have the docked panel of the frame instead. A member who joins or leaves shows
// in, or leaves, whichever of the two the room's window has.
#include "chat/window/talk_member_list.h"
#include "chat/window/talk_view_options.h"
#include "chat/window/talk_window.h"
#include "chat/window/talk_window_services.h"
#include "chat/window/user_list_window.h"
#include "common/site_code.h"
#include "storage/note_messages.h"
#include "storage/talk_record.h"
#include "talk_view_fixture.h"
#include "platform/window/owned_post.h"
#include "storage/chat_line_notice.h"

namespace talkviewtest {
namespace {

std::string ListedIds(CUListCtrl& list) {
  CStringArray ids;
  for (int row = 0; row < list.GetRowCount(); ++row) ids << list.GetItemText(row, 0);
  ids.sort();
  return ids.join(QLatin1Char(',')).toStdString();
}

// The room record learns the members first (the main window's marker handling), then
// the system line reaches the open room.
void MembersChangeWithALine(CTalkView& view, const CString& ids, const CString& names, const CString& chatId,
                            const CString& content) {
  CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom(view.GetRoomId());
  ASSERT_NE(room, nullptr);
  room->SetUserIds(ids);
  room->SetUserNames(names);
  auto notice = std::make_unique<ChatLineNotice>();
  TALK_RECORD* line = &notice->line;
  line->chatId = chatId;
  line->talkerId = "%system%";
  line->talkDate = "2026122710000000" + chatId.right(2);
  line->content = content;
  line->roomId = view.GetRoomId();
  qv::SendOwned(view.GetSafeHwnd(), UM_NOTIFY_NEW_TALK, std::move(notice));
}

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

TEST_F(TalkViewTest, AMemberWhoJoinsOrLeavesShowsInOrLeavesTheOpenRoomsMemberList) {
  for (const bool site11 : {true, false}) {
    SCOPED_TRACE(site11 ? "the SITE11 member panel" : "the frame's docked member list");
    SetSite11Edition(site11);
    ForgetRooms();
    Room("GROUP_J", "kim,lee", QStringLiteral(u"김민수,이서연"));
    CTalkWindow* frame = nullptr;
    CTalkView* view = nullptr;
    CUListCtrl* list = nullptr;
    if (site11) {
      view = &Open("GROUP_J", "kim,lee", QStringLiteral(u"김민수,이서연"), 500, 700);
      ASSERT_NE(view->UserListWindow(), nullptr);
      list = &view->UserListWindow()->View().MemberList();
    } else {
      InstallChatWindowFrame();
      frame = new CTalkWindow();
      ASSERT_TRUE(frame->OpenRoom(CRect(300, 0, 700, 700), "GROUP_J", "kim,lee", QStringLiteral(u"김민수,이서연"),
                                  "room", 1, 1, FRAME_NORMAL, nullptr, 0, 0, 0, 0));
      view = dynamic_cast<CTalkView*>(frame->View()->Window());
      ASSERT_NE(view, nullptr);
      ASSERT_NE(frame->MemberPanel(), nullptr);
      list = &frame->MemberPanel()->Joiners();
    }
    ASSERT_EQ(ListedIds(*list), "kim,lee");

    MembersChangeWithALine(*view, "kim,lee,park", QStringLiteral(u"김민수,이서연,박지훈"), "sys_01",
                           QStringLiteral(u"박지훈님이 입장했습니다."));
    EXPECT_EQ(ListedIds(*list), "kim,lee,park");
    MembersChangeWithALine(*view, "kim,park", QStringLiteral(u"김민수,박지훈"), "sys_02",
                           QStringLiteral(u"이서연님이 나갔습니다."));
    EXPECT_EQ(ListedIds(*list), "kim,park");
    if (site11) {
      EXPECT_TRUE(view->UserListWindow()->View().MemberHeader().endsWith("/2)"));
    }
    // An ordinary line changes nobody.
    MembersChangeWithALine(*view, "kim", QStringLiteral(u"김민수"), "sys_03", "hello");
    EXPECT_EQ(ListedIds(*list), "kim,park");

    if (frame != nullptr) {
      frame->DestroyWindow();
      InstallTalkViewPaneMaker({});
    }
    frames_.clear();
  }
}

}  // namespace
}  // namespace talkviewtest
