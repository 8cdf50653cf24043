// The first-generation user picker made through its opener and the window factory
// over the real local store: the frame's size, place and reuse by title and preset
// ids; presets fixed or removable; tabs by function keys and the band, refused tabs;
// the search refusals, the echo rule, the end and the time-out; checks, the proxy
// replacement, chip removal and delete all; the confirmation rules in their order and
// the answers (message, keyed message, record text).
#include <QWidget>

#include "chat/rooms/room_fixture.h"
#include "common/alert_box.h"
#include "common/site_code.h"
#include "common/user_ids_and_names.h"
#include "common/window_factory.h"
#include "net/directory_messages.h"
#include "org/picker_tree_messages.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "support/geometry_printers.h"
#include "users/pickers/search_result2.h"
#include "users/pickers/user_picker_window.h"

namespace {

// The opener's window: keeps the answers' texts (and takes the records, as the callers do).
class AnswerOwner : public CWnd {
 public:
  // The rectangle (40,20)-(700,560) is 660 by 540 with its middle at (370,290), which the centring
  // test counts on.
  BOOL Make() {
    return CreateEx(0, QStringLiteral("QvPickerOwner"), QStringLiteral("owner"), WS_POPUP, CRect(40, 20, 700, 560),
                    nullptr, 0);
  }
  // Both answers carry a heap record in wParam, and TakePostedValue takes it over, so each message
  // may be unpacked only once. The number kept in front of the text tells the two messages apart:
  // "66|ids|names" for the plain answer, "309|ids|key" for the keyed one. Other messages go to the
  // base class.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_USER + 66) {
      const UserIdsAndNames users = qv::TakePostedValue<UserIdsAndNames>(wParam);
      answers << "66|" + users.ids + "|" + users.names;
      return 0;
    }
    if (message == WM_USER + 309) {
      const UserIdsForKey users = qv::TakePostedValue<UserIdsForKey>(wParam);
      answers << "309|" + users.ids + "|" + users.key;
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  CStringArray answers;
};

// The picker is driven by the messages its lists, search and buttons would send, and the results
// are read from three places: the strip of chips, the alert texts in alerts_ and the answers kept
// by owner_. The signed-in user is kim.
class UserPickerTest : public roomtest::RoomPageTest {
 protected:
  void SetUp() override {
    RoomPageTest::SetUp();
    // The alert's text is kept and null is returned in place of a window, so a refusal opens no
    // box that would have to be closed.
    CUWindowFactory::GetInstance().SetAlertWindowCreator([this](const ALERT_WINDOW_PARAM& p) -> IOpenFrame* {
      alerts_ << p.text;
      return nullptr;
    });
    InstallUserPickerCreator();
    // The picker asks this lookup for the details of an id it has no name for. An unknown id gives
    // false, and the picker then falls back on the id itself, as "ghost" does in the presets test.
    SetUserInfoLookup([](const CString& id, CString& info) {
      const User* user = CDBEmulator::GetInstance().FindUser(id);
      if (user == nullptr) return false;
      info = user->info;
      return true;
    });
    // The last piece, item 10 counted from zero, is "N" here. The tab test later puts another
    // value in that same item to take rights away.
    PutUser("kim", QStringLiteral(u"김민수#대표#경영#####-###N"));
    Switches().multiSearch = 0;
    Switches().useTotalSearch = 0;
    ASSERT_TRUE(owner_.Make());
  }
  // The frames go first and the queue is pumped while the owner still exists, so a posted answer
  // finds its window. The factory, lookup and site code outlive a single test, so each is put back
  // here.
  void TearDown() override {
    CloseAll();
    listtest::PumpFor(20);
    owner_.DestroyWindow();
    CUWindowFactory::GetInstance().SetWindowCreator(WindowKind::UserPicker, nullptr);
    // The installed creator holds this fixture's pointer and would write into a dead alerts_ if it
    // stayed after the test.
    CUWindowFactory::GetInstance().SetAlertWindowCreator({});
    SetUserInfoLookup(nullptr);
    SetSiteCode(CString());
    // The second-generation test sets variant 2, and without this line the tests after it would
    // open that picker.
    CUWindowFactory::GetInstance().SetVariant(WindowKind::UserPicker, 1);
    RoomPageTest::TearDown();
  }
  // The owner is passed for both window arguments, so the answer of a plain request lands in
  // owner_.answers.
  SELECT_USER_REQUEST Plain(const CString& title = QStringLiteral(u"대화 사용자 초대")) {
    return SELECT_USER_REQUEST::Plain(title, owner_.GetSafeHwnd(), owner_.GetSafeHwnd());
  }
  // The settings cache is dropped before the opening so that values just installed are seen. The
  // cast goes to the interface because the frame may be of either generation. The returned view
  // belongs to its frame and must not be used once that frame has closed. A reused frame may be
  // listed twice in frames_, which CloseAll allows for.
  CSelectUserView& Open(const SELECT_USER_REQUEST& request) {
    ClearIniValueCache();
    const HWND hwnd = OpenUserPicker(request);
    EXPECT_NE(hwnd, HWND(0));
    auto* frame = dynamic_cast<CSelectUserWindowInterface*>(CWnd::FromHandle(hwnd));
    frames_.push_back(hwnd);
    return frame->PickerView();
  }
  // A frame that closed itself after a confirmed answer is still listed, hence the IsWindow test
  // before destroying.
  void CloseAll() {
    for (HWND hwnd : frames_)
      if (::IsWindow(hwnd)) ::DestroyWindow(hwnd);
    frames_.clear();
  }
  // The closing runs through the message queue, so the caller has to pump until the handle is
  // dead. False means the wait ran out.
  bool Closed(HWND frame) {
    return listtest::PumpUntil([&] { return !::IsWindow(frame); });
  }
  // Dropping the cache makes the new value count for a view that is already open too, which the
  // second-generation test needs for its public-details setting.
  void Install(const char* section, const char* key, const QString& value) {
    folders_.Installed("Client.ini", section, key, value);
    ClearIniValueCache();
  }
  // This does what a tick in one of the lists does: the text is "id<tab>name" and wParam is 1 for
  // on and 0 for off. The string is handed over with the message. It does not set the check mark
  // in the results list, so tests that look at that mark call AddChecked themselves.
  static void Tick(CSelectUserView& view, const CString& id, const CString& name, bool on = true) {
    qv::SendOwned(view.GetSafeHwnd(), UM_PICKER_TICKED, std::make_unique<CString>(id + "\t" + name), on ? 1 : 0);
  }
  // The ids come in the strip's own order, which the answer to the owner follows as well.
  static CStringArray Strip(CSelectUserView& view) {
    CStringArray ids, names;
    view.Picked().GetUserIdsAndNames(ids, names);
    return ids;
  }
  // The user is a local lent by pointer in wParam, which works only because the message is sent
  // and handled before this method returns. The echo string is handed over; it holds the word of
  // the search that the row belongs to.
  static void Row(CSelectUserView& view, const CString& id, const CString& info, const CString& echo) {
    User user;
    user.id = id;
    user.status = "1";
    user.info = info;
    qv::SendOwnedInLParam(view.GetSafeHwnd(), UM_SEARCH_USER, reinterpret_cast<WPARAM>(&user),
                        std::make_unique<CString>(echo));
  }

