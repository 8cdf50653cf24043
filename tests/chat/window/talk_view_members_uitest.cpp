// The SITE11 chat view opens its member panel with the room's members; the other
// styles have the docked panel of the frame instead. A member who joins or leaves shows
// in, or leaves, whichever of the two the room's window has.
#include <QWidget>

#include "chat/transcript/talk_view.h"
#include "chat/window/talk_member_list.h"
#include "chat/window/talk_view_options.h"
#include "chat/window/talk_window.h"
#include "chat/window/talk_window_services.h"
#include "chat/window/user_list_window.h"
#include "common/broadcaster.h"
#include "net/directory_messages.h"
#include "common/site_code.h"
#include "common/site_values.h"
#include "ui/list/list_fixture.h"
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
  CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom(view.Room().id);
  ASSERT_NE(room, nullptr);
  room->SetUserIds(ids);
  room->SetUserNames(names);
  auto notice = std::make_unique<ChatLineNotice>();
  TALK_RECORD* line = &notice->line;
  line->chatId = chatId;
  line->talkerId = "%system%";
  line->talkDate = "2026122710000000" + chatId.right(2);
  line->content = content;
  line->roomId = view.Room().id;
  qv::SendOwned(view.GetSafeHwnd(), UM_NOTIFY_NEW_TALK, std::move(notice));
}

// A member of the organisation cache with his presence and the texts he left.
void PutMember(CDBEmulator& store, const CString& id, const CString& status, const CString& away,
               const CString& busy) {
  User u;
  u.id = id;
  u.status = status;
  u.info = id + "#position";
  u.awayMessage = away;
  u.busyMessage = busy;
  store.Directory().PutUser(u);
}

TEST_F(TalkViewTest, TheSite11ViewOpensItsMemberPanelWithTheRoomsMembers) {
  SetSite11Edition(true);
  Room("GROUP_M", "kim,lee,park", QStringLiteral(u"김민수,이서연,박지훈"));
  CTalkView& view = Open("GROUP_M", "kim,lee,park", QStringLiteral(u"김민수,이서연,박지훈"), 500, 700);
  ASSERT_NE(view.MemberPanels().userList.get(), nullptr);
  CUserListView& panel = view.MemberPanels().userList->View();
  EXPECT_TRUE(panel.IsOpen());
  EXPECT_EQ(panel.MemberList().GetRowCount(), 3);
  EXPECT_TRUE(panel.MemberHeader().endsWith("/3)"));
  // Placed below the title at its content height, the transcript below it.
  view.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(500, 700));
  const CRect placed = RectIn(view, view.MemberPanels().userList.get());
  EXPECT_EQ(placed.top, view.GetTitleHeight());
  EXPECT_EQ(placed.Width(), 500);
  EXPECT_GT(panel.PanelHeight(), 0);
  EXPECT_EQ(placed.Height(), panel.PanelHeight());
  ASSERT_NE(view.Transcript(), nullptr);
  EXPECT_EQ(RectIn(view, view.Transcript()).top, placed.bottom);
}

