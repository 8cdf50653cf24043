// The alarm tab over the real store: the sort choices, paging by 20 to the end, a
// reload asked during a search, paging again after a short search, the two
// delete-all questions, the unread line, the store's notices in both modes, and
// the tab destroyed while its loader queries.
#include "alerts/sub_alarm_view.h"
#include "support/text_fit.h"
#include "common/window_factory.h"
#include "net/signin_values.h"
#include "notes/note_fixture.h"
#include "platform/menu.h"
#include "platform/window/owned_post.h"
#include "storage/note_change_record.h"
#include "storage/note_messages.h"
#include "storage/store_messages.h"

namespace notetest {
namespace {

class AlarmTabTest : public NoteUiTest {
 protected:
  void SetUp() override {
    NoteUiTest::SetUp();
    SetSignedInFlag(true);
    savedBits_ = CMessengerMgr::GetInstance().GetMainFunctionBits();
    CMessengerMgr::GetInstance().SetMainFunctionBits(savedBits_ | MAIN_FUNCTION_ALARM);
    savedVersion_ = GetMessageVersion();
  }
  void TearDown() override {
    DestroyPage();
    SetMessageVersion(savedVersion_);
    CMessengerMgr::GetInstance().SetMainFunctionBits(savedBits_);
    SetSignedInFlag(false);
    NoteUiTest::TearDown();
  }
  void MakePage() {
    page_ = CreateAlarmPage(&parent_);
    ASSERT_NE(page_, nullptr);
    page_->MoveWindow(0, 0, 480, 720);
    page_->ShowWindow(SW_SHOW);
  }
  void DestroyPage() {
    if (page_ == nullptr) return;
    page_->DestroyWindow();
    delete page_;
    page_ = nullptr;
  }
  // Alarms a00.. with titles "title" + the match word for the first `matching`.
  void StoreAlarms(int count, int matching = 0, int from = 0) {
    for (int i = from; i < from + count; ++i) {
      const CString id = QString("a%1").arg(i, 5, 10, QLatin1Char('0'));
      const CString title = i - from < matching ? "예산 " + id : "회의 " + id;
      ASSERT_TRUE(store_->InsertAlarm(id, "kim", "전자결재", QString("2026120109%1").arg(i, 8, 10, QLatin1Char('0')),
                                      title, "본문 " + id, "http://example.test/" + id, "", ""));
    }
  }
  // Many alarms in one transaction, announced to nobody.
  void StoreManyAlarms(int count, int matching) {
    SetReservedSyncActive(true);
    store_->Database().BeginTransaction();
    StoreAlarms(count, matching);
    store_->Database().EndTransaction();
    SetReservedSyncActive(false);
  }
  bool WaitIdle(int timeoutMs = 20000) {
    int calm = 0;
    return listtest::PumpUntil(
        [this, &calm] {
          calm = page_->IsLoaderIdle() ? calm + 1 : 0;
          return calm >= 3;
        },
        timeoutMs);
  }
  int Rows() { return page_->List().GetRowCount(); }
  CString Cell(int row, int column) { return page_->List().GetItemText(row, column); }
  void ScrollToEnd() {
    page_->SendMessage(UM_LIST_LAST_ROW_DRAWN, 0, 0);
    ASSERT_TRUE(WaitIdle());
  }
  void Search(const CString& type, const CString& words) {
    page_->SearchTypeBox().SetText(type);
    page_->SearchBox().SetText(words);
    page_->RunSearch();
    ASSERT_TRUE(WaitIdle());
  }
  void Answer(WPARAM button, CStringArray reply) {
    qv::SendOwnedInLParam(page_->GetSafeHwnd(), UM_PEER_ANSWER, button, std::make_unique<CStringArray>(std::move(reply)));
  }