  AnswerOwner owner_;
  CStringArray alerts_;
  std::vector<HWND> frames_;
};

TEST_F(UserPickerTest, OpensCentredOnItsWindowAndIsFoundAgainByTitleAndPresets) {
  CSelectUserView& first = Open(SELECT_USER_REQUEST::WithPresets(CString(), "lee", CString(), owner_.GetSafeHwnd(),
                                                                 owner_.GetSafeHwnd()));
  CWnd* frame = first.GetParent();
  CRect rect;
  frame->GetWindowRect(&rect);
  // The owner's middle is (370,290) and half of 604 by 500 is 302 by 250, so the corner is at
  // (68,40).
  EXPECT_EQ(rect.left, 370 - 302);
  EXPECT_EQ(rect.top, 290 - 250);
  EXPECT_EQ(rect.Size(), CSize(604, 500));
  // The request had an empty title, so the frame shows its default caption.
  EXPECT_EQ(frame->GetWindowText(), QStringLiteral(u"사용자 추가"));
  EXPECT_EQ(static_cast<CSelectUserWindow*>(frame)->GetWindowKind(), WINDOW_KIND_SELECT_USER);
  // The names ("x") and the windows differ from the first request, yet the same frame comes back:
  // only the title and the preset ids are compared.
  const HWND again = OpenUserPicker(SELECT_USER_REQUEST::WithPresets(CString(), "lee", "x", 0, 0));
  EXPECT_EQ(again, frame->GetSafeHwnd());
  EXPECT_NE(OpenUserPicker(SELECT_USER_REQUEST::WithPresets(CString(), "lee,park", CString(), 0, 0)), again);
  // The call above already opened the "lee,park" frame. The same request is made once more to get
  // its handle for CloseAll.
  frames_.push_back(OpenUserPicker(SELECT_USER_REQUEST::WithPresets(CString(), "lee,park", CString(), 0, 0)));
}

// The close button is exactly one frame of its picture, so that its glyph is drawn
// whole: a button of another size stretches the frame in three slices.
TEST_F(UserPickerTest, TheCloseButtonIsOneFrameOfItsPicture) {
  CSelectUserView& view = Open(SELECT_USER_REQUEST::WithPresets(CString(), CString(), CString(), owner_.GetSafeHwnd(),
                                                                owner_.GetSafeHwnd()));
  CUSkinButton& close = view.Button(CSelectUserView::kClose);
  CRect place;
  close.GetWindowRect(&place);
  EXPECT_EQ(place.Size(), CSize(20, 20));
  EXPECT_EQ(CSize(close.GetImageWidth(), close.GetImageHeight()), place.Size());
}

// Presets go to the strip and the checks; fixed ones cannot be unchecked; a missing
// name takes the cached one, else the id; empty pieces between commas are kept.
TEST_F(UserPickerTest, PresetsAreFixedOrRemovable) {
  for (int removable : {0, 1}) {
    SCOPED_TRACE(removable);
    CloseAll();
    // The title is "0" or "1", so each pass asks for a window of its own and cannot be given the
    // other pass's frame.
    SELECT_USER_REQUEST request = SELECT_USER_REQUEST::WithPresets(
        QString::number(removable), "lee,ghost,,park", QStringLiteral(u"서연"), owner_.GetSafeHwnd(), 0);
    request.presetsRemovable = removable;
    CSelectUserView& view = Open(request);
    CStringArray ids, names;
    view.Picked().GetUserIdsAndNames(ids, names);
    EXPECT_EQ(ids, (CStringArray{"lee", "ghost", "", "park"}));
    // One name is given for four ids. It goes to the first, "ghost" is in no record and shows its
    // id, the empty piece stays empty, and park's name comes from the stored record.
    EXPECT_EQ(names, (CStringArray{QStringLiteral(u"서연"), "ghost", "", QStringLiteral(u"박지훈")}));
    EXPECT_EQ(view.Picked().GetItemText(0, CPickedUserStrip::kCellState), removable ? "1" : "0");
    // The removal is asked for in both passes. With fixed presets it is refused and the check
    // stays; with removable ones it goes.
    view.Results().RemoveChecked("lee", FALSE);
    EXPECT_EQ(view.Results().IsUserChecked("lee"), removable == 0);
  }
}

// The first-tab setting counts places in the band and not kinds of tab: "2" opens the organization
// tab when the agency tab is off, but the agency tab when it is on, which moves the organization
// to "3". An empty setting opens the search. The function keys count places in the same way.
TEST_F(UserPickerTest, TabsByFunctionKeysAndTheBand) {
  struct Case {
    const char* agency;
    const char* firstTab;
    short first;
    std::vector<short> byKeys;  // F1.. in order
  };
  for (const Case& c : {Case{"N", "", kPickSearch, {kPickBuddies, kPickOrganization, kPickSearch}},
                        Case{"N", "2", kPickOrganization, {kPickBuddies, kPickOrganization, kPickSearch}},
                        Case{"Y", "2", kPickAgency, {kPickBuddies, kPickAgency, kPickOrganization, kPickSearch}},
                        Case{"Y", "3", kPickOrganization, {kPickBuddies, kPickAgency, kPickOrganization, kPickSearch}}}) {
    SCOPED_TRACE(std::string(c.agency) + c.firstTab);
    CloseAll();
    Install("TREE", "USE_AGENCY_GROUP_LIST_VIEW", c.agency);
    Install("CLIENT", "SELECT_USER_VIEW_FIRST_TAB", c.firstTab);
    CSelectUserView& view = Open(Plain());
    EXPECT_EQ(view.GetCurrentTab(), c.first);
    for (size_t key = 0; key < c.byKeys.size(); ++key) {
      EXPECT_TRUE(view.OnViewKeyDown(VK_F1 + static_cast<UINT>(key)));
      EXPECT_EQ(view.GetCurrentTab(), c.byKeys[key]);
    }
  }
  // The settings of the last case are still installed, with the agency tab on and first tab "3".
  // The agency tab is switched off to get a band of three, and the buddies tab is chosen by hand
  // as a known start.
  CloseAll();
  Install("TREE", "USE_AGENCY_GROUP_LIST_VIEW", "N");
  CSelectUserView& view = Open(Plain());
  view.SelectTab(kPickBuddies);
  // 604 - 2 - 160 = 442, and a third of it in whole numbers is 147, so the boundaries lie at 147
  // and 294.
  const int slot = (604 - 2 - 160) / 3;
  // Press and release inside one slot selects it; across slots or on a boundary nothing.
  struct Press {
    int down, up;
    short tab;
  };
  // In numbers the presses are 152 to 299 and 142 to 152 (across slots), 147 to 152 (starting on a
  // boundary), 297 to 303 (inside the third slot) and 148 to 149 (inside the second). The order
  // matters: the first three must find the buddies tab still chosen, so they stand before the two
  // that change it.
  for (const Press p : {Press{slot + 5, 2 * slot + 5, kPickBuddies}, Press{slot - 5, slot + 5, kPickBuddies},
                        Press{slot, slot + 5, kPickBuddies}, Press{2 * slot + 3, 2 * slot + 9, kPickSearch},
                        Press{slot + 1, slot + 2, kPickOrganization}}) {
    SCOPED_TRACE(p.down);
    view.SendMessage(WM_LBUTTONDOWN, 1, MAKELPARAM(p.down, 50));
    view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.up, 50));
    EXPECT_EQ(view.GetCurrentTab(), p.tab);
  }
  // A class without the chart or the search is refused both, and nothing changes.
  PutUser("kim", QStringLiteral(u"김민수#대표#경영########FC"));
  view.SelectTab(kPickBuddies);
  alerts_.clear();
  // With three tabs F2 is the organization and F3 the search. Each refusal gives its own alert,
  // hence two.
  view.OnViewKeyDown(VK_F(2));
  view.OnViewKeyDown(VK_F(3));
  EXPECT_EQ(view.GetCurrentTab(), kPickBuddies);
  EXPECT_EQ(alerts_.size(), 2);
  EXPECT_EQ(alerts_.value(0), QStringLiteral(u"해당 권한이 없습니다."));
}

