// Conference rooms and lines, team-room and broadcast lines, video-conference rooms.
#include "common/open_window_list.h"
#include "note_store_fixture.h"
#include "platform/window/owned_post.h"
#include "storage/talk_record.h"
#include "storage/chat_line_notice.h"

namespace qvtest {
namespace {

// An open conference chat window of one room: keeps the lines it is handed.
class ConferenceWindow : public NoteRecordingWindow, public IOpenFrame {
 public:
  // The handler is set before the window registers itself, so no notice can reach a registered
  // window that is not yet ready to record it.
  explicit ConferenceWindow(const CString& roomId) : roomId_(roomId) {
    SetOtherHandler([this](NoteNotice& n) {
      if (n.message != UM_NOTIFY_NEW_TALK) return LRESULT(0);
      // The message carries ownership of a heap notice. The unique_ptr frees it when the handler
      // returns, so the text has to be copied into n while the notice is still alive.
      std::unique_ptr<ChatLineNotice> notice = qv::TakePosted<ChatLineNotice>(n.wParam);
      const TALK_RECORD& record = notice->line;
      // One string per line, "chatId|talkerName|content|marker", lets a test compare everything at
      // once. A line for room1 ends in "|room1".
      n.text = record.chatId + "|" + record.talkerName + "|" + record.content + "|" + notice->marker;
      Record(n);
      return LRESULT(1);
    });
    RegisterFrameWindow(this);
  }
  // The list of open windows refers to this object, and the tests create it on the stack, so it
  // has to leave the list before it is gone.
  ~ConferenceWindow() override { UnregisterFrameWindow(this); }
  HWND GetFrameHwnd() const override { return GetSafeHwnd(); }
  WORD GetWindowKind() const override { return WINDOW_KIND_CONFERENCE_TALK; }
  // The room id is the only key, and by it the store tells this window from one of another room: a
  // line of room2 does not arrive here.
  CStringArray GetWindowKeys() const override { return {roomId_}; }

 private:
  CString roomId_;
};

class ConferenceStoreTest : public NoteStoreTest {
 protected:
  // Joins one column over all rows in row order, so a single comparison checks which rows came
  // back, how many and in what order. No rows gives an empty text.
  static CString Column(const CStringTable& rows, int column) {
    CStringArray cells;
    for (int r = 0; r < rows.GetSize(); ++r) cells << rows.GetCell(r, column);
    return cells.join(",");
  }
};

// Four lines are written and two reach the window. Both writes of c1 are handed over, while the
// system line c2 and the line c3 of room2 are stored without a notice to room1.
TEST_F(ConferenceStoreTest, ALineIsReplacedByItsChatIdAndHandedToTheOpenWindow) {
  ConferenceWindow window("room1");
  ASSERT_TRUE(store.InsertConferenceContent("c1", "room1", "lee", "이영희", "202612180900000001", "첫 내용"));
  ASSERT_TRUE(store.InsertConferenceContent("c1", "room1", "lee", "이영희", "202612180900000001", "고친 내용"));
  // The count and the content are read as one text: "1" followed by the new content. It would
  // start with "2" if the second write had added a row instead of replacing the first.
  EXPECT_EQ(One("SELECT COUNT(*) || sTalkContent FROM tblConferenceContent"), "1고친 내용");
  // The talker id "%system%" marks a line that is stored but not shown through a notice, although
  // its room is open.
  ASSERT_TRUE(store.InsertConferenceContent("c2", "room1", "%system%", "", "202612180900000002", "입장"));
  ASSERT_TRUE(store.InsertConferenceContent("c3", "room2", "lee", "이영희", "202612180900000003", "다른 방"));
  const auto lines = window.Of(UM_NOTIFY_NEW_TALK);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].text, "c1|이영희|고친 내용|room1");
  EXPECT_EQ(One("SELECT COUNT(*) FROM tblConferenceContent"), "3");
  // The mirror does not depend on an open window: all four writes are sent, 4 x 2 = 8 statements,
  // including the system line and the one for room2.
  const CStringArray sent = mirror.Sent();
  ASSERT_EQ(sent.size(), 8);  // a delete and an insert per line
  EXPECT_TRUE(sent[0].startsWith("UPDATE\tDELETE FROM tblConferenceContent"));
  EXPECT_TRUE(sent[1].startsWith("UPDATE\tINSERT INTO tblConferenceContent"));
}

