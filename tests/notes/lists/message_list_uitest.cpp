// The first-generation note list: the cells a row is built from, row heights, the
// click rule, the MESSAGE_LIST hot keys, and a star press on the real store that
// changes the row only when the store's change record comes back.
#include "common/hot_key_text.h"
#include "notes/lists/message_list.h"
#include "notes/note_fixture.h"
#include "platform/profile_file.h"
#include "platform/window/virtual_keys.h"
#include "storage/note_change_record.h"

namespace notetest {
namespace {

TEST(MessageListCellsTest, RowsAreBuiltFromTheLoadersValues) {
  const CString long301(301, QLatin1Char('a'));
  struct Case {
    const char* name;
    CString title, party, body, reservation;
    int column;
    CString expected;
  };
  const Case cases[] = {
      {"rtf at 0 stays", "t", "p", "{RTF}abc", "", kMsgColBody, "{RTF}abc"},
      {"rtf at 3 is cut", "t", "p", "abc{RTF}def", "", kMsgColBody, "abc"},
      {"title cut too", "제목{RTF}x", "p", "b", "", kMsgColTitle, "제목"},
      {"301 characters keep 300", "t", "p", long301, "", kMsgColBody, long301.left(300)},
      {"12-digit key gets seconds", "t", "p", "b", "202612241530", kMsgColReservation, "20261224153000"},
      {"no key stays empty", "t", "p", "b", "", kMsgColReservation, ""},
      {"escaped names", "t", "김{SLASH}이{COMMA}박{B_SLASH}최{AMPERSAND}", "b", "", kMsgColParty, "김/이,박\\최&"},
      {"position parts", "t", "김철수#과장", "b", "", kMsgColParty, "김철수 과장"},
  };
  for (const Case& c : cases) {
    const CStringArray cells =
        CUMessageList::BuildMessageCells(c.title, "lee", c.party, "20261224153000", 1, 0, "id", kKindReceived, c.body,
                                         "", c.reservation, "N", "N", 1);
    ASSERT_EQ(cells.size(), kMessageListColumns) << c.name;
    EXPECT_EQ(cells[c.column], c.expected) << c.name;
  }
  const CStringArray flags =
      CUMessageList::BuildMessageCells("t", "s", "p", "k", 0, 1, "id", kKindSent, "b", "", "", "N", "N", 0);
  EXPECT_EQ(flags[kMsgColAttachment], "0");
  EXPECT_EQ(flags[kMsgColRead], "1");
  EXPECT_EQ(flags[kMsgColImportant], "N");
}

class MessageListTest : public NoteUiTest {
 protected:
  void SetUp() override {
    NoteUiTest::SetUp();
    qv::ResetKeyStates();
  }
  void TearDown() override {
    qv::ResetKeyStates();
    list_.DestroyWindow();
    NoteUiTest::TearDown();
  }
  void MakeList(int rows) {
    ASSERT_TRUE(list_.Create("받은 쪽지 목록", CRect(0, 0, 460, 700), &parent_, 10, RGB(255, 255, 255),
                             "scrollbar_white.png", TRUE, FALSE, FALSE, TRUE, 16));
    list_.OnInitialUpdate();
    for (int i = 0; i < rows; ++i)
      list_.AddMessageRow("제목", "lee", "이서연", "20261224153000", 0, 0, QString("n%1").arg(i), kKindReceived, "본문",
                          "", "", "N", "N", 0);
  }
  void Click(int row) { list_.SendMessage(UM_LIST_SELECT, static_cast<WPARAM>(row), row); }
  std::vector<int> Selected() const { return list_.GetSelectedRows(); }