// A search that starts disables its button and a refused one leaves it enabled, so the button's
// state shows which of the two happened. The cases share one view, and the last one leaves a
// search for its two-letter word running, which the rows below depend on.
TEST_F(UserPickerTest, SearchRefusalsEchoRuleEndAndTimeOut) {
  struct Case {
    int type;
    const char16_t* word;
    const char16_t* refusal;  // empty: the search runs
  };
  // The first two cases are type 0 with no letter and with one letter; two letters run. Type 4
  // refuses "12 3" because of the space, while type 5 lets the hyphen in "010-12" through.
  const Case cases[] = {
      {0, u"", u"검색어를 입력하세요"},
      {0, u"이", u"검색어를 두 자 이상 입력하세요"},
      {4, u"12 3", u"전화번호 검색시에는 숫자만 입력 가능합니다. \n\r다시 입력해 주세요."},
      {5, u"010-12", u""},
      {0, u"박지", u""},
  };
  CSelectUserView& view = Open(Plain());
  for (const Case& c : cases) {
    SCOPED_TRACE(QString::fromUtf16(c.word).toStdString());
    view.SendMessage(UM_COMBO_SELECTED, static_cast<WPARAM>(c.type), 0);
    EXPECT_EQ(view.SearchTypeValue(), QString::number(c.type));
    view.SearchEdit().SetText(QString::fromUtf16(c.word));
    alerts_.clear();
    // The command goes straight to the view, so the last case starts its search even though the
    // case before it left the button disabled.
    view.SendMessage(WM_COMMAND, CSelectUserView::kSearch, 0);
    const CString refusal = QString::fromUtf16(c.refusal);
    EXPECT_EQ(alerts_, refusal.isEmpty() ? CStringArray{} : CStringArray{refusal});
    EXPECT_EQ(view.Button(CSelectUserView::kSearch).IsWindowEnabled(), !refusal.isEmpty());
  }
  // The echo equals the word of the running search, so this row is taken. The next one carries
  // another word and is dropped, which leaves one row.
  Row(view, "park", QStringLiteral(u"박지훈#과장#영업팀"), QStringLiteral(u"박지"));
  Row(view, "lee", QStringLiteral(u"이서연#대리#개발팀"), QStringLiteral(u"이서"));  // an older search's
  alerts_.clear();
  // The end of the search enables the button again. As one row has come in, no alert about an
  // empty result follows.
  qv::SendOwnedInLParam(view.GetSafeHwnd(), UM_SEARCH_END, 0, std::make_unique<CString>("end"));
  EXPECT_EQ(view.Results().GetRowCount(), 1);
  EXPECT_TRUE(alerts_.isEmpty());
  EXPECT_TRUE(view.Button(CSelectUserView::kSearch).IsWindowEnabled());
  // No end: the time-out ends the search and tells of no result.
  view.SearchEdit().SetText(QStringLiteral(u"없는사람"));
  view.SendMessage(WM_COMMAND, CSelectUserView::kSearch, 0);
  // The timer message is sent by hand so that the test need not wait for the real time-out. The
  // row found by the earlier search does not count: the alert still says there is no result.
  view.SendMessage(WM_TIMER, CSelectUserView::kSearchTimer, 0);
  EXPECT_EQ(alerts_, CStringArray{QStringLiteral(u"검색 결과가 없습니다.")});
  EXPECT_TRUE(view.Button(CSelectUserView::kSearch).IsWindowEnabled());
}

