// The first-generation conference tab and its room list on the program's store:
// entering and leaving the service with the tab, the parser's records, stored rooms
// ten a page, a room opened by the server (once), entering refused and allowed, the
// menu by mode, the keys, the deleted room and where a room's window goes.
#include <gtest/gtest.h>

#include "chat/rooms/room_delete.h"
#include "common/alert_box.h"
#include "common/talk_frame_creator.h"
#include "common/tree_menu_services.h"
#include "conference/rooms/conference_entering.h"
#include "conference/rooms/conference_window_open.h"
#include "conference/rooms/sub_conference_view.h"
#include "conference_fixture.h"
#include "mainview/main_view.h"
#include "net/window_post.h"
#include "platform/draw/memory_dc.h"
#include "platform/window/virtual_keys.h"
#include "support/geometry_printers.h"
#include "ui/skin/gdi_mgr.h"

namespace {

using conferencetest::ConferenceTest;
using conferencetest::PageParent;
using conferencetest::RecordingConferenceWindow;

class ConferenceTabTest : public ConferenceTest {
 protected:
  void SetUp() override {
    ConferenceTest::SetUp();
    ExpectSkinMisses();  // the sign-in takes the server's skin settings
    ASSERT_NO_FATAL_FAILURE(connection_.SignIn(folders_, store_));
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator([this](const ALERT_WINDOW_PARAM& p) -> IOpenFrame* {
      alerts_ << p.text;
      return nullptr;
    });
    InstallTalkFrameCreator([this](const TALK_FRAME_OPEN& open) -> CWnd* {
      opened_.push_back(open);
      return nullptr;
    });
    page_.reset(dynamic_cast<CSubConferenceView*>(CreateConferencePage(&parent_)));
    ASSERT_NE(page_, nullptr);
    page_->MoveWindow(0, 0, 400, 700, FALSE);
  }
  void TearDown() override {
    if (page_ != nullptr) page_->DestroyWindow();
    page_.reset();  // the page's owner deletes it, as the main view does
    InstallTalkFrameCreator({});
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
    InstallTreeMenuServices({});
    ConferenceTest::TearDown();
  }

  CConferenceList& List() { return page_->List(); }
  CStringArray TakeAlerts() {
    CStringArray taken = alerts_;
    alerts_.clear();
    return taken;
  }
  // A room as the server lists it; the tab takes it only while entered.
  void PostRoom(const CString& id, const CString& ids, int limit, bool secret = false) {
    auto room = std::make_unique<CONFERENCE_ROOM_PARAM>();
    room->sRoomId = id;
    room->sSubject = "제목 " + id;
    room->sContent = "내용";
    room->sCreateTime = "202612180900000001";
    room->sCreatorId = "lee";
    room->sCreatorName = QStringLiteral(u"이서연 대리");
    room->nMaxUsers = limit;
    room->bSecret = secret ? 1 : 0;
    room->sMemberIds = ids;
    room->sMemberNames = ids;
    qv::PostOwned(page_->GetSafeHwnd(), UM_CONFERENCE_ROOM, std::move(room));
  }
  void StoreRooms(int count) {
    for (int i = 0; i < count; ++i) {
      const CString key = QStringLiteral("2026121809%1").arg(i, 8, 10, QLatin1Char('0'));
      ASSERT_TRUE(store_->InsertConferenceRoom("S" + QString::number(i), "lee", "이서연", key, "방 " + QString::number(i),
                                               "내용", "lee\\이서연/kim\\김민수/broken", false));
    }
  }

