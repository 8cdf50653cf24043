// The chat page's worker: when it builds, how each room change reaches the rows,
// the queue's duplicates, the badge, and the page's end in the middle of a build;
// and the header's commands.
#include "room_fixture.h"

namespace roomtest {
namespace {

class RoomWorkerTest : public RoomPageTest {
 protected:
  void SetUp() override {
    RoomPageTest::SetUp();
    MakeRoom("kim_lee", "kim,lee", "김민수,이서연", "20240101090000");
    MakeRoom("GROUP_plan", "kim,lee,park", "김민수,이서연,박지훈", "20240102090000");
    MakeRoom("kim_park", "kim,park", "김민수,박지훈", "20240103090000");
  }

  void Post(const CString& text, int kind) {
    qv::PostOwned(page_->GetSafeHwnd(), UM_ROOM_LIST_CHANGED, std::make_unique<CString>(text), kind);
  }
};

TEST_F(RoomWorkerTest, AReloadWaitsUntilSignedInAndLoaded) {
  MakePage();
  page_->RequestReload();
  ASSERT_TRUE(WaitIdle());
  EXPECT_TRUE(page_->IsReloadPending());
  EXPECT_EQ(page_->RoomList().GetRowCount(), 0);
  SetSignedInFlag(true);
  page_->RequestReload();
  ASSERT_TRUE(WaitIdle()) << page_->QueuedChanges().size() << " loaded " << store_->IsRoomListLoaded();
  EXPECT_TRUE(page_->IsReloadPending());  // signed in, but the model is not loaded
  LoadModel();                            // its "%ALL%" kind 7 asks for the reload as well
  ASSERT_TRUE(WaitIdle());
  EXPECT_FALSE(page_->IsReloadPending());
  EXPECT_EQ(Column(kRoomCellId), CStringArray({"kim_park", "GROUP_plan", "kim_lee"}));
}

TEST_F(RoomWorkerTest, DuplicateChangesWaitingAreQueuedOnce) {
  MakePage();  // signed out: the changes stay queued
  Post("kim_lee", 4);
  Post("kim_lee", 4);
  Post("kim_lee", 6);
  qv::PostOwned(page_->GetSafeHwnd(), UM_ROOM_LIST_CHANGED, std::make_unique<CString>(), 4);
  qv::PostOwned(page_->GetSafeHwnd(), UM_ROOM_LIST_CHANGED, std::make_unique<CString>(), 4);
  ::PostMessage(page_->GetSafeHwnd(), UM_ROOM_LIST_CHANGED, 0, 3);
  // The fixture's stored lines reach the page as new-line changes (kind 1) whenever
  // the store's thread tells them; the changes posted here are the others.
  const auto posted = [this] {
    std::vector<std::pair<CString, int>> changes;
    for (const auto& change : page_->QueuedChanges())
      if (change.second != 1) changes.push_back(change);
    return changes;
  };
  ASSERT_TRUE(listtest::PumpUntil([&] { return posted().size() == 5; }));
  const auto queued = posted();
  EXPECT_EQ(queued[0], std::make_pair(CString("kim_lee"), 4));
  EXPECT_EQ(queued[1], std::make_pair(CString("kim_lee"), 6));
  EXPECT_EQ(queued[2].first, "");
  EXPECT_EQ(queued[3].first, "");
}

TEST_F(RoomWorkerTest, ChangeKindsMoveRefreshAndRemoveRows) {
  MakePage();
  SignInAndLoad();
  // A new line (kind 1) moves its room to the top and refreshes the row.
  ASSERT_TRUE(store_->InsertChatWithThread("lee_new", "kim_lee", "lee", "이서연", "", "20240104090000", "새 소식",
                                           "N", "N", 1));
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(Column(kRoomCellId), CStringArray({"kim_lee", "kim_park", "GROUP_plan"}));
  EXPECT_EQ(Column(kRoomCellContent).front(), "새 소식");
  // Kinds 3 to 9 refresh the row in place.
  CRoomInfoMgr::GetInstance().FindRoom("GROUP_plan")->SetLastTalkContent("바뀐 줄");
  Post("GROUP_plan", 6);
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(Column(kRoomCellId), CStringArray({"kim_lee", "kim_park", "GROUP_plan"}));
  EXPECT_EQ(Column(kRoomCellContent).back(), "바뀐 줄");
  // Kind 12 moves the room to the top; kind 2 removes its row.
  Post("GROUP_plan", 12);
  Post("kim_park", 2);
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(Column(kRoomCellId), CStringArray({"GROUP_plan", "kim_lee"}));
  // "%ALL%" with kind 10 changes no row.
  Post("%ALL%", 10);
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(Column(kRoomCellId), CStringArray({"GROUP_plan", "kim_lee"}));
}

TEST_F(RoomWorkerTest, WithPinsAnActiveRoomGoesRightUnderThePinnedRooms) {
  SetTopFixedRooms(true);
  MakePage();
  store_->SetRoomTopFixed("kim_lee", "1", false);
  SignInAndLoad();
  ASSERT_EQ(Column(kRoomCellId), CStringArray({"kim_lee", "kim_park", "GROUP_plan"}));
  Post("GROUP_plan", 11);
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(Column(kRoomCellId), CStringArray({"kim_lee", "GROUP_plan", "kim_park"}));
  // The pinned room keeps its place.
  Post("kim_lee", 1);
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(Column(kRoomCellId), CStringArray({"kim_lee", "GROUP_plan", "kim_park"}));
  EXPECT_EQ(page_->RoomList().GetFirstUnpinnedIndex(), 1);
}

TEST_F(RoomWorkerTest, ANewRoomIsInsertedOnlyWithALine) {
  MakePage();
  SignInAndLoad();
  MakeRoom("kim_choi", "kim,choi", "김민수,최민수", "");
  LoadModel();
  ASSERT_TRUE(WaitIdle());
  Post("kim_choi", 11);
  ASSERT_TRUE(WaitIdle());
  EXPECT_FALSE(Column(kRoomCellId).contains("kim_choi"));
  ASSERT_TRUE(store_->InsertChatWithThread("choi_1", "kim_choi", "choi", "최민수", "", "20240105090000", "안녕", "N",
                                           "N", 1));
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(Column(kRoomCellId).front(), "kim_choi");
  EXPECT_EQ(Column(kRoomCellTitle).front(), "최민수 부장");
}

TEST_F(RoomWorkerTest, TheBadgeFollowsEveryChangeButTheWholeReload) {
  MakePage();
  SignInAndLoad();
  for (const char* id : {"kim_lee", "GROUP_plan", "kim_park"}) CRoomInfoMgr::GetInstance().FindRoom(id)->SetUnreadCount(0);
  view_.Forget();
  CRoomInfoMgr::GetInstance().FindRoom("kim_lee")->SetUnreadCount(7);
  Post("kim_lee", 7);
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(Badges(), std::vector<LPARAM>({7}));
  view_.Forget();
  Post("%ALL%", 7);
  ASSERT_TRUE(WaitIdle());
  EXPECT_TRUE(Badges().empty());
  CRoomInfoMgr::GetInstance().FindRoom("kim_park")->SetUnreadCount(5);
  Post("%ALL%", 10);
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(Badges(), std::vector<LPARAM>({12}));
}

TEST_F(RoomWorkerTest, WhileSearchingARoomNotShownOnlyMovesTheBadge) {
  MakePage();
  SignInAndLoad();
  page_->SearchBox().SetText("박지훈");
  page_->RequestReload();
  ASSERT_TRUE(WaitIdle());
  ASSERT_EQ(Column(kRoomCellId), CStringArray({"kim_park", "GROUP_plan"}));
  view_.Forget();
  Post("kim_lee", 1);
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(Column(kRoomCellId), CStringArray({"kim_park", "GROUP_plan"}));
  EXPECT_EQ(Badges().size(), 1u);
}

TEST_F(RoomWorkerTest, SyncStoresVersionZeroAndTheNewChatAsksThePicker) {
  qv::SiteProfile().With([](SiteProfileValues& p) { p.syncWithoutConfirm = 1; });
  MakePage();
  store_->StoreDatabaseVersion("20240101000000000");
  page_->SendMessage(WM_COMMAND, CSubTalkView::kSyncCommand, 0);
  EXPECT_EQ(store_->GetDatabaseVersion(), "0");
  page_->SendMessage(WM_COMMAND, CSubTalkView::kNewChatCommand, 0);
  EXPECT_EQ(pickerTitles_, CStringArray({"대화 사용자 초대"}));
}

// The search pictures carry no words of their own: both buttons say what they do.
TEST_F(RoomWorkerTest, TheSearchButtonAndItsPressedTwinReadSearch) {
  MakePage();
  for (UINT id : {CSubTalkView::kSearchCommand, CSubTalkView::kSecondSearchCommand}) {
    CWnd* button = page_->GetDlgItem(id);
    ASSERT_NE(button, nullptr) << id;
    EXPECT_EQ(button->GetWindowText(), QStringLiteral(u"검색")) << id;
  }
}

TEST_F(RoomWorkerTest, TheSyncQuestionAnsweredNoChangesNothing) {
  MakePage();
  store_->StoreDatabaseVersion("20240101000000000");
  qv::SendOwnedInLParam(page_->GetSafeHwnd(), UM_PEER_ANSWER, 0, std::make_unique<CStringArray>(CStringArray{"TALK_SYNC_CONTENT"}));
  EXPECT_EQ(store_->GetDatabaseVersion(), "20240101000000000");
}

TEST_F(RoomWorkerTest, ThePageGoesInTheMiddleOfALargeRebuild) {
  for (int i = 0; i < 2000; ++i)
    MakeRoom(QString("GROUP_big%1").arg(i), "kim,lee,park", "김,이,박", QString("2023%1").arg(100000000 + i));
  MakePage();
  SetSignedInFlag(true);
  LoadModel();
  page_->RequestReload();
  ASSERT_TRUE(listtest::PumpUntil([this] { return page_->RoomList().GetRowCount() > 50; }, 20000));
  for (int i = 0; i < 20; ++i) {
    Post(QString("GROUP_big%1").arg(i), 4);
    page_->RoomList().redraw();
    QCoreApplication::processEvents();
  }
  DestroyPage();
  SUCCEED();
}

}  // namespace
}  // namespace roomtest
