// The second-generation note list: sorted insertion, the row patches the owners'
// change intake uses, the server-mirror placeholder, quoted ids, which stored notes
// a list admits, and the recalled note that does not open.
#include "notes/lists/message_list2.h"
#include "storage/notice_windows.h"
#include "notes/note_fixture.h"
#include "platform/draw/memory_dc.h"
#include "platform/window/window_api.h"
#include "platform/window/virtual_keys.h"
#include "storage/note_targets.h"

namespace notetest {
namespace {

class MessageList2Test : public NoteUiTest {
 protected:
  void TearDown() override {
    list_.DestroyWindow();
    NoteUiTest::TearDown();
  }
  void MakeList(int kind = 1) {
    ASSERT_TRUE(list_.Create("쪽지 목록", CRect(0, 0, 460, 700), &parent_, 10, RGB(255, 255, 255),
                             "scrollbar_white.png", TRUE, FALSE, FALSE, TRUE, 16));
    list_.OnInitialUpdate();
    list_.SetListKind(kind);
  }
  void Add(const CString& id, const CString& key, const CString& receivers = "lee\\이서연",
           const CString& recalled = "N", const CString& title = "제목") {
    list_.AddMessageRow("이서연#대리#개발팀", title, "N", "N", "N", "N", "", key, "N", recalled, id, "lee", "이서연",
                        receivers, "N", "", "", kInsertSorted);
  }
  CString Ids() {
    CStringArray ids;
    for (int row = 0; row < list_.GetRowCount(); ++row) ids << list_.GetItemText(row, kMsg2ColId);
    return ids.join(",");
  }