  conferencetest::SignedInConnection connection_;  // first in, last out
  PageParent parent_;
  std::unique_ptr<CSubConferenceView> page_;
  CStringArray alerts_;
  std::vector<TALK_FRAME_OPEN> opened_;
};

TEST_F(ConferenceTabTest, TheTabIsEnteredWhileShownAndTakesRowsOnlyThen) {
  PostRoom("R0", "lee", 0);
  qvtest::PumpFor(1);
  EXPECT_EQ(List().GetRowCount(), 0);  // not entered: dropped
  page_->ShowWindow(SW_SHOW);
  EXPECT_TRUE(page_->IsConnected());
  PostRoom("R1", "lee,kim", 10);
  PostRoom("R2", "lee", 0, true);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return List().GetRowCount() == 2; }));
  EXPECT_EQ(List().GetItemText(1, kCellSecret), "Y");
  EXPECT_EQ(List().GetItemText(0, kCellLimit), "10");
  EXPECT_EQ(List().GetItemText(0, kCellVisited), "N");
  auto left = std::make_unique<CONFERENCE_MEMBER_PARAM>(
      CONFERENCE_MEMBER_PARAM{"R1", "kim", QStringLiteral(u"김민수 과장"), "kim", QStringLiteral(u"김민수 과장")});
  qv::PostOwned(page_->GetSafeHwnd(), UM_CONFERENCE_MEMBER_LEFT, std::move(left));
  qv::PostOwned(page_->GetSafeHwnd(), UM_CONFERENCE_ROOM_CLOSED, std::make_unique<CString>("R2"));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return List().GetRowCount() == 1; }));
  EXPECT_EQ(List().GetItemText(0, kCellCreatorId) + "|" + List().GetItemText(0, kCellMemberIds), "kim|kim");
  page_->ShowWindow(SW_HIDE);
  EXPECT_FALSE(page_->IsConnected());
  EXPECT_EQ(List().GetRowCount(), 0);
  // The connection came back: entered no more until shown again.
  page_->ShowWindow(SW_SHOW);
  page_->SendMessage(UM_PAGE_RESET, 0, 0);
  EXPECT_FALSE(page_->IsConnected());
}

TEST_F(ConferenceTabTest, StoredRoomsComeTenAPageAndOpenReadOnlyEachTime) {
  ASSERT_NO_FATAL_FAILURE(StoreRooms(23));
  page_->ShowWindow(SW_SHOW);
  page_->SendMessage(WM_COMMAND, CSubConferenceView::kStoredCommand, 0);
  EXPECT_FALSE(page_->IsConnected());
  std::vector<int> counts{List().GetRowCount()};
  for (int page = 0; page < 3; ++page) {
    page_->SendMessage(UM_LIST_LAST_ROW_DRAWN, 0, 0);
    counts.push_back(List().GetRowCount());
  }
  EXPECT_EQ(counts, (std::vector<int>{10, 20, 23, 23}));
  // The receivers' piece without a backslash is skipped.
  EXPECT_EQ(List().GetItemText(0, kCellMemberIds), "lee,kim");
  EXPECT_EQ(List().GetItemText(0, kCellVisited), "Y");
  List().EnterRow(0);
  List().EnterRow(0);
  ASSERT_EQ(opened_.size(), 2u);
  for (const TALK_FRAME_OPEN& open : opened_) {
    EXPECT_TRUE(open.conference && open.readOnly);
    EXPECT_EQ(open.memberIds, "lee,kim");
    EXPECT_EQ(open.title, List().GetItemText(0, kCellTitle) + "\n내용");
  }
  // Back to the rooms in progress: entered again.
  page_->SendMessage(WM_COMMAND, CSubConferenceView::kInProgressCommand, 0);
  EXPECT_TRUE(page_->IsConnected());
  EXPECT_EQ(List().GetServerMode(), 1);
}

TEST_F(ConferenceTabTest, TheMenuFollowsTheModeAndRemovesARecord) {
  using Items = std::vector<std::pair<UINT, CString>>;
  EXPECT_EQ(List().MenuItems(), (Items{{kConferenceEnterCommand, QStringLiteral(u"들어가기")}}));
  ASSERT_NO_FATAL_FAILURE(StoreRooms(2));
  page_->SendMessage(WM_COMMAND, CSubConferenceView::kStoredCommand, 0);
  EXPECT_EQ(List().MenuItems(), (Items{{kConferenceEnterCommand, QStringLiteral(u"회의 기록 열기")},
                                       {kConferenceRemoveCommand, QStringLiteral(u"회의 기록 제거")}}));
  const CString removed = List().GetItemText(0, kCellRoomId);
  List().RunMenuCommand(kConferenceRemoveCommand, 0);
  EXPECT_EQ(List().GetRowCount(), 1);
  EXPECT_EQ(One("SELECT COUNT(*) FROM tblConferenceRoom WHERE sRoomId='" + removed + "'"), "0");
  List().RunMenuCommand(kConferenceEnterCommand, 0);
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_TRUE(opened_[0].readOnly);
}

