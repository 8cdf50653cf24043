// The transcript's first update and the line events over the real store: the read
// marks before the first page, the unread marker by the older mark, new lines shown
// once, the pages of 30 older lines, and the first visible line kept on its pixel
// row while an older page goes in above it.
#include <gtest/gtest.h>

#include "chat/transcript/talk_fixture.h"
#include "common/string_table.h"
#include "common/time_key.h"
#include "storage/database_interface.h"
#include "storage/note_messages.h"
#include "storage/store_jobs_wait.h"
#include "storage/talk_record.h"
#include "platform/window/owned_post.h"
#include "storage/chat_line_notice.h"

namespace {

using talktest::TalkViewTest;

class TalkPagingTest : public TalkViewTest {
 protected:
  // Stored lines of lee, one a minute from 09:00 of 1 December.
  void StoreLines(int count, int firstMinute = 0) {
    for (int i = 0; i < count; ++i) {
      const int minute = firstMinute + i;
      const CString key = QStringLiteral("20261201%1%2")
                              .arg(9 + minute / 60, 2, 10, QChar('0'))
                              .arg(minute % 60, 2, 10, QChar('0')) +
                          "00000";
      ASSERT_TRUE(store_->InsertChatWithThread("lee_" + key, room_, "lee", "lee_name", "", key,
                                               "line " + QString::number(minute), "Y", "N", 1));
    }
  }
  int CountLines() const {
    int lines = 0;
    for (int i = 0; i < view_->GetRowCount(); ++i)
      if (!view_->GetItemText(i, kTalkSenderId).startsWith('%')) ++lines;
    return lines;
  }
  // The user's stored read mark of the room, or empty.
  CString StoredMark() const {
    CStringTable mark;
    return store_->GetMyReadMark(room_, mark) && mark.GetSize() > 0 ? mark.GetCell(0, 1) : CString();
  }
  static std::unique_ptr<ChatLineNotice> Record(const CString& chatId, const CString& key, const CString& text) {
    auto notice = std::make_unique<ChatLineNotice>();
    TALK_RECORD* record = &notice->line;
    record->chatId = chatId;
    record->talkerId = "lee";
    record->talkerName = "lee_name";
    record->talkDate = key;
    record->content = text;
    record->unreadUsers = "[kim][park]";
    return notice;
  }
};

TEST_F(TalkPagingTest, TheReadMarkIsStoredBeforeTheFirstPageAndTheMarkerFollowsTheOlderOne) {
  StoreLines(10);
  store_->SaveReadComplete("kim", room_, "20261201090400000", 0);
  const CString before = MakeTimeKey(18);
  view_->OnInitialUpdate();
  EXPECT_EQ(view_->ReadMark().LastReadKey(), "20261201090400000");
  // The mark of now counts at once; its row is written on the store's job thread
  // once paging has settled.
  EXPECT_EQ(store_->GetLineUnreadUsers(room_, CString(), before, false, "[kim]"), CString());
  ASSERT_TRUE(listtest::PumpUntil([&] { return StoredMark() >= before; }, 60000));
  // The marker stands after the fifth line, the last one not newer than the old mark.
  int marker = -1;
  for (int i = 0; i < view_->GetRowCount(); ++i)
    if (view_->GetItemText(i, kTalkContent) == kUnreadMarkerText) marker = i;
  ASSERT_GT(marker, 0);
  EXPECT_EQ(view_->GetItemText(marker - 1, kTalkChatId), "lee_20261201090400000");
  EXPECT_EQ(CountLines(), 10);
  EXPECT_EQ(view_->GetOlderOffset(), -1);  // fewer than a page: no more pages
  view_->StopAnimationWorker();
}

// The opening's read-mark row waits while pages load, so that no page's query queues
// behind its write; the cached mark counts from the start, and the row is written
// once paging stops or the view goes, whichever comes first.
TEST_F(TalkPagingTest, TheOpeningsReadMarkRowWaitsForPagingToSettle) {
  StoreLines(90);
  const CString before = MakeTimeKey(18);
  view_->OnInitialUpdate();
  EXPECT_TRUE(view_->ReadMark().IsWaiting());
  EXPECT_EQ(store_->GetLineUnreadUsers(room_, CString(), before, false, "[kim]"), CString());
  view_->LoadOlderPage(kTalkPageSize);
  view_->LoadOlderPage(kTalkPageSize);
  EXPECT_TRUE(view_->ReadMark().IsWaiting());
  EXPECT_EQ(store_->PendingComplexJobs(), 0u) << "nothing queued behind the page reads";
  EXPECT_EQ(StoredMark(), CString());
  ASSERT_TRUE(listtest::PumpUntil([&] { return !view_->ReadMark().IsWaiting(); }, 60000));
  ASSERT_TRUE(qvtest::WaitForStoreJobs(*store_));
  EXPECT_GE(StoredMark(), before);
  view_->StopAnimationWorker();
}

TEST_F(TalkPagingTest, AClosedViewLeavesNoReadMarkUnwritten) {
  StoreLines(40);
  for (const bool destroyFirst : {true, false}) {
    SCOPED_TRACE(destroyFirst ? "window destroyed" : "view deleted");
    ASSERT_TRUE(store_->Database().Execute("DELETE FROM tblReadComplete WHERE sRoomId=?", {room_}));
    MakeView();
    const CString before = MakeTimeKey(18);
    view_->OnInitialUpdate();
    view_->LoadOlderPage(kTalkPageSize);
    ASSERT_TRUE(view_->ReadMark().IsWaiting());
    if (destroyFirst) {
      view_->DestroyWindow();
      EXPECT_FALSE(view_->ReadMark().IsWaiting());
    }
    view_.reset();
    ASSERT_TRUE(qvtest::WaitForStoreJobs(*store_));
    EXPECT_GE(StoredMark(), before);
  }
}

TEST_F(TalkPagingTest, ThirtyStoredLinesKeepPagingOnAndTheNextPageEndsIt) {
  StoreLines(30);
  view_->OnInitialUpdate();
  EXPECT_EQ(CountLines(), 30);
  EXPECT_EQ(view_->GetOlderOffset(), 30);
  EXPECT_EQ(view_->GetItemText(1, kTalkContent), "line 0");  // after the date row, in time order
  // The first top notice is the first page's own scrolling.
  view_->SendMessage(UM_LIST_TOP_REACHED, 0, 0);
  EXPECT_EQ(view_->GetOlderOffset(), 30);
  view_->SendMessage(UM_LIST_TOP_REACHED, 0, 0);
  EXPECT_EQ(view_->GetOlderOffset(), -1);
  EXPECT_EQ(CountLines(), 30);
  view_->StopAnimationWorker();
}

TEST_F(TalkPagingTest, AnOlderPageKeepsTheFirstVisibleLineOnItsPixelRow) {
  StoreLines(90);
  view_->OnInitialUpdate();
  view_->RequestRedraw(TRUE);
  ASSERT_TRUE(listtest::PumpUntil([&] { return view_->GetScrollOffset() > 0; }));
  // The user scrolled a little up from the end; the top line is a line of the page.
  view_->GetScrollView()->ScrollTo(0, view_->GetScrollOffset() / 2);
  view_->RequestRedraw(TRUE);
  const int first = view_->GetFirstVisibleRow();
  ASSERT_GE(first, 0);
  const CString chatId = view_->GetItemText(first, kTalkChatId);
  const int topBefore = view_->GetRowRect(first).top;
  view_->LoadOlderPage(kTalkPageSize);
  EXPECT_EQ(CountLines(), 60);
  view_->RequestRedraw(TRUE);
  const int row = view_->FindLineRow(chatId);
  ASSERT_GT(row, first);
  EXPECT_EQ(view_->GetRowRect(row).top, topBefore);
  EXPECT_EQ(view_->GetOlderOffset(), 60);
  view_->StopAnimationWorker();
}

// Pages break inside a run of lines stored under one time key: the next page goes
// on below the last line read by its store order, so none is lost or shown twice.
TEST_F(TalkPagingTest, PagesThroughARunOfOneTimeKeyShowEveryLineOnceInStoredOrder) {
  StoreLines(25);
  const CString same = "20261201120000000";
  for (int i = 0; i < 40; ++i)
    ASSERT_TRUE(store_->InsertChatWithThread("lee_" + same + "_" + QString::number(i), room_, "lee", "lee_name", "",
                                             same, "same " + QString::number(i), "Y", "N", 1));
  StoreLines(10, 200);
  view_->OnInitialUpdate();
  view_->SendMessage(UM_LIST_TOP_REACHED, 0, 0);  // the first page's own notice
  while (view_->GetOlderOffset() >= 0) {
    const int before = CountLines();
    view_->LoadOlderPage(kTalkPageSize);
    ASSERT_GT(CountLines(), before);
  }
  CStringArray shown;
  for (int i = 0; i < view_->GetRowCount(); ++i)
    if (!view_->GetItemText(i, kTalkSenderId).startsWith('%')) shown << view_->GetItemText(i, kTalkContent);
  CStringArray stored;
  for (int i = 0; i < 25; ++i) stored << "line " + QString::number(i);
  for (int i = 0; i < 40; ++i) stored << "same " + QString::number(i);
  for (int i = 200; i < 210; ++i) stored << "line " + QString::number(i);
  EXPECT_EQ(shown, stored);
  view_->StopAnimationWorker();
}

TEST_F(TalkPagingTest, ANewLineDeliveredTwiceShowsOnce) {
  view_->OnInitialUpdate();
  for (int i = 0; i < 2; ++i)
    qv::SendOwned(view_->GetSafeHwnd(), UM_NOTIFY_NEW_TALK,
                  Record("lee_20261201100000000", "20261201100000000", "hello"));
  EXPECT_EQ(CountLines(), 1);
  const int row = view_->FindLineRow("lee_20261201100000000");
  EXPECT_EQ(view_->GetItemText(row, kTalkReadCount), "2");
  EXPECT_EQ(view_->GetItemText(row - 1, kTalkSenderId), kDateSender);
  // A newer line clears the measured layout of the line that was last.
  view_->GetRowHeight(Dc(), row);
  ASSERT_GT(view_->GetCell(row, kTalkSenderName)->value2, 0);
  qv::SendOwned(view_->GetSafeHwnd(), UM_NOTIFY_NEW_TALK, Record("lee_20261201100100000", "20261201100100000", "later"));
  EXPECT_EQ(CountLines(), 2);
  EXPECT_EQ(view_->FindLineRow("lee_20261201100100000"), row + 1);
  view_->StopAnimationWorker();
}

// Lines posted together reach the transcript in one turn of the loop, before anything
// is shown: only the last line of a burst asks for a pass at once (a pass per line,
// as before, made a burst of eight lines eight passes or more), and every line is there.
TEST_F(TalkPagingTest, ABurstOfPostedLinesIsPaintedForItsLastLine) {
  view_->OnInitialUpdate();
  constexpr int kBurst = 8;
  const int before = view_->CountPasses();
  CString last;
  for (int minute = 0; minute < kBurst; ++minute) {
    const CString key = QStringLiteral("202612011%1").arg(minute, 2, 10, QChar('0')) + "00000";
    qv::PostOwned(view_->GetSafeHwnd(), UM_NOTIFY_NEW_TALK, Record("lee_" + key, key, "burst " + key));
    last = "lee_" + key;
  }
  ASSERT_TRUE(listtest::PumpUntil([&] { return view_->FindLineRow(last) >= 0 && view_->IsLastRowShown(); }));
  EXPECT_LT(view_->CountPasses() - before, kBurst);
  EXPECT_EQ(CountLines(), kBurst);
  view_->StopAnimationWorker();
}

}  // namespace
