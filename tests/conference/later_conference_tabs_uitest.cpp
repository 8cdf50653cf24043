// The second and third conference tabs and their room lists on the program's store:
// the page of each variant, entering and leaving with the tab, the sub-tabs with their
// stored rooms and menu, the server searches, the room questions of the edit dialog,
// the rows' cells and drawing, the list menus by mode and creator, entering password
// rooms, the hot key, and the deleted room.
#include <gtest/gtest.h>

#include "chat/rooms/room_delete.h"
#include "common/alert_box.h"
#include "common/messenger_mgr.h"
#include "common/talk_frame_creator.h"
#include "common/tree_menu_services.h"
#include "conference/rooms/conference_site_switches.h"
#include "conference/rooms/sub_conference_view.h"
#include "conference/rooms/sub_conference_view3.h"
#include "conference_fixture.h"
#include "net/window_post.h"
#include "platform/draw/memory_dc.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"

namespace {

using conferencetest::ConferenceTest;
using conferencetest::PageParent;
using conferencetest::SavePicture;
using Item = CConferenceList3::MenuItem;


// Runs the conference pages on a signed-in connection and the program's store. A test first calls
// MakePage, which puts the page of the chosen variant into page_; rooms then come either from
// PostRoom, as messages to that page, or from StoreRooms, as database rows listed under "나온방".
// Posted rooms show up only after pumping, so the tests wait for the row count. Alerts and
// requests to open a talk window are recorded in alerts_ and opened_ instead of showing anything.
// TearDown destroys the page before it puts the shared hooks, variant and switches back.
class LaterConferenceTabTest : public ConferenceTest {
 protected:
  void SetUp() override {
    ConferenceTest::SetUp();
    ExpectSkinMisses();  // the sign-in takes the server's skin settings
    // A fatal failure inside a helper only leaves the helper; the macro makes it end SetUp as
    // well.
    ASSERT_NO_FATAL_FAILURE(connection_.SignIn(folders_, store_));
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator([this](const ALERT_WINDOW_PARAM& p) -> IOpenFrame* {
      alerts_ << p.text;
      return nullptr;
    });
    // Keeps a copy of each request and returns null, so entering a room can be checked without a
    // talk frame being made.
    InstallTalkFrameCreator([this](const TALK_FRAME_OPEN& open) -> CWnd* {
      opened_.push_back(open);
      return nullptr;
    });
  }
  void TearDown() override {
    // The window is destroyed while its object still exists; page_ is null when a test made no
    // page.
    if (page_ != nullptr) page_->DestroyWindow();
    page_.reset();
    InstallTalkFrameCreator({});
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
    // The factory is shared by the whole process, so a variant left at 2 or 3 would carry over
    // into the tests that follow.
    GETSINGLE(CUWindowFactory).SetVariant(WindowKind::ConferencePage, 0);
    InstallTreeMenuServices({});
    SetConferenceSiteSwitches({});
    ConferenceTest::TearDown();
  }
  // The variant is set before the page is created because the factory chooses the class by it. The
  // old page's window goes first, but its object is deleted only once the new page exists, since
  // the argument of reset is evaluated before the swap. The returned pointer is borrowed from
  // page_ and ends with the next MakePage; it is null if the page is of another class.
  template <typename Page>
  Page* MakePage(int variant) {
    GETSINGLE(CUWindowFactory).SetVariant(WindowKind::ConferencePage, variant);
    if (page_ != nullptr) page_->DestroyWindow();
    page_.reset(CreateConferencePage(&parent_));
    auto* page = dynamic_cast<Page*>(page_.get());
    EXPECT_NE(page, nullptr);
    if (page != nullptr) page->MoveWindow(0, 0, 400, 700, FALSE);
    return page;
  }
  // Posts to page_, so a page must exist. The row appears only when messages are pumped, and
  // posting an id again after the list was emptied brings the room back with its new values.
  void PostRoom(const CString& id, const CString& creator, bool secret, const CString& password, int limit = 0,
                const CString& ids = "lee") {
    auto room = std::make_unique<CONFERENCE_ROOM_PARAM>();
    room->sRoomId = id;
    room->sSubject = "제목 " + id;
    room->sContent = "내용";
    room->sCreateTime = "20261218090000";
    room->sCreatorId = creator;
    room->sCreatorName = QStringLiteral(u"이서연#대리");
    room->nMaxUsers = limit;
    room->bSecret = secret ? 1 : 0;
    room->sMemberIds = ids;
    room->sMemberNames = QStringLiteral(u"이서연#대리,김민수");
    room->sPassword = password;
    qv::PostOwned(page_->GetSafeHwnd(), UM_CONFERENCE_ROOM, std::move(room));
  }
  void StoreRooms(int count) {
    for (int i = 0; i < count; ++i) {
      // The index is padded to eight digits, so i = 3 gives 202612180900000003. The keys are
      // distinct and rise with i, which keeps the stored rooms in a definite order.
      const CString key = QStringLiteral("2026121809%1").arg(i, 8, 10, QLatin1Char('0'));
      ASSERT_TRUE(store_->InsertConferenceRoom("S" + QString::number(i), "lee", "이서연", key, "방 " + QString::number(i),
                                               "내용", "lee\\이서연/kim\\김민수", false));
    }
  }
  // Empties the record as it reads it, so each case of a loop sees only its own alerts.
  CStringArray TakeAlerts() {
    CStringArray taken = alerts_;
    alerts_.clear();
    return taken;
  }