// Every generation deletes the room the room list deleted (the first once kept it).
TEST_F(ConferenceTabTest, ADeletedRoomLeavesTheListAndTheStore) {
  ASSERT_NO_FATAL_FAILURE(StoreRooms(2));
  page_->SendMessage(WM_COMMAND, CSubConferenceView::kStoredCommand, 0);
  ASSERT_EQ(List().GetRowCount(), 2);
  PostOwnedText(page_->GetSafeHwnd(), UM_DELETE_CONFERENCE_ROOM, "S1");
  ASSERT_TRUE(qvtest::PumpUntil([&] { return List().GetRowCount() == 1; }));
  EXPECT_EQ(One("SELECT group_concat(sRoomId) FROM tblConferenceRoom"), "S0");
}

// A room the server opens gets a window, placed as the stored position says; a room
// whose window is open is raised and given the members, not opened twice.
TEST_F(ConferenceTabTest, ARoomOpensOnceAsAConferenceWithItsLimit) {
  store_->SetConfigValue("TALK_LASTPOS", "100,50,500,750");
  auto room = std::make_unique<CONFERENCE_ROOM_PARAM>();
  room->sRoomId = "R1";
  room->sSubject = "주간 회의";
  room->sContent = "안건";
  room->nMaxUsers = 7;
  room->sMemberIds = "lee,kim";
  room->sMemberNames = "a,b";
  qv::PostOwned(page_->GetSafeHwnd(), UM_CONFERENCE_OPEN_ROOM, std::make_unique<CONFERENCE_ROOM_PARAM>(*room));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return opened_.size() == 1; }));
  EXPECT_EQ(opened_[0].rect, CRect(100, 50, 500, 750));
  EXPECT_TRUE(opened_[0].conference);
  EXPECT_FALSE(opened_[0].readOnly);
  EXPECT_EQ(opened_[0].memberLimit, 7);
  EXPECT_EQ(opened_[0].title, "주간 회의\n안건");
  RecordingConferenceWindow open("R1", false);
  qv::PostOwned(page_->GetSafeHwnd(), UM_CONFERENCE_OPEN_ROOM, std::move(room));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !open.seen.empty(); }));
  EXPECT_EQ(open.seen[0].text, "lee,kim|a,b");
  EXPECT_EQ(opened_.size(), 1u);
  store_->SetConfigValue("TALK_LASTPOS", "");
}

TEST_F(ConferenceTabTest, EnteringIsRefusedWithOneNoticeOrAsksToJoin) {
  page_->ShowWindow(SW_SHOW);
  const CString secret = QStringLiteral(u"비공개 회의실 입니다.");
  const CString full = QStringLiteral(u"회의실 제한 인원을 초과하였습니다.");
  struct Case {
    const char* what;
    const char* ids;
    int limit;
    bool secret;
    CString alert;
  };
  const Case cases[] = {{"four of five", "a,b,c,d", 5, false, {}},
                        {"five of five", "a,b,c,d,e", 5, false, full},
                        {"no limit", "a,b,c,d,e,f,g", 0, false, {}},
                        {"a trailing comma counts", "a,b,", 3, false, full},
                        {"a secret room", "a", 0, true, secret}};
  for (const Case& c : cases) {
    List().ClearAllItems(FALSE);
    PostRoom("R1", c.ids, c.limit, c.secret);
    ASSERT_TRUE(qvtest::PumpUntil([&] { return List().GetRowCount() == 1; }));
    List().EnterRow(0);
    EXPECT_EQ(TakeAlerts(), c.alert.isEmpty() ? CStringArray() : CStringArray{c.alert}) << c.what;
  }
  // An open window is raised, without a notice; the menu's entering does not look.
  RecordingConferenceWindow open("R1", false);
  List().EnterRow(0);
  EXPECT_TRUE(TakeAlerts().isEmpty());
  List().RunMenuCommand(kConferenceEnterCommand, 0);
  EXPECT_EQ(TakeAlerts(), CStringArray{secret});
}