// A replacement deletes the old row before it inserts the new one. When the insert fails the
// delete must be undone too, or the line would be lost, and neither the window nor the mirror may
// hear of it.
TEST_F(ConferenceStoreTest, AFailedInsertKeepsTheOldLineAndTellsNobody) {
  ConferenceWindow window("room1");
  ASSERT_TRUE(store.InsertConferenceContent("c1", "room1", "lee", "이영희", "202612180900000001", "원래"));
  // Drops what the first, successful write recorded, so that the empty lists below speak only of
  // the failed calls.
  ClearAll();
  window.Clear();
  FailInsertsOf("tblConferenceContent");
  EXPECT_FALSE(store.InsertConferenceContent("c1", "room1", "lee", "이영희", "202612180900000001", "새것"));
  EXPECT_EQ(One("SELECT sTalkContent FROM tblConferenceContent"), "원래");
  EXPECT_TRUE(window.Of(UM_NOTIFY_NEW_TALK).empty());
  EXPECT_TRUE(mirror.Sent().isEmpty());
  // A plain content update follows the same rule: it reports false and sends nothing to the mirror
  // when the database refuses it.
  FailUpdatesOf("tblConferenceContent");
  EXPECT_FALSE(store.UpdateConferenceContent("c1", "x"));
  EXPECT_TRUE(mirror.Sent().isEmpty());
}

// Three rooms are dated one day apart, room1 the oldest and room3 the newest. Only room2 gets a
// line, which separates the searches in a room's own fields from those that also read its lines.
TEST_F(ConferenceStoreTest, RoomsReceiversAndSearches) {
  ASSERT_TRUE(store.InsertConferenceRoom("room1", "kim", "김철수", "202612010900000001", "주간 회의", "안건", "", true));
  ASSERT_TRUE(store.InsertConferenceRoom("room2", "lee", "이영희", "202612020900000001", "점심", "", "", false));
  ASSERT_TRUE(store.InsertConferenceRoom("room3", "lee", "이영희", "202612030900000001", "빈 방", "", "", false));
  // Ids and names are two comma lists paired by position and stored as id\name entries joined by
  // "/". The trailing Y is the private flag given when room1 was inserted.
  ASSERT_TRUE(store.UpdateConferenceReceivers("room1", "lee,park", "이영희,박민수"));
  EXPECT_EQ(One("SELECT sReceivers || cPrivate FROM tblConferenceRoom WHERE sRoomId='room1'"),
            "lee\\이영희/park\\박민수Y");
  CStringTable rows;
  // All items join the rooms with the stored lines: without any line nothing is found.
  ASSERT_TRUE(store.SelectConferenceRooms(rows, 0, 0, "%ALLITEM%", "점심", ""));
  EXPECT_EQ(rows.GetSize(), 0);
  ASSERT_TRUE(store.InsertConferenceContent("c1", "room2", "lee", "이영희", "202612020900000002", "회의실 예약"));
  // A search in a named field looks at that field alone: room2 has the word in its line but not in
  // its subject, so only room1 is found.
  ASSERT_TRUE(store.SelectConferenceRooms(rows, 0, 0, "sSubject", "회의", ""));
  EXPECT_EQ(Column(rows, 0), "room1");
  // The two numbers are rows to skip and rows to take. Newest first the order is room3, room2,
  // room1, so skipping one and taking one leaves room2.
  ASSERT_TRUE(store.SelectConferenceRooms(rows, 1, 1, "", "", ""));
  EXPECT_EQ(Column(rows, 0), "room2");
  // A count of 0 means no limit: after the skipped room3 the rest follow.
  ASSERT_TRUE(store.SelectConferenceRooms(rows, 1, 0, "", "", ""));
  EXPECT_EQ(Column(rows, 0), "room2,room1");
  // The last argument picks a single room by id. Column 7 holds its private flag, stored as N for
  // false.
  ASSERT_TRUE(store.SelectConferenceRooms(rows, 0, 0, "", "", "room3"));
  EXPECT_EQ(Column(rows, 7), "N");
  // All items: a room's own fields or the text of its lines.
  ASSERT_TRUE(store.SelectConferenceRooms(rows, 0, 0, "%ALLITEM%", "회의", ""));
  EXPECT_EQ(Column(rows, 0), "room2,room1");
  // The field name is not taken as free SQL. Run as written, this one would match every room; the
  // call returns false instead.
  EXPECT_FALSE(store.SelectConferenceRooms(rows, 0, 0, "sSubject LIKE '%' OR sRoomId", "x", ""));
}