  conferencetest::SignedInConnection connection_;  // first in, last out
  PageParent parent_;
  std::unique_ptr<CNaviTabView> page_;
  CStringArray alerts_;
  std::vector<TALK_FRAME_OPEN> opened_;
};

TEST_F(LaterConferenceTabTest, EachVariantMakesItsGeneration) {
  EXPECT_NE(MakePage<CSubConferenceView2>(2), nullptr);
  // Read through page_, since the test does not keep the pointer MakePage returned.
  EXPECT_EQ(dynamic_cast<CSubConferenceView2*>(page_.get())->List().Generation(), 2);
  EXPECT_NE(MakePage<CSubConferenceView3>(3), nullptr);
  EXPECT_NE(MakePage<CSubConferenceView>(0), nullptr);
}

TEST_F(LaterConferenceTabTest, TheSecondTabsSubTabsSwitchBetweenTheServerAndTenStoredRoomsAPage) {
  auto* page = MakePage<CSubConferenceView2>(2);
  // MakePage reports a wrong class without stopping the test, so each test has to stop here before
  // it uses the pointer.
  ASSERT_NE(page, nullptr);
  ASSERT_NO_FATAL_FAILURE(StoreRooms(23));
  page->ShowWindow(SW_SHOW);
  EXPECT_TRUE(page->IsConnected());
  page->SearchBox().SetText("x");
  page->SelectSubTab(QStringLiteral(u"나온방"));
  EXPECT_FALSE(page->IsConnected());
  EXPECT_EQ(page->SearchBox().GetText(), "");  // RESET_SEARCH_KEY_WHEN_TAB is "Y" unless set
  std::vector<int> counts{page->List().GetRowCount()};
  for (int i = 0; i < 3; ++i) {
    // Sent by hand in place of the list drawing its last row, which is the signal to load the next
    // page: 23 rooms give 10, 20, 23, and the extra round shows that nothing is added past the
    // end.
    page->SendMessage(UM_LIST_LAST_ROW_DRAWN, 0, 0);
    counts.push_back(page->List().GetRowCount());
  }
  EXPECT_EQ(counts, (std::vector<int>{10, 20, 23, 23}));
  // Hidden and shown again on "나온방": the service is not entered.
  page->ShowWindow(SW_HIDE);
  page->ShowWindow(SW_SHOW);
  EXPECT_FALSE(page->IsConnected());
  page->SelectSubTab(JoinableConferenceLabel());
  EXPECT_TRUE(page->IsConnected());
  EXPECT_EQ(page->List().GetServerMode(), 1);
  // The stored rows must not stay behind among the server's rooms.
  EXPECT_EQ(page->List().GetRowCount(), 0);
}

TEST_F(LaterConferenceTabTest, TheSecondTabsMenuFollowsTheSubTabAndRecordsTheSortKey) {
  auto* page = MakePage<CSubConferenceView2>(2);
  ASSERT_NE(page, nullptr);
  // This prefix marks the sort in force. By default that is the date, so only the date item
  // carries it.
  const CString marked = QStringLiteral("!COLOR:0,117,203!!B!");
  const std::vector<Item> head{{kConferenceMenuCreate, QStringLiteral(u"대화방 개설"), true},
                               {kConferenceMenuDeleteAll, QStringLiteral(u"목록 전체삭제"), false},
                               {0, "", false},
                               {kConferenceMenuHeading, QStringLiteral(u"!B!정렬"), false}};
  std::vector<Item> joinable = head;
  joinable.push_back({kConferenceMenuSortByDate, marked + QStringLiteral(u"!$!날짜순"), true});
  joinable.push_back({kConferenceMenuSortByName, QStringLiteral(u"!$!가나다순(방제목)"), true});
  EXPECT_EQ(page->TabMenuItems(), joinable);
  page->RunTabMenuCommand(kConferenceMenuSortByName);
  EXPECT_EQ(page->SortKey(CSubConferenceView2::kJoinable), "Name");
  // The sort key is kept per sub-tab: choosing the name order on one leaves the other at its date
  // key.
  EXPECT_EQ(page->SortKey(CSubConferenceView2::kLeft), "sDate");
  // On "나온방" delete-all is offered and empties the store.
  ASSERT_NO_FATAL_FAILURE(StoreRooms(3));
  page->SubTabs().SetSelected(1);
  page->SelectSubTab(QStringLiteral(u"나온방"));
  EXPECT_TRUE(page->TabMenuItems()[1].enabled);
  page->RunTabMenuCommand(kConferenceMenuDeleteAll);
  EXPECT_EQ(One("SELECT COUNT(*) FROM tblConferenceRoom"), "0");
  SavePicture(page, "conference_tab_2");
}

TEST_F(LaterConferenceTabTest, TheThirdTabSearchesTheServerAndAnswersTheEditDialog) {
  auto* page = MakePage<CSubConferenceView3>(3);
  ASSERT_NE(page, nullptr);
  page->ShowWindow(SW_SHOW);
  // The '|' inside the password checks that it is kept whole, both in the cell here and in the
  // answer to the edit dialog below.
  PostRoom("R1", "kim", true, "pw|1");
  ASSERT_TRUE(qvtest::PumpUntil([&] { return page->List().GetRowCount() == 1; }));
  EXPECT_EQ(page->List().GetItemText(0, kCellPassword), "pw|1");
  EXPECT_EQ(page->List().GetItemText(0, kCellPeriod), "");
  // A search asks the server again: the list and the box are emptied for its rows.
  page->SearchBox().SetText("주간");
  page->SendMessage(UM_SEARCH_REQUEST, 0, 0);
  EXPECT_EQ(page->List().GetRowCount(), 0);
  EXPECT_EQ(page->SearchBox().GetText(), "");
  EXPECT_TRUE(page->IsConnected());

  PostRoom("R1", "kim", true, "pw|1", 10);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return page->List().GetRowCount() == 1; }));
  CONFERENCE_ROOM_INFO info;
  // The receiver fills in the caller's struct through the pointer in wParam. That works with a
  // local variable because the message is sent and handled before the call returns; the room id in
  // lParam is handed over.
  qv::SendOwnedInLParam(page->GetSafeHwnd(), UM_GET_CONFERENCE_ROOM_INFO, reinterpret_cast<WPARAM>(&info),
                        std::make_unique<CString>("R1"));
  EXPECT_TRUE(info.found);
  // The period was never set and comes back empty, which leaves two commas in a row after the 10.
  EXPECT_EQ(CStringArray({info.memberLimit, info.period, info.secret, info.password, info.title}).join(','),
            "10,,Y,pw|1,제목 R1");
  CONFERENCE_ROOM_INFO none;
  qv::SendOwnedInLParam(page->GetSafeHwnd(), UM_GET_CONFERENCE_ROOM_INFO, reinterpret_cast<WPARAM>(&none),
                        std::make_unique<CString>("R9"));
  // An id that is not in the list leaves found false.
  EXPECT_FALSE(none.found);
  qv::PostOwned(page->GetSafeHwnd(), UM_SET_CONFERENCE_ROOM_INFO,
                std::make_unique<CONFERENCE_ROOM_SETTINGS>(CONFERENCE_ROOM_SETTINGS{"R1", "새 제목", 20, 5}));
  // Waits on the title. The limit and the period come in the same message, so they can be read
  // straight afterwards.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return page->List().GetItemText(0, kCellTitle) == "새 제목"; }));
  EXPECT_EQ(page->List().GetItemText(0, kCellLimit) + "|" + page->List().GetItemText(0, kCellPeriod), "20|5");
  // A leaving member does not change the third generation's creator.
  qv::PostOwned(page->GetSafeHwnd(), UM_CONFERENCE_MEMBER_LEFT,
                std::make_unique<CONFERENCE_MEMBER_PARAM>(CONFERENCE_MEMBER_PARAM{"R1", "lee", "이", "lee", "이"}));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return page->List().GetItemText(0, kCellMemberIds) == "lee"; }));
  EXPECT_EQ(page->List().GetItemText(0, kCellCreatorId), "kim");
  SavePicture(page, "conference_tab_3");
}