// The later generations' password rooms: the prompt's text must match exactly.
TEST_F(ConferenceTabTest, APasswordRoomAsksAndComparesExactly) {
  CString typed;
  bool confirmed = true;
  TreeMenuServices services;
  services.askCustomNickname = [&](const CustomNickQuestion&, CString& text) {
    text = typed;
    return confirmed;
  };
  InstallTreeMenuServices(services);
  ConferenceEntry entry{"제목", "", "Y", "R1", "lee", "", "0", "Abc1"};
  const HWND parent = page_->GetSafeHwnd();
  const CString wrong = QStringLiteral(u"비밀번호가 올바르지 않습니다");
  const struct {
    const char* typed;
    bool confirmed;
    bool passes;
    CString alert;
  } cases[] = {{"Abc1", true, true, {}}, {"abc1", true, false, wrong}, {"", true, false, wrong}, {"Abc1", false, false, {}}};
  for (const auto& c : cases) {
    typed = c.typed;
    confirmed = c.confirmed;
    EXPECT_EQ(EnterConferenceRoom(entry, ConferenceEnterForm::kPasswordRooms, parent), c.passes) << c.typed;
    EXPECT_EQ(TakeAlerts(), c.alert.isEmpty() ? CStringArray() : CStringArray{c.alert}) << c.typed;
  }
  entry.password.clear();
  EXPECT_FALSE(EnterConferenceRoom(entry, ConferenceEnterForm::kPasswordRooms, parent));
  EXPECT_EQ(TakeAlerts(), CStringArray{QStringLiteral(u"초대로만 입장 가능한 회의실입니다.")});
}

TEST_F(ConferenceTabTest, ArrowsStopAtTheEndsAndTheOpenKeyEnters) {
  page_->ShowWindow(SW_SHOW);
  PostRoom("R1", "a", 0, true);
  PostRoom("R2", "a", 0);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return List().GetRowCount() == 2; }));
  List().OnSelecting(0, 0);
  EXPECT_TRUE(List().OnListKeyDown(VK_UP));
  EXPECT_EQ(List().CurrentRow(), 0);
  EXPECT_TRUE(List().OnListKeyDown(VK_DOWN));
  EXPECT_TRUE(List().OnListKeyDown(VK_DOWN));
  EXPECT_EQ(List().CurrentRow(), 1);
  EXPECT_EQ(List().GetSelectedRows(), std::vector<int>{1});
  EXPECT_FALSE(List().OnListKeyDown(VK_LEFT));
  List().OnListKeyDown(VK_UP);
  List().OnListKeyDown(VK_RETURN);  // Open is Enter unless HotKey.ini says otherwise
  EXPECT_EQ(TakeAlerts(), CStringArray{QStringLiteral(u"비공개 회의실 입니다.")});
  // An emptied list has no current row: Up selects nothing (it picked a row that was gone).
  List().OnListKeyDown(VK_DOWN);
  List().ClearAllItems(FALSE);
  List().ClearSelection();
  EXPECT_TRUE(List().OnListKeyDown(VK_UP));
  EXPECT_TRUE(List().GetSelectedRows().empty());
}

// Rows at named points: the selected row's fill, the line under it, the creator in
// grey after the title.
TEST_F(ConferenceTabTest, ARowDrawsItsFillLineAndTexts) {
  page_->ShowWindow(SW_SHOW);
  PostRoom("R1", "a,b", 0);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return List().GetRowCount() == 1; }));
  CImageDC dc(400, kConferenceRowHeight);
  Gdiplus::Graphics graphics(&dc);
  EXPECT_EQ(List().DrawRow(&graphics, &dc, 0, 0, 0, 400, kConferenceRowHeight, TRUE, FALSE, TRUE), kConferenceRowHeight);
  const QImage image = dc.Image().copy();
  EXPECT_EQ(image.pixel(200, 5), qRgb(0xFF, 0xEF, 0xA5));
  EXPECT_EQ(image.pixel(200, kConferenceRowHeight - 1), qRgb(0xE6, 0xE6, 0xE6));
  // Grey text smoothed into the yellow keeps a blue near its own 0x99; black text's
  // blue falls with its red.
  bool grey = false;
  for (int x = 60; x < 250 && !grey; ++x)
    for (int y = 15; y < 35 && !grey; ++y) grey = qGray(image.pixel(x, y)) < 200 && qBlue(image.pixel(x, y)) > 140;
  EXPECT_TRUE(grey);
}

