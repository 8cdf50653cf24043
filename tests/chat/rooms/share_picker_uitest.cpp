// The share-target pickers of both generations, made by the window factory over the
// real local store: the first-tab table, refused tabs, the tab band at three, four
// and five tabs, the layout at 600 x 500 and 400 x 547, the search checks and the
// reply-key rule, the search end and its time-out, the end checks, the item pass
// with a broken picture among three items, the room tab's OK, desktop files joining
// the open picker and the open-picker handle going with the picker.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include "chat/extras/chat_forward.h"
#include "chat/rooms/room_fixture.h"
#include "chat/rooms/share_picker_window.h"
#include "common/alert_box.h"
#include "common/site_values.h"
#include "common/startup_switches.h"
#include "common/text_convert.h"
#include "common/user_ids_and_names.h"
#include "common/window_factory.h"
#include "common/window_handles.h"
#include "net/directory_messages.h"
#include "net/server_database_commands.h"
#include "org/tree_messages.h"
#include "org/tree_view.h"
#include "platform/window/owned_post.h"
#include "storage/org_records.h"

namespace {

using roomtest::RoomPageTest;

// Opens the share-target picker through the window factory and drives it as a user would, by tabs,
// searches, ticks and the end buttons. Open closes the previous picker, sets the variant and
// returns the new view; the outcome is read from the recorded notices, the forward jobs and the
// picker's own controls. A successful end makes the frame delete itself, so the fixture keeps the
// window handle beside the pointer and asks the handle first. Settings, switches and registered
// handles outlive a picker, so they are prepared before Open and put back afterwards.
class SharePickerTest : public RoomPageTest {
 protected:
  void SetUp() override {
    RoomPageTest::SetUp();
    // Notices are recorded instead of shown: returning null opens no window, so a refusal cannot
    // stop a test at a dialog.
    CUWindowFactory::GetInstance().SetAlertWindowCreator([this](const ALERT_WINDOW_PARAM& p) -> IOpenFrame* {
      alerts_ << p.text;
      return nullptr;
    });
    InstallSharePickerCreator();
    ClearForwardJobs();
    // Answers from the emulator's users at the time of the call, so a test changes what the picker
    // learns about a user with PutUser. It returns false and leaves info alone for an unknown id.
    SetUserInfoLookup([](const CString& id, CString& info) {
      const User* user = CDBEmulator::GetInstance().FindUser(id);
      if (user == nullptr) return false;
      info = user->info;
      return true;
    });
    PutUser("kim", QStringLiteral(u"김민수#대표#경영#####-###N"));
    // Both switches start at 0, so the two-character rule for search words holds unless a test
    // turns total search on.
    Switches().multiSearch = 0;
    Switches().useTotalSearch = 0;
  }
  // The picker is closed and its remaining messages handled while the creators, the lookup and the
  // store are still in place; only then are they taken away.
  void TearDown() override {
    Close();
    listtest::PumpFor(20);
    CUWindowFactory::GetInstance().SetWindowCreator(WindowKind::ChatPartnerPicker, nullptr);
    CUWindowFactory::GetInstance().SetVariant(WindowKind::ChatPartnerPicker, 1);
    CUWindowFactory::GetInstance().SetAlertWindowCreator({});
    store_->SetConfigValue("CHINESS_WALL", "N");
    ClearForwardJobs();
    SetUserInfoLookup(nullptr);
    RoomPageTest::TearDown();
  }
  // A tree of the main window's (the chart or the buddy list) in a hidden holder, the
  // source a picker copies at opening.
  static void MakeSourceTree(CWnd& holder, CUTreeView& tree, UINT id, const char* kind) {
    // An ASSERT leaves only this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to
    // stop as well.
    ASSERT_TRUE(holder.CreateEx(0, QStringLiteral("QvTestHolder"), QStringLiteral("holder"), WS_POPUP,
                                CRect(0, 0, 320, 600), nullptr, 0));
    tree.CreateTree(CRect(0, 0, 300, 600), &holder, id, RGB(255, 255, 255), CString(), FALSE, kind, CString(), kind);
    tree.OnInitialUpdate();
  }
  // Replaces the picker that is open, so a reference from an earlier call is dead after the next
  // one; loops must take the new one each time. Settings, user data and trees have to be in place
  // before the call, because the first tab and the tree copies are decided while the window is
  // made.
  CSelectTalkUserView& Open(int variant, const CString& item = "chat-1", const CString& source = "kim_lee") {
    Close();
    // Without this a picker could open by a setting read for an earlier case.
    ClearIniValueCache();
    CUWindowFactory::GetInstance().SetVariant(WindowKind::ChatPartnerPicker, variant);
    CWnd* window = CUWindowFactory::GetInstance().CreateSelectTalkUserWindow(
        std::any(CStringArray{item, source, QStringLiteral(u"공유대상 선택"), "0"}));
    frame_ = dynamic_cast<CSelectTalkUserWindowInterface*>(window);
    EXPECT_NE(frame_, nullptr);
    // Kept separately because the frame may delete itself, after which frame_ can no longer be
    // asked for its handle.
    frameHwnd_ = frame_->GetSafeHwnd();
    frame_->ShowWindow(SW_SHOW);
    return frame_->PickerView();
  }
  // Works for a picker that is open, already gone or never made: a frame that closed itself has no
  // window any more, so its pointer is only forgotten and not used.
  void Close() {
    if (frame_ == nullptr) return;
    if (::IsWindow(frameHwnd_)) frame_->DestroyWindow();
    frame_ = nullptr;
  }
  // Pumps first, because the picker closes through messages that are handled after the command has
  // returned.
  bool Closing() {
    listtest::PumpFor(20);
    // A frame that closed has deleted itself: only its handle may be asked.
    return frame_ == nullptr || !::IsWindow(frameHwnd_);
  }
  // The cache is emptied with each write, so the next read sees the new value.
  void Install(const char* section, const char* key, const QString& value) {
    folders_.Installed("Client.ini", section, key, value);
    ClearIniValueCache();
  }
  // Gives each forward job as "item@target", for example "chat-1@lee" for a user or
  // "chat-1@kim_lee" for a room. A room id takes precedence over user ids, and the list is sorted
  // so that comparisons do not depend on the order of the jobs.
  CStringArray Jobs() {
    CStringArray items;
    for (const auto& [key, job] : ForwardJobs()) items << job.item + "@" + (job.roomId.isEmpty() ? job.userIds.join(",") : job.roomId);
    items.sort();
    return items;
  }
  // Puts a user straight into the picked list, so the end checks can be tested without a search or
  // a tree. The id also serves as the name.
  void Pick(CSelectTalkUserView& view, const CString& id) { view.Picked().AddUser(id, id, TRUE); }