  CSubAlarmView* page_ = nullptr;
  int savedBits_ = 0;
  int savedVersion_ = 1;
};

TEST_F(AlarmTabTest, SortChoicesReloadOnlyOnChangeAndTheBookmarkOrderTogglesItsDirection) {
  qv::SiteProfile().With([](SiteProfileValues& p) { p.noteBookmarks = 1; });
  StoreAlarms(3);
  MakePage();
  page_->RefreshCurrentList();
  ASSERT_TRUE(WaitIdle());
  struct Case {
    UINT command;
    bool reloads;
    int mode;
    int ascending;
    const char* stored;
  };
  const Case cases[] = {
      {ID_ALARM_SORT_DATE, false, ALARM_SORT_DATE, 0, "1"},
      {ID_ALARM_SORT_UNREAD, true, ALARM_SORT_UNREAD, 0, "7"},
      {ID_ALARM_SORT_UNREAD, false, ALARM_SORT_UNREAD, 0, "7"},
      {ID_ALARM_SORT_DATE, true, ALARM_SORT_DATE, 0, "1"},
      {ID_ALARM_SORT_DATE, false, ALARM_SORT_DATE, 0, "1"},       // 날짜순 over "1"
      {ID_ALARM_SORT_BOOKMARK, true, ALARM_SORT_BOOKMARK, 0, "8"},  // bookmarked first
      {ID_ALARM_SORT_BOOKMARK, true, ALARM_SORT_BOOKMARK, 1, "8"},  // the order reverses
      {ID_ALARM_SORT_BOOKMARK, true, ALARM_SORT_BOOKMARK, 0, "8"},
      {ID_ALARM_SORT_DATE, true, ALARM_SORT_DATE, 0, "1"},          // the direction stays
  };
  store_->SetConfigValue("NOTIFY_SORT", "1");
  int step = 0;
  for (const Case& c : cases) {
    const int before = page_->FullReloads();
    page_->RunSortCommand(c.command);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(page_->FullReloads() > before, c.reloads) << "step " << step;
    EXPECT_EQ(page_->SortMode(), c.mode) << "step " << step;
    EXPECT_EQ(page_->SortAscending(), c.ascending) << "step " << step;
    EXPECT_EQ(store_->GetConfigValue("NOTIFY_SORT"), c.stored) << "step " << step;
    ++step;
  }
  CMenu menu;
  menu.CreatePopupMenu();
  page_->BuildSortMenu(menu);
  ASSERT_EQ(menu.GetMenuItemCount(), 3);
  EXPECT_EQ(menu.GetMenuString(2, MF_BYPOSITION), "북마크(!IMG:msg_list_icon_pop_bookmark.png!)알림");
  EXPECT_EQ(menu.GetMenuState(ID_ALARM_SORT_DATE, MF_BYCOMMAND) & MF_CHECKED, UINT(MF_CHECKED));
}

TEST_F(AlarmTabTest, FortyFiveMatchesPageAsTwentyTwentyFiveAndStop) {
  StoreAlarms(60, 45);
  MakePage();
  page_->RefreshCurrentList();
  ASSERT_TRUE(WaitIdle());
  Search("제목", "예산");
  EXPECT_EQ(Rows(), 20);
  EXPECT_FALSE(page_->AllLoaded());
  ScrollToEnd();
  EXPECT_EQ(Rows(), 40);
  ScrollToEnd();
  EXPECT_EQ(Rows(), 45);
  EXPECT_TRUE(page_->AllLoaded());
  ScrollToEnd();
  EXPECT_EQ(Rows(), 45);
  EXPECT_EQ(page_->LoadedCount(), 45);
  for (int row = 0; row < Rows(); ++row) EXPECT_TRUE(Cell(row, kMsgColTitle).startsWith("예산")) << row;
  Search("내용", "a00059");  // the bodies
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(Cell(0, kMsgColId), "a00059");
}

// Each bit is claimed before its step: a reload, or another search, asked while a
// search runs is served.
TEST_F(AlarmTabTest, AReloadOrASearchAskedDuringASearchIsServed) {
  StoreManyAlarms(3000, 10);
  MakePage();
  page_->RefreshCurrentList();
  ASSERT_TRUE(WaitIdle());
  page_->SearchTypeBox().SetText("제목");
  page_->SearchBox().SetText("예산");
  const int before = page_->FullReloads();
  page_->RunSearch();
  ASSERT_TRUE(listtest::PumpUntil([this] { return (page_->RequestBits() & ALARM_LOAD_SEARCH) == 0; }, 10000));
  page_->Request(ALARM_LOAD_RELOAD);
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(page_->FullReloads(), before + 1);
  EXPECT_EQ(Rows(), 20);  // the reload's page, not the ten matches
  page_->RunSearch();
  ASSERT_TRUE(listtest::PumpUntil([this] { return (page_->RequestBits() & ALARM_LOAD_SEARCH) == 0; }, 10000));
  page_->SearchBox().SetText("a00002");
  page_->RunSearch();
  ASSERT_TRUE(WaitIdle());
  ASSERT_EQ(Rows(), 1);  // "예산 a00002": the second search's rows
  EXPECT_EQ(Cell(0, kMsgColId), "a00002");
}

// A short page no longer ends the list for good: the next full first page lets it
// page on.
TEST_F(AlarmTabTest, AfterAShortSearchALongSearchOrANewAlarmLetsScrollingReachEveryRow) {
  for (const int version : {1, 2}) {
    SetMessageVersion(version);
    for (const char* table : {"tblAlarm", "tblConfig"}) store_->Database().ExecuteSql(CString("DELETE FROM ") + table);
    StoreAlarms(19, 5);
    MakePage();
    page_->RefreshCurrentList();
    ASSERT_TRUE(WaitIdle());
    Search("제목", "예산");
    ASSERT_EQ(Rows(), 5);
    EXPECT_TRUE(page_->AllLoaded());
    Search("제목", "");
    StoreAlarms(26, 0, 100);
    ASSERT_TRUE(WaitIdle());
    Search("제목", "");
    EXPECT_EQ(Rows(), 20) << version;
    ScrollToEnd();
    ScrollToEnd();
    EXPECT_EQ(Rows(), 45) << version;
    Search("제목", "예산");
    StoreAlarms(1, 0, 200);  // the new alarm reloads the list
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Rows(), 20) << version;
    EXPECT_FALSE(page_->AllLoaded()) << version;
    DestroyPage();
  }
}

TEST_F(AlarmTabTest, DeleteAllAsksTwiceAndCancellingTheSecondDeletesNothing) {
  StoreAlarms(3);
  MakePage();
  page_->RefreshCurrentList();
  ASSERT_TRUE(WaitIdle());
  Answer(1, {"RemoveAll", "ALARM"});
  EXPECT_EQ(Stored("SELECT COUNT(*) FROM tblAlarm"), "3");
  Answer(0, {"RemoveAllConfirm", "ALARM"});
  EXPECT_EQ(Stored("SELECT COUNT(*) FROM tblAlarm"), "3");
  Answer(1, {"RemoveAllConfirm", "ALARM"});
  EXPECT_EQ(Stored("SELECT COUNT(*) FROM tblAlarm"), "0");
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(Rows(), 0);
}

// The badge counts only what the delete-all removes: bookmarked alarms stay while
// the notes box keeps them.
TEST_F(AlarmTabTest, TheDeleteAllCountLeavesOutTheBookmarkedAlarmsTheStoreKeeps) {
  StoreAlarms(4);
  ASSERT_TRUE(store_->SetAlarmBookmark("a00000", true));
  ASSERT_TRUE(store_->SetAlarmRead("a00001", true));
  Switches().useMessageBox = 1;
  EXPECT_EQ(store_->CountUnreadAlarmsDeleteAllRemoves(), 2);
  Switches().useMessageBox = 0;
  EXPECT_EQ(store_->CountUnreadAlarmsDeleteAllRemoves(), 3);
}

TEST_F(AlarmTabTest, TheUnreadLineForZeroAndThreeAndTheTabCount) {
  MakePage();
  EXPECT_EQ(CSubAlarmView::UnreadLineText(0), "");
  EXPECT_EQ(CSubAlarmView::UnreadLineText(3), "읽지 않은 알림(3)이 있습니다.");
  parent_.Forget();
  page_->SendMessage(UM_NOTE_UNREAD_COUNTS, 0, 3);
  EXPECT_EQ(page_->UnreadLine().GetText(), "읽지 않은 알림(3)이 있습니다.");
  ASSERT_TRUE(listtest::PumpUntil([this] { return !parent_.Of(UM_ALARM_TAB_BADGE_COUNT).empty(); }));
  EXPECT_EQ(parent_.Of(UM_ALARM_TAB_BADGE_COUNT).back().wParam, 8u);
  EXPECT_EQ(parent_.Of(UM_ALARM_TAB_BADGE_COUNT).back().lParam, 3);
  page_->SendMessage(UM_NOTE_UNREAD_COUNTS, 0, 0);
  EXPECT_EQ(page_->UnreadLine().GetText(), "");
}

// In the main window's default width the unread line beside its three buttons has less
// room than its text needs at 16: the line shows whole all the same, in the face the
// window runs with, and stops short of the first button.
TEST_F(AlarmTabTest, TheUnreadLineShowsWholeBesideItsButtonsAtTheDefaultWidth) {
  qv::SiteValues().With([](SiteEditionValues& v) { v.defaultFontFace = QStringLiteral(u"맑은 고딕"); });
  MakePage();
  page_->MoveWindow(0, 0, 398, 660);
  for (const int count : {3, 42}) {
    page_->SendMessage(UM_NOTE_UNREAD_COUNTS, 0, count);
    CUSkinLabel& line = page_->UnreadLine();
    CRect room;
    line.GetClientRect(&room);
    const CSize needed = qvtest::TextExtent(&line, line.TextFont(), line.GetText());
    EXPECT_LE(needed.cx, room.Width()) << line.GetText().toStdString();
    CRect lineRect, first;
    line.GetWindowRect(&lineRect);
    page_->ReadAllButton().GetWindowRect(&first);
    EXPECT_LE(lineRect.right, first.left) << count;
  }
}

// In record mode the store tells the tab only by records; both modes end with the
// same rows.
TEST_F(AlarmTabTest, RecordAndMessageModeBothFollowInsertReadBookmarkAndDelete) {
  for (const int version : {1, 2}) {
    SetMessageVersion(version);
    store_->Database().ExecuteSql("DELETE FROM tblAlarm");
    StoreAlarms(2);
    MakePage();
    page_->RefreshCurrentList();
    ASSERT_TRUE(WaitIdle());
    ASSERT_EQ(Rows(), 2) << version;
    StoreAlarms(1, 0, 50);
    ASSERT_TRUE(WaitIdle());
    ASSERT_EQ(Rows(), 3) << version;
    EXPECT_EQ(Cell(0, kMsgColId), "a00050") << version;
    EXPECT_EQ(Cell(0, kMsgColRead), "0") << version;
    store_->SetAlarmRead("a00050", true);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Cell(0, kMsgColRead), "1") << version;
    store_->SetAlarmBookmark("a00050", true);
    EXPECT_EQ(Cell(0, kMsgColBookmark), "Y") << version;
    store_->SetAlarmsRead();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Cell(2, kMsgColRead), "1") << version;
    store_->DeleteAlarm("a00001");
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Rows(), 2) << version;
    EXPECT_EQ(page_->List().FindRowByKey("a00001"), -1) << version;
    int other = 0;  // a block of another size (another program's request) changes nothing
    COPYDATASTRUCT data{NOTE_LIST_ALARMS, static_cast<DWORD>(sizeof(other)), &other};
    EXPECT_EQ(page_->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)), 0) << version;
    EXPECT_EQ(Rows(), 2) << version;
    DestroyPage();
  }
}

