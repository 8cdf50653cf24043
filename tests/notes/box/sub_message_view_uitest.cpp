// The note tab over the real store: paging by 20 with the end of the list, a reload
// that pages again, search, logout, a note arriving while the list loads, the
// store's change records, the menus, the sort toggles, the banner and the badge.
#include <QDir>
#include <QWidget>

#include "common/text_convert.h"
#include "common/user_ids_and_names.h"
#include "common/window_factory.h"
#include "mainview/tab_page_messages.h"
#include "net/signin_values.h"
#include "notes/box/sub_message_view.h"
#include "notes/note_fixture.h"
#include "platform/menu.h"
#include "platform/profile_file.h"
#include "platform/window/owned_post.h"
#include "storage/note_change_record.h"
#include "storage/note_messages.h"

namespace notetest {
namespace {

class NoteTabTest : public NoteUiTest {
 protected:
  void SetUp() override {
    NoteUiTest::SetUp();
    SetSignedInFlag(true);
  }
  void TearDown() override {
    DestroyPage();
    SetSignedInFlag(false);
    NoteUiTest::TearDown();
  }
  void MakePage() {
    page_ = CreateNotePage(&parent_);
    ASSERT_NE(page_, nullptr);
    page_->MoveWindow(0, 0, 480, 720);
    page_->ShowWindow(SW_SHOW);
  }
  void DestroyPage() {
    // Safe to call again: tests destroy the page themselves when that is their subject, and
    // TearDown then finds page_ null.
    if (page_ == nullptr) return;
    page_->DestroyWindow();
    delete page_;
    page_ = nullptr;
  }
  void StoreReceived(int count) {
    // The date holds the two digits of i after the hour, so r44 is newer than r43 and comes first
    // in the list.
    for (int i = 0; i < count; ++i)
      StoreNote(QString("r%1").arg(i, 2, 10, QLatin1Char('0')), false,
                QString("2026120109%1000001").arg(i, 2, 10, QLatin1Char('0')));
  }
  // The worker waits with nothing to do and every posted message has run.
  bool WaitIdle(int timeoutMs = 8000) {
    int calm = 0;
    return listtest::PumpUntil(
        [this, &calm] {
          // A busy poll sets the count back to 0, so the page has to be idle three times in a row.
          // A posted result that starts new work between two polls is noticed this way.
          calm = page_->IsWorkerIdle() ? calm + 1 : 0;
          return calm >= 3;
        },
        timeoutMs);
  }
  int Rows(CSubMessageView::Slot slot = CSubMessageView::kReceived) { return page_->List(slot).GetRowCount(); }
  void BottomReached() {
    // The message names no list here; the page applies it to the current one. Select a list first
    // to page it.
    page_->SendMessage(UM_LIST_LAST_ROW_DRAWN, 0, 0);
    ASSERT_TRUE(WaitIdle());
  }
  void WriteClientIni(const char* section, const char* key, const char* value) {
    // The value is written to the test's own Client.ini, and the cache is cleared so that the
    // page's next read sees it.
    WritePrivateProfileString(section, key, value, folders_.ProgramDir() + "Client.ini");
    ClearIniValueCache();
  }
  CStringArray MenuTexts(CMenu& menu) {
    CStringArray texts;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
      const CString text = menu.GetMenuString(i, MF_BYPOSITION);
      // A separator has no text and is written as "-", so one comparison covers both the entries
      // and the way they are grouped.
      texts << (text.isEmpty() ? QStringLiteral("-") : text);
    }
    return texts;
  }