  CStringArray alerts_;
  CSelectTalkUserWindowInterface* frame_ = nullptr;
  HWND frameHwnd_ = 0;
};

TEST_F(SharePickerTest, TheFactoryMakesEachGenerationAtItsSize) {
  struct Case {
    int variant;
    int width, height;
    bool second;
  };
  // Variant 3 gives the first generation's window and size, like variant 1; only variant 2 gives
  // the second.
  for (const Case c : {Case{1, 600, 500, false}, Case{2, 400, 547, true}, Case{3, 600, 500, false}}) {
    SCOPED_TRACE(c.variant);
    CSelectTalkUserView& view = Open(c.variant);
    CRect rect;
    frame_->GetWindowRect(&rect);
    EXPECT_EQ(rect.Width(), c.width);
    EXPECT_EQ(rect.Height(), c.height);
    EXPECT_EQ(dynamic_cast<CSelectTalkUserView2*>(&view) != nullptr, c.second);
    // The registered handle is that of the view, not of the frame around it, and follows each
    // newly opened picker.
    EXPECT_EQ(RegisteredWindowHandle(RegisteredWindow::kSharePicker), view.GetSafeHwnd());
  }
}

TEST_F(SharePickerTest, TheFirstTabTable) {
  struct Case {
    const char* value;
    bool agency;
    bool fc;
    short first;
  };
  // With the agency tab on, "2" means that tab and the chart moves to "3". An empty or unknown
  // value, or "3" without the agency tab, leads to the search; the rows with an FC user and such a
  // value lead to the buddies, since that user may not open the search.
  const Case cases[] = {
      {"0", false, false, kTabRooms},  {"1", false, false, kTabBuddies},      {"2", false, false, kTabOrganization},
      {"2", true, false, kTabAgency},  {"3", true, false, kTabOrganization}, {"3", false, false, kTabSearch},
      {"", false, false, kTabSearch},  {"", true, true, kTabBuddies},        {"x", false, true, kTabBuddies},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.value) + (c.agency ? " agency" : "") + (c.fc ? " FC" : ""));
    Install("CLIENT", "SELECT_TALK_USER_VIEW_FIRST_TAB", c.value);
    Install("TREE", "USE_AGENCY_GROUP_LIST_VIEW", c.agency ? "Y" : "N");
    // The user's info is replaced before Open, because the picker decides its first tab while
    // opening.
    PutUser("kim", c.fc ? QStringLiteral(u"김민수#대표#경영########FC") : QStringLiteral(u"김민수#대표#경영"));
    EXPECT_EQ(Open(1).GetCurrentTab(), c.first);
  }
  // The second generation consults neither the agency flag nor the user class.
  struct Case2 {
    const char* value;
    short first;
  };
  for (const Case2& c : {Case2{"0", kTabRooms}, Case2{"1", kTabBuddies}, Case2{"2", kTabOrganization},
                         Case2{"3", kTabSearch}, Case2{"", kTabSearch}}) {
    Install("CLIENT", "SELECT_TALK_USER_VIEW_FIRST_TAB", c.value);
    EXPECT_EQ(Open(2).GetCurrentTab(), c.first) << c.value;
  }
  // Put back so that what follows opens on the search tab and without the agency tab.
  Install("CLIENT", "SELECT_TALK_USER_VIEW_FIRST_TAB", "");
  Install("TREE", "USE_AGENCY_GROUP_LIST_VIEW", "N");
}

