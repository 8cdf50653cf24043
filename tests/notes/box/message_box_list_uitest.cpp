// The notes box list over the real store in a plain host: pages of 20 to the end, a
// box switch by reference, a folder under the received box, an unknown key, the
// search notice and its single tab, the unread-only toggle and the row texts.
#include "common/window_factory.h"
#include "notes/box/message_box_list.h"
#include "notes/note_fixture.h"
#include "ui/skin/tab_strip.h"

namespace notetest {
namespace {

// Fixture that puts the list and a search tab strip under the inherited `parent_` and collects
// alert texts in `notices_`, so a test can check both the wording and the number of notices.
class MessageBoxListTest : public NoteUiTest {
 protected:
  void SetUp() override {
    NoteUiTest::SetUp();
    // The creator captures `this` and sits in a singleton that outlives the test, so `TearDown`
    // must replace it with an empty one. Returning nullptr means no alert window opens.
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator([this](const ALERT_WINDOW_PARAM& p) -> IOpenFrame* {
      notices_ << p.text;
      return nullptr;
    });
    list_.Create("쪽지 목록", CRect(0, 0, 480, 600), &parent_, 3000, RGB(255, 255, 255),
                 QStringLiteral("scrollbar_white.png"), FALSE, FALSE, FALSE, TRUE, 16);
    list_.OnInitialUpdate();
    tabs_.Create(CRect(0, 600, 480, 630), &parent_, FALSE, FALSE, nullptr);
    list_.SetSearchTabBar(&tabs_);
  }
  void TearDown() override {
    // The list and the tabs were created with `parent_`, so they go before the base class tears
    // down.
    list_.DestroyWindow();
    tabs_.DestroyWindow();
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
    NoteUiTest::TearDown();
  }
  // Ids are zero-padded, r00, r01 and so on, with s for sent notes, so a test can store both kinds
  // without the ids colliding. Sent notes carry two receivers.
  void StoreMany(int count, bool sent = false) {
    for (int i = 0; i < count; ++i)
      StoreNote(QString(sent ? "s%1" : "r%1").arg(i, 2, 10, QLatin1Char('0')), sent,
                QString("2026120109%1000001").arg(i, 2, 10, QLatin1Char('0')), sent ? "lee\\이서연/park\\박민수" : "kim\\김철수");
  }
  // Passes the address of `box`, not its text. Asking for the next page therefore takes the same
  // CString object again, and that object must stay alive between calls. SendMessage returns after
  // the handling, so callers can check the rows at once.
  void Load(const CString& box, const CString* parent = nullptr) {
    list_.SendMessage(UM_MSGBOX_LOAD, reinterpret_cast<WPARAM>(&box), reinterpret_cast<LPARAM>(parent));
  }
  int Rows() { return list_.GetRowCount(); }