TEST_F(LaterConferenceTabTest, TheMenusFollowTheGenerationTheModeAndTheCreator) {
  GETSINGLE(CMessengerMgr).SetMainFunctionBits(MAIN_FUNCTION_CHAT | MAIN_FUNCTION_MESSAGE);
  auto* page = MakePage<CSubConferenceView3>(3);
  ASSERT_NE(page, nullptr);
  page->ShowWindow(SW_SHOW);
  PostRoom("R1", "kim", false, "");
  PostRoom("R2", "lee", false, "");
  ASSERT_TRUE(qvtest::PumpUntil([&] { return page->List().GetRowCount() == 2; }));
  // Writes a greyed item as its id with a '-', so a single string checks which items exist, their
  // order and their state.
  auto ids = [](const std::vector<Item>& items) {
    CStringArray out;
    for (const Item& item : items) out << QString::number(item.id) + (item.enabled ? "" : "-");
    return out.join(',');
  };
  CConferenceList3& list = page->List();
  // Read before the test selects a row: 32822 is missing. After row 0 is selected it leads the
  // menu. The two rooms have different creators, and 32828 is greyed for one and offered for the
  // other.
  EXPECT_EQ(ids(list.MenuItemsFor(1)), "32828-,32930,32827,32931-,32824,32929");
  list.SelectSingleRow(0);
  EXPECT_EQ(ids(list.MenuItemsFor(0)), "32822,32828,32930,32827,32931-,32824,32929");
  GETSINGLE(CMessengerMgr).SetMainFunctionBits(MAIN_FUNCTION_CHAT);
  // Without the message function 32827 disappears from the menu instead of being greyed.
  EXPECT_EQ(ids(list.MenuItemsFor(0)), "32822,32828,32930,32931-,32824,32929");
  GETSINGLE(CMessengerMgr).SetMainFunctionBits(MAIN_FUNCTION_CHAT | MAIN_FUNCTION_MESSAGE);

  // The second generation always greys the settings; its local mode deletes rooms.
  auto* second = MakePage<CSubConferenceView2>(2);
  ASSERT_NE(second, nullptr);
  ASSERT_NO_FATAL_FAILURE(StoreRooms(2));
  second->SelectSubTab(QStringLiteral(u"나온방"));
  EXPECT_EQ(ids(second->List().MenuItemsFor(0)), "32822,32828-,32930,32827,32919,32929");
  second->List().SelectSingleRow(1);
  const CString kept = second->List().GetItemText(0, kCellRoomId);
  // Row 1 is deleted and row 0's id was noted beforehand. With a single room left in the table,
  // group_concat yields just that id, without a comma.
  second->List().RunLaterMenuCommand(kConferenceDeleteRoomCommand, 1);
  EXPECT_EQ(second->List().GetRowCount(), 1);
  EXPECT_EQ(One("SELECT group_concat(sRoomId) FROM tblConferenceRoom"), kept);
  // Entering a stored room opens it read-only, again each time.
  second->List().EnterRow(0);
  second->List().EnterRow(0);
  ASSERT_EQ(opened_.size(), 2u);
  EXPECT_TRUE(opened_[1].readOnly);
  // 1797 deletes the room in the later generations too.
  PostOwnedText(second->GetSafeHwnd(), UM_DELETE_CONFERENCE_ROOM, kept);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return second->List().GetRowCount() == 0; }));
}

