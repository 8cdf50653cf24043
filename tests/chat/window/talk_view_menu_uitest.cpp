// The chat view's room menu in its three forms and one row per rule of the active
// form; the splitter's input height with its clamps; the staged Escape; and the
// remote-control requests in both edition forms.
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTimer>

#include "chat/extras/chat_notice_preview.h"
#include "chat/window/talk_input_messages.h"
#include "chat/window/talk_view_fixture.h"
#include "chat/window/talk_window_messages.h"
#include "chat/transcript/talk_view.h"
#include "common/id_list.h"
#include "common/messenger_mgr.h"
#include "common/site_code.h"
#include "common/text_convert.h"
#include "platform/menu.h"
#include "platform/window/owned_post.h"
#include <QDeadlineTimer>

namespace talkviewtest {
namespace {

struct MenuItem {
  UINT id;
  CString text;
  bool grey;
  bool checked;
};

std::vector<MenuItem> MenuOf(CTalkView& view) {
  CMenu menu;
  menu.CreatePopupMenu();
  view.BuildRoomMenu(&menu);
  std::vector<MenuItem> items;
  for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
    const UINT id = menu.GetMenuItemID(i);
    const UINT state = menu.GetMenuState(static_cast<UINT>(i), MF_BYPOSITION);
    items.push_back({id, menu.GetMenuString(static_cast<UINT>(i), MF_BYPOSITION), (state & MF_GRAYED) != 0,
                     (state & MF_CHECKED) != 0});
  }
  return items;
}

const MenuItem* Find(const std::vector<MenuItem>& items, UINT id) {
  for (const MenuItem& item : items)
    if (item.id == id) return &item;
  return nullptr;
}

int Separators(const std::vector<MenuItem>& items) {
  int n = 0;
  for (const MenuItem& item : items) n += item.id == 0 ? 1 : 0;
  return n;
}

constexpr UINT kInvite = 32775, kEmoticon = 32786, kPicture = 32787, kFile = 32788, kNote = 32910, kGather = 32830,
               kFolder = 32789, kAlwaysTop = 32779, kNotify = 32780, kSearch = 32781, kSettings = 32783,
               kConsult = 40045, kLeave = 32784, kDelete = 32920, kClose = 32785;

class TalkViewMenuTest : public TalkViewTest {
 protected:
  void SetUp() override {
    TalkViewTest::SetUp();
    GETSINGLE(CMessengerMgr).SetClientOnline(true);
  }
  void TearDown() override {
    GETSINGLE(CMessengerMgr).SetClientOnline(false);
    CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_CHAT | MAIN_FUNCTION_MESSAGE);
    SetSiteCode(CString());
    SetLargeGroupRooms(false);
    TalkViewTest::TearDown();
  }
};