  CUMessageList list_;
};

TEST_F(MessageListTest, AlarmRowsWithASystemTitleAreTallEveryOtherRowIsNot) {
  MakeList(0);
  list_.AddMessageRow("t", "system", "p", "20261224153000", 0, 0, "a1", kKindSystem, "b", "결재", "", "N", "N", 0);
  list_.AddMessageRow("t", "system", "p", "20261224153000", 0, 0, "a2", kKindSystem, "b", "", "", "N", "N", 0);
  list_.AddMessageRow("t", "lee", "p", "20261224153000", 0, 0, "n1", kKindReceived, "b", "", "", "N", "N", 0);
  EXPECT_EQ(list_.GetRowHeight(nullptr, 0), 75);
  EXPECT_EQ(list_.GetRowHeight(nullptr, 1), 70);
  EXPECT_EQ(list_.GetRowHeight(nullptr, 2), 70);
}

TEST_F(MessageListTest, ClicksFollowShiftAndTheLeftCtrlKeyOnly) {
  MakeList(6);
  qv::NoteKeyDown(VK_SHIFT, qv::KeySide::kLeft);
  Click(3);  // no anchor yet: the row alone
  EXPECT_EQ(Selected(), std::vector<int>{3});
  qv::ResetKeyStates();
  Click(1);
  qv::NoteKeyDown(VK_SHIFT, qv::KeySide::kLeft);
  Click(4);
  EXPECT_EQ(Selected(), (std::vector<int>{1, 2, 3, 4}));
  qv::ResetKeyStates();
  qv::NoteKeyDown(VK_CONTROL, qv::KeySide::kLeft);
  Click(2);  // toggled out
  EXPECT_EQ(Selected(), (std::vector<int>{1, 3, 4}));
  qv::ResetKeyStates();
  qv::NoteKeyDown(VK_CONTROL, qv::KeySide::kRight);
  Click(5);  // right Ctrl is a plain click
  EXPECT_EQ(Selected(), std::vector<int>{5});
  ASSERT_TRUE(listtest::PumpUntil([&] { return !parent_.Of(UM_LIST_SELECT).empty(); }));
  EXPECT_EQ(parent_.Of(UM_LIST_SELECT).back().wParam, 5u);
}

TEST_F(MessageListTest, KeysMoveWithinTheRowsAndEnterIsConsumed) {
  MakeList(3);
  EXPECT_TRUE(list_.OnListKeyDown(VK_DOWN));  // no anchor: nothing moves
  EXPECT_TRUE(Selected().empty());
  Click(0);
  EXPECT_TRUE(list_.OnListKeyDown(VK_UP));
  EXPECT_EQ(Selected(), std::vector<int>{0});
  EXPECT_TRUE(list_.OnListKeyDown(VK_END));
  EXPECT_TRUE(list_.OnListKeyDown(VK_DOWN));
  EXPECT_EQ(Selected(), std::vector<int>{2});
  EXPECT_TRUE(list_.OnListKeyDown(VK_HOME));
  EXPECT_EQ(Selected(), std::vector<int>{0});
  EXPECT_FALSE(list_.OnListKeyDown('Q'));
}

TEST_F(MessageListTest, TheDeleteValueWithTwoAlternativesMapsBothAndEnterOpens) {
  const QString userDir = folders_.LocalDataDir() + "/Quorvex/";
  QDir().mkpath(userDir);
  WritePrivateProfileString("MESSAGE_LIST", "Delete", "C | T", userDir + "HotKey.ini");
  MakeList(2);
  EXPECT_EQ(list_.GetHotKeyMap().count(ParseHotKeyText("C")), 1u);
  EXPECT_EQ(list_.GetHotKeyMap().count(ParseHotKeyText("T")), 1u);
  EXPECT_EQ(list_.GetHotKeyMap().count(ParseHotKeyText("Delete")), 0u);
  EXPECT_TRUE(list_.OnListKeyDown('T'));
  ASSERT_TRUE(listtest::PumpUntil([&] { return !parent_.Of(UM_NOTE_LIST_DELETE_KEY).empty(); }));
  Click(1);
  EXPECT_TRUE(list_.OnListKeyDown(VK_RETURN));  // the default Open key
  ASSERT_EQ(notes_.size(), 1u);
  EXPECT_EQ(notes_[0].key, "n1");
  EXPECT_EQ(notes_[0].mode, NoteWindowMode::kReadReceived);
}

// The store gets the opposite flag; the row shows it only once the store's change
// record has come back to the list's owner.
TEST_F(MessageListTest, AStarPressAsksTheStoreAndTheRowWaitsForItsRecord) {
  qv::SiteProfile().With([](SiteProfileValues& p) { p.noteBookmarks = 1; });
  StoreNote("n0", false, "202612240900000001");
  struct NoteTab : public CWnd {
    std::vector<NoteChangeCopy> records;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      NoteChangeCopy copy;
      if (message == WM_COPYDATA && ReadNoteChangeRecord(reinterpret_cast<const COPYDATASTRUCT*>(lParam), copy))
        records.push_back(copy);
      return CWnd::WindowProc(message, wParam, lParam);
    }
  } tab;
  ASSERT_TRUE(tab.CreateEx(0, "QvNoteTabStandIn", "tab", WS_POPUP, CRect(0, 0, 4, 4), nullptr, 0));
  SetNoteTabWindow(tab.GetSafeHwnd());
  MakeList(1);
  list_.redraw();
  const std::vector<StarArea> stars = list_.StarAreas();
  ASSERT_EQ(stars.size(), 1u);
  EXPECT_FALSE(stars[0].active);
  list_.StarPress(stars[0].rect.CenterPoint());
  EXPECT_EQ(Stored("SELECT sBookMark FROM tblMessage WHERE sMsgId='n0'"), "Y");
  EXPECT_EQ(list_.GetItemText(0, kMsgColBookmark), "N");
  ASSERT_EQ(tab.records.size(), 1u);
  EXPECT_EQ(tab.records[0].change & 8, 8);
  list_.UpdateRowByKey(tab.records[0].texts[NCF_ID], tab.records[0].texts[NCF_BOOKMARK]);
  EXPECT_EQ(list_.GetItemText(0, kMsgColBookmark), "Y");
  tab.DestroyWindow();
}

TEST_F(MessageListTest, ARecalledReceivedNoteShowsNoStarToPress) {
  qv::SiteProfile().With([](SiteProfileValues& p) { p.noteBookmarks = 1; });
  MakeList(0);
  list_.AddMessageRow("t", "lee", "p", "20261224153000", 0, 0, "r", kKindReceived, "b", "", "", "Y", "N", 0);
  list_.AddMessageRow("t", "kim", "p", "20261224153000", 0, 0, "s", kKindSent, "b", "", "", "Y", "N", 0);
  list_.redraw();
  const std::vector<StarArea> stars = list_.StarAreas();
  ASSERT_EQ(stars.size(), 1u);
  EXPECT_EQ(stars[0].row, 1);
}

TEST_F(MessageListTest, UpdateByKeyChangesTheLaterOfTwoRowsAndNothingForAnUnknownKey) {
  MakeList(0);
  for (const char* id : {"x", "y", "x"})
    list_.AddMessageRow("t", "lee", "p", "20261224153000", 0, 0, id, kKindReceived, "b", "", "", "N", "N", 0);
  list_.UpdateRowByKey("x", "Y");
  list_.UpdateRowByKey("zz", "Y");
  EXPECT_EQ(list_.GetItemText(0, kMsgColBookmark), "N");
  EXPECT_EQ(list_.GetItemText(1, kMsgColBookmark), "N");
  EXPECT_EQ(list_.GetItemText(2, kMsgColBookmark), "Y");
}

}  // namespace
}  // namespace notetest