TEST_F(LaterConferenceTabTest, SecretRoomsAreClosedOrAskForTheirPasswordBySite) {
  CString typed = "pw";
  bool masked = false;
  TreeMenuServices services;
  // Plays a user who types the current value of typed and confirms. It refers to the test's
  // locals, so each case can change the answer without installing the services again.
  services.askCustomNickname = [&](const CustomNickQuestion& question, CString& text) {
    masked = question.masked;
    text = typed;
    return true;
  };
  InstallTreeMenuServices(services);
  const struct {
    bool passwords;
    const char* password;
    const char* typed;
    CString alert;
  } cases[] = {
      {false, "pw", "pw", QStringLiteral(u"비공개 회의실 입니다.")},
      {true, "", "pw", QStringLiteral(u"초대로만 입장 가능한 회의실입니다.")},
      {true, "pw", "PW", QStringLiteral(u"비밀번호가 올바르지 않습니다")},
      {true, "pw", "pw", {}},  // joins
  };
  for (const auto& c : cases) {
    SetConferenceSiteSwitches({c.passwords, false});
    auto* page = MakePage<CSubConferenceView3>(3);
    ASSERT_NE(page, nullptr);
    page->ShowWindow(SW_SHOW);
    PostRoom("R1", "lee", true, c.password);
    ASSERT_TRUE(qvtest::PumpUntil([&] { return page->List().GetRowCount() == 1; }));
    typed = c.typed;
    page->List().EnterRooms({0});
    EXPECT_EQ(TakeAlerts(), c.alert.isEmpty() ? CStringArray() : CStringArray{c.alert}) << c.typed;
  }
  // Starts out false, so this also proves that the prompt was shown at least once.
  EXPECT_TRUE(masked);  // the password prompt masks what is typed
}

