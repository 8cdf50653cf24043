// The docked member panel of a real chat window: filled with the room's members, sliding
// open or shut into its tab, following the frame, the detail window beside it, focus,
// opacity and the observer hub's messages; with the emoticon picker, the side windows
// of a frame near the screen's edge.
#include "chat/window/talk_member_list.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include "chat/transcript/user_list_view.h"
#include "chat/window/emoticon_window.h"
#include "common/broadcaster.h"
#include "common/site_profile_values.h"
#include "common/window_openers.h"
#include "common/window_placements.h"
#include "net/directory_messages.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "support/geometry_printers.h"
#include "talk_window_fixture.h"
#include "ui/list/list_fixture.h"
#include "ui/two_screens.h"

namespace talkwindowtest {
namespace {

// The rectangle is in screen coordinates, which lets the frame, the panel and other top-level
// windows be compared directly.
CRect RectOf(CWnd* window) {
  CRect r;
  window->GetWindowRect(&r);
  return r;
}

// Fills the directory with three users before a room opens. The part of info before "#" is the
// name, and the list shows the "#" as a space, so park appears as "Ahn C". Tests open a frame with
// OpenRoom, reach the panel through it, and pump messages until Settled says a slide has ended.
class MemberPanelTest : public TalkWindowTest {
 protected:
  void SetUp() override {
    TalkWindowTest::SetUp();
    store_->Directory().Clear();
    Put("kim", "1", "Kim#A");
    Put("lee", "0", "Lee#B");
    Put("park", "2", "Ahn#C");
  }
  void TearDown() override {
    store_->Directory().Clear();
    TalkWindowTest::TearDown();
  }
  void Put(const CString& id, const CString& status, const CString& info) {
    User u;
    u.id = id;
    u.status = status;
    u.info = info;
    store_->Directory().PutUser(u);
  }
  // The default rectangle is 400 wide and 600 high. A failure is reported with ADD_FAILURE and a
  // null return, because ASSERT macros cannot be used in a function that returns a value; callers
  // must check for null. The frame is not deleted here: a test that needs it gone calls
  // DestroyWindow.
  CTalkWindow* OpenRoom(const CRect& rect = CRect(300, 100, 700, 700)) {
    auto* frame = new CTalkWindow();
    if (!frame->OpenRoom(rect, "room_members", "lee,kim,park", "lee_name,kim_name,park_name", "room", 1, 1,
                         FRAME_NORMAL, nullptr, 0, 0, 0, 0)) {
      ADD_FAILURE() << "the chat window did not open";
      return nullptr;
    }
    frame->ShowWindow(SW_SHOW);
    return frame;
  }
  // The closed flag changes as soon as a slide begins, so it does not show that the slide is done.
  // The panel must also have stopped moving and have its final width, the open width or that of
  // the tab.
  static bool Settled(CUTalkMemberList* panel, bool open) {
    const CRect r = RectOf(panel);
    if (panel->IsSliding()) return false;
    return open ? !panel->IsClosed() && r.Width() == panel->OpenWidth()
                : panel->IsClosed() && r.Width() == panel->TabSize().cx;
  }
};

// The order comes from the directory's info and not from the names given to OpenRoom: "Ahn C",
// "Kim A", "Lee B" puts park first, although the room was opened with lee first. Column 0 holds
// the user id.
TEST_F(MemberPanelTest, TheRoomsMembersAreListedSortedByTheirShownNames) {
  CTalkWindow* frame = OpenRoom();
  ASSERT_NE(frame, nullptr);
  CUTalkMemberList* panel = frame->MemberPanel();
  ASSERT_NE(panel, nullptr);
  CUTalkJoinerList& list = panel->Joiners();
  ASSERT_EQ(list.GetRowCount(), 3);
  EXPECT_EQ(list.GetItemText(0, 0), "park");  // "Ahn C"
  EXPECT_EQ(list.GetItemText(1, 0), "kim");
  EXPECT_EQ(list.GetItemText(2, 0), "lee");
  // The frame's one more (empty) row, then sorted again.
  frame->SendMessage(UM_ADD_EMPTY_JOINER, 0, 0);
  EXPECT_EQ(list.GetRowCount(), 4);
  // The empty row has no name, so sorting moves it from the end to the top.
  EXPECT_EQ(list.GetItemText(0, 0), "");
}

TEST_F(MemberPanelTest, SlidesShutIntoTheTabAndFollowsTheFrame) {
  CTalkWindow* frame = OpenRoom();
  ASSERT_NE(frame, nullptr);
  CUTalkMemberList* panel = frame->MemberPanel();
  ASSERT_NE(panel, nullptr);
  // Without the OPEN_TALK_MEMBER_LIST setting the panel ends up closed. Its place is checked after
  // the slide, as the rectangle changes until then.
  ASSERT_TRUE(listtest::PumpUntil([&] { return Settled(panel, false); }, 5000));
  const CRect f = RectOf(frame);
  const CSize tab = panel->TabSize();
  // The tab's right edge touches the frame's left edge, and its top lies a header's height below
  // the frame's top.
  EXPECT_EQ(RectOf(panel), CRect(f.left - tab.cx, f.top + panel->HeaderHeight(), f.left, f.top + panel->HeaderHeight() + tab.cy));
  EXPECT_FALSE(panel->Joiners().IsWindowVisible());
  // The tab has the shape of its picture without the colour key.
  EXPECT_FALSE(panel->Shape().isEmpty());
  // Adding one makes this "at most the tab's area": the shape may fill the whole tab but not reach
  // beyond it.
  EXPECT_LT(panel->Shape().boundingRect().width() * panel->Shape().boundingRect().height(), tab.cx * tab.cy + 1);

  // The expected place below uses the new frame position as plain numbers, so it fails if the
  // panel stays at the old one.
  frame->MoveWindow(500, 150, 400, 600);
  listtest::PumpFor(20);
  EXPECT_EQ(RectOf(panel), CRect(500 - tab.cx, 150 + panel->HeaderHeight(), 500, 150 + panel->HeaderHeight() + tab.cy));

  // A release on the tab opens it, slid out from the frame's edge.
  MSG release{};
  release.hwnd = panel->GetSafeHwnd();
  release.message = WM_LBUTTONUP;
  // The message is handed straight to PreTranslateMessage, with no real mouse involved. On the
  // closed tab a release alone is enough; shutting the open panel, in the next test, uses a press
  // and a release.
  panel->PreTranslateMessage(&release);
  EXPECT_FALSE(panel->IsClosed());
  ASSERT_TRUE(listtest::PumpUntil([&] { return Settled(panel, true); }, 5000));
  // The right edge stays on the frame at 500 while the panel grows to the left. Open, it drops the
  // header offset and takes the frame's full height, 150 to 150 + 600 = 750.
  EXPECT_EQ(RectOf(panel), CRect(500 - panel->OpenWidth(), 150, 500, 750));
}

TEST_F(MemberPanelTest, OpensFromWidthZeroWhenTheSettingSaysSoAndTheDetailWindowStandsBesideIt) {
  // Written before OpenRoom, because the new window takes its starting state from this setting.
  Client("TALK", "OPEN_TALK_MEMBER_LIST", "Y");
  CWnd detail;
  ASSERT_TRUE(detail.CreateEx(0, QStringLiteral("QvDetailStandIn"), QStringLiteral("detail"), WS_POPUP,
                              CRect(0, 0, 50, 50), nullptr, 0));
  WindowOpeners openers;
  // Stands in for the real detail window: the frame gets this handle back and places the window
  // itself, so its starting size of 50 by 50 does not matter.
  openers.showUserDetail = [&](const CString&) { return detail.GetSafeHwnd(); };
  InstallWindowOpeners(openers);
  const int x = qvtest::kPrimaryWidth - 400;
  CTalkWindow* frame = OpenRoom(CRect(x, 100, x + 400, 700));  // against the screen's right edge
  ASSERT_NE(frame, nullptr);
  CUTalkMemberList* panel = frame->MemberPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->IsClosed());
  // Checked before any messages are pumped, while the slide is still short of its full width.
  // After PumpUntil the two would be equal.
  EXPECT_LT(panel->SlideWidth(), panel->OpenWidth());
  ASSERT_TRUE(listtest::PumpUntil([&] { return Settled(panel, true); }, 5000));
  const int w = panel->OpenWidth();
  EXPECT_EQ(RectOf(panel), CRect(x - w, 100, x, 700));
  EXPECT_TRUE(panel->Joiners().IsWindowVisible());