TEST_F(UserPickerTest, ChecksFollowTheStripProxyReplacesAndDeleteAllKeepsFixedAndOwn) {
  SetSiteCode("SITE31");
  SELECT_USER_REQUEST proxy = Plain();
  proxy.proxyReceiver = 1;
  CSelectUserView& one = Open(proxy);
  Tick(one, "lee", QStringLiteral(u"이서연"));
  // The mark must be set before the second tick. Otherwise the later look at lee's check would
  // pass without proving that the replacement cleared it.
  one.Results().AddChecked("lee", QStringLiteral(u"이서연"));
  // A proxy receiver is a single person, so ticking park puts lee out of the strip and takes away
  // lee's check.
  Tick(one, "park", QStringLiteral(u"박지훈"));
  EXPECT_EQ(Strip(one), CStringArray{"park"});
  EXPECT_FALSE(one.Results().IsUserChecked("lee"));
  EXPECT_TRUE(one.CountText().isEmpty());  // no count for a proxy receiver

  SELECT_USER_REQUEST room = SELECT_USER_REQUEST::WithPresets("room", "choi", CString(), 0, 0);
  CSelectUserView& view = Open(room);
  EXPECT_EQ(view.CountText(), "1");
  Tick(view, "kim", QStringLiteral(u"김민수"));
  // A group tick lists its users as "id/name" with backslashes between them. "bad" has no slash
  // and is skipped, so lee and park join choi and kim and the count becomes 4.
  qv::SendOwned(view.GetSafeHwnd(), UM_PICKER_GROUP_TICKED,
                std::make_unique<CString>(QStringLiteral(u"lee/이서연\\bad\\park/박지훈")), 1);
  EXPECT_EQ(Strip(view), (CStringArray{"choi", "kim", "lee", "park"}));
  EXPECT_EQ(view.CountText(), "4");
  Tick(view, "bad", "x\ty");  // three parts: ignored
  view.Results().AddChecked("lee", QStringLiteral(u"이서연"));
  qv::SendOwned(view.GetSafeHwnd(), UM_SELECTED_USER_REMOVED, std::make_unique<CString>("lee"));
  EXPECT_FALSE(view.Results().IsUserChecked("lee"));
  // The fixed preset choi and the signed-in kim stay in the strip, so the count goes from 4 to 2.
  // The check list is emptied all the same, even for those who stay.
  view.SendMessage(WM_COMMAND, CSelectUserView::kDeleteAll, 0);
  EXPECT_EQ(Strip(view), (CStringArray{"choi", "kim"}));
  EXPECT_TRUE(view.Results().CheckedIds().isEmpty());
  EXPECT_EQ(view.CountText(), "2");
}

