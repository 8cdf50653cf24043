// The next older page read and measured in the idle turn after a pass near the top:
// what goes in from it is what reading at the top gives, and whatever could make
// it differ (the store, the view's width, its fonts, a line shown meanwhile) makes
// the top read afresh.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "chat/transcript/talk_fixture.h"
#include "storage/note_messages.h"
#include "storage/store_jobs_wait.h"
#include "storage/talk_record.h"
#include "platform/window/owned_post.h"
#include "storage/chat_line_notice.h"

namespace {

using talktest::TalkViewTest;

class TalkReadAheadTest : public TalkViewTest {
 protected:
  // A minute apart from 09:00 of 1 December; every kind of stored line in turn.
  CString KeyOf(int minute) const {
    return QStringLiteral("20261201%1%2")
               .arg(9 + minute / 60, 2, 10, QChar('0'))
               .arg(minute % 60, 2, 10, QChar('0')) +
           "00000";
  }
  static CString Text(int i) {
    switch (i % 8) {
      case 0: return "/smile/";
      case 1: return "<FONT 1&0&0&0&" + CString(qvtest::kFixedFace) + ">in its own font " + QString::number(i);
      case 2: return "<REPLY lee_x|lee|x^lee^the quoted line!#%>the answer " + QString::number(i);
      case 3: return "ATTACH://1500000/C:\\docs\\report" + QString::number(i) + ".pdf";
      case 4: return QStringLiteral(u"박지훈님이 나갔습니다.");
      case 5: return QString("a long line that wraps in the bubble ").repeated(6) + QString::number(i);
      default: return "line " + QString::number(i);
    }
  }
  void StoreLines(int count) {
    for (int i = 0; i < count; ++i) {
      const CString sender = i % 8 == 4 ? kSystemSender : CString(i % 3 == 0 ? "kim" : "lee");
      ASSERT_TRUE(store_->InsertChatWithThread(sender + "_" + KeyOf(i), room_, sender, sender + "_name", "",
                                               KeyOf(i), Text(i), "Y", "N", 1));
    }
  }
  // Opened on the newest page and shown at its end. A page read ahead holds only while
  // the store takes no change, and the store takes one on its job thread whenever a
  // read mark lands: the opening's own (on its settle timer, 500 ms after the last page
  // load) and the one the view before this one handed over as it went. Both are written
  // here and waited for, so that neither drops the page between its read and the checks.
  void Open() {
    view_->OnInitialUpdate();
    view_->RequestRedraw(TRUE);
    ASSERT_TRUE(listtest::PumpUntil([&] { return view_->GetScrollOffset() > 0; }));
    view_->ReadMark().HandOver(*view_, room_);
    ASSERT_TRUE(qvtest::WaitForStoreJobs(*store_));
  }
  // The user scrolls up near the top; the idle turn after the pass reads ahead. As the
  // wheel and the bar do, the scroll lets go of the bottom the opening held the view
  // at: the opening's own scroll to the end may still be on its way otherwise, and its
  // pass would take the view back down before this one.
  void ScrollUpNearTheTop() {
    view_->ClearLayoutAnchor();
    view_->GetScrollView()->ScrollTo(0, view_->GetScrollOffset() / 4);
    view_->RequestRedraw(TRUE);
    ASSERT_TRUE(listtest::PumpUntil([&] { return view_->HasOlderPageReady(); }));
  }
  // Every row's cells and height (not the extents a paint records).
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (int i = 0; i < view_->GetRowCount(); ++i) {
      CStringArray cells;
      for (int c = 0; c < kTalkColumnCount; ++c)
        if (c != kTalkExtentLeft && c != kTalkExtentRight) cells << view_->GetItemText(i, c);
      const RECT rect = view_->GetRowRect(i);
      rows.push_back((cells.join('|') + "|" + QString::number(rect.bottom - rect.top)).toStdString());
    }
    return rows;
  }
};