  CSubMessageView* page_ = nullptr;
};

TEST_F(NoteTabTest, TheReceivedListPagesByTwentyToItsEndAndAReloadPagesAgain) {
  StoreReceived(45);
  MakePage();
  page_->RefreshCurrentList();
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(Rows(), 20);
  EXPECT_EQ(page_->List(CSubMessageView::kReceived).GetItemText(0, kMsgColId), "r44");  // newest first
  // 20 of 45 rows are loaded, so the end is still open. The third page brings only 5 and sets the
  // mark.
  EXPECT_FALSE(page_->IsEndOfList(CSubMessageView::kReceived));
  BottomReached();
  EXPECT_EQ(Rows(), 40);
  BottomReached();
  EXPECT_EQ(Rows(), 45);
  EXPECT_TRUE(page_->IsEndOfList(CSubMessageView::kReceived));
  BottomReached();  // the end was reached: nothing more is asked
  EXPECT_EQ(Rows(), 45);
  // Without an id in lParam the message means a reload. The list starts again with its first 20
  // rows and loses the end mark; otherwise the next BottomReached would ask for nothing and the
  // list would stay at 20.
  page_->SendMessage(UM_NOTE_LIST_CHANGED, NOTE_LIST_RECEIVED, 0);
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(Rows(), 20);
  EXPECT_FALSE(page_->IsEndOfList(CSubMessageView::kReceived));
  BottomReached();
  EXPECT_EQ(Rows(), 40);
}

TEST_F(NoteTabTest, SearchTypesMapToTheirColumns) {
  MakePage();
  // The second value says whether the alarm list is searched. The same caption can then lead to
  // another column or to an empty name, as with 수신인, and an unknown caption falls back to the
  // content column of its list. 통합검색 gives a marker in place of a column.
  const std::tuple<const char*, bool, const char*> cases[] = {
      {"발신인", false, "sSenderName"}, {"수신인", false, "sReceiverNames"}, {"수신인", true, ""},
      {"제목", true, "sMsgTitle"},     {"내용", false, "sContent"},          {"발신일자", false, "sDate"},
      {"발신일자", true, ""},          {"통합검색", true, "%ALLITEM%"},      {"그 밖", false, "sContent"},
      {"그 밖", true, "sMsgContent"}};
  for (const auto& [text, alarm, column] : cases)
    EXPECT_EQ(page_->MapSearchColumn(QString::fromUtf8(text), alarm), QString::fromUtf8(column)) << text << alarm;
}

TEST_F(NoteTabTest, ASearchBySenderFiltersTheReceivedListAndLogoutClearsIt) {
  StoreReceived(3);
  ASSERT_TRUE(store_->InsertMessage("p1", "park", "박지훈", "영업팀", "202612200900000001", 0, "안건", "", "본문", "",
                                    "kim\\김철수", "", "", 0, 0, 0, 0, 0));
  MakePage();
  page_->RefreshCurrentList();
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(Rows(), 4);
  // The sent list is shown first, so the search has to bring the received list back by itself,
  // which the list code below confirms.
  page_->ShowSentList();
  // The ids and names travel in an object of their own, and its ownership goes along with the
  // message.
  qv::SendOwned(page_->GetSafeHwnd(), UM_NOTE_TAB_SEARCH_SENDER,
                std::make_unique<UserIdsAndNames>(UserIdsAndNames{"park", "박지훈"}));
  // Four notes are stored and only p1 comes from park, so the list shrinks to one row.
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(page_->CurrentListCode(), NOTE_TAB_RECEIVED);
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(page_->List(CSubMessageView::kReceived).GetItemText(0, kMsgColId), "p1");
  // The reset a logout sends has to empty the sent list as well as the one being shown.
  page_->SendMessage(UM_PAGE_RESET, 0, 0);
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(Rows(CSubMessageView::kSent), 0);
}

// The store tells the page of a note stored while the reload runs; the request made
// meanwhile is served by the next turn.
TEST_F(NoteTabTest, ANoteArrivingDuringAReloadEndsUpListed) {
  StoreReceived(30);
  MakePage();
  page_->RefreshCurrentList();
  // Nothing is pumped between the refresh and this call, so the reload has not been finished by
  // the page yet. The date is later than those of the other 30 notes, so the note belongs in row
  // 0.
  StoreNote("late", false, "202612310900000001");
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(page_->List(CSubMessageView::kReceived).GetItemText(0, kMsgColId), "late");
}

TEST_F(NoteTabTest, DestroyingThePageWhileItLoadsWaitsForTheWorker) {
  StoreReceived(45);
  MakePage();
  page_->RefreshCurrentList();
  // Asks for a further page on top of the reload, so the page is destroyed with work queued and
  // not just running.
  page_->SendMessage(UM_LIST_LAST_ROW_DRAWN, 0, 0);
  DestroyPage();
  // Reaching this line is the result: the destruction neither hung nor crashed.
  SUCCEED();
}

TEST_F(NoteTabTest, ChangeRecordsPatchEveryListTheyNameAndRowUpdatesMarkRead) {
  StoreNote("in", false, "202612200900000001");
  StoreNote("out", true, "202612200901000001", "lee\\이서연");
  MakePage();
  page_->RefreshCurrentList();
  ASSERT_TRUE(WaitIdle());
  ASSERT_EQ(Rows(), 1);
  ASSERT_EQ(Rows(CSubMessageView::kSent), 1);
  // Each record names both lists, but its id stands in one of them. The loop thus covers a hit in
  // either list and a named list that lacks the row.
  for (const char* id : {"in", "out"}) {
    NoteChangeRecord record(NOTE_CHANGE_BOOKMARK);
    record.Set(NCF_ID, id).Set(NCF_BOOKMARK, "Y");
    record.SendTo(page_->GetSafeHwnd(), 0, NOTE_LIST_BOTH);
  }
  EXPECT_EQ(page_->List(CSubMessageView::kReceived).GetItemText(0, kMsgColBookmark), "Y");
  EXPECT_EQ(page_->List(CSubMessageView::kSent).GetItemText(0, kMsgColBookmark), "Y");
  // The store's own read change reaches the row through the queue.
  ASSERT_TRUE(store_->SetMessageRead("in", 1));
  ASSERT_TRUE(WaitIdle());
  // The read column of this list holds "1" for a read note, where the second-generation list holds
  // "Y".
  EXPECT_EQ(page_->List(CSubMessageView::kReceived).GetItemText(0, kMsgColRead), "1");
}

TEST_F(NoteTabTest, RowMenusFollowTheListTheSelectionAndTheSwitches) {
  StoreNote("in", false, "202612200900000001");
  for (const char* id : {"o1", "o2", "o3"}) StoreNote(id, true, "202612200901000001", "lee\\이서연/park\\박지훈");
  MakePage();
  page_->RefreshCurrentList();
  ASSERT_TRUE(WaitIdle());
  struct Case {
    const char* name;
    int list;
    CStringArray ids;
    CStringArray expected;
  };
  // The menu depends on the list and on how many rows are selected. Recall and 수신확인 appear for one
  // unread sent note but not for three, and the reply entry appears for the received one.
  const Case cases[] = {
      {"received", NOTE_TAB_RECEIVED, {"in"},
       {"열기", "삭제", "-", "회신", "-", "읽은 상태로 표시", "읽지 않은 상태로 표시", "-", "대화하기"}},
      {"three sent", NOTE_TAB_SENT, {"o1", "o2", "o3"}, {"열기", "삭제", "-", "읽은 상태로 표시", "읽지 않은 상태로 표시"}},
      {"one sent, unread", NOTE_TAB_SENT, {"o2"}, {"열기", "삭제", "-", "회수", "-", "대화하기", "-", "수신확인"}},
  };
  for (const Case& c : cases) {
    page_->SendMessage(UM_NOTE_TAB_SELECT_LIST, 0, c.list);
    ASSERT_TRUE(WaitIdle());
    CUMessageList& list = *page_->GetCurrentList();
    // The selection left from loading or from the case before would add to the count of selected
    // rows, and so change the menu.
    list.ClearSelection();
    for (const CString& id : c.ids) list.AddToSelection(list.FindRowByKey(id));
    CMenu menu;
    menu.CreatePopupMenu();
    // The menu is only filled, not opened, so its entries can be read without any input.
    page_->BuildRowMenu(menu);
    EXPECT_EQ(MenuTexts(menu), c.expected) << c.name;
  }
}

TEST_F(NoteTabTest, TheBookmarkSortTogglesItsDirectionAndAnUnchangedDateSortReloadsNothing) {
  MakePage();
  page_->RefreshCurrentList();
  ASSERT_TRUE(WaitIdle());
  std::vector<int> directions;
  for (int i = 0; i < 3; ++i) {
    // The first use of the bookmark sort starts with direction 0 and each repeat turns it round,
    // which gives 0, 1, 0. The code kept in the store stays the same and does not show the
    // direction.
    page_->RunSortCommand(1007);
    directions.push_back(page_->SortDirection(CSubMessageView::kReceived));
  }
  EXPECT_EQ(directions, (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(store_->GetConfigValue("RECEIVE_MESSAGE_SORT"), "8");
  page_->RunSortCommand(1000);
  // The reload caused by the new sort has to be finished here. Otherwise its work bits could still
  // be set when the check at the end expects none.
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(page_->SortCode(CSubMessageView::kReceived), 1);
  page_->RunSortCommand(1000);  // already the stored code
  // Read at once, without waiting, so a reload queued by the repeated command would still be
  // visible.
  EXPECT_EQ(page_->GetListWorkBits(1), 0u);
}

TEST_F(NoteTabTest, TheUnreadBannerAndTheBadgeTotal) {
  MakePage();
  struct Case {
    int notes, alarms;
    const char* showNoticeBox;
    const char* banner;
    LPARAM badge;
  };
  // With Y both numbers count: 2 notes and 4 alarms give a badge of 6. With N the alarms drop out
  // of the banner and of the badge, so the same numbers give 2, and 5 alarms alone give an empty
  // banner and 0.
  const Case cases[] = {
      {3, 0, "Y", "읽지 않은 쪽지(3)가 있습니다.", 3},
      {2, 4, "Y", "읽지 않은 쪽지(2), 알림(4)이 있습니다.", 6},
      {0, 5, "Y", "읽지 않은 알림(5)이 있습니다.", 5},
      {0, 5, "N", "", 0},
      {2, 4, "N", "읽지 않은 쪽지(2)가 있습니다.", 2},
  };
  for (const Case& c : cases) {
    WriteClientIni("MESSAGE", "SHOW_NOTICE_BOX", c.showNoticeBox);
    // Old badge messages are dropped, so the wait below cannot end on one of the case before.
    parent_.Forget();
    page_->SendMessage(UM_NOTE_UNREAD_COUNTS, c.notes, c.alarms);
    EXPECT_EQ(page_->UnreadBanner().GetText(), QString::fromUtf8(c.banner)) << c.notes << "," << c.alarms;
    ASSERT_TRUE(listtest::PumpUntil([this] { return !parent_.Of(UM_TAB_BADGE_COUNT).empty(); }));
    EXPECT_EQ(parent_.Of(UM_TAB_BADGE_COUNT).back().wParam, 3u);
    EXPECT_EQ(parent_.Of(UM_TAB_BADGE_COUNT).back().lParam, c.badge);
  }
  // With this value the received button shows its own count. 120 is cut to 99+, and the later 7 is
  // written out again, so the cut does not stick.
  qv::SiteProfile().With([](SiteProfileValues& p) { p.noteTabCountBits = 2; });
  page_->SendMessage(UM_NOTE_UNREAD_COUNTS, 120, 0);
  EXPECT_EQ(page_->TabButton(CSubMessageView::kReceived).GetText(), "수신함(99+)");
  page_->SendMessage(UM_NOTE_UNREAD_COUNTS, 7, 0);
  EXPECT_EQ(page_->TabButton(CSubMessageView::kReceived).GetText(), "수신함(7)");
}

TEST_F(NoteTabTest, TheSecondDeleteAllAnswerDeletesAndTheFirstOnlyAsksAgain) {
  StoreReceived(3);
  MakePage();
  page_->RefreshCurrentList();
  ASSERT_TRUE(WaitIdle());
  // wParam is the button that was pressed, 1 for the first. The first text names the question that
  // was answered and the second the list it is about.
  qv::SendOwnedInLParam(page_->GetSafeHwnd(), UM_PEER_ANSWER, 1, std::make_unique<CStringArray>(CStringArray{"RemoveAll", "RECEIVE"}));
  EXPECT_EQ(Stored("SELECT COUNT(*) FROM tblMessage"), "3");
  qv::SendOwnedInLParam(page_->GetSafeHwnd(), UM_PEER_ANSWER, 0, std::make_unique<CStringArray>(CStringArray{"RemoveAllConfirm", "RECEIVE"}));
  EXPECT_EQ(Stored("SELECT COUNT(*) FROM tblMessage"), "3");  // the second button
  // Only this pairing deletes: the answer to the second question together with the first button.
  // The two messages before it each miss one of these.
  qv::SendOwnedInLParam(page_->GetSafeHwnd(), UM_PEER_ANSWER, 1, std::make_unique<CStringArray>(CStringArray{"RemoveAllConfirm", "RECEIVE"}));
  EXPECT_EQ(Stored("SELECT COUNT(*) FROM tblMessage"), "0");
  // The store is emptied by the time the message returns, but the rows leave the list through the
  // worker, so the row count has to wait.
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(Rows(), 0);
}

TEST_F(NoteTabTest, WithoutAnAlarmListTheTabsSitAtTheRightAndTheAlarmCodeScrollsNothing) {
  // Set before the page is created, because the page is then built without the alarm list and its
  // button.
  qv::SiteProfile().With([](SiteProfileValues& p) { p.systemAlarmType = 1; });
  MakePage();
  EXPECT_FALSE(page_->HasAlarmList());
  EXPECT_EQ(page_->GetTabButtonByListName("systemnotify"), nullptr);
  CRect sent, received;
  page_->TabButton(CSubMessageView::kSent).GetWindowRect(&sent);
  page_->TabButton(CSubMessageView::kReceived).GetWindowRect(&received);
  // GetWindowRect gives screen positions. They are turned into positions within the page so that
  // they can be compared with its width of 480.
  page_->ScreenToClient(&sent);
  page_->ScreenToClient(&received);
  // Each button is 80 wide: sent takes 400 to 480 and received 320 to 400, with no room kept for
  // the missing alarm button.
  EXPECT_EQ(sent.left, 480 - 80);
  EXPECT_EQ(received.left, 480 - 160);
  page_->SendMessage(UM_NOTE_TAB_SELECT_LIST, 0, NOTE_TAB_ALARMS);
  // After the code of a missing list there is no current list at all, so code that calls
  // GetCurrentList has to expect null.
  EXPECT_EQ(page_->GetCurrentList(), nullptr);
}

TEST_F(NoteTabTest, PagingTheSentListBringsItsTabButtonForward) {
  for (int i = 0; i < 25; ++i) StoreNote(QString("s%1").arg(i, 2, 10, QLatin1Char('0')), true, "20261201090000");
  MakePage();
  page_->RefreshCurrentList();
  ASSERT_TRUE(WaitIdle());
  page_->SendMessage(UM_NOTE_TAB_SELECT_LIST, 0, NOTE_TAB_SENT);
  ASSERT_TRUE(WaitIdle());
  ASSERT_EQ(Rows(CSubMessageView::kSent), 20);
  // Something else took the buttons' look meanwhile.
  page_->TabButton(CSubMessageView::kSent).SetSelected(FALSE);
  page_->TabButton(CSubMessageView::kReceived).SetSelected(TRUE);
  // No list is selected anew here. Loading the next page has to set the three buttons right by
  // itself, and it also brings the remaining 5 of the 25 rows.
  BottomReached();
  EXPECT_EQ(Rows(CSubMessageView::kSent), 25);
  EXPECT_TRUE(page_->TabButton(CSubMessageView::kSent).IsSelected());
  EXPECT_FALSE(page_->TabButton(CSubMessageView::kReceived).IsSelected());
  EXPECT_FALSE(page_->TabButton(CSubMessageView::kAlarm).IsSelected());
}

// Pictures to look at, made only on request: QV_NOTE_SHOTS names the folder (and
// QV_NOTE_SHOT_FACE a real Korean face in place of the test's block font).
TEST_F(NoteTabTest, PicturesForTheEye) {
  const QString folder = qEnvironmentVariable("QV_NOTE_SHOTS");
  if (folder.isEmpty()) GTEST_SKIP() << "QV_NOTE_SHOTS is not set";
  const QString face = qEnvironmentVariable("QV_NOTE_SHOT_FACE");
  // The face is set before the page is made, so its controls are created with it.
  if (!face.isEmpty()) qv::SiteValues().Set(&SiteEditionValues::defaultFontFace, face);
  qv::SiteProfile().With([](SiteProfileValues& p) { p.noteBookmarks = 1; });
  // The remainders mix the rows for the picture: each fourth note is unread, each third has an
  // attachment and each fifth a bookmark, so the marks appear alone and together.
  for (int i = 0; i < 25; ++i) {
    const CString id = QString("r%1").arg(i, 2, 10, QLatin1Char('0'));
    StoreNote(id, false, QString("2026122709%1000001").arg(i, 2, 10, QLatin1Char('0')), "kim\\김철수", i % 4 != 0,
              i % 3 == 0 ? "회의자료.pptx\\1024" : "");
    if (i % 5 == 0) {
      ASSERT_TRUE(store_->SetMessageBookmark(id, 1));
    }
  }
  MakePage();
  page_->RefreshCurrentList();
  ASSERT_TRUE(WaitIdle());
  // This number only feeds the banner in the picture; it is not counted from the notes stored
  // above.
  page_->SendMessage(UM_NOTE_UNREAD_COUNTS, 3, 0);
  page_->List(CSubMessageView::kReceived).redraw();
  page_->RedrawWindow();
  ASSERT_TRUE(WaitIdle());
  page_->GetWidget()->grab().toImage().save(folder + "/note_tab.png");
}

}  // namespace
}  // namespace notetest