// A room the server announces once the listing is over (one just made, by anyone)
// shows without waiting for something else to repaint the list.
TEST_F(ConferenceTabTest, ARoomAnnouncedAfterTheListingIsDrawnAtOnce) {
  page_->ShowWindow(SW_SHOW);
  page_->SendMessage(UM_CONFERENCE_LIST_END, 0, 0);
  qvtest::PumpFor(200);
  const QImage empty = List().GetScrollView()->GetWidget()->grab().toImage();
  PostRoom("R1", "lee", 0);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return List().GetRowCount() == 1; }));
  EXPECT_TRUE(qvtest::PumpUntil(
      [&] { return List().GetScrollView()->GetWidget()->grab().toImage() != empty; }, 3000));
}

// A row's title and member names: the whole text when it fits, else its longest
// beginning that fits with "..." after it, at every width around the text's own
// (below nothing too), for Hangul, kerned Latin, narrow letters before wide ones and
// after them, a character outside the BMP and one character.
TEST(ConferenceRowText, IsTheLongestBeginningThatFitsWithDotsAfterACut) {
  CImageDC dc(10, 10);
  dc.SelectObject(GETSINGLE(CGdiMgr).GetFont(15, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0x20, CString()));
  const CString texts[] = {QStringLiteral(u"이서연 대리,김민수 과장,박지훈 사원,최유진 차장"),
                           QStringLiteral("WAVE AVA Ty fi"), QStringLiteral("iiiiiiiiiiWWWWWWWWWW"),
                           QStringLiteral("WWWWWWWWWWiiiiiiiiii"), QStringLiteral(u"회의 🎉 준비"), QStringLiteral("i"),
                           CString()};
  for (const CString& text : texts) {
    const int full = dc.GetTextExtent(text).cx;
    for (int width = -2; width <= full + 2; ++width) {
      CString expected = text;
      if (!text.isEmpty() && full > width) {
        qsizetype length = text.size() - 1;
        while (length > 0 && dc.GetTextExtent(text.left(length)).cx > width) --length;
        expected = text.left(length) + QStringLiteral("...");
      }
      EXPECT_EQ(FitConferenceRowText(&dc, text, width).toStdString(), expected.toStdString())
          << text.toStdString() << " in " << width;
    }
  }
}

TEST(ConferencePlacement, TheWindowGoesWhereTheStoredPositionOrTheMainWindowSays) {
  const CRect screen(0, 0, 1920, 1080);
  const CRect main(1000, 100, 1400, 800);
  struct Case {
    const char* lastPos;
    bool mainVisible;
    CRect expected;
  };
  const Case cases[] = {
      {"100,50,500,750", true, CRect(100, 50, 500, 750)},
      {"-1,-1,-1,-1", true, CRect(535, 100, 935, 800)},  // as large as the main window, 65 left of it
      {"1800,900,2200,1600", true, CRect(1520, 380, 1920, 1080)},  // kept on the screen
      {"100,50,500", true, CRect(590, 100, 990, 800)},  // three parts: absent
      {"", true, CRect(590, 100, 990, 800)},
      {"", false, CRect(760, 190, 1160, 890)},
      {"100,50,105,55", true, CRect(100, 50, 400, 450)},  // sides of 10 or less grow
  };
  for (const Case& c : cases) {
    ConferencePlacementInput in{c.lastPos, c.mainVisible, main, screen, screen};
    EXPECT_EQ(PlaceConferenceWindow(in), c.expected) << c.lastPos;
  }
}

}  // namespace