// The rules in their order, then the answer to the owner in the strip's order.
TEST_F(UserPickerTest, ConfirmationRulesAndAnswers) {
  Install("CLIENT", "USE_BLOCK_MENU", "Y");
  ASSERT_TRUE(store_->InsertBlockUser("M", {"choi"}, {QStringLiteral(u"최민수")}));
  // This user tells the two barrier cases apart: the request titled "e" refuses it as a chat
  // invitation, while the one with the empty title lets it through as a note.
  User walled;
  walled.id = "wall";
  walled.info = QStringLiteral(u"벽#사원#감사팀");
  walled.talkAvailability = 0;
  walled.messageAvailability = 2;
  store_->Directory().PutUser(walled);
  // Exactly one of refusal and answer is set in each case. A refusal means one alert, no answer
  // and an open frame; an answer means no alert and a closed frame.
  struct Case {
    const char* name;
    const char* title;
    int proxy, groupRoom, barrier;
    const char* answerKey;
    std::vector<const char*> picks;
    const char16_t* refusal;
    const char* answer;
  };
  // Confirming with nobody chosen is allowed and answers with empty lists. The group-room rule
  // wants three users, so kim and lee are too few. An answer key changes the message from 66 to
  // 309 and takes the place of the names. The ids keep the order of picking: "park,lee".
  const Case cases[] = {
      {"none", "a", 0, 0, 0, "", {}, nullptr, "66||"},
      {"proxy two", "b", 1, 0, 0, "", {"lee", "park"}, u"대리 수신자는 한 명만 지정할 수 있습니다.", nullptr},
      {"proxy one", "c", 1, 0, 0, "", {"lee"}, nullptr, "66|lee|L"},
      {"group two", "d", 0, 1, 0, "", {"kim", "lee"}, u"단체대화방에서는 3명이상의 유저를 선택해주세요.", nullptr},
      {"chat barrier", "e", 0, 0, 1, "", {"kim", "wall"}, u"해당 부서의 사용자를 초대할 수 없습니다.", nullptr},
      {"note barrier passes", "", 0, 0, 1, "", {"wall", "ghost"}, nullptr, "66|wall,ghost|W,G"},
      {"blocked", "f", 0, 0, 0, "", {"lee", "choi"}, u"차단된 사용자가 포함되어 있습니다.", nullptr},
      {"keyed", "g", 0, 0, 0, "G7", {"park", "lee"}, nullptr, "309|park,lee|G7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SELECT_USER_REQUEST request = Plain(c.title);
    request.proxyReceiver = c.proxy;
    request.groupRoomRule = c.groupRoom;
    request.barrierCheck = c.barrier;
    request.answerKey = c.answerKey;
    CSelectUserView& view = Open(request);
    const HWND frame = view.GetParent()->GetSafeHwnd();
    // The users go straight into the strip, past the replacement a tick would do, so a proxy
    // request can hold two of them here. The name is the id's first letter in upper case: lee
    // becomes "L".
    for (const char* id : c.picks) view.Picked().AddUser(id, QString(QChar::fromLatin1(id[0])).toUpper(), FALSE);
    alerts_.clear();
    owner_.answers.clear();
    view.SendMessage(WM_COMMAND, CSelectUserView::kOk, 0);
    if (c.refusal != nullptr) {
      EXPECT_EQ(alerts_, CStringArray{QString::fromUtf16(c.refusal)});
      // A closing or an answer would come through the queue, so it gets 20 ms to show itself
      // before the test says there was none.
      listtest::PumpFor(20);
      EXPECT_TRUE(::IsWindow(frame));
      EXPECT_TRUE(owner_.answers.isEmpty());
      continue;
    }
    EXPECT_TRUE(alerts_.isEmpty());
    ASSERT_TRUE(Closed(frame));
    EXPECT_EQ(owner_.answers, CStringArray{QString::fromLatin1(c.answer)});
  }
  // The chat view's first line lifts the group-room minimum.
  SELECT_USER_REQUEST request = Plain(QStringLiteral(u"room"));
  request.groupRoomRule = 1;
  CSelectUserView& view = Open(request);
  const HWND frame = view.GetParent()->GetSafeHwnd();
  view.Picked().AddUser("lee", "L", FALSE);
  ::PostMessage(frame, UM_SET_GROUP_ROOM_RULE, 0, 0);
  // The message above was posted, so the rule is still 1 until the queue runs. Confirming at once
  // would meet the minimum of three with only one user chosen.
  listtest::PumpUntil([&] { return view.Request().groupRoomRule == 0; });
  owner_.answers.clear();
  view.SendMessage(WM_COMMAND, CSelectUserView::kOk, 0);
  ASSERT_TRUE(Closed(frame));
  EXPECT_EQ(owner_.answers, CStringArray{"66|lee|L"});
}

// The second generation: its size is also its smallest, a proxy request still takes
// several users, the rows of a user whose details are not public say "****", and
// delete all follows the group-room rule.
TEST_F(UserPickerTest, TheSecondGeneration) {
  // The variant has to be set before the opening, since the factory chooses the generation when it
  // makes the window.
  CUWindowFactory::GetInstance().SetVariant(WindowKind::UserPicker, 2);
  SELECT_USER_REQUEST proxy = SELECT_USER_REQUEST::WithPresets(CString(), "choi", CString(), owner_.GetSafeHwnd(), 0);
  proxy.proxyReceiver = 1;
  CSelectUserView& view = Open(proxy);
  ASSERT_TRUE(view.IsSecondGeneration());
  // The static cast relies on the check just above, which stops the test if the view is of the
  // first generation.
  auto* frame = static_cast<CSelectUserWindow2*>(view.GetParent());
  CRect rect;
  frame->GetWindowRect(&rect);
  EXPECT_EQ(rect.Size(), CSize(400, 547));
  EXPECT_EQ(CSize(frame->MinTrackWidth(), frame->MinTrackHeight()), CSize(400, 547));
  EXPECT_EQ(view.BandTabs(), (std::vector<short>{kPickBuddies, kPickOrganization, kPickSearch}));
  // The request is for a proxy receiver, yet the three ticks add up behind the preset instead of
  // replacing each other.
  Tick(view, "lee", QStringLiteral(u"이서연"));
  Tick(view, "park", QStringLiteral(u"박지훈"));
  Tick(view, "kim", QStringLiteral(u"김민수"));
  EXPECT_EQ(Strip(view), (CStringArray{"choi", "lee", "park", "kim"}));

  User hidden;
  hidden.id = "han";
  hidden.status = "1";
  hidden.info = QStringLiteral(u"한도윤#주임#영업팀###010");
  hidden.infoPublic = 0;
  store_->Directory().PutUser(hidden);
  // The row is masked when this setting is "Y" and the user's infoPublic is 0. The name stays and
  // all that follows it becomes "****".
  Install("TREE", "USE_USER_INFO_PUBLIC", "Y");
  view.SelectTab(kPickSearch);
  // A search for this word has to be running, because a row is taken only if its echo matches.
  view.SearchEdit().SetText(QStringLiteral(u"한도"));
  view.SendMessage(WM_COMMAND, CSelectUserView::kSearch, 0);
  qv::SendOwnedInLParam(view.GetSafeHwnd(), UM_SEARCH_USER, reinterpret_cast<WPARAM>(&hidden),
                        std::make_unique<CString>(QStringLiteral(u"한도")));
  ASSERT_EQ(view.Results().GetRowCount(), 1);
  EXPECT_EQ(view.Results().GetItemText(0, CSearchResult2::kName), QStringLiteral(u"한도윤#****"));
  // With QV_SCREENSHOT_DIR set, a picture of the search tab for a person to look at.
  if (const QString dir = qEnvironmentVariable("QV_SCREENSHOT_DIR"); !dir.isEmpty()) {
    // Painting goes through the message loop, so the window gets 100 ms to draw before it is
    // grabbed.
    listtest::PumpFor(100);
    frame->GetWidget()->grab().save(dir + QStringLiteral("/user_picker2_search.png"));
  }

  // Without the rule the leading preset stays; each removed entry's check goes by id.
  view.Results().AddChecked("park", QStringLiteral(u"박지훈"));
  // Unlike the first generation, kim is removed here although kim is the signed-in user: only choi
  // is left of the four.
  view.SendMessage(WM_COMMAND, CSelectUserView::kDeleteAll, 0);
  EXPECT_EQ(Strip(view), CStringArray{"choi"});
  EXPECT_FALSE(view.Results().IsUserChecked("park"));

  SELECT_USER_REQUEST room = SELECT_USER_REQUEST::WithPresets("room", "choi", CString(), 0, 0);
  room.groupRoomRule = 1;
  CSelectUserView& group = Open(room);
  Tick(group, "kim", QStringLiteral(u"김민수"));
  Tick(group, "lee", QStringLiteral(u"이서연"));
  group.SendMessage(WM_COMMAND, CSelectUserView::kDeleteAll, 0);
  // With the rule on it is the other way round: the preset choi goes and the signed-in kim stays.
  EXPECT_EQ(Strip(group), CStringArray{"kim"});
}

// A chip's removal unchecks the user everywhere, but under the group-room rule the
// signed-in user's own check stays (the room keeps its owner).
TEST_F(UserPickerTest, AChipRemovalKeepsTheOwnCheckOnlyUnderTheGroupRoomRule) {
  for (const int rule : {0, 1}) {
    SCOPED_TRACE(rule);
    // The two titles differ so that the second pass opens a new window and does not find the first
    // one with the other rule.
    SELECT_USER_REQUEST request = Plain(rule != 0 ? CString("room") : CString("plain"));
    request.groupRoomRule = rule;
    CSelectUserView& view = Open(request);
    for (const char* id : {"kim", "lee"}) {
      view.Results().AddChecked(id, id);
      qv::SendOwned(view.GetSafeHwnd(), UM_SELECTED_USER_REMOVED, std::make_unique<CString>(id));
    }
    EXPECT_EQ(view.Results().IsUserChecked("kim"), rule != 0);  // kim is the signed-in user
    EXPECT_FALSE(view.Results().IsUserChecked("lee"));
  }
}

// "a#b#c#d#e#f" becomes "u1:b:a:f;": the id, then items 1, 0 and 5 counted from zero, closed by a
// semicolon. A user with only five pieces has no item 5 and is left out, as is an id with no
// record. An id given twice is written twice.
TEST_F(UserPickerTest, RecordAnswerHoldsUsersWithSixPieces) {
  PutUser("u1", "a#b#c#d#e#f");
  PutUser("u5", "a#b#c#d#e");
  EXPECT_EQ(CSelectUserView::RecordAnswerText({"u1", "u5", "ghost", "u1"}), "u1:b:a:f;u1:b:a:f;");
  // When no user qualifies, the text is empty, without even a semicolon.
  EXPECT_EQ(CSelectUserView::RecordAnswerText({"u5"}), "");
}

}  // namespace