TEST_F(TalkViewMenuTest, TheActiveMenuFollowsEachOfItsRules) {
  Room("GROUP_M1", "kim,lee,park", QStringLiteral(u"김민수,이서연,박지훈"));
  CTalkView& group = Open("GROUP_M1", "kim,lee,park", QStringLiteral(u"김민수,이서연,박지훈"));
  ASSERT_TRUE(store_->UpdateChatRoomInfo("GROUP_M1", "cNotify", "Y"));
  std::vector<MenuItem> items = MenuOf(group);
  ASSERT_NE(Find(items, kLeave), nullptr);
  EXPECT_EQ(Find(items, kConsult), nullptr) << "no consultation room here";
  EXPECT_TRUE(Find(items, kNotify)->checked);
  EXPECT_FALSE(Find(items, kAlwaysTop)->checked);
  EXPECT_EQ(Find(items, kDelete)->text, QStringLiteral(u"대화창 삭제"));
  EXPECT_FALSE(Find(items, kFile)->grey);

  // USE_ADD_FILE "N": the three file entries, the collection and one separator go.
  const int separators = Separators(items);
  store_->SetConfigValue("USE_ADD_FILE", "N");
  std::vector<MenuItem> noFiles = MenuOf(group);
  for (UINT gone : {kFile, kPicture, kFolder, kGather}) EXPECT_EQ(Find(noFiles, gone), nullptr) << gone;
  EXPECT_EQ(Separators(noFiles), separators - 1);
  store_->SetConfigValue("USE_ADD_FILE", "Y");

  // Offline: the sending entries and the invitation are greyed.
  GETSINGLE(CMessengerMgr).SetClientOnline(false);
  items = MenuOf(group);
  for (UINT grey : {kEmoticon, kPicture, kFile, kInvite}) EXPECT_TRUE(Find(items, grey)->grey) << grey;
  GETSINGLE(CMessengerMgr).SetClientOnline(true);

  struct Case {
    const char* what;
    std::function<void()> set;
    std::function<void()> reset;
    UINT gone;
  };
  const std::vector<Case> cases = {
      {"USE_ROOM_OUT N", [this] { Client("TALK", "USE_ROOM_OUT", "N"); }, [this] { Client("TALK", "USE_ROOM_OUT", "Y"); },
       kLeave},
      {"SITE04", [] { SetSiteCode("SITE04"); }, [] { SetSiteCode(CString()); }, kLeave},
      {"no notes", [] { CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_CHAT); },
       [] { CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_CHAT | MAIN_FUNCTION_MESSAGE); }, kNote},
      {"SITE38 export", [] { SetSiteCode("SITE38"); }, [] { SetSiteCode(CString()); }, 32782},
  };
  for (const Case& c : cases) {
    ASSERT_NE(Find(MenuOf(group), c.gone), nullptr) << c.what;
    c.set();
    EXPECT_EQ(Find(MenuOf(group), c.gone), nullptr) << c.what;
    c.reset();
  }

  // A one-to-one room has no leave entry; one that cannot be left has no notifications either.
  Room("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  CTalkView& pair = Open("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  EXPECT_EQ(Find(MenuOf(pair), kLeave), nullptr);
  Room("GROUP_K8", "kim,lee,park", QStringLiteral(u"김민수,이서연,박지훈"));
  auto frame = std::make_unique<TestTalkFrame>();
  ASSERT_TRUE(frame->Make(CRect(0, 0, 400, 700), "GROUP_K8"));
  ASSERT_TRUE(frame->view.SetRoomInfo(CRect(0, 0, 0, 0), frame.get(), 0, "GROUP_K8", "kim,lee,park",
                                      QStringLiteral(u"김민수,이서연,박지훈"), CString(), 1, 1, 0, 0,
                                      TALK_ROOM_KIND_CANNOT_LEAVE, 0));
  items = MenuOf(frame->view);
  for (UINT gone : {kLeave, kNotify, kSettings}) EXPECT_EQ(Find(items, gone), nullptr) << gone;
  frames_.push_back(std::move(frame));

  // A large group room greys what changes its membership.
  SetLargeGroupRooms(true);
  Room("GROUP_M2_l", "kim,lee", QStringLiteral(u"김민수,이서연"));
  CTalkView& large = Open("GROUP_M2_l", "kim,lee", QStringLiteral(u"김민수,이서연"));
  items = MenuOf(large);
  for (UINT grey : {kSettings, kInvite, kDelete}) EXPECT_TRUE(Find(items, grey)->grey) << grey;
  EXPECT_EQ(Find(items, kLeave), nullptr);
}

TEST_F(TalkViewMenuTest, TheInactiveAndSite11FormsHaveTheirOwnEntries) {
  Room("GROUP_F1", "kim,lee,park", QStringLiteral(u"김민수,이서연,박지훈"));
  CTalkView& view = Open("GROUP_F1", "kim,lee,park", QStringLiteral(u"김민수,이서연,박지훈"));
  view.SetToolsVisible(false);
  std::vector<MenuItem> items = MenuOf(view);
  ASSERT_EQ(items.size(), 9u);
  EXPECT_EQ(Find(items, kLeave)->text, QStringLiteral(u"대화창 삭제")) << "the delete text leaves the room here";
  EXPECT_EQ(Find(items, kInvite), nullptr);

  SetSite11Edition(true);
  items = MenuOf(view);
  ASSERT_EQ(items.size(), 14u);
  EXPECT_EQ(items.front().text, QStringLiteral(u"대화상대 추가"));
  EXPECT_TRUE(Find(items, 32932)->grey) << "sharing is always disabled";
  EXPECT_EQ(items.back().text, QStringLiteral(u"대화방 창닫기"));
}