// A room opened again replaces its row; receivers pair only where both lists have an
// entry (an id without a name, or an empty list, gave "id\\" and "\\" before).
TEST_F(ConferenceStoreTest, ARoomSavedAgainIsReplacedAndReceiversPairOnlyWhereBothListsHaveOne) {
  ASSERT_TRUE(store.InsertConferenceRoom("room1", "kim", "김철수", "202612010900000001", "처음", "", "", false));
  // The receivers given here are already in the paired form and are stored unchanged; only
  // UpdateConferenceReceivers builds pairs from two lists.
  ASSERT_TRUE(store.InsertConferenceRoom("room1", "kim", "김철수", "202612010900000001", "다시", "", "kim\\김철수", true));
  EXPECT_EQ(One("SELECT COUNT(*) || sSubject || sReceivers || cPrivate FROM tblConferenceRoom"), "1다시kim\\김철수Y");
  const struct {
    const char* ids;
    const char* names;
    const char* receivers;
  } cases[] = {{"lee,park", "이영희", "lee\\이영희"}, {"", "", ""}, {"lee", "", ""}, {"lee,park", "이영희,박민수", "lee\\이영희/park\\박민수"}};
  // Each case overwrites the result of the one before, so the empty cases also show that old
  // receivers are cleared. The table holds a single room, hence no WHERE in the check.
  for (const auto& c : cases) {
    ASSERT_TRUE(store.UpdateConferenceReceivers("room1", c.ids, c.names));
    EXPECT_EQ(One("SELECT sReceivers FROM tblConferenceRoom"), c.receivers) << c.ids << "|" << c.names;
  }
}

TEST_F(ConferenceStoreTest, LineListsByDateAttachmentsAndServerIndex) {
  const char* const lines[][3] = {{"c1", "202612010900000001", "ATTACH://a.txt"},
                                  {"c2", "202612020900000001", "둘째 회의"},
                                  {"c3", "202612030900000001", "셋째 회의"}};
  for (const auto& line : lines) ASSERT_TRUE(store.InsertConferenceContent(line[0], "r", "lee", "n", line[1], line[2]));
  // The server indexes are set against the order of the dates (c1 30, c3 20, c2 10), so that a
  // list sorted by date cannot pass for one sorted by index.
  ASSERT_TRUE(db->ExecuteSql("UPDATE tblConferenceContent SET sServerIdx = CASE sChatId WHEN 'c1' THEN 30 WHEN "
                             "'c2' THEN 10 ELSE 20 END"));
  CStringTable rows;
  // The start day is included and the end day is not: c3 is dated 20261203 with a time behind it,
  // which lies past the bare end date, so only c2 remains.
  ASSERT_TRUE(store.SelectConferenceContents("r", rows, 0, 0, "20261202", "20261203", false));
  EXPECT_EQ(Column(rows, 0), "c2");
  EXPECT_EQ(rows.GetRowSize(0), 10);
  EXPECT_EQ(rows.GetCell(0, 6), "Y");
  // The last flag keeps only attachments, and empty dates set no bounds.
  ASSERT_TRUE(store.SelectConferenceContents("r", rows, 0, 0, "", "", true));
  EXPECT_EQ(Column(rows, 0), "c1");
  // Newest first the lines are c3, c2, c1; one is skipped and 0 sets no limit.
  ASSERT_TRUE(store.SelectConferenceContents("r", rows, 1, 0, "", "", false));
  EXPECT_EQ(Column(rows, 0), "c2,c1");
  // Highest server index first gives c1 (30), c3 (20), c2 (10), and the first two are taken. By
  // date the answer would have been c3,c2.
  ASSERT_TRUE(store.SelectConferenceContentsByServerIndex("r", rows, 0, 2, "", "", false));
  EXPECT_EQ(Column(rows, 0), "c1,c3");
  // Two lines contain the word: c2 lies before the given date and c3 has exactly that date. The
  // answer is 1.
  EXPECT_EQ(store.CountConferenceSearchBefore("r", "회의", "202612030900000001"), 1);
  EXPECT_EQ(store.CountConferenceSearchBefore("r", "없음", "209912030900000001"), 0);
}