  CUMessageList2 list_;
};

TEST_F(MessageList2Test, SortedRowsStayNewestFirstAndAnEqualKeyGoesAfterItsEquals) {
  MakeList();
  Add("b", "20261201090000");
  Add("a", "20261202090000");  // newer than all: first
  Add("c", "20261130090000");  // older than all: last
  Add("b2", "20261201090000");  // equal to b: after it
  EXPECT_EQ(Ids(), "a,b,b2,c");
  EXPECT_EQ(list_.GetItemText(0, kMsg2ColParty), "이서연 대리");
  EXPECT_EQ(list_.GetItemText(0, kMsg2ColReceiverIds), "lee");
  EXPECT_EQ(list_.GetItemText(0, kMsg2ColReceiverNames), "이서연");
}

TEST_F(MessageList2Test, FieldUpdatesApplyTheFirstValueThatIsNotMinusOne) {
  MakeList();
  Add("n", "20261201090000");
  list_.UpdateRowFields("n", "-1", "Y", "kim\\김철수/park\\박지훈");
  EXPECT_EQ(list_.GetItemText(0, kMsg2ColAttachment), "Y");
  EXPECT_EQ(list_.GetItemText(0, kMsg2ColReceiverIds), "lee");  // only the attachment flag changed
  list_.UpdateRowFields("n", "-1", "-1", "kim\\김철수/park\\박지훈");
  EXPECT_EQ(list_.GetItemText(0, kMsg2ColReceiverIds), "kim,park");
  EXPECT_EQ(list_.GetItemText(0, kMsg2ColReceiverNames), "김철수,박지훈");
  list_.UpdateRowFields("n", "새 제목{RTF}x", "N", "-1");
  EXPECT_EQ(list_.GetItemText(0, kMsg2ColTitle), "새 제목");
  EXPECT_EQ(list_.GetItemText(0, kMsg2ColAttachment), "Y");
  list_.UpdateRowFields("missing", "t", "-1", "-1");  // no row: nothing happens
}

TEST_F(MessageList2Test, MirrorPlaceholdersShowTheLoadingText) {
  MakeList();
  Add("n", "20261201090000", "[$CLOBKEY$]123", "N", "[$CLOBKEY$]456");
  for (int column : {kMsg2ColTitle, kMsg2ColReceiverIds, kMsg2ColReceiverNames})
    EXPECT_EQ(list_.GetItemText(0, column), "데이터 로드중입니다.") << column;
}

TEST_F(MessageList2Test, QuotedIdsAreRemovedAndPatchesOfMissingIdsReportZero) {
  MakeList();
  for (const char* id : {"a", "b", "c"}) Add(id, "20261201090000");
  list_.SelectOnly(1);
  list_.RemoveRows({"'a'", "'c'"});
  EXPECT_EQ(Ids(), "b");
  EXPECT_TRUE(list_.GetSelectedRows().empty());
  EXPECT_EQ(list_.RefreshRows("zz", "", false), 0);
  EXPECT_EQ(list_.SetFolderForRows({"b", "zz"}, "", false), 0);
  EXPECT_EQ(list_.SetFolderForRows({"b"}, "", false), 1);
  list_.SetColumnForRows({}, "Y");
  EXPECT_EQ(list_.GetItemText(0, kMsg2ColRead), "Y");
}

// A sent note enters a received list only when the user is one of its receivers by
// id; a received note never enters a sent list.
TEST_F(MessageList2Test, StoredNotesEnterTheListsTheyBelongTo) {
  StoreNote("got", false, "202612240900000001");
  StoreNote("self", true, "202612240901000001", "kim\\김철수/lee\\이서연");
  StoreNote("others", true, "202612240902000001", "lee\\이서연");
  StoreNote("jkim", true, "202612240903000001", "jkim\\김지훈");
  struct Case {
    const char* id;
    bool received;
    bool sent;
  };
  const Case cases[] = {{"got", true, false}, {"self", true, true}, {"others", false, true}, {"jkim", false, true}};
  CUMessageList2 sentList;
  ASSERT_TRUE(sentList.Create("보낸", CRect(0, 0, 400, 300), &parent_, 11, RGB(255, 255, 255), "scrollbar_white.png",
                              TRUE, FALSE, FALSE, TRUE, 16));
  sentList.SetListKind(NOTE_LIST2_SENT);
  MakeList();
  for (const Case& c : cases) {
    list_.InsertNoteRow(c.id);
    sentList.InsertNoteRow(c.id);
    EXPECT_EQ(list_.FindRowByKey(c.id, nullptr) != FALSE, c.received) << c.id;
    EXPECT_EQ(sentList.FindRowByKey(c.id, nullptr) != FALSE, c.sent) << c.id;
  }
  list_.InsertNoteRow("got");  // shown already: no second row
  EXPECT_EQ(list_.GetRowCount(), 2);
  EXPECT_EQ(list_.KeptSenderName("got"), "이서연");
  sentList.DestroyWindow();
}

TEST_F(MessageList2Test, ARecalledReceivedNoteNeverOpens) {
  MakeList();
  Add("recalled", "20261201090000", "kim\\김철수", "Y");
  Add("plain", "20261130090000");
  list_.SendMessage(UM_LIST_DOUBLE_CLICK, 0, 0);
  list_.SelectOnly(0);
  EXPECT_TRUE(list_.OnListKeyDown(VK_RETURN));  // Open's default key
  EXPECT_TRUE(notes_.empty());
  list_.SendMessage(UM_LIST_DOUBLE_CLICK, 1, 0);
  ASSERT_EQ(notes_.size(), 1u);
  EXPECT_EQ(notes_[0].key, "plain");
  EXPECT_EQ(notes_[0].mode, NoteWindowMode::kReadReceived);
}

// An alarm's detail window stand-in in the open-notice list.
class AlarmWindow : public CWnd {
 public:
  explicit AlarmWindow(const CString& id) {
    CreateEx(0, QStringLiteral("QvAlarmStandIn"), QStringLiteral("alarm"), WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    JoinOpenNoticeList({m_hWnd, kNoticeKindSystemAlert, id, CString(), {}, {}});
  }
  ~AlarmWindow() override {
    LeaveOpenNoticeList(m_hWnd);
    if (m_hWnd != 0) DestroyWindow();
  }
};

TEST_F(MessageList2Test, OpeningAnAlarmClosesTheFirstOpenWindowOfThatAlarmOnly) {
  MakeList(NOTE_LIST2_ALARMS);
  Add("al1", "20261201090000");
  AlarmWindow first("al1"), second("al1"), other("al2");
  list_.SendMessage(UM_LIST_DOUBLE_CLICK, 0, 0);
  EXPECT_FALSE(::IsWindow(first.m_hWnd));
  EXPECT_TRUE(::IsWindow(second.m_hWnd));
  EXPECT_TRUE(::IsWindow(other.m_hWnd));
  EXPECT_EQ(alarms_, CStringArray({"al1"}));
}

TEST_F(MessageList2Test, TheTextLayoutMarksTheKeywordInTitlesAndNamesUnlessNamesAreLeftOut) {
  qv::SiteProfile().With([](SiteProfileValues& p) { p.gdiTextMode = 1; });
  MakeList();
  Add("a", "20261201090000", "lee\\이서연", "N", "abc 제목");
  list_.AddMessageRow("abc#대리", "제목", "N", "N", "N", "N", "", "20261130090000", "N", "N", "b", "lee", "abc",
                      "lee\\abc", "N", "", "", kInsertSorted);
  auto draw = [this](int row) {
    CImageDC dc(460, 52);
    list_.DrawRow(nullptr, &dc, row, 0, 0, 460, 52, FALSE, FALSE, TRUE);
    return dc.Image().copy();
  };
  auto differsIn = [](const QImage& a, const QImage& b, int left, int right) {
    for (int y = 10; y < 32; ++y)
      for (int x = left; x < right; ++x)
        if (a.pixel(x, y) != b.pixel(x, y)) return true;
    return false;
  };
  const QImage plainTitle = draw(0), plainName = draw(1);
  list_.SetHighlightKeyword("abc", kMsg2ColTitle);
  EXPECT_TRUE(differsIn(plainTitle, draw(0), 88, 300)) << "the title";
  EXPECT_TRUE(differsIn(plainName, draw(1), 14, 84)) << "the name";
  list_.SetNamesHighlighted(false);
  EXPECT_FALSE(differsIn(plainName, draw(1), 14, 84)) << "names left out";
  list_.SetHighlightKeyword("", kMsg2ColTitle);
  EXPECT_EQ(draw(0), plainTitle) << "no keyword";
}

TEST_F(MessageList2Test, BothLayoutsPaintEveryRowAndLeaveAStarEach) {
  for (int gdi : {0, 1}) {
    qv::SiteProfile().With([gdi](SiteProfileValues& p) { p.gdiTextMode = gdi; });
    if (list_.GetSafeHwnd() == 0) MakeList();
    list_.ResetList();
    Add("a", "20261201090000");
    Add("r", "20261130090000", "kim\\김철수", "Y");
    list_.redraw();
    // The recalled row has no star in the default layout, one in the text layout.
    EXPECT_EQ(list_.StarAreas().size(), gdi != 0 ? 2u : 1u) << gdi;
  }
}

}  // namespace
}  // namespace notetest