TEST_F(TalkReadAheadTest, APageReadAheadGoesInAsTheTopsOwnReadWouldAndKeepsTheFirstLine) {
  StoreLines(90);
  Open();
  view_->LoadOlderPage(kTalkPageSize);  // what reading at the top gives
  view_->RequestRedraw(TRUE);
  const std::vector<std::string> readAtTheTop = Rows();
  view_->StopAnimationWorker();

  MakeView();
  Open();
  ScrollUpNearTheTop();
  const int first = view_->GetFirstVisibleRow();
  const CString chatId = view_->GetItemText(first, kTalkChatId);
  const int topBefore = view_->GetRowRect(first).top;
  view_->LoadOlderPage(kTalkPageSize);
  EXPECT_FALSE(view_->HasOlderPageReady());
  view_->RequestRedraw(TRUE);
  const std::vector<std::string> readAhead = Rows();
  ASSERT_EQ(readAhead.size(), readAtTheTop.size());
  for (std::size_t i = 0; i < readAhead.size(); ++i) EXPECT_EQ(readAhead[i], readAtTheTop[i]) << "row " << i;
  EXPECT_EQ(view_->GetOlderOffset(), 60);
  EXPECT_EQ(view_->GetRowRect(view_->FindLineRow(chatId)).top, topBefore);
  // The page after it is read ahead too, from where this one ended.
  ScrollUpNearTheTop();
  view_->LoadOlderPage(kTalkPageSize);
  EXPECT_EQ(view_->GetOlderOffset(), 90);
  EXPECT_EQ(view_->GetItemText(1, kTalkChatId), "kim_" + KeyOf(0));
  view_->StopAnimationWorker();
}

TEST_F(TalkReadAheadTest, WhatCouldMakeAPageReadAheadDifferMakesTheTopReadAfresh) {
  StoreLines(60);
  // The newest line of the older page (stored line 29).
  const CString line29 = "lee_" + KeyOf(29);
  struct Case {
    const char* name;
    std::function<void()> change;
    const char* line29Text;
  };
  const Case cases[] = {
      {"the view made narrower", [this] { view_->MoveWindow(0, 0, 700, 500); }, nullptr},
      {"the rows' fonts changed", [this] { view_->InvalidateRowLayouts(); }, nullptr},
      {"a line of the page rewritten in the store",
       [&] { ASSERT_TRUE(store_->UpdateChatContent(line29, "rewritten")); }, "rewritten"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeView();
    Open();
    ScrollUpNearTheTop();
    c.change();
    EXPECT_FALSE(view_->HasOlderPageReady());
    view_->LoadOlderPage(kTalkPageSize);
    const int row = view_->FindLineRow(line29);
    ASSERT_GE(row, 0);
    EXPECT_EQ(view_->GetItemText(row, kTalkContent), c.line29Text != nullptr ? c.line29Text : Text(29));
    // Measured for the view as it is now: as a fresh measure of the row gives.
    const int kept = view_->GetRowRect(row).bottom - view_->GetRowRect(row).top;
    view_->InvalidateRowLayouts();
    EXPECT_EQ(view_->GetRowRect(row).bottom - view_->GetRowRect(row).top, kept);
    view_->StopAnimationWorker();
  }
}

TEST_F(TalkReadAheadTest, ALineOfThePageShownMeanwhileShowsOnce) {
  StoreLines(60);
  Open();
  ScrollUpNearTheTop();
  auto notice = std::make_unique<ChatLineNotice>();
  TALK_RECORD* record = &notice->line;
  record->chatId = "lee_" + KeyOf(29);
  record->talkerId = "lee";
  record->talkerName = "lee_name";
  record->talkDate = KeyOf(29);
  record->content = Text(29);
  const CString chatId = record->chatId;
  qv::SendOwned(view_->GetSafeHwnd(), UM_NOTIFY_NEW_TALK, std::move(notice));
  EXPECT_TRUE(view_->HasOlderPageReady());
  view_->LoadOlderPage(kTalkPageSize);
  int shown = 0;
  for (int i = 0; i < view_->GetRowCount(); ++i) shown += view_->GetItemText(i, kTalkChatId) == chatId;
  EXPECT_EQ(shown, 1);
  view_->StopAnimationWorker();
}

}  // namespace