// The team id decides where a new line is announced: T100 goes out as a team message, A1 as a
// broadcast message and X9 not at all. The last argument, when true, suppresses the announcement.
TEST_F(ConferenceStoreTest, TeamLinesGoToTheirViewsAndAStoredLineTakesOnlyTheServerIndex) {
  std::vector<CString> posted;
  main.SetOtherHandler([&](NoteNotice& n) {
    if (n.message == UM_NEW_TEAM_TALK || n.message == UM_NEW_BROADCAST_TALK) {
      // The posted record belongs to whoever receives it; the unique_ptr frees it after its fields
      // are copied into the text.
      std::unique_ptr<TALK_RECORD> record = qv::TakePosted<TALK_RECORD>(n.wParam);
      posted.push_back(QString::number(n.message - WM_USER) + " " + record->chatId + " " + record->content + " " +
                       record->roomId);
    }
    return LRESULT(0);
  });
  EXPECT_TRUE(store.InsertTeamTalk("t1", "T100", "lee", "이영희", "팀 공지", "kim", "202612180900000001", "5", false));
  EXPECT_TRUE(store.InsertTeamTalk("t2", "A1", "lee", "이영희", "방송", "kim", "202612180900000002", "6", false));
  EXPECT_TRUE(store.InsertTeamTalk("t3", "X9", "lee", "이영희", "기타", "kim", "202612180900000003", "7", false));
  EXPECT_TRUE(store.InsertTeamTalk("t4", "T100", "lee", "이영희", "즉시", "kim", "202612180900000004", "8", true));
  // The notices are posted, not sent, so they arrive only once the message queue is run. Comparing
  // before this would find an empty list.
  NoteRecordingWindow::Pump();
  EXPECT_EQ(posted, std::vector<CString>({"594 t1 팀 공지 T100", "595 t2 방송 A1"}));
  // A line of another owner under the same talk date is not touched.
  ASSERT_TRUE(db->ExecuteSql("INSERT INTO tblTeamTalk (sTalkDate, sTeamId, sTalkerId, sTalkerName, sContent, "
                             "sOwnerId, sServerIdx) VALUES ('t1', 'T100', 'x', 'x', '남의 것', 'park', 1)"));
  // False here means that no new line was made. The stored row keeps its old content and takes
  // only the new server index, 5 becoming 50, while park's row under the same talk date stays at
  // 1.
  EXPECT_FALSE(store.InsertTeamTalk("t1", "T100", "lee", "이영희", "바뀐 내용", "kim", "202612180900000001", "50",
                                    false));
  EXPECT_EQ(One("SELECT group_concat(sContent || ':' || sServerIdx, '|') FROM tblTeamTalk WHERE sTalkDate='t1'"),
            "팀 공지:50|남의 것:1");
  // The mark for a write in progress is cleared again on each path taken so far, the one that
  // finds a stored line included.
  EXPECT_FALSE(store.IsTeamTalkBeingWritten());
  // Through the job thread the line is stored there.
  EXPECT_EQ(store.QueueInsertTeamTalk("t5", "T100", "lee", "이영희", "큐", "kim", "202612180900000005", "9", false), 1);
  // The queued insert runs on another thread, so the test waits before it looks. The third notice
  // is that of t5, after t1 and t2.
  Settle();
  EXPECT_EQ(posted.size(), 3u);
  CString content;
  EXPECT_EQ(store.GetTeamTalkContent(content, "T100", "t5"), "큐");
}