TEST_F(LaterConferenceTabTest, RowsDrawTheirFillLineCutNamesAndEndDate) {
  // The end is the creation day plus the period: 18 + 7 = 25. Three days from December 30 run into
  // January, an empty period adds nothing, and month 13 with day 99 is no date and gives an empty
  // text.
  EXPECT_EQ(CConferenceList3::EndDateText("20261218090000", "7"), "~12.25");
  EXPECT_EQ(CConferenceList3::EndDateText("20261230090000", "3"), "~01.02");
  EXPECT_EQ(CConferenceList3::EndDateText("20261218090000", ""), "~12.18");
  EXPECT_EQ(CConferenceList3::EndDateText("20261399", "1"), "");
  // Each name is cut at its '#', and the name given second is left out. "#김" has nothing before
  // the '#', so it stays whole instead of turning into an empty entry.
  EXPECT_EQ(CConferenceList3::MemberNamesText(QStringLiteral(u"이서연#대리,#김,박"), QStringLiteral(u"이서연")),
            QStringLiteral(u"#김, 박"));
  EXPECT_EQ(CConferenceList3::MemberNamesText(QStringLiteral(u"이서연"), QStringLiteral(u"이서연")), "");
  for (int variant : {2, 3}) {
    // Both branches are cast to the common base because the conditional operator needs a single
    // type.
    auto* page = variant == 2 ? static_cast<CLaterConferenceView*>(MakePage<CSubConferenceView2>(2))
                              : static_cast<CLaterConferenceView*>(MakePage<CSubConferenceView3>(3));
    ASSERT_NE(page, nullptr);
    page->ShowWindow(SW_SHOW);
    PostRoom("R1", "lee", true, "");
    ASSERT_TRUE(qvtest::PumpUntil([&] { return page->List().GetRowCount() == 1; }));
    // The bitmap is exactly one row high and the row is drawn at its origin, so the pixel
    // positions below are positions within the row.
    CImageDC dc(400, kLaterConferenceRowHeight);
    Gdiplus::Graphics graphics(&dc);
    EXPECT_EQ(page->List().DrawRow(&graphics, &dc, 0, 0, 0, 400, kLaterConferenceRowHeight, TRUE, FALSE, TRUE),
              kLaterConferenceRowHeight);
    const QImage image = dc.Image().copy();
    // Two pixels from the top is above the title's band, so the sample hits the fill and not a
    // letter. The bottom pixel row holds the separating line.
    EXPECT_EQ(image.pixel(200, 2), qRgb(0xE2, 0xEB, 0xF2)) << variant;
    EXPECT_EQ(image.pixel(200, kLaterConferenceRowHeight - 1), qRgb(0xE6, 0xE6, 0xE6)) << variant;
    // The title in black at its line.
    bool black = false;
    for (int x = 15; x < 120 && !black; ++x)
      for (int y = 7; y < 27 && !black; ++y) black = qGray(image.pixel(x, y)) < 60;
    EXPECT_TRUE(black) << variant;
  }
}

TEST_F(LaterConferenceTabTest, TheThirdListsOpenKeyIsEnterUnlessHotKeyIniSaysNone) {
  auto* page = MakePage<CSubConferenceView3>(3);
  ASSERT_NE(page, nullptr);
  page->ShowWindow(SW_SHOW);
  PostRoom("R1", "lee", true, "");
  ASSERT_TRUE(qvtest::PumpUntil([&] { return page->List().GetRowCount() == 1; }));
  // The key acts on the current row, so row 0 is made current first. The refusal alert for the
  // secret room is the proof that Enter tried to open it.
  page->List().OnSelecting(0, 0);
  page->List().OnListKeyDown(VK_RETURN);
  EXPECT_EQ(TakeAlerts(), CStringArray{QStringLiteral(u"비공개 회의실 입니다.")});
  EXPECT_TRUE(page->List().OnListKeyDown(VK_UP));
  EXPECT_TRUE(page->List().OnListKeyDown(VK_DOWN));
}

}  // namespace