TEST_F(AlarmTabTest, TheRowMenuDropsReplyAndAskedDeletesGoOnlyAfterTheAnswer) {
  StoreAlarms(2);
  MakePage();
  page_->RefreshCurrentList();
  ASSERT_TRUE(WaitIdle());
  CMenu menu;
  menu.CreatePopupMenu();
  page_->BuildRowMenu(menu);
  CStringArray texts;
  for (int i = 0; i < menu.GetMenuItemCount(); ++i) texts << menu.GetMenuString(i, MF_BYPOSITION);
  EXPECT_EQ(texts, (CStringArray{"열기", "삭제", "", "읽은 상태로 표시", "읽지 않은 상태로 표시"}));
  Answer(0, {"DELETE", "ALARM", "a00000"});
  EXPECT_EQ(Stored("SELECT COUNT(*) FROM tblAlarm"), "2");
  Answer(1, {"DELETE", "ALARM", "a00000"});
  EXPECT_EQ(Stored("SELECT COUNT(*) FROM tblAlarm"), "1");
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(Rows(), 1);
}

// The loader is joined before the list goes: no step touches a destroyed list.
TEST_F(AlarmTabTest, TheTabDestroyedDuringAQueryOfTenThousandRows) {
  StoreManyAlarms(10000, 5000);
  MakePage();
  page_->RefreshCurrentList();
  page_->SearchBox().SetText("예산");
  page_->RunSearch();
  ASSERT_TRUE(listtest::PumpUntil([this] { return page_->RequestBits() != (ALARM_LOAD_SEARCH | ALARM_LOAD_RELOAD); },
                                  10000));
  DestroyPage();
  listtest::PumpFor(20);
  SUCCEED();
}

}  // namespace
}  // namespace notetest