// Four lines of the user and one of another owner, park, in the same team. park's line has the
// searched word and falls between the last two, where it would disturb lists and counts if owners
// were mixed.
TEST_F(ConferenceStoreTest, TeamLineListsSearchCountAndContentChanges) {
  const char* const lines[][3] = {{"20261201090000001", "ATTACH://a", "20261201090000001"},
                                  {"20261202090000001", "회의 시작", "20261202090000001"},
                                  {"20261203090000001", "회의 끝", "20261203090000001"},
                                  {"20261204090000001", "잡담", "20261204090000001"}};
  // The first and last texts of an entry are equal: the talk date that identifies the line and the
  // date it is sorted and filtered by. The final true stores the line without announcing it.
  for (const auto& l : lines) ASSERT_TRUE(store.InsertTeamTalk(l[0], "T1", "lee", "n", l[1], "kim", l[2], "1", true));
  ASSERT_TRUE(db->ExecuteSql("INSERT INTO tblTeamTalk (sTalkDate, sTeamId, sTalkerId, sTalkerName, sContent, "
                             "sOwnerId, sDate) VALUES ('20261203500000001', 'T1', 'x', 'x', '회의', 'park', "
                             "'20261203500000001')"));
  CStringTable rows;
  // Lines come oldest first, unlike the conference lists, and park's line is missing.
  ASSERT_TRUE(store.SelectTeamTalks("T1", rows, 0, 0, "", "", false));
  EXPECT_EQ(Column(rows, 3), "ATTACH://a,회의 시작,회의 끝,잡담");
  // Of the four lines the middle two remain, still oldest first.
  ASSERT_TRUE(store.SelectTeamTalks("T1", rows, 1, 2, "", "", false));
  EXPECT_EQ(Column(rows, 3), "회의 시작,회의 끝");
  // As with conference lines the end day is left out, so the line of 20261204 is not listed.
  ASSERT_TRUE(store.SelectTeamTalks("T1", rows, 0, 0, "20261202", "20261204", false));
  EXPECT_EQ(Column(rows, 3), "회의 시작,회의 끝");
  ASSERT_TRUE(store.SelectTeamTalks("T1", rows, 0, 0, "", "", true));
  EXPECT_EQ(rows.GetSize(), 1);
  // Lines to page back from the last line to the newest match; only the owner's count.
  EXPECT_EQ(store.CountTeamTalkSearch("T1", "회의", "20261204090000001"), 1);
  // The newest match is the line of 20261202, and the lines of 20261203 and 20261204 come after
  // it, giving 2. Counting park's line would make it 3.
  EXPECT_EQ(store.CountTeamTalkSearch("T1", "시작", "20261204090000001"), 2);
  // A word found nowhere gives 0.
  EXPECT_EQ(store.CountTeamTalkSearch("T1", "없음", "20261204090000001"), 0);
  ASSERT_TRUE(store.UpdateTeamTalkContent("20261204090000001", "고침"));
  ASSERT_TRUE(store.UpdateOwnTeamTalkContent("20261201090000001", "ATTACH://b"));
  CString content;
  EXPECT_EQ(store.GetTeamTalkContent(content, "T1", "20261204090000001"), "고침");
  EXPECT_EQ(store.GetTeamTalkContent(content, "T1", "20261201090000001"), "ATTACH://b");
  // A line of another owner reads as an empty text, even with the right team and talk date.
  EXPECT_EQ(store.GetTeamTalkContent(content, "T1", "20261203500000001"), "");
}