  // Sent and not posted, so the detail window has been placed when the next line reads it. The
  // text now belongs to the receiver.
  qv::SendOwned(frame->GetSafeHwnd(), UM_SHOW_MEMBER_DETAIL, std::make_unique<CString>("lee"));
  // The detail window ends 15 left of the open panel, is 345 - 15 = 330 wide, and takes the
  // frame's top and bottom.
  EXPECT_EQ(RectOf(&detail), CRect(x - w - 345, 100, x - w - 15, 700));

  // A click on the panel's own area slides it shut.
  MSG press{};
  press.hwnd = panel->GetSafeHwnd();
  press.message = WM_LBUTTONDOWN;
  press.lParam = MAKELPARAM(10, 10);
  // Copying the press keeps the same point, so the pair reads as a click and not a drag.
  MSG release = press;
  release.message = WM_LBUTTONUP;
  panel->PreTranslateMessage(&press);
  panel->PreTranslateMessage(&release);
  ASSERT_TRUE(listtest::PumpUntil([&] { return Settled(panel, false); }, 5000));
  // The opener refers to the local detail window, so it is removed before that window is
  // destroyed.
  InstallWindowOpeners(WindowOpeners{});
  detail.DestroyWindow();
}

// The panel (closed to its tab and open) and the emoticon picker stand on the site's
// side of the frame while they lie whole on one screen there, else on the frame's
// other side, else they are kept on the screen (a frame as large as the primary
// screen has them on the screen left of it).
TEST_F(MemberPanelTest, ByTheScreensEdgeThePanelItsTabAndTheEmoticonPickerStayOnTheScreen) {
  listtest::RegisterTestEmoticons(folders_.ProgramDir());
  const CRect work = WorkAreaHolding(CRect(0, 0, 1, 1));
  // The frames below are written for a work area that is the whole primary screen. With a smaller
  // one the expected sides could differ, so the test stops here.
  ASSERT_EQ(work, CRect(0, 0, qvtest::kPrimaryWidth, qvtest::kPrimaryHeight));
  // kAnywhere leaves out both side checks and asks just that the window lies on the screen.
  enum Side { kLeftOfFrame, kRightOfFrame, kAnywhere };
  struct Case {
    const char* what;
    bool siteLeft;
    CRect frame;
    Side side;
  };
  // The one side given in a case must hold for the tab, the picker and the open panel alike. At
  // left edge 35, for example, the 35 pixels beside the frame are expected to be too few even for
  // the tab, so all three move to the right.
  const Case cases[] = {
      {"at the screen's left edge", true, CRect(5, 100, 405, 700), kRightOfFrame},
      {"at the chat window's default place", true, CRect(35, 100, 435, 700), kRightOfFrame},
      {"with room on the left", true, CRect(600, 100, 1000, 700), kLeftOfFrame},
      {"docked right, at the right edge", false, CRect(875, 100, 1275, 700), kLeftOfFrame},
      {"docked right, with room on the right", false, CRect(300, 100, 700, 700), kRightOfFrame},
      {"as large as the screen", true, CRect(work), kAnywhere},
  };
  for (const Case& c : cases) {
    // The panel and the picker have settings of their own with opposite senses: docking left is
    // dockLeft 1 but emoticonRight 0. Both are set before the room opens, so that the two windows
    // prefer the same side.
    qv::SiteValues().With([&](SiteEditionValues& v) { v.memberLists.dockLeft = c.siteLeft ? 1 : 0; });
    qv::SiteProfile().With([&](SiteProfileValues& p) { p.emoticonRight = c.siteLeft ? 0 : 1; });
    auto placed = [&](CWnd* window, const char* which) {
      const CRect r = RectOf(window);
      // KeptOnScreen gives back the rectangle moved onto the screen, so an unchanged result means
      // it was already wholly there.
      EXPECT_EQ(KeptOnScreen(r), r) << c.what << ": " << which << " " << ::testing::PrintToString(r);
      if (c.side == kLeftOfFrame) {
        EXPECT_LE(r.right, c.frame.left) << c.what << ": " << which << " " << ::testing::PrintToString(r);
      }
      if (c.side == kRightOfFrame) {
        EXPECT_GE(r.left, c.frame.right) << c.what << ": " << which << " " << ::testing::PrintToString(r);
      }
    };
    CTalkWindow* frame = OpenRoom(c.frame);
    ASSERT_NE(frame, nullptr);
    // The side checks compare with c.frame, so they would mean nothing if the frame had been moved
    // while opening.
    ASSERT_EQ(RectOf(frame), c.frame);
    CUTalkMemberList* panel = frame->MemberPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(listtest::PumpUntil([&] { return Settled(panel, false); }, 5000)) << c.what;
    placed(panel, "the tab");
    frame->OpenEmoticonPicker();
    ASSERT_NE(frame->EmoticonWindow(), nullptr);
    placed(frame->EmoticonWindow(), "the emoticon picker");
    // The picker is still open here, so the open panel is checked with both windows beside the
    // frame.
    MSG release{};
    release.hwnd = panel->GetSafeHwnd();
    release.message = WM_LBUTTONUP;
    panel->PreTranslateMessage(&release);
    ASSERT_TRUE(listtest::PumpUntil([&] { return Settled(panel, true); }, 5000)) << c.what;
    placed(panel, "the open panel");
    // The frame goes before the next case opens the same room id, and the short pump lets messages
    // left over from it run.
    frame->DestroyWindow();
    listtest::PumpFor(20);
  }
}

TEST_F(MemberPanelTest, InputVisibilityOpacityAndAltF4) {
  CTalkWindow* frame = OpenRoom();
  ASSERT_NE(frame, nullptr);
  CUTalkMemberList* panel = frame->MemberPanel();
  ASSERT_NE(panel, nullptr);
  // Hiding the input hides the docked panel with it, and showing it brings the panel back.
  frame->SetInputVisible(false);
  EXPECT_FALSE(panel->IsWindowVisible());
  frame->SetInputVisible(true);
  EXPECT_TRUE(panel->IsWindowVisible());

  frame->SendMessage(UM_SET_OPACITY, 50, 0);
  // Opacity is a percentage and alpha runs to 255: 255 * 50 / 100 = 127.5, cut to 127.
  EXPECT_EQ(panel->GetLayeredAlpha(), 127);

  MSG altF4{};
  altF4.hwnd = panel->GetSafeHwnd();
  altF4.message = WM_SYSKEYDOWN;
  altF4.wParam = VK_F(4);
  // True means the panel has dealt with the key itself and it is not passed on for normal
  // dispatch. This stays the last step, so nothing after it relies on the windows.
  EXPECT_TRUE(panel->PreTranslateMessage(&altF4));
}

TEST_F(MemberPanelTest, HubMessagesFreeTheirTextsAndRenameListedUsers) {
  CTalkWindow* frame = OpenRoom();
  ASSERT_NE(frame, nullptr);
  CUTalkMemberList* panel = frame->MemberPanel();
  ASSERT_NE(panel, nullptr);
  // A listed id and an id the room does not have: the change taken either way (the
  // sanitizer build finds a leak or a double free).
  const auto send = [panel](UINT message, const char* id, const char* text) {
    // Makes a new UserChange for each message, because the receiver takes ownership; one object
    // could not serve two sends.
    qv::SendOwned(panel->GetSafeHwnd(), message, std::make_unique<UserChange>(UserChange{id, text}));
  };
  for (const char* id : {"lee", "stranger"}) {
    send(UM_PRESENCE_CHANGED, id, "1");
    send(UM_MOBILE_PRESENCE, id, "1");
    send(UM_NICKNAME_CHANGED, id, "nick");
  }
  send(UM_USER_PUBLIC, "lee", "x");
  User renamed;
  renamed.id = "lee";
  renamed.info = "Lee#Chief";
  // Unlike the messages above, this one carries a plain pointer to a local User that stays the
  // test's own. It has to be sent synchronously and must not be freed by the panel.
  panel->SendMessage(UM_CHANGE_USER, reinterpret_cast<WPARAM>(&renamed), 0);
  CUTalkJoinerList& list = panel->Joiners();
  // Lee keeps row 2, since "Lee Chief" still sorts after "Ahn C" and "Kim A". Column 1 holds the
  // shown name.
  EXPECT_EQ(list.GetItemText(2, 1), "Lee Chief");
  listtest::PumpFor(20);
}

// Pictures for a person to look at, taken from the screen: run this program by hand
// under Xvfb with QT_QPA_PLATFORM=xcb and QV_SCREENSHOT_DIR set (skipped otherwise).
TEST_F(MemberPanelTest, ScreenshotsForTheDeveloper) {
  const QString dir = qEnvironmentVariable("QV_SCREENSHOT_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "QV_SCREENSHOT_DIR is not set";
  // Pumps for 300 ms first so that windows can paint, then grabs the whole primary screen, window
  // id 0, and not one window.
  auto shoot = [&](const char* name) {
    listtest::PumpFor(300);
    QGuiApplication::primaryScreen()->grabWindow(0).save(dir + "/" + name);
  };
  // Jung is added to the directory but is not among the members OpenRoom passes; the separate list
  // view further down shows this user.
  Put("jung", "3", "Jung#D");
  Client("TALK", "OPEN_TALK_MEMBER_LIST", "Y");
  CTalkWindow* open = OpenRoom(CRect(400, 80, 800, 680));
  ASSERT_NE(open, nullptr);
  ASSERT_TRUE(listtest::PumpUntil([&] { return Settled(open->MemberPanel(), true); }, 5000));
  shoot("member_panel_open.png");
  open->DestroyWindow();
  // Changes the state of the next window opened, which is why the first frame is destroyed and a
  // new one made.
  Client("TALK", "OPEN_TALK_MEMBER_LIST", "N");
  CTalkWindow* closed = OpenRoom(CRect(400, 80, 800, 680));
  ASSERT_NE(closed, nullptr);
  ASSERT_TRUE(listtest::PumpUntil([&] { return Settled(closed->MemberPanel(), false); }, 5000));
  shoot("member_panel_tab.png");
  closed->DestroyWindow();

  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, QStringLiteral("QvShotOwner"), QStringLiteral("owner"), WS_POPUP | WS_VISIBLE,
                             CRect(100, 100, 440, 500), nullptr, 0));
  CUserListView view;
  ASSERT_TRUE(view.Create(&owner, &owner));
  // The id serves as the name too. "nobody" has no directory entry, so the picture also shows a
  // member the directory does not know.
  for (const char* id : {"lee", "kim", "park", "jung", "nobody"}) view.AddMember(id, id);
  view.UpdateMemberCount();
  view.SendMessage(UM_MEMBER_PANEL_SHOW, 0, 0);
  view.MoveWindow(0, 0, view.PanelWidth(), view.PanelHeight());
  view.ShowWindow(SW_SHOW);
  view.MemberList().redraw();
  shoot("member_panel_view.png");
  view.DestroyWindow();
  owner.DestroyWindow();
}

// Needs no window or fixture, as the rectangle is worked out from the arguments alone: frame,
// open, on the left, open width, header height and tab size. Open, the panel spans the frame's
// height: left 300 - 200 = 100, or right 700 + 200 = 900. Closed, the tab starts at 100 + 40 = 140
// and ends at 140 + 80 = 220, with its outer edge at 300 - 24 = 276 or 700 + 24 = 724.
TEST(DockedPanelPlace, OpenAndClosedOnBothSides) {
  const CRect frame(300, 100, 700, 700);
  EXPECT_EQ(DockedPanelRect(frame, true, true, 200, 40, CSize(24, 80)), CRect(100, 100, 300, 700));
  EXPECT_EQ(DockedPanelRect(frame, true, false, 200, 40, CSize(24, 80)), CRect(700, 100, 900, 700));
  EXPECT_EQ(DockedPanelRect(frame, false, true, 200, 40, CSize(24, 80)), CRect(276, 140, 300, 220));
  EXPECT_EQ(DockedPanelRect(frame, false, false, 200, 40, CSize(24, 80)), CRect(700, 140, 724, 220));
}

}  // namespace
}  // namespace talkwindowtest
