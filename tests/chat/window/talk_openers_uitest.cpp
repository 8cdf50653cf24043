// The chat-room openers over the real local store and two screens: where a new chat
// window goes, which requests are refused (with no room row written before every
// check passed), and the user detail opener's request for an unknown user.
#include <QApplication>

#include "chat/window/talk_openers.h"
#include "common/alert_box.h"
#include "common/main_window_messages.h"
#include "common/messenger_mgr.h"
#include "common/site_values.h"
#include "common/tab_menu_records.h"
#include "common/talk_frame_creator.h"
#include "common/text_convert.h"
#include "common/window_factory.h"
#include "platform/window/owned_post.h"
#include "storage/directory_user_lookup.h"
#include "support/geometry_printers.h"
#include "talk_view_fixture.h"
#include "ui/two_screens.h"

namespace talkviewtest {
namespace {

// The main window: keeps what is posted to it, freeing the heap texts.
class RecordingMain : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_REQUEST_USER_DETAIL) {
      // The value is taken over from wParam, and the 0 ends the message here instead of passing it
      // to the base window.
      detailRequests.push_back(qv::TakePostedValue<CString>(wParam));
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<CString> detailRequests;
};

// Puts recorders in place of the alert box and the chat frame creator, so a test can see which
// alert or window an opener asked for. The main window is a real one, because the placement and
// the alert owner depend on it.
class TalkOpenersTest : public TalkViewTest {
 protected:
  void SetUp() override {
    TalkViewTest::SetUp();
    InstallDirectoryUserLookup();
    ASSERT_TRUE(main_.CreateEx(0, QStringLiteral("QvTestMain"), QStringLiteral("main"), WS_POPUP,
                               CRect(600, 100, 900, 700), nullptr, 0));
    main_.ShowWindow(SW_SHOW);
    CMessengerMgr::GetInstance().SetMainWnd(main_.m_hWnd);
    CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_CHAT);
    // Returning nullptr means no box appears; a test sees just the text and the owner window that
    // were asked for.
    CUWindowFactory::GetInstance().SetAlertWindowCreator([this](const ALERT_WINDOW_PARAM& p) -> IOpenFrame* {
      alerts_.push_back(p.text);
      owners_.push_back(p.owner);
      return nullptr;
    });
    // The request is recorded before the frame is made, so opened_ counts attempts, including one
    // whose Make fails. The frames are kept alive in openFrames_ so that a second request for the
    // same room finds a window to raise.
    InstallTalkFrameCreator([this](const TALK_FRAME_OPEN& open) -> CWnd* {
      opened_.push_back(open);
      auto frame = std::make_unique<TestTalkFrame>();
      if (!frame->Make(open.rect, open.roomId)) return nullptr;
      openFrames_.push_back(std::move(frame));
      return openFrames_.back().get();
    });
    // The opener rules outlast a single test, so they are kept here and put back in TearDown.
    savedRules_ = GetTalkOpenerRules();
    Me("kim", QStringLiteral(u"김민수#부장#개발팀"));
  }
  void TearDown() override {
    // The frames go while the main window and the base fixture's store still exist. Both creators
    // hold a pointer to this fixture and have to be replaced before it goes.
    openFrames_.clear();
    InstallTalkFrameCreator({});
    SetTalkOpenerRules(savedRules_);
    CUWindowFactory::GetInstance().SetAlertWindowCreator({});
    CMessengerMgr::GetInstance().SetMainWnd(0);
    CMessengerMgr::GetInstance().SetMainFunctionBits(0);
    main_.DestroyWindow();
    TalkViewTest::TearDown();
  }

  void Me(const CString& id, const CString& info) { User(id, info); }
  // Puts one directory row. The fields of info are joined with #. The availability is 2 unless a
  // test passes another value, as the barrier test does with 0.
  void User(const CString& id, const CString& info, std::int16_t talk = 2) {
    ::User user;
    user.id = id;
    user.info = info;
    user.talkAvailability = talk;
    store_->Directory().PutUser(user);
  }
  // Counts the rows in the database itself, so a room known just in memory would not hide a
  // missing or an extra row.
  int RoomRows() {
    CStringTable table;
    store_->Database().Query("SELECT sRoomId FROM tblChatRoomInfo", table);
    return table.GetSize();
  }