// Forty-five rooms of 1000 bytes are saved, then a few are saved again with other sizes. The room
// id is the key, so each later save replaces a row and the total stays 45.
TEST_F(ConferenceStoreTest, VideoRoomsKeepTheirSizeAndPageRules) {
  for (int i = 1; i <= 45; ++i) {
    // Ids and dates are padded with zeros so that their text order is also their number order: m05
    // comes before m45.
    ASSERT_TRUE(store.SaveMcuRoom(QStringLiteral("m%1").arg(i, 2, 10, QLatin1Char('0')), "회의실", "1",
                                  QStringLiteral("202612%1").arg(i, 6, 10, QLatin1Char('0')), "김철수", i % 2 == 0, i,
                                  1000, false));
  }
  ASSERT_TRUE(store.SaveMcuRoom("m01", "첫 방", "1", "202612000001", "이영희", true, 3, 0, true));
  // A negative size arrives as a huge unsigned number and is stored as -1, whatever the negative
  // value was.
  ASSERT_TRUE(store.SaveMcuRoom("m02", "둘째", "1", "202612000002", "이영희", false, 3, static_cast<std::uint64_t>(-5), false));
  // An update with size 0 stores -1, whereas the save of m01 with size 0 keeps the 0. The joiner
  // count is written in the same call.
  ASSERT_TRUE(store.UpdateMcuRoom("m03", 7, 0));
  EXPECT_EQ(One("SELECT fileSize || '/' || record FROM tblMCU WHERE roomId='m01'"), "0/Y");
  EXPECT_EQ(One("SELECT fileSize FROM tblMCU WHERE roomId='m02'"), "-1");
  EXPECT_EQ(One("SELECT fileSize || '/' || joinerCount FROM tblMCU WHERE roomId='m03'"), "-1/7");
  EXPECT_EQ(One("SELECT sOwnerId FROM tblMCU LIMIT 1"), "kim");
  CStringTable rows;
  // Pages count from 1 and list the newest first: two pages of 20 cover m45 to m06, and the third
  // holds the remaining five, starting at m05.
  ASSERT_TRUE(store.SelectMcuRooms(3, 20, "", rows));
  ASSERT_EQ(rows.GetSize(), 5);
  EXPECT_EQ(rows.GetCell(0, 0), "m05");
  // A page size of 0 turns paging off.
  ASSERT_TRUE(store.SelectMcuRooms(1, 0, "", rows));
  EXPECT_EQ(rows.GetSize(), 45);
  // Only m01 and m02 were saved again under this name, so the search text is matched against it
  // too, not just against the title.
  ASSERT_TRUE(store.SelectMcuRooms(1, 0, "이영희", rows));
  EXPECT_EQ(rows.GetSize(), 2);
  // The search text is a literal substring: no wildcard, no folded letter case.
  ASSERT_TRUE(store.SaveMcuRoom("m04", "QA_Review 100%", "1", "202612000004", "이영희", false, 1, 1, false));
  // Each word would hit the title of m04 under a looser search: the first by ignoring case, the
  // others by reading % or _ as a wildcard.
  for (const char* word : {"qa_review", "QA%Review", "QA_R_view", "100_"}) {
    ASSERT_TRUE(store.SelectMcuRooms(1, 0, word, rows));
    EXPECT_EQ(rows.GetSize(), 0) << word;
  }
  ASSERT_TRUE(store.SelectMcuRooms(1, 0, "_Review 100%", rows));
  EXPECT_EQ(rows.GetSize(), 1);
  EXPECT_EQ(store.CountMcuRooms(), 45);
  // Only the size 0 of m01 counts as missing. The -1 of m02 and m03 is a settled value and does
  // not put them on the list below.
  EXPECT_EQ(store.CountMcuRoomsWithoutSize(), 1);
  CStringArray incomplete;
  store.SelectIncompleteMcuRoomIds(incomplete);
  EXPECT_EQ(incomplete, CStringArray({"m01"}));
  SetMyUserId("lee");  // another user's rooms are not his
  EXPECT_EQ(store.CountMcuRooms(), 0);
  SetMyUserId("kim");
}

}  // namespace
}  // namespace qvtest