TEST_F(SharePickerTest, FcUsersAreRefusedTheChartAndTheSearch) {
  PutUser("kim", QStringLiteral(u"김민수#대표#경영########FC"));
  CSelectTalkUserView& view = Open(1);
  ASSERT_EQ(view.GetCurrentTab(), kTabBuddies);
  for (short tab : {kTabOrganization, kTabSearch}) {
    // Cleared for each tab, so the comparison below proves exactly one notice per refusal.
    alerts_.clear();
    view.SelectTab(tab);
    EXPECT_EQ(view.GetCurrentTab(), kTabBuddies);
    EXPECT_EQ(alerts_, CStringArray{QStringLiteral(u"해당 권한이 없습니다.")});
  }
  // The second generation refuses nothing.
  CSelectTalkUserView& second = Open(2);
  second.SelectTab(kTabOrganization);
  EXPECT_EQ(second.GetCurrentTab(), kTabOrganization);
}

TEST_F(SharePickerTest, TheTabBandAtThreeFourAndFiveTabs) {
  struct Case {
    bool barrier, agency;
    std::vector<short> tabs;
  };
  // The barrier takes the room tab away and the agency setting adds a tab before the chart, so
  // three, four and five tabs come from two switches; four arise in two ways with different tabs.
  const Case cases[] = {
      {true, false, {kTabBuddies, kTabOrganization, kTabSearch}},
      {false, false, {kTabRooms, kTabBuddies, kTabOrganization, kTabSearch}},
      {false, true, {kTabRooms, kTabBuddies, kTabAgency, kTabOrganization, kTabSearch}},
      {true, true, {kTabBuddies, kTabAgency, kTabOrganization, kTabSearch}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tabs.size());
    store_->SetConfigValue("CHINESS_WALL", c.barrier ? "Y" : "N");
    Install("TREE", "USE_AGENCY_GROUP_LIST_VIEW", c.agency ? "Y" : "N");
    CSelectTalkUserView& view = Open(1);
    EXPECT_EQ(view.BandTabs(), c.tabs);
    CRect client;
    view.GetClientRect(&client);
    // The division drops the remainder: at a width of 598, four tabs are 149 wide and would end at
    // 596. The last tab therefore has to reach the full width, which the check of its right edge
    // covers.
    const int width = client.Width() / static_cast<int>(c.tabs.size());
    EXPECT_EQ(view.TabRect(1), CRect(width, 35, 2 * width, 72));
    EXPECT_EQ(view.TabRect(static_cast<int>(c.tabs.size()) - 1).right, client.Width());
    EXPECT_EQ(view.TabAt(width + width / 2), c.tabs[1]);
    EXPECT_EQ(view.TabAt(width), -1);  // a border belongs to no tab
    // A tab missing from the band must not be reachable through SelectTab either.
    if (c.barrier) {
      view.SelectTab(kTabRooms);
      EXPECT_NE(view.GetCurrentTab(), kTabRooms);
    }
  }
  Install("TREE", "USE_AGENCY_GROUP_LIST_VIEW", "N");
  // The barrier is still on from the last case, yet the second generation keeps its room tab.
  EXPECT_EQ(Open(2).BandTabs(), (std::vector<short>{kTabRooms, kTabBuddies, kTabOrganization, kTabSearch}));
}

TEST_F(SharePickerTest, TheLayoutOfBothGenerations) {
  // Gives a control's rectangle in the client coordinates of its own parent, the system in which
  // the layout is expressed.
  auto place = [](CWnd& control) {
    CRect rect;
    control.GetWindowRect(&rect);
    control.GetParent()->ScreenToClient(&rect);
    return rect;
  };
  CSelectTalkUserView& first = Open(1);
  CRect client;
  first.GetClientRect(&client);
  // The frame's border takes one pixel on each side, so 600 x 500 leaves 598 x 498. The positions
  // below are derived from these sizes.
  ASSERT_EQ(client.Size(), CSize(598, 498));
  const int W = client.Width(), H = client.Height();
  // At 598 x 498 the results end at 438 and the picked users begin at 439, which leaves a divider
  // one pixel wide between them.
  EXPECT_EQ(place(first.Results()), CRect(0, 113, W - 160, H - 51));
  EXPECT_EQ(place(first.Picked()), CRect(W - 159, 113, W, H - 51));
  EXPECT_EQ(place(first.RoomList()), CRect(0, 74, W, H - 51));
  EXPECT_EQ(place(first.OrgTree()), CRect(0, 78, W - 160, H - 51));
  EXPECT_EQ(place(first.Button(CSelectTalkUserView::kGroup)), CRect(W / 2 - 30, H - 40, W / 2 + 30, H - 10));
  EXPECT_EQ(place(first.SearchTypeBox()), CRect(10, 82, 80, 108));

  CSelectTalkUserView& second = Open(2);
  second.GetClientRect(&client);
  ASSERT_EQ(client.Size(), CSize(398, 545));
  const int W2 = client.Width(), H2 = client.Height();
  // The picked list starts lower on the search tab, at 165 instead of 116, so the tab is chosen
  // before each measurement. Both heights end at the same line: 165 + 298 and 116 + 347 are 463,
  // where the room list ends too.
  second.SelectTab(kTabSearch);
  EXPECT_EQ(place(second.Picked()), CRect(W2 - 146, 165, W2 - 21, 165 + H2 - 247));
  second.SelectTab(kTabBuddies);
  EXPECT_EQ(place(second.Picked()), CRect(W2 - 146, 116, W2 - 21, 116 + H2 - 198));
  EXPECT_EQ(place(second.RoomList()), CRect(21, 86, W2 - 21, H2 - 82));
}