  RecordingMain main_;
  std::vector<CString> alerts_;
  std::vector<HWND> owners_;
  std::vector<TALK_FRAME_OPEN> opened_;
  std::vector<std::unique_ptr<TestTalkFrame>> openFrames_;
  TalkOpenerRules savedRules_;
};

TEST(TalkWindowPlacement, LastPositionsAreKeptOnTheVirtualScreenElseTheWindowGoesBesideTheMainWindow) {
  struct Case {
    const char* lastPos;
    bool mainVisible;
    CRect expected;
  };
  // Beside the main window: 600 - 65 = 535 is the right edge, 535 - 400 = 135 the left one, and
  // the top is the main window's 100. Centred: (1280 - 400) / 2 = 440 and (800 - 700) / 2 = 50.
  // Pushed back: 1600 is 320 past 1280 and 1100 is 300 past 800, so 1200,700 moves to 880,400 with
  // its size kept.
  const Case cases[] = {
      {"", true, CRect(135, 100, 535, 800)},              // right edge 65 left of the main window
      {"", false, CRect(440, 50, 840, 750)},              // 400 x 700 centred on the screen area
      {"-5,-6,-7,-8", true, CRect(135, 100, 535, 800)},   // all negative: beside the main window
      {"10,20", true, CRect(0, 0, 300, 400)},             // too few numbers: all 0, then the minimum size
      {"1200,700,1600,1100", true, CRect(880, 400, 1280, 800)},  // pushed back inside
      {"100,100,105,600", true, CRect(100, 100, 400, 600)},      // a width of 10 or less becomes 300
      {"100,100,500,108", true, CRect(100, 100, 500, 500)},      // a height of 10 or less becomes 400
  };
  for (const Case& c : cases) {
    TalkPlacementInput in;
    in.lastPos = c.lastPos;
    in.mainVisible = c.mainVisible;
    in.mainRect = CRect(600, 100, 900, 700);
    in.virtualScreen = CRect(0, 0, 1280, 800);
    in.screenArea = CRect(0, 0, 1280, 800);
    EXPECT_EQ(PlaceTalkWindow(in), c.expected) << c.lastPos;
  }
  // The same rule with a larger default size: 600 - 65 = 535, 535 - 520 = 15, and 10 + 780 = 790.
  // The last position and both screen rectangles keep their defaults.
  TalkPlacementInput wide;
  wide.defaultWidth = 520;
  wide.defaultHeight = 780;
  wide.mainVisible = true;
  wide.mainRect = CRect(600, 10, 900, 700);
  EXPECT_EQ(PlaceTalkWindow(wide), CRect(15, 10, 535, 790)) << "the SITE54 size";
}

TEST_F(TalkOpenersTest, ANewWindowOnTheLeftScreenStaysThereAndAnOpenRoomIsRaisedWithoutReadingThePosition) {
  Room("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  // The two x values are negative because they lie on the left screen. With positive y values this
  // counts as a real position, unlike four negative numbers, which are ignored.
  store_->SetConfigValue("TALK_LASTPOS", "-900,100,-500,800");
  TALK_WINDOW_REQUEST request;
  request.roomId = "kim_lee";
  request.memberIds = "kim,lee";
  request.memberNames = QStringLiteral(u"김민수,이서연");
  const HWND first = OpenTalkWindowChecked(request);
  ASSERT_NE(first, 0u);
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0].rect, CRect(-900, 100, -500, 800));
  // The position is spoiled between the calls. The second call still has to return the first
  // window, and the creator must not run again.
  store_->SetConfigValue("TALK_LASTPOS", "garbage");
  EXPECT_EQ(OpenTalkWindowChecked(request), first);
  EXPECT_EQ(opened_.size(), 1u) << "raised, not opened again";

  request.roomId = "GROUP_ZEZO_1";
  request.skipReuse = 1;
  OpenTalkWindowChecked(request);
  ASSERT_EQ(opened_.size(), 2u);
  // Just the one bit is looked at, so other option bits may be set as well.
  EXPECT_EQ(opened_[1].roomOptions & 2, 2) << "a large group room";
}