TEST_F(TalkViewMenuTest, TheInputHeightIsClampedAndEscapeUndoesOneStepAtATime) {
  Room("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  CTalkView& view = Open("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  Settle();
  struct Case {
    int asked;
    int height;
    bool maximum;
  };
  // c = 45 (no ready strip); the minimum a is 120 - 45; the header 73; at most 300.
  for (const Case& c : std::vector<Case>{{10, 75 + 45, false}, {200, 200 + 45, false}, {400, 300 + 45, true}}) {
    view.SendMessage(UM_INPUT_RESIZE, static_cast<WPARAM>(c.asked), 0);
    EXPECT_EQ(view.LayoutState().InputHeight(), c.height) << c.asked;
    EXPECT_EQ(view.LayoutState().inputMaximumReached, c.maximum) << c.asked;
  }
  view.MoveWindow(0, 0, 400, 400, TRUE);
  view.SendMessage(UM_INPUT_RESIZE, 250, 0);
  EXPECT_EQ(view.LayoutState().InputHeight(), 400 - 73 - 45 - 50 + 45) << "the transcript keeps its 50 pixels";
  EXPECT_TRUE(view.LayoutState().inputMaximumReached);

  // Escape: the reply goes first, then the search bar, then the window.
  qv::SendOwned(view.GetSafeHwnd(), UM_START_REPLY, std::make_unique<CString>("lee\t이서연\t20240101090000\thello\tlee_1"));
  view.SendMessage(WM_COMMAND, ID_TALKVIEW_SEARCH, 0);
  ASSERT_TRUE(view.Replies().IsReplyMode());
  ASSERT_TRUE(view.Search().barShown);
  view.SendMessage(UM_STAGED_ESCAPE, 0, 0);
  EXPECT_FALSE(view.Replies().IsReplyMode());
  EXPECT_TRUE(view.Search().barShown);
  view.SendMessage(UM_STAGED_ESCAPE, 0, 0);
  EXPECT_FALSE(view.Search().barShown);
  EXPECT_NE(FrameOf(view).GetSafeHwnd(), HWND(0));
}

// Pictures of the room menu and of a notice banner for the developer to look at
// (QV_SCREENSHOT_DIR set, under a real display).
TEST_F(TalkViewMenuTest, ScreenshotsForTheDeveloper) {
  const QString dir = qEnvironmentVariable("QV_SCREENSHOT_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "QV_SCREENSHOT_DIR is not set";
  Room("GROUP_SHOT", "kim,lee,park", QStringLiteral(u"김민수,이서연,박지훈"));
  CTalkView& view = Open("GROUP_SHOT", "kim,lee,park", QStringLiteral(u"김민수,이서연,박지훈"));
  const CString info = QStringLiteral(
      u"{\"roomId\":\"GROUP_SHOT\",\"noticeId\":\"lee_20240101090000\",\"notice_content\":\"금요일 3시 회의실 A\","
      u"\"notice_register_Id\":\"lee\",\"notice_register_Name\":\"이서연\"}");
  qv::SendOwned(view.GetSafeHwnd(), UM_NOTICE_REGISTERED, std::make_unique<CString>(info), 1);
  view.RelayoutOverlays();
  QDeadlineTimer settle(400);
  while (!settle.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  QGuiApplication::primaryScreen()->grabWindow(0).save(dir + "/chat_notice_banner.png");
  qv::SetPopupMenuHook([dir](QMenu* menu) {
    QTimer::singleShot(400, menu, [menu, dir] {
      QGuiApplication::primaryScreen()->grabWindow(0).save(dir + "/chat_room_menu.png");
      menu->close();
    });
  });
  view.SendMessage(WM_COMMAND, ID_TALKVIEW_TOP_MENU, 0);
  qv::SetPopupMenuHook(nullptr);
}

TEST(RemoteControlCommand, TheFormFollowsTheEditionAndThePeerIdLosesItsSuffix) {
  struct Case {
    bool response;
    const char* site;
    const char* peer;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {false, "", "lee", "REMOTECONTROL_REQUEST\tlee\tkim\t김민수 과장"},
      {true, "", "lee", "REMOTECONTROL_RESPONSE\tlee\tkim\t김민수 과장"},
      {false, "SITE11", "lee", "REMOTECONTROL_REQUEST\tlee\tkim\t김민수#과장\tGROUP_R"},
      {true, "SITE29", "lee", "REMOTECONTROL_RESPONSE\tlee\tkim\t김민수#과장\tGROUP_R"},
      {false, "SITE34", "lee@^^@PC2", "REMOTECONTROL_REQUEST\tlee\tkim\t김민수#과장\tGROUP_R"},
      {false, "", "@^^@lee", "REMOTECONTROL_REQUEST\t@^^@lee\tkim\t김민수 과장"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatRemoteControlCommand(c.response, c.site, QString::fromUtf8(c.peer), "kim", QStringLiteral(u"김민수"),
                                         QStringLiteral(u"과장"), "GROUP_R")
                  .toStdString(),
              c.expected)
        << c.site << " " << c.peer;
  }
}

}  // namespace
}  // namespace talkviewtest