// The search row ends left of the divider between the results and the picked users: the
// search button, at its picture's size, lies beside the edit and clear of the divider,
// and is as high as the edit.
TEST_F(SharePickerTest, TheSearchButtonStaysLeftOfTheListsDivider) {
  CSelectTalkUserView& view = Open(1);
  view.SelectTab(kTabSearch);
  CRect client;
  view.GetClientRect(&client);
  // The results end here as well, at 438 for a client width of 598.
  const int divider = client.Width() - 160;
  auto place = [&view](CWnd& control) {
    CRect rect;
    control.GetWindowRect(&rect);
    view.ScreenToClient(&rect);
    return rect;
  };
  const CRect button = place(view.Button(CSelectTalkUserView::kSearch));
  const CRect edit = place(view.SearchEdit());
  EXPECT_LE(button.right, divider);
  EXPECT_GE(button.left, edit.right);
  EXPECT_EQ(button.Height(), edit.Height());
}

TEST_F(SharePickerTest, TheSearchChecks) {
  struct Case {
    const char* what;
    int type;  // position in the search-type box
    const char16_t* word;
    int total;
    const char16_t* notice;  // empty: the search goes out
  };
  // The length rule gives way when total search is on, while the phone type at position 4 accepts
  // digits and dashes and refuses letters. An empty notice stands for a search that is sent.
  const Case cases[] = {
      {"no word", 0, u"", 0, u"검색어를 입력하세요"},
      {"one character", 0, u"김", 0, u"검색어를 두 자 이상 입력하세요"},
      {"one character with total search", 0, u"김", 1, u""},
      {"a letter in a phone number", 4, u"12a4", 0,
       u"전화번호 검색시에는 숫자만 입력 가능합니다. \n\r다시 입력해 주세요."},
      {"digits and dashes", 4, u"02-1234", 0, u""},
      {"a name", 0, u"김민", 0, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Switches().useTotalSearch = c.total;
    CSelectTalkUserView& view = Open(1);
    // The type is chosen through the message the combo box sends, before the word is entered and
    // the search is run.
    view.SendMessage(UM_COMBO_SELECTED, static_cast<WPARAM>(c.type), 0);
    view.SearchEdit().SetText(QString::fromUtf16(c.word));
    alerts_.clear();
    view.OnSearch();
    const CString notice = QString::fromUtf16(c.notice);
    EXPECT_EQ(alerts_, notice.isEmpty() ? CStringArray{} : CStringArray{notice});
    // The search button stays disabled while a search is under way, so its state shows whether the
    // word was refused or the search went out.
    EXPECT_EQ(view.Button(CSelectTalkUserView::kSearch).IsWindowEnabled() == FALSE, notice.isEmpty());
  }
  Switches().useTotalSearch = 0;
}

// Return in the search box runs one search: the frame's, not a second from the box.
// A one-letter word is refused with a notice each time a search is tried.
TEST_F(SharePickerTest, OneReturnRunsOneSearch) {
  CSelectTalkUserView& view = Open(1);
  view.SearchEdit().SetText(QStringLiteral(u"김"));
  view.SearchEdit().InnerEdit().SetFocus();
  // Posted, so that the key goes through the message queue like a typed one. Two searches would
  // each refuse the single letter and leave two notices.
  view.SearchEdit().InnerEdit().PostMessage(WM_KEYDOWN, VK_RETURN, 0);
  listtest::PumpFor(50);
  EXPECT_EQ(alerts_.size(), 1);
}

TEST_F(SharePickerTest, RepliesMustNameTheSearchWordAndTheEndSortsOrTheTimeOutStops) {
  User choi, lee;
  choi.id = "choi";
  choi.info = QStringLiteral(u"최민수#부장#기획팀");
  lee.id = "lee";
  lee.info = QStringLiteral(u"이서연#대리#개발팀");
  CSelectTalkUserView& view = Open(1);
  view.SearchEdit().SetText(QStringLiteral(u"민수"));
  view.OnSearch();
  // The user goes as a plain pointer, which is enough because the message is sent and handled
  // before the call returns; the key is handed over to the receiver.
  auto reply = [&](const User& user, const CString& key) {
    qv::SendOwnedInLParam(view.GetSafeHwnd(), UM_SEARCH_USER, reinterpret_cast<WPARAM>(&user),
                        std::make_unique<CString>(key));
  };
  // Lee's name does not contain the search word, but the reply is accepted: the key that comes
  // with it decides, not the user's data.
  reply(lee, QStringLiteral(u"민수"));
  reply(choi, QStringLiteral(u"민수"));
  reply(lee, QStringLiteral(u"예전"));  // an older search's reply
  // Three replies give two rows, since the one with the older key is dropped.
  EXPECT_EQ(view.Results().GetRowCount(), 2);
  // The end message closes the search: it sorts the rows, which puts "choi" before "lee" although
  // lee answered first, and enables the button again.
  qv::SendOwnedInLParam(view.GetSafeHwnd(), UM_SEARCH_END, 0, std::make_unique<CString>("end"));
  EXPECT_EQ(view.Results().RowUserId(0), "choi");  // sorted by the sort key (the id)
  EXPECT_TRUE(view.Button(CSelectTalkUserView::kSearch).IsWindowEnabled());
  EXPECT_TRUE(alerts_.isEmpty());

  // The time-out with nothing found.
  view.SearchEdit().SetText(QStringLiteral(u"없는사람"));
  view.OnSearch();
  // The timer message is sent directly, which runs the time-out at once instead of waiting for it.
  view.SendMessage(WM_TIMER, CSelectTalkUserView::kSearchTimer, 0);
  EXPECT_EQ(alerts_, CStringArray{QStringLiteral(u"검색 결과가 없습니다.")});
  EXPECT_TRUE(view.Button(CSelectTalkUserView::kSearch).IsWindowEnabled());
}

TEST_F(SharePickerTest, TheEndChecksInTheirOrder) {
  PutUser("lee", QStringLiteral(u"이서연#대리#개발팀"));
  struct Case {
    const char* what;
    bool pick;
    bool meFc;
    bool barrier;
    const char16_t* notice;
  };
  // Each refused case also fails the checks that come later where it can, so the single notice
  // proves which check runs first. The first case fails them all and still reports only that
  // nobody is picked.
  const Case cases[] = {
      {"nobody picked", false, true, true, u"대화 상대를 선택하세요."},
      {"an FC user with a non-FC pick", true, true, true, u"해당 권한이 없습니다."},
      {"the barrier with an unavailable user", true, false, true,
       u"파일 전송이 제한된 부서의 사용자가 포함되어 있습니다."},
      {"all checks passed", true, false, false, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PutUser("kim", c.meFc ? QStringLiteral(u"김민수#대표#경영########FC") : QStringLiteral(u"김민수#대표#경영"));
    store_->SetConfigValue("CHINESS_WALL", c.barrier ? "Y" : "N");
    // Changed in the store's own record before Open, together with the barrier, so the picker
    // meets both at once.
    if (User* lee = store_->FindUser("lee")) lee->talkAvailability = c.barrier ? 1 : 2;
    CSelectTalkUserView& view = Open(1);
    if (c.pick) Pick(view, "lee");
    // Emptied after opening, so only what the end command does is counted.
    alerts_.clear();
    ClearForwardJobs();
    view.SendMessage(WM_COMMAND, CSelectTalkUserView::kGroup, 0);
    const CString notice = QString::fromUtf16(c.notice);
    EXPECT_EQ(alerts_, notice.isEmpty() ? CStringArray{} : CStringArray{notice});
    // A refused end must leave no job behind, not merely show its notice.
    EXPECT_EQ(Jobs(), notice.isEmpty() ? CStringArray{"chat-1@lee"} : CStringArray{});
    if (notice.isEmpty()) {
      EXPECT_TRUE(Closing());
      // The frame has deleted itself, so the pointer is dropped before the next Open.
      frame_ = nullptr;
    }
  }
}

// The broken picture is the second of three items, so the test shows that the pass goes on after a
// failure instead of ending there.
TEST_F(SharePickerTest, EverySupportedItemGoesAndABrokenPictureKeepsThePickerOpen) {
  const QString good = folders_.Path("first.txt"), broken = folders_.Path("broken.png"),
                picture = folders_.Path("third.png");
  QFile text(good);
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("hello");
  text.close();
  QFile bad(broken);
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("not a picture");
  bad.close();
  // A real picture with the same extension as the broken file, so the two differ only in content.
  QImage(8, 8, QImage::Format_ARGB32).save(picture);
  for (UINT command : {CSelectTalkUserView::kOneToOne, CSelectTalkUserView::kGroup}) {
    SCOPED_TRACE(command);
    // The first file comes with the opening; the other two join the open picker through the
    // message below.
    CSelectTalkUserView& view = Open(1, good, "NULL");
    for (const QString& path : {broken, picture})
      qv::SendOwnedInLParam(view.GetSafeHwnd(), UM_ADD_SHARE_FILE, 1, std::make_unique<CString>(path));
    Pick(view, "lee");
    alerts_.clear();
    ClearForwardJobs();
    view.SendMessage(WM_COMMAND, command, 0);
    // With one user picked, both commands give the same two jobs.
    EXPECT_EQ(Jobs(), (CStringArray{good + "@lee", picture + "@lee"}));
    ASSERT_EQ(alerts_.size(), 1);
    EXPECT_TRUE(alerts_[0].endsWith("\n" + broken));
    // Only the item that failed stays, so pressing the button again does not share the other two a
    // second time.
    EXPECT_EQ(view.ShareItems(), CStringArray{broken});
    EXPECT_FALSE(Closing());
  }
}

TEST_F(SharePickerTest, TheRoomTabSharesTheTickedRoomOnly) {
  MakeRoom("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"), "20260101120000");
  LoadModel();
  for (int variant : {1, 2}) {
    SCOPED_TRACE(variant);
    CSelectTalkUserView& view = Open(variant);
    CSelectableRoomList& rooms = view.RoomList();
    ASSERT_EQ(rooms.GetRowCount(), 1);
    rooms.SendMessage(UM_LIST_SELECT, 0, 0);
    // The second click takes the tick away, so OK must refuse although the room was ticked before.
    rooms.SendMessage(UM_LIST_SELECT, 0, 0);  // unticked again
    alerts_.clear();
    view.SendMessage(WM_COMMAND, CSelectTalkUserView::kOk, 0);
    EXPECT_EQ(alerts_, CStringArray{QStringLiteral(u"공유대상을 선택해주세요.")});
    EXPECT_TRUE(ForwardJobs().empty());
    // The refusal left the picker open and usable: the same list is ticked again and the next OK
    // succeeds.
    rooms.SendMessage(UM_LIST_SELECT, 0, 0);
    view.SendMessage(WM_COMMAND, CSelectTalkUserView::kOk, 0);
    EXPECT_EQ(Jobs(), CStringArray{"chat-1@kim_lee"});
    EXPECT_TRUE(Closing());
    // The closed frame is forgotten before the loop opens the second generation.
    frame_ = nullptr;
    ClearForwardJobs();
  }
}

TEST_F(SharePickerTest, TheSecondGenerationRefusesAnEndWithNobody) {
  // The first end is refused and the picker stays open, so the same view takes the user and ends
  // on the second try.
  CSelectTalkUserView& view = Open(2);
  view.SendMessage(WM_COMMAND, CSelectTalkUserView::kGroup, 0);
  EXPECT_EQ(alerts_, CStringArray{QStringLiteral(u"대화 상대를 선택하세요.")});
  EXPECT_TRUE(ForwardJobs().empty());
  Pick(view, "lee");
  view.SendMessage(WM_COMMAND, CSelectTalkUserView::kGroup, 0);
  EXPECT_EQ(Jobs(), CStringArray{"chat-1@lee"});
  EXPECT_TRUE(Closing());
  frame_ = nullptr;
}

TEST_F(SharePickerTest, TicksInTheResultsReachTheStripAndAChipRemovalUnticks) {
  User lee;
  lee.id = "lee";
  lee.info = QStringLiteral(u"이서연#대리#개발팀");
  PutUser("lee", lee.info);
  CSelectTalkUserView& view = Open(1);
  view.SearchEdit().SetText(QStringLiteral(u"서연"));
  view.OnSearch();
  qv::SendOwnedInLParam(view.GetSafeHwnd(), UM_SEARCH_USER, reinterpret_cast<WPARAM>(&lee),
                        std::make_unique<CString>(QStringLiteral(u"서연")));
  // The tick reaches the picked list by way of the queue, hence the wait before its rows are read.
  view.Results().SendMessage(UM_LIST_SELECT, 0, 0);
  ASSERT_TRUE(listtest::PumpUntil([&] { return view.Picked().GetRowCount() == 1; }));
  EXPECT_EQ(view.Picked().GetItemText(0, 0), "lee");
  EXPECT_TRUE(view.OrgTree().IsTicked("lee"));  // the trees share the checks
  qv::SendOwned(view.GetSafeHwnd(), UM_SELECTED_USER_REMOVED, std::make_unique<CString>("lee"));
  // The results have lost the tick when the message returns, whereas the picked list's row is
  // waited for.
  EXPECT_FALSE(view.Results().IsUserChecked("lee"));
  ASSERT_TRUE(listtest::PumpUntil([&] { return view.Picked().GetRowCount() == 0; }));
}

TEST_F(SharePickerTest, TheOpenPickerHandleGoesWithThePicker) {
  CSelectTalkUserView& view = Open(1);
  // Taken before Close, since the view cannot be asked once the picker is gone.
  const HWND handle = view.GetSafeHwnd();
  EXPECT_EQ(RegisteredWindowHandle(RegisteredWindow::kSharePicker), handle);
  Close();
  EXPECT_EQ(RegisteredWindowHandle(RegisteredWindow::kSharePicker), HWND(0));
}

// "내목록 추가" of a results row goes to the main view, which passes it on to the users
// tab; with no main view its record is freed.
TEST_F(SharePickerTest, AddingAResultToMyListGoesToTheMainView) {
  CSelectTalkUserView& view = Open(1);
  const auto addLee = [&view] {
    qv::SendOwned(view.GetSafeHwnd(), UM_TREE_ADD_USERS,
                  std::make_unique<UserIdsAndNames>(UserIdsAndNames{"lee", QStringLiteral(u"이서연")}));
  };
  SetMainViewWindow(0);
  // Nothing is delivered here and nothing is checked; a record that was not freed would show in a
  // run with leak checking.
  addLee();
  listtest::RecordingParent mainView;
  ASSERT_TRUE(mainView.Make(10, 10));
  SetMainViewWindow(mainView.GetSafeHwnd());
  addLee();
  ASSERT_TRUE(listtest::PumpUntil([&] { return mainView.Of(UM_TREE_ADD_USERS).size() == 1; }));
  const listtest::Sent sent = mainView.Of(UM_TREE_ADD_USERS)[0];
  // Takes the record over from the message, so it is freed at the end of the test.
  const UserIdsAndNames users = qv::TakePostedValue<UserIdsAndNames>(sent.wParam);
  EXPECT_EQ(users.ids, "lee");
  EXPECT_EQ(users.names, QStringLiteral(u"이서연"));
  // The recording window ends with this test, and a handle left registered would point to a window
  // that no longer exists.
  SetMainViewWindow(0);
}

// Pictures for a person to look at, taken from the screen: run this program by hand
// under Xvfb with QT_QPA_PLATFORM=xcb and QV_SCREENSHOT_DIR set (skipped otherwise).
// Both generations open on the search tab with found users, two of them picked.
TEST_F(SharePickerTest, ScreenshotsForTheDeveloper) {
  const QString dir = qEnvironmentVariable("QV_SCREENSHOT_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "QV_SCREENSHOT_DIR is not set";
  struct Found {
    const char* id;
    const char16_t* info;
    const char* status;
  };
  const Found found[] = {{"lee", u"이서연#대리#개발팀###", "1"},
                         {"choi", u"최민수#부장#기획팀###", "0"},
                         {"park", u"박민수#사원#영업1팀###", "2"},
                         {"jung", u"정민수#과장#인사팀###", "1"}};
  std::vector<User> users;
  for (const Found& f : found) {
    User user;
    user.id = f.id;
    user.info = QString::fromUtf16(f.info);
    user.status = f.status;
    store_->Directory().PutUser(user);
    // All users are stored before the loop below sends pointers to them, so the vector does not
    // grow and move them in between.
    users.push_back(user);
  }
  // Hangul a person can read, in place of the tests' block font.
  qv::SiteValues().With([](SiteEditionValues& v) { v.defaultFontFace = QStringLiteral("Noto Sans CJK KR"); });
  Install("CLIENT", "SELECT_TALK_USER_VIEW_FIRST_TAB", "3");
  for (int variant : {1, 2}) {
    CSelectTalkUserView& view = Open(variant);
    ASSERT_EQ(view.GetCurrentTab(), kTabSearch);
    view.SearchEdit().SetText(QStringLiteral(u"민수"));
    view.OnSearch();
    for (const User& user : users)
      qv::SendOwnedInLParam(view.GetSafeHwnd(), UM_SEARCH_USER, reinterpret_cast<WPARAM>(&user),
                        std::make_unique<CString>(QStringLiteral(u"민수")));
    qv::SendOwnedInLParam(view.GetSafeHwnd(), UM_SEARCH_END, 0, std::make_unique<CString>("end"));
    // The rows are picked by position after the end message has sorted them, not in the order of
    // the table above.
    for (int row : {0, 2}) view.Results().SendMessage(UM_LIST_SELECT, static_cast<WPARAM>(row), static_cast<LPARAM>(row));
    ASSERT_TRUE(listtest::PumpUntil([&] { return view.Picked().GetRowCount() == 2; }));
    // Gives the windows time to paint before the screen is copied.
    listtest::PumpFor(300);
    // Window 0 stands for the whole screen, so the picture shows what is really visible there.
    QGuiApplication::primaryScreen()->grabWindow(0).save(dir + QStringLiteral("/share_picker_%1.png").arg(variant));
  }
  Install("CLIENT", "SELECT_TALK_USER_VIEW_FIRST_TAB", "");
}

}  // namespace

namespace {

// The organisation tab's rows are made when it is first shown, from the copy taken at
// opening and what the chart relayed since; the room tab's controls are made with it.
TEST_F(SharePickerTest, TheTreeRowsAndTheRoomTabAreMadeWhenFirstShown) {
  // The trees work with this store, so it is set before the first one is made.
  SetServerDatabaseStore(store_);
  CWnd holder;
  CUTreeView chart;
  ASSERT_NO_FATAL_FAILURE(MakeSourceTree(holder, chart, 1001, "part"));
  chart.AddGroup("D1", "0", QStringLiteral(u"개발팀"), "1", "6", 0, 1, FALSE);
  chart.AddUser("lee", "D1", QStringLiteral(u"이서연#대리#개발팀"), "1", CString(), "1", CString(), "0", CString(),
                CString(), CString(), CString());
  // The picker finds the chart by its registered handle, so it must be registered before Open.
  RegisterWindowHandle(RegisteredWindow::kOrganizationTree, chart.GetSafeHwnd());
  for (int variant : {1, 2}) {
    SCOPED_TRACE(variant);
    CSelectTalkUserView& view = Open(variant);
    ASSERT_EQ(view.GetCurrentTab(), kTabSearch);
    EXPECT_EQ(view.OrgTree().GetUserArray().size(), 1u);  // copied at opening
    // The users are already copied while the rows are not made yet, so the two counts differ until
    // the tab is shown.
    EXPECT_EQ(view.OrgTree().GetRowCount(), 0);
    // A user the chart gains while the tab is unseen reaches the copy.
    User park;
    park.id = "park";
    park.partId = "D1";
    park.info = QStringLiteral(u"박지훈#과장#개발팀");
    // Goes to the picker's copy only; the chart keeps its one user, which is why the second pass
    // again starts with one.
    view.OrgTree().SendMessage(UM_TREE_USER_ADDED, reinterpret_cast<WPARAM>(new User(park)), kLinkedTreeCopy);
    view.SelectTab(kTabOrganization);
    const int rows = view.OrgTree().GetRowCount();
    EXPECT_GE(rows, 1);
    view.SelectTab(kTabSearch);
    view.SelectTab(kTabOrganization);
    EXPECT_EQ(view.OrgTree().GetRowCount(), rows);  // built once
    // Users have rows only under an expanded part, so it is opened before they are looked for.
    view.OrgTree().ExpandPart(view.OrgTree().FindRow("D1", CString(), TRUE), "D1");
    EXPECT_GE(view.OrgTree().FindRow("park", "D1", FALSE), 0);
    EXPECT_GE(view.OrgTree().FindRow("lee", "D1", FALSE), 0);

    view.SelectTab(kTabRooms);
    EXPECT_TRUE(view.RoomList().IsWindowVisible());
    EXPECT_TRUE(view.Button(CSelectTalkUserView::kOk).IsWindowVisible());
  }
  // The picker goes first, because its copy is linked to the chart; then the handle is taken back
  // and the chart destroyed before its holder.
  Close();
  RegisterWindowHandle(RegisteredWindow::kOrganizationTree, 0);
  chart.DestroyWindow();
  holder.DestroyWindow();
  SetServerDatabaseStore(nullptr);
}

// The buddy tab's tree is made when the tab first shows, holding the copy of the users
// tab's buddy list taken at opening (a buddy added later is not in it), laid out where
// the trees go and ticking into the lists the results share.
TEST_F(SharePickerTest, TheBuddyTreeIsMadeWhenItsTabFirstShowsWithTheCopyOfTheOpening) {
  SetServerDatabaseStore(store_);
  CWnd holder;
  CUTreeView buddies;
  ASSERT_NO_FATAL_FAILURE(MakeSourceTree(holder, buddies, 1002, "group"));
  buddies.AddGroup("G1", "0", QStringLiteral(u"친구"), "1", "6", 0, 1, FALSE);
  buddies.AddUser("choi", "G1", QStringLiteral(u"최유리#사원#영업팀"), "1", CString(), "1", CString(), "0", CString(),
                  CString(), CString(), CString());
  RegisterWindowHandle(RegisteredWindow::kBuddyTree, buddies.GetSafeHwnd());
  for (int variant : {1, 2}) {
    SCOPED_TRACE(variant);
    CSelectTalkUserView& view = Open(variant);
    ASSERT_EQ(view.GetCurrentTab(), kTabSearch);
    // Added after Open, so this user must be missing from the copy although the source tree has
    // him.
    buddies.AddUser("han", "G1", QStringLiteral(u"한도윤#주임#영업팀"), "2", CString(), "1", CString(), "0", CString(),
                    CString(), CString(), CString());
    view.SelectTab(kTabBuddies);
    CUTreeCtrl& tree = view.BuddyTree();
    ASSERT_NE(tree.GetSafeHwnd(), 0u);
    EXPECT_TRUE(tree.IsWindowVisible());
    CRect treeRect, orgRect;
    tree.GetWindowRect(&treeRect);
    view.OrgTree().GetWindowRect(&orgRect);
    // The buddy tree did not exist when the picker was laid out, so it has to be given the chart's
    // place when it is made.
    EXPECT_EQ(treeRect, orgRect);
    EXPECT_FALSE(treeRect.IsRectEmpty());
    ASSERT_EQ(tree.GetUserArray().size(), 1u);
    EXPECT_EQ(tree.GetUserArray()[0]->id, "choi");
    tree.ExpandPart(tree.FindRow("G1", CString(), TRUE), "G1");
    EXPECT_GE(tree.FindRow("choi", "G1", FALSE), 0);
    // A negative row means that the user is not in the tree.
    EXPECT_LT(tree.FindRow("han", "G1", FALSE), 0);
    tree.TickUser("choi", QStringLiteral(u"최유리"));
    // A tick in this late-made tree shows up in the results' checks, because both work on the same
    // lists.
    EXPECT_TRUE(view.Results().CheckedIds().contains("choi"));
    // Removed from the source so that the second generation's copy also starts with one user.
    buddies.RemoveUser("han", "G1", FALSE);
  }
  // The picker closes before its source tree and the store are taken away.
  Close();
  RegisterWindowHandle(RegisteredWindow::kBuddyTree, 0);
  buddies.DestroyWindow();
  holder.DestroyWindow();
  SetServerDatabaseStore(nullptr);
}

}  // namespace