TEST_F(TalkOpenersTest, EveryRefusalOfOpenTalkWithUsersComesBeforeARoomRowIsWritten) {
  User("lee", QStringLiteral(u"이서연#대리"));
  User("park", QStringLiteral(u"박지훈#과장"));
  User("choi", QStringLiteral(u"최유나#사원"));
  struct Case {
    const char* name;
    std::function<void()> arrange;
    CString ids;
    const char16_t* alert;  // nullptr: opened
  };
  // Builds an info text of 24 fields in which the one at index 10 is "FC"; the others hold a
  // filler so that the indexes stay right.
  auto fcUser = [this](const CString& id) {
    CStringArray parts(24, CString("x"));
    parts[0] = id;
    parts[10] = "FC";
    User(id, parts.join('#'));
  };
  // The limit counts the ids passed in, without kim: with a limit of 2, "lee,park" opens a room of
  // three people and "lee,park,choi" is refused. MAX_USER_TALK is not set back between cases, so
  // it stays 2 from the second case on, and a later case with three ids would exceed it too.
  const std::vector<Case> cases = {
      {"no chat authority", [] { CMessengerMgr::GetInstance().SetMainFunctionBits(0); }, "lee", nullptr},
      {"MAX_USER_TALK exactly", [this] { store_->SetConfigValue("MAX_USER_TALK", "2"); }, "lee,park", nullptr},
      {"MAX_USER_TALK exceeded", [this] { store_->SetConfigValue("MAX_USER_TALK", "2"); }, "lee,park,choi",
       u"대화방 제한 인원을 초과하였습니다."},
      {"one-to-one only", [this] {
         qv::SiteValues().Set(&SiteEditionValues::site65Edition, true);
         CStringArray parts(24, CString("x"));
         parts[11] = "1";
         Me("kim", parts.join('#'));
       }, "lee,park", u"사용 권한이 없는 메뉴입니다."},
      {"concurrent position", [this] {
         qv::SiteValues().Set(&SiteEditionValues::site65Edition, true);
         CStringArray parts(24, CString("x"));
         parts[23] = "0";
         User("park", parts.join('#'));
       }, "lee,park", u"겸직 사용자가 포함되어 있습니다."},
      {"FC with FC", [fcUser] { fcUser("kim"); fcUser("lee"); }, "lee", u"해당 권한이 없습니다."},
  };
  for (const Case& c : cases) {
    // Without this, a room row from the case before would be counted in RoomRows below.
    ForgetRooms();
    alerts_.clear();
    CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_CHAT);
    qv::SiteValues().Set(&SiteEditionValues::site65Edition, false);
    Me("kim", QStringLiteral(u"김민수#부장#개발팀"));
    User("lee", QStringLiteral(u"이서연#대리"));
    User("park", QStringLiteral(u"박지훈#과장"));
    // Runs after the resets above, because a case works by overriding one or more of them, for
    // example the function bits or kim's own info.
    c.arrange();
    const HWND window = OpenTalkWithUsersChecked(c.ids, c.ids, 0);
    // A case without an alert has two possible outcomes. With the function bits at 0 the request
    // is dropped silently and no row may exist; otherwise exactly one row was written.
    if (c.alert == nullptr) {
      EXPECT_EQ(alerts_.size(), 0u) << c.name;
      EXPECT_EQ(RoomRows(), CMessengerMgr::GetInstance().GetMainFunctionBits() == 0 ? 0 : 1) << c.name;
      continue;
    }
    EXPECT_EQ(window, 0u) << c.name;
    ASSERT_EQ(alerts_.size(), 1u) << c.name;
    EXPECT_EQ(alerts_[0], QString::fromUtf16(c.alert)) << c.name;
    // owners_ is not cleared between the cases, so the newest entry is the one that belongs to
    // this alert.
    EXPECT_EQ(owners_.back(), main_.m_hWnd) << c.name;
    EXPECT_EQ(RoomRows(), 0) << c.name;
  }
}