TEST_F(TalkViewTest, TheStandardViewHasNoMemberPanelOfItsOwn) {
  Room("GROUP_N", "kim,lee", QStringLiteral(u"김민수,이서연"));
  CTalkView& view = Open("GROUP_N", "kim,lee", QStringLiteral(u"김민수,이서연"));
  EXPECT_EQ(view.MemberPanels().userList.get(), nullptr);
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
      ASSERT_NE(view->MemberPanels().userList.get(), nullptr);
      list = &view->MemberPanels().userList->View().MemberList();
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
      EXPECT_TRUE(view->MemberPanels().userList->View().MemberHeader().endsWith("/2)"));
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

// The absent list holds every member but me who is away or busy, with the text he left
// for that state, and follows the members' presence.
TEST_F(TalkViewTest, TheSite11AbsentListHoldsTheAwayAndBusyTextsOfEveryMemberButMe) {
  SetSite11Edition(true);
  PutMember(*store_, "kim", "2", "my own text", "");
  PutMember(*store_, "lee", "2", "lunch", "not this");
  PutMember(*store_, "park", "3", "not this", "in a meeting");
  PutMember(*store_, "choi", "1", "stale", "stale");
  PutMember(*store_, "kang", "2", "", "");
  const CString ids = "kim,lee,park,choi,kang";
  const CString names = QStringLiteral(u"김민수#부장,이서연#대리,박지훈,최민수,강하늘");
  Room("GROUP_A", ids, names);
  CTalkView& view = Open("GROUP_A", ids, names, 500, 700);
  ASSERT_NE(view.MemberPanels().userList.get(), nullptr);
  CUserListView& panel = view.MemberPanels().userList->View();
  CAbsentList& absent = panel.AbsenceList();
  ASSERT_EQ(absent.GetRowCount(), 2);
  EXPECT_EQ(absent.GetItemText(0, 0), "lee");
  EXPECT_EQ(absent.GetItemText(0, 1), QStringLiteral(u"이서연"));
  EXPECT_EQ(absent.GetItemText(0, 2), "lunch");
  EXPECT_EQ(absent.GetItemText(1, 0), "park");
  EXPECT_EQ(absent.GetItemText(1, 2), "in a meeting");
  EXPECT_EQ(panel.AbsenceHeader(), QStringLiteral(u"부재메시지 2"));

  // The hub's nickname and public-information changes reach the view too, which only
  // frees them.
  CBroadCaster::GetInstance().PostToWindows(UM_NICKNAME_CHANGED, "lee", QStringLiteral(u"서연"), view.GetSafeHwnd());
  CBroadCaster::GetInstance().PostToWindows(UM_USER_PUBLIC, "lee", "1", view.GetSafeHwnd());
  // lee is back: his row goes with the hub's presence change.
  store_->Directory().Update(store_->FindUser("lee"), [](User& u) { u.status = "1"; });
  CBroadCaster::GetInstance().PostToWindows(UM_MEMBER_PRESENCE, "lee", "1", view.GetSafeHwnd());
  ASSERT_TRUE(listtest::PumpUntil([&] { return absent.GetRowCount() == 1; }));
  EXPECT_EQ(absent.GetItemText(0, 0), "park");
  EXPECT_EQ(panel.AbsenceHeader(), QStringLiteral(u"부재메시지 1"));
}

TEST_F(TalkViewTest, Site11AbsentListScreenshotForTheDeveloper) {
  const QString dir = qEnvironmentVariable("QV_SCREENSHOT_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "QV_SCREENSHOT_DIR is not set";
  SetSite11Edition(true);
  qv::SiteValues().With([](SiteEditionValues& v) { v.memberLists.absenceTab = true; });
  PutMember(*store_, "lee", "2", QStringLiteral(u"점심 식사 중입니다. 1시에 돌아옵니다."), "");
  PutMember(*store_, "park", "3", "", QStringLiteral(u"오후 내내 분기 계획 회의에 참석합니다. 급한 일은 문자 주세요."));
  PutMember(*store_, "choi", "4", "", QStringLiteral(u"통화 중"));
  const CString ids = "kim,lee,park,choi";
  const CString names = QStringLiteral(u"김민수,이서연,박지훈,최민수");
  Room("GROUP_SHOT", ids, names);
  CTalkView& view = Open("GROUP_SHOT", ids, names, 420, 640);
  ASSERT_NE(view.MemberPanels().userList.get(), nullptr);
  CUserListView& panel = view.MemberPanels().userList->View();
  panel.SelectTab(2);
  view.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(420, 640));
  listtest::PumpFor(300);
  panel.AbsenceList().redraw();
  listtest::PumpFor(100);
  FrameOf(view).GetWidget()->grab().save(dir + "/site11_absent_list.png");
}

}  // namespace
}  // namespace talkviewtest