  CMessageBoxList list_;
  CUTab tabs_;
  CStringArray notices_;
};

TEST_F(MessageBoxListTest, PagesOfTwentyEndAfterAShortPage) {
  // A full page leaves the end open: with 20 stored, the first request gives offset 20, and only
  // the second, which finds nothing more, gives -1. With 19 the short page ends the list at once.
  const std::pair<int, std::vector<std::pair<int, int>>> cases[] = {
      {19, {{19, -1}, {19, -1}}},           // rows and offset after each request
      {20, {{20, 20}, {20, -1}, {20, -1}}},
      {45, {{20, 20}, {40, 40}, {45, -1}}}};
  // One string per case: the list tells boxes apart by reference.
  const CString boxes[3] = {"ReceiveMessage", "ReceiveMessage", "ReceiveMessage"};
  int index = 0;
  list_.Reload();  // no box yet: nothing
  EXPECT_EQ(Rows(), 0);
  for (const auto& [stored, steps] : cases) {
    store_->Database().ExecuteSql("DELETE FROM tblMessage");
    StoreMany(stored);
    // Bound by reference because a copy would be a different object to the list.
    const CString& box = boxes[index++];
    for (const auto& [rows, offset] : steps) {
      Load(box);
      EXPECT_EQ(Rows(), rows) << stored;
      EXPECT_EQ(list_.PageOffset(), offset) << stored;
    }
    // Reloading returns to the first page: the 45 rows shown shrink to 20, while 19 stay 19.
    list_.Reload();
    EXPECT_EQ(Rows(), std::min(stored, 20)) << stored;
  }
}

TEST_F(MessageBoxListTest, AnotherBoxReferenceStartsAgainEvenWithTheSameText) {
  StoreMany(25);
  StoreMany(3, true);
  const CString received = "ReceiveMessage";
  const CString sameText = "ReceiveMessage";
  const CString sent = "SendMessage";
  Load(received);
  Load(received);
  EXPECT_EQ(Rows(), 25);
  // Equal text in another object drops the 25 rows back to a first page of 20 instead of
  // requesting a third page.
  Load(sameText);
  EXPECT_EQ(Rows(), 20);
  Load(sent);
  EXPECT_EQ(Rows(), 3);
  EXPECT_EQ(list_.GetListKind(), 2);
  EXPECT_EQ(list_.GetItemText(0, kMsg2ColParty), "이서연 외 1명");  // receivers, shortened
}

TEST_F(MessageBoxListTest, AFolderUnderTheReceivedBoxListsOnlyItsNotesAndAnUnknownKeyListsAll) {
  StoreMany(4);
  StoreMany(2, true);
  ASSERT_TRUE(store_->SetMessageGroup("r01", "F1"));
  ASSERT_TRUE(store_->SetMessageGroup("r03", "F1"));
  const CString folder = "F1";
  const CString parent = "ReceiveMessage";
  Load(parent);
  // Sets a kind other than the expected 1, so the check after the load proves that the load
  // changed it.
  list_.SetListKind(4);
  Load(folder, &parent);
  EXPECT_EQ(Rows(), 2);
  EXPECT_EQ(list_.GetListKind(), 1);
  const CString unknown = "NoSuchBox";
  list_.SetListKind(2);
  Load(unknown);
  // Four received and two sent notes: the unknown key filters out neither direction.
  EXPECT_EQ(Rows(), 6);
  EXPECT_EQ(list_.GetListKind(), 2);  // kept
}

TEST_F(MessageBoxListTest, ASearchWithoutHitsTellsSoAndOneWithHitsAddsItsTabOnce) {
  StoreMany(3);
  const CString box = "ReceiveMessage";
  Load(box);
  // This character becomes the prefix of the tab title: u'M' and the search "r01" give "M$r01".
  list_.listKind = u'M';
  list_.SetSearchText("없는말", true);
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(notices_, CStringArray{"검색 결과가 없습니다."});
  EXPECT_TRUE(tabs_.Titles().isEmpty());
  list_.SetSearchText("r01", true);
  // Repeating the search must add neither a second tab nor another notice; the one counted below
  // comes from the search without hits.
  list_.SetSearchText("r01", true);
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(tabs_.Titles(), CStringArray{"M$r01"});
  EXPECT_EQ(notices_.size(), 1);
}

TEST_F(MessageBoxListTest, ASearchOfExactlyTwentyHitsEndsWithoutTheNotice) {
  StoreMany(20);
  const CString box = "ReceiveMessage";
  list_.listKind = u'M';
  Load(box);
  list_.SetSearchText("본문", true);
  EXPECT_EQ(Rows(), 20);
  // The twenty hits filled a page, so this request comes back empty. That must end the list
  // without being taken for a search that found nothing.
  Load(box);
  EXPECT_EQ(list_.PageOffset(), -1);
  EXPECT_TRUE(notices_.isEmpty());
  EXPECT_EQ(tabs_.Titles(), CStringArray{"M$본문"});
}

TEST_F(MessageBoxListTest, UnreadOnlyToggledTwiceListsAllAgain) {
  // The trailing true marks this note as read, so "b" alone remains under the unread filter.
  StoreNote("a", false, "202612010900000001", "kim\\김철수", true);
  StoreNote("b", false, "202612010900000002");
  const CString box = "ReceiveMessage";
  Load(box);
  EXPECT_EQ(Rows(), 2);
  list_.ToggleUnreadOnlyAndReload();
  // The row count is polled while events are pumped, so the test doesn't depend on the reload
  // being finished when the toggle returns.
  ASSERT_TRUE(listtest::PumpUntil([this] { return Rows() == 1; }));
  EXPECT_EQ(list_.GetItemText(0, kMsg2ColId), "b");
  list_.ToggleUnreadOnlyAndReload();
  ASSERT_TRUE(listtest::PumpUntil([this] { return Rows() == 2; }));
}

TEST_F(MessageBoxListTest, ARowShowsThePreviewBeforeTheRtfAndAFileTokenMarksAnAttachment) {
  ASSERT_TRUE(store_->InsertMessage("f", "lee", "이서연", "개발팀", "202612010900000001", 0, "제목", "",
                                    "보고서 /FILE:f:a.txt/{RTF}rtf", "", "kim\\김철수", "", "", 0, 0, 0, 0, 0));
  const CString box = "ReceiveMessage";
  Load(box);
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(list_.GetItemText(0, kMsg2ColAttachment), "Y");
  EXPECT_FALSE(list_.GetItemText(0, kMsg2ColTitle).contains("{RTF}"));
  EXPECT_EQ(list_.GetItemText(0, kMsg2ColParty), "이서연");
  // Looked up by the note's id, not by its row.
  EXPECT_EQ(list_.SenderNameOf("f"), "이서연");
}

}  // namespace
}  // namespace notetest