// The same two users are refused in the table above, where no room exists yet. Here the row for
// kim_lee is stored first, and that alone makes the difference.
TEST_F(TalkOpenersTest, AnFcUserMayOpenTheExistingRoomWithAnotherFcUser) {
  CStringArray parts(24, CString("x"));
  parts[10] = "FC";
  Me("kim", parts.join('#'));
  User("lee", parts.join('#'));
  Room("kim_lee", "kim,lee", QStringLiteral(u"x,x"));
  EXPECT_NE(OpenTalkWithUsersChecked("lee", "x", 0), 0u);
  EXPECT_TRUE(alerts_.empty());
}

TEST_F(TalkOpenersTest, ANewGroupRoomShowsItsNameBarAndTheRowIsWrittenOnce) {
  User("lee", QStringLiteral(u"이서연#대리"));
  User("park", QStringLiteral(u"박지훈#과장"));
  ASSERT_NE(OpenTalkWithUsersChecked("lee,park", QStringLiteral(u"이서연 대리,박지훈 과장"), 0), 0u);
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_TRUE(opened_[0].roomId.startsWith("GROUP_"));
  EXPECT_EQ(opened_[0].newRoom, 1);
  // One request gives one row, although both the opener and the window it opens deal with the
  // room.
  EXPECT_EQ(RoomRows(), 1);
  // With lee alone the pair gets a one-to-one room, so newRoom has to be 0 even though this room
  // was not there before either.
  ASSERT_NE(OpenTalkWithUsersChecked("lee", QStringLiteral(u"이서연 대리"), 0), 0u);
  EXPECT_EQ(opened_.back().newRoom, 0) << "a one-to-one room has no name bar";
}

// The first request is sent twice with nothing changed but CHINESS_WALL: lee, whose availability
// is 0, is refused under "Y" and accepted under "N". The block on park is independent of that and
// refuses while the setting is "N".
TEST_F(TalkOpenersTest, OpenTalkWindowRefusesBarrierAndBlockedMembers) {
  User("lee", QStringLiteral(u"이서연#대리"), 0);
  User("park", QStringLiteral(u"박지훈#과장"));
  Client("CLIENT", "USE_BLOCK_MENU", "Y");
  ASSERT_TRUE(store_->InsertBlockUser("T", {"park"}, {QStringLiteral(u"박지훈")}));
  TALK_WINDOW_REQUEST request;
  request.roomId = "kim_lee";
  request.memberIds = "kim,lee";
  store_->SetConfigValue("CHINESS_WALL", "Y");
  EXPECT_EQ(OpenTalkWindowChecked(request), 0u);
  store_->SetConfigValue("CHINESS_WALL", "N");
  EXPECT_NE(OpenTalkWindowChecked(request), 0u);
  request.roomId = "kim_park";
  request.memberIds = "kim,park";
  EXPECT_EQ(OpenTalkWindowChecked(request), 0u);
  // Comparing the whole list also shows that the accepted request in the middle raised no alert.
  EXPECT_EQ(alerts_, (std::vector<CString>{QStringLiteral(u"해당 부서의 사용자와 대화할 수 없습니다."),
                                           QStringLiteral(u"차단된 사용자가 포함되어 있습니다.")}));
}

TEST_F(TalkOpenersTest, AnUnknownUsersDetailIsAskedOfTheServerOncePerCall) {
  EXPECT_EQ(ShowUserDetailWindowChecked("stranger"), 0u);
  EXPECT_EQ(ShowUserDetailWindowChecked("stranger"), 0u);
  // The openers post their requests, so the main window has them only after its messages have run.
  // The same id asked twice gives two entries, as nothing merges them.
  Settle();
  EXPECT_EQ(main_.detailRequests, (std::vector<CString>{"stranger", "stranger"}));
}

}  // namespace
}  // namespace talkviewtest
