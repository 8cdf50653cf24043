/*
 * Stores chat lines through CDBEmulator into a real database file and checks what each leaves
 * behind: the tblChatContent row, the talker's mark in tblReadComplete, the room's last line and
 * the record given to the delivery service. A line goes in through Store, whose result can be read
 * at once, or through the Queue calls, which hand it to the job thread and mostly need WaitForJobs
 * before a check. TakeJobs and RoomKinds empty what they read, so a check sees just what came
 * since the last take. The tests on ChatPageTest start from six lines already stored in one room
 * and cover paging, unread lists, searches and edits.
 */
#include <gtest/gtest.h>

#include "chat_store_fixture.h"
#include "common/time_key.h"
#include "support/recording_database_sender.h"

namespace {

using qvtest::ChatStoreTest;

// The cases run in order against one room with rising dates, so each talker's mark and the room's
// last line move forward with every case.
TEST_F(ChatStoreTest, EachStoredLineSetsItsFlagsRoomKindMarkAndRecord) {
  MakeRoom("GROUP_A");
  const struct {
    const char* chatId;
    const char* talker;
    const char* content;
    bool sending;
    const char* sendComplete;  // "-" when nothing is stored
    const char* fileName;
    // A member's line posts kind 1, the %system% line kind 3.
    int kind;  // 0: no room message
    // The room's members without the talker. %system% is no member, so c7 lists all three.
    const char* unread;
  } cases[] = {
      {"c1", "kim", "hello", true, "N", "", 1, "[lee][park]"},
      {"c2", "lee", "hi", false, "Y", "", 1, "[kim][park]"},
      {"c3", "kim", "echo from the server", false, "Y", "", 1, "[lee][park]"},
      {"c4", "park", "ATTACH://k3y/report.pdf", false, "Y", "report.pdf", 1, "[kim][lee]"},
      {"c5", "park", "C_ATTACH://k3y/a/b.txt", false, "Y", "a/b.txt", 1, "[kim][lee]"},
      {"c6", "park", "ATTACH://files.example:18001/x.pdf", false, "Y", "", 1, "[kim][lee]"},
      {"c7", "%system%", "lee left the room", false, "Y", "", 3, "[kim][lee][park]"},
  };
  // Starting at 10 keeps the seconds at two digits, so the keys have one length and sort as text:
  // c1 gets 20261219030010000, c7 gets 20261219030016000.
  int second = 10;
  for (const auto& c : cases) {
    const CString date = QString("202612190300%1").arg(second++) + "000";
    ASSERT_TRUE(Store(c.chatId, "GROUP_A", c.talker, date, c.content, c.sending)) << c.chatId;
    // The column gets the fixed word DEPRECATED. The real unread list travels in the delivered
    // record, checked further down.
    EXPECT_EQ(Cell(QString("SELECT sSendComplete || '|' || sOriginalFileName || '|' || sUnReadUserIds FROM "
                           "tblChatContent WHERE sChatId='%1'").arg(c.chatId)),
              QString("%1|%2|DEPRECATED").arg(c.sendComplete, c.fileName))
        << c.chatId;
    // Exactly one message per line; RoomKinds also throws away whatever else the window had
    // received.
    EXPECT_EQ(RoomKinds("GROUP_A"), std::vector<int>{c.kind}) << c.chatId;
    // Writing a line counts as having read up to it, so the talker's mark equals the line's own
    // date, even for %system%.
    EXPECT_EQ(Cell(QString("SELECT sDate FROM tblReadComplete WHERE sRoomId='GROUP_A' AND sUserId='%1'")
                       .arg(c.talker)),
              date)
        << c.chatId;
    const std::vector<qvtest::PushedJob> jobs = TakeJobs();
    ASSERT_EQ(jobs.size(), 1u) << c.chatId;
    // The marker is Y or N, in step with record.quiet, followed by the room id. Store passes "Y",
    // so every case here is quiet.
    EXPECT_EQ(jobs[0].text, "YGROUP_A");
    EXPECT_EQ(jobs[0].record.chatId, c.chatId);
    EXPECT_EQ(jobs[0].record.talkDate, date);
    EXPECT_EQ(jobs[0].record.roomId, "GROUP_A");
    EXPECT_EQ(jobs[0].record.originalFileName, c.fileName);
    EXPECT_EQ(jobs[0].record.unreadUsers, c.unread) << c.chatId;
    EXPECT_TRUE(jobs[0].record.quiet);
  }
  // The room object in memory follows the stored lines and ends on the last case.
  EXPECT_EQ(CRoomInfoMgr::GetInstance().FindRoom("GROUP_A")->GetLastTalkContent(), "lee left the room");

  // A read-complete line stores nothing and moves only the talker's mark, to now.
  const CString before = MakeTimeKey(18);
  EXPECT_TRUE(Store("c8", "GROUP_A", "park", "20261219030100000", "[READ_COMPLETE]"));
  EXPECT_EQ(Cell("SELECT COUNT(*) FROM tblChatContent WHERE sChatId='c8'"), "0");
  EXPECT_GE(Cell("SELECT sDate FROM tblReadComplete WHERE sUserId='park'"), before);
  EXPECT_TRUE(TakeJobs().empty());
  EXPECT_TRUE(RoomKinds("GROUP_A").empty());
}

TEST_F(ChatStoreTest, TheSendersOwnIdLeavesTheUnreadListWhileTheRoomIsOpen) {
  MakeRoom("GROUP_A");
  // An active window of the room is not enough to count a received line as read: kim stays in the
  // list of c1.
  OpenTalkWindow("GROUP_A", true);
  ASSERT_TRUE(Store("c1", "GROUP_A", "lee", "20261219030000000", "first"));
  ASSERT_TRUE(Store("c2", "GROUP_A", "kim", "20261219030001000", "mine", true));
  const auto jobs = TakeJobs();
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[0].record.unreadUsers, "[kim][park]");  // received: kim has not read it yet
  // lee wrote the line before, but that does not take lee off the list of this later one.
  EXPECT_EQ(jobs[1].record.unreadUsers, "[lee][park]");
}

TEST_F(ChatStoreTest, AFailedInsertStopsEveryLaterStep) {
  CRoomInfo* room = MakeRoom("GROUP_A");
  // The trigger makes the database itself refuse the row, so the store meets a genuine insert
  // error.
  ASSERT_TRUE(db_->ExecuteSql("CREATE TRIGGER refuse BEFORE INSERT ON tblChatContent "
                              "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
  EXPECT_FALSE(Store("c1", "GROUP_A", "lee", "20261219030000000", "lost"));
  // The insert comes first. When it fails, the room in memory, the read mark, the delivery and the
  // room message must all stay untouched, or the list would show a line that was never stored.
  EXPECT_TRUE(room->GetLastTalkDate().isEmpty());
  EXPECT_EQ(Cell("SELECT COUNT(*) FROM tblReadComplete"), "0");
  EXPECT_TRUE(TakeJobs().empty());
  EXPECT_TRUE(RoomKinds("GROUP_A").empty());

  // Queued: the caller hears 1 whatever happens.
  EXPECT_EQ(store_->QueueInsertChat("c2", "GROUP_A", "lee", "Lee", "", "20261219030001000", "lost", false, true, false),
            1);
  // The insert is tried on the job thread, so an empty job list proves something only once the
  // queue has run dry.
  WaitForJobs();
  EXPECT_TRUE(TakeJobs().empty());
}

TEST_F(ChatStoreTest, QueuedLinesAreStoredByTheJobThreadAndWithoutAMainWindowStayStored) {
  MakeRoom("GROUP_A");
  store_->QueueInsertChat("c1", "GROUP_A", "lee", "Lee", "", "20261219030000000", "queued", false, false, false);
  WaitForJobs();
  auto jobs = TakeJobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_FALSE(jobs[0].record.quiet);
  // Compare the quiet case, YGROUP_A: the first letter of the marker turns to N together with the
  // flag.
  EXPECT_EQ(jobs[0].text, "NGROUP_A");

  InstallLineDeliveryService({});  // no main window: the record is freed, the line kept
  store_->QueueInsertChat("c2", "GROUP_A", "lee", "Lee", "", "20261219030001000", "kept", false, false, true);
  // Read without WaitForJobs: the last argument of this call is true, unlike in the other queued
  // inserts here, and the check relies on the line being stored when the call returns.
  EXPECT_EQ(Cell("SELECT sTalkerContent FROM tblChatContent WHERE sChatId='c2'"), "kept");
}

TEST_F(ChatStoreTest, ARunOfQueuedLinesLeavesEachRoomAndMarkAsLineByLineWritingWould) {
  MakeRoom("GROUP_A");
  MakeRoom("GROUP_B");
  // A mark already stored later than the run's line of that talker stays.
  ASSERT_TRUE(db_->Execute("INSERT INTO tblReadComplete (sRoomId, sUserId, sOwnerId, sDate) VALUES (?,?,?,?)",
                           {"GROUP_A", "park", "kim", "20991231000000000"}));
  // Hold the job thread so that the lines queue up and are stored as one run.
  std::mutex gate;
  gate.lock();
  // Replaces the real handler, so the "hold" job only waits for the gate and writes no room. The
  // handler refers to the local mutex, which is why the job must have finished before the test
  // returns.
  store_->SetComplexJobHandler("SetRoomInfo", [&gate](const CStringArray&) { std::lock_guard<std::mutex> g(gate); });
  store_->QueueSetRoomInfo("hold", "1", "kim");
  // The two rooms are interleaved on purpose: the run must keep the last line, count and marks of
  // each room apart.
  const struct { const char* chatId; const char* room; const char* talker; const char* date; } lines[] = {
      {"c1", "GROUP_A", "lee", "20261219030000000"}, {"d1", "GROUP_B", "lee", "20261219030001000"},
      {"c2", "GROUP_A", "park", "20261219030002000"}, {"c3", "GROUP_A", "lee", "20261219030003000"}};
  for (const auto& line : lines)
    store_->QueueInsertChat(line.chatId, line.room, line.talker, line.talker, "", line.date,
                            QString("text ") + line.chatId, false, true, false);
  // Must come before WaitForJobs, since the job thread is blocked on this mutex until now.
  gate.unlock();
  WaitForJobs();

  // Three of the four lines belong to GROUP_A, so its count is 3 and its last line is c3. GROUP_B
  // gets only d1.
  EXPECT_EQ(Cell("SELECT sLastTalkContent||'|'||sLastTalkDate||'|'||sUnReadCount FROM tblChatRoomInfo "
                 "WHERE sRoomId='GROUP_A'"),
            "text c3|20261219030003000|3");
  EXPECT_EQ(Cell("SELECT sLastTalkContent||'|'||sUnReadCount FROM tblChatRoomInfo WHERE sRoomId='GROUP_B'"),
            "text d1|1");
  // lee's mark in GROUP_A is the date of c3, not of c1, and GROUP_B has a mark of its own. The
  // inner ORDER BY gives the rows a fixed order for the joined text.
  EXPECT_EQ(Cell("SELECT group_concat(sRoomId||'/'||sUserId||'='||sDate, ' ') FROM "
                 "(SELECT * FROM tblReadComplete ORDER BY sRoomId, sUserId)"),
            "GROUP_A/lee=20261219030003000 GROUP_A/park=20991231000000000 GROUP_B/lee=20261219030001000");
  // The count in memory must agree with the one just read from the table.
  EXPECT_EQ(CRoomInfoMgr::GetInstance().FindRoom("GROUP_A")->GetUnreadCount(), 3);
  // Each line's unread members already saw the marks of the run's earlier lines.
  auto jobs = TakeJobs();
  ASSERT_EQ(jobs.size(), 4u);
  // Records arrive in queue order c1, d1, c2, c3, so index 3 is lee's c3.
  EXPECT_EQ(jobs[3].record.unreadUsers, "[kim][park]");
}

TEST_F(ChatStoreTest, MarkChatSentGoesThroughTheUpdateThread) {
  MakeRoom("GROUP_A");
  ASSERT_TRUE(Store("c1", "GROUP_A", "kim", "20261219030000000", "mine", true));
  // A line sent by the user starts as N. Without this check the Y below could have been there from
  // the start.
  ASSERT_EQ(Cell("SELECT sSendComplete FROM tblChatContent WHERE sChatId='c1'"), "N");
  EXPECT_TRUE(store_->MarkChatSent("c1"));
  // The update is made on another thread, so the test polls, at most 500 times 2 ms for each loop.
  // The second loop waits for the cell itself, which is what the last check reads.
  for (int i = 0; i < 500 && db_->PendingUpdates() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  for (int i = 0; i < 500 && Cell("SELECT sSendComplete FROM tblChatContent WHERE sChatId='c1'") != "Y"; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(Cell("SELECT sSendComplete FROM tblChatContent WHERE sChatId='c1'"), "Y");
}

TEST_F(ChatStoreTest, TheMirrorStepTakesTheFormOfTheMirrorFlags) {
  MakeRoom("GROUP_A");
  qvtest::RecordingDatabaseSender sender;
  const struct {
    int flags;
    // How the first mirrored text must start, or null where nothing may be sent. SDB_TALK turns
    // the mirror on for chat lines; SDB_JSON or SDB_TYPED_RECORD added to it changes the form.
    const char* first;
  } cases[] = {{0, nullptr},
               {SDB_MESSAGE, nullptr},
               {SDB_TALK, "UPDATE\tINSERT INTO tblChatContent "},
               {SDB_TALK | SDB_JSON, "QUERY\t{\"params\""},
               {SDB_TALK | SDB_TYPED_RECORD, "REG_CHAT_CONTENT\t{"}};
  int n = 0;
  for (const auto& c : cases) {
    Switches().useServerDatabase = c.flags;
    // Throws away what was sent before this case, so that sent[0] below belongs to this line.
    sender.Take();
    // The case number gives each line its own id and date: n = 2 makes c2 at 20261219030002000.
    // One digit fits, so this holds for up to ten cases.
    ASSERT_TRUE(Store(QString("c%1").arg(n), "GROUP_A", "lee", QString("2026121903000%1").arg(n) + "000", "line"));
    ++n;
    const CStringArray sent = sender.Take();
    if (!c.first) {
      EXPECT_TRUE(sent.empty()) << c.flags;
    } else {
      // Ends the test here if the list is empty, because sent[0] is read next.
      ASSERT_FALSE(sent.empty()) << c.flags;
      EXPECT_TRUE(sent[0].startsWith(c.first)) << sent[0].toStdString();
    }
  }
}

// Gives each test GROUP_A with lines c0 to c5, ten seconds apart. park wrote the even ones and lee
// the odd ones; c2 holds the search word and c4 is an attachment.
class ChatPageTest : public ChatStoreTest {
 protected:
  void SetUp() override {
    // Has to run first: it creates the store that MakeRoom and Store use.
    ChatStoreTest::SetUp();
    MakeRoom("GROUP_A");
    // The seconds are i * 10 padded to four digits, so i = 5 gives 0050 and the date
    // 20261219030050000.
    for (int i = 0; i < 6; ++i)
      ASSERT_TRUE(Store(QString("c%1").arg(i), "GROUP_A", i % 2 ? "lee" : "park",
                        QString("2026121903%1").arg(i * 10, 4, 10, QChar('0')) + "000",
                        i == 2 ? "find the needle" : i == 4 ? "ATTACH://k/a.png" : "text"));
  }
  // Cell 0 of a row is the chat id; the order of the table is kept.
  CStringArray Ids(const CStringTable& table) {
    CStringArray ids;
    for (int r = 0; r < table.GetSize(); ++r) ids << table.GetCell(r, 0);
    return ids;
  }
};

TEST_F(ChatPageTest, PagesAreBoundedByFourteenCharacterKeysNewestFirst) {
  CStringTable t;
  // Zero as limit means no limit, and an empty key means no bound on that side.
  ASSERT_TRUE(store_->SelectChatContents("GROUP_A", t, 0, 0, "", "", false, false));
  EXPECT_EQ(Ids(t), CStringArray({"c5", "c4", "c3", "c2", "c1", "c0"}));
  // "20261219030020" and later, below "20261219030050": the tail of a long key is ignored.
  ASSERT_TRUE(store_->SelectChatContents("GROUP_A", t, 0, 0, "20261219030020999", "20261219030050", false, false));
  // Compared in full, c2's key ending in 20000 would lie below 20999 and c2 would be missing.
  EXPECT_EQ(Ids(t), CStringArray({"c4", "c3", "c2"}));
  ASSERT_TRUE(store_->SelectChatContents("GROUP_A", t, 1, 2, "", "", false, false));
  EXPECT_EQ(Ids(t), CStringArray({"c4", "c3"}));
  // An offset without a limit skips and returns the rest.
  ASSERT_TRUE(store_->SelectChatContents("GROUP_A", t, 4, 0, "", "", false, false));
  EXPECT_EQ(Ids(t), CStringArray({"c1", "c0"}));
  ASSERT_TRUE(store_->SelectChatContents("GROUP_A", t, 0, 0, "", "", true, false));
  // With the seventh argument true only the attachment line is left.
  EXPECT_EQ(Ids(t), CStringArray({"c4"}));
  ASSERT_TRUE(store_->SelectChatContentsBetween(t, "GROUP_A", "20261219030010000", "20261219030030000"));
  // The same bounds rule: c1 lies on the lower key and is in, c3 lies on the upper key and is out.
  EXPECT_EQ(Ids(t), CStringArray({"c2", "c1"}));
}

TEST_F(ChatPageTest, CellSevenComesFromTheReadMarks) {
  CStringTable t;
  ASSERT_TRUE(store_->SelectChatContents("GROUP_A", t, 0, 0, "", "", false, false));
  // park's line c4 was read by lee with c5; kim (the user) is dropped from every row.
  EXPECT_EQ(t.GetCell(1, 7), "");
  // Row 0 is lee's c5 at second 50. park's mark stands at park's own c4, second 40, so park has
  // not read it.
  EXPECT_EQ(t.GetCell(0, 7), "[park]");
  // Moves park's mark to exactly the date of c5; a mark equal to the line's date counts as read.
  store_->SaveReadComplete("park", "GROUP_A", "20261219030050000", 1);
  ASSERT_TRUE(store_->SelectChatContents("GROUP_A", t, 0, 1, "", "", false, false));
  EXPECT_EQ(t.GetCell(0, 7), "");
  // A stored old-style list is the start list.
  ASSERT_TRUE(db_->ExecuteSql("UPDATE tblChatContent SET sUnReadUserIds='[lee][choi]' WHERE sChatId='c0'"));
  // GetChatLine returns the column as it is, while SelectChatContents takes out those whose marks
  // have reached the line.
  ASSERT_TRUE(store_->GetChatLine("c0", t));
  EXPECT_EQ(t.GetCell(0, 7), "[lee][choi]");  // as stored
  ASSERT_TRUE(store_->SelectChatContents("GROUP_A", t, 5, 1, "", "", false, false));
  // choi has no read mark and therefore stays.
  EXPECT_EQ(t.GetCell(0, 7), "[choi]");  // lee read up to c5
}

TEST_F(ChatPageTest, TheRowidWindowFollowsThePagingBound) {
  // A line far above every line of the room pushes the room below the window.
  ASSERT_TRUE(db_->ExecuteSql("INSERT INTO tblChatContent (rowid, sChatId, sRoomId, sTalkerId, sTalkerName, "
                              "sTalkerNickName, sTalkDate, sTalkerContent, sSendComplete, sUnReadUserIds, sOwnerId) "
                              "VALUES (300000, 'far', 'GROUP_B', 'lee', 'Lee', '', '20261219040000000', 'x', 'Y', "
                              "'DEPRECATED', 'someone')"));
  CStringTable t;
  ASSERT_TRUE(store_->SelectChatContents("GROUP_A", t, 0, 0, "", "", false, false));
  EXPECT_EQ(t.GetSize(), 0);
  // The last argument makes this a paging call, which finds the room's lines in spite of the far
  // row.
  ASSERT_TRUE(store_->SelectChatContents("GROUP_A", t, 0, 2, "", "", false, true));
  EXPECT_EQ(Ids(t), CStringArray({"c5", "c4"}));
  // The page remembered its oldest row: the window now starts below it.
  ASSERT_TRUE(store_->SelectChatContents("GROUP_A", t, 0, 0, "", "", false, false));
  // The same call gave no rows before. The store keeps the bound between calls, so the order of
  // these three selects matters.
  EXPECT_EQ(t.GetSize(), 6);
}

TEST_F(ChatPageTest, BackwardSearchCountsTheLinesToLoad) {
  EXPECT_EQ(store_->CountLinesToMatch("GROUP_A", "needle", "20261219030020000"), 0);  // only at or after the key
  EXPECT_EQ(store_->CountLinesToMatch("GROUP_A", "needle", "20261219030030000"), 1);  // the last line before it
  // Counts from the match up to the key, the match included: c2, c3, c4 and c5.
  EXPECT_EQ(store_->CountLinesToMatch("GROUP_A", "needle", "20261219030060000"), 4);
  EXPECT_EQ(store_->CountLinesToMatch("GROUP_A", "absent", "20261219030060000"), 0);
}

// The keyword is a literal, case-sensitive text in both forms: "%", "_" and another
// case match nothing here; a conference room counts its own lines.
TEST_F(ChatPageTest, BackwardSearchCountsTakeTheKeywordLiterally) {
  // As LIKE patterns these would find something: t_xt fits "text", % fits any line, and SQLite's
  // LIKE ignores ASCII case by default, so NEEDLE would fit c2.
  for (const char* word : {"%", "t_xt", "NEEDLE", "needle%"})
    EXPECT_EQ(store_->CountLinesToMatch("GROUP_A", word, "20261219030060000"), 0) << word;
  ASSERT_TRUE(store_->InsertConferenceContent("f0", "CONF_A", "lee", "Lee", "20261219030000000", "50% off"));
  ASSERT_TRUE(store_->InsertConferenceContent("f1", "CONF_A", "lee", "Lee", "20261219030010000", "plain"));
  ASSERT_TRUE(store_->InsertConferenceContent("f2", "CONF_A", "lee", "Lee", "20261219030020000", "plain"));
  // Lies in time between f1 and f2 but in another room; counted by mistake, it would turn the 3
  // below into 4.
  ASSERT_TRUE(store_->InsertConferenceContent("f3", "CONF_B", "lee", "Lee", "20261219030015000", "50% off"));
  EXPECT_EQ(store_->CountLinesToConferenceMatch("CONF_A", "50%", "20261219030030000"), 3);
  EXPECT_EQ(store_->CountLinesToConferenceMatch("CONF_A", "0%", "20261219030000000"), 0);
  // Only f0 holds a percent sign, so the count runs over f2, f1 and f0. As a wildcard it would
  // stop at f2 and give 1.
  EXPECT_EQ(store_->CountLinesToConferenceMatch("CONF_A", "%", "20261219030030000"), 3);
  EXPECT_EQ(store_->CountLinesToConferenceMatch("CONF_A", "5_%", "20261219030030000"), 0);
  EXPECT_EQ(store_->CountLinesToConferenceMatch("CONF_A", "PLAIN", "20261219030030000"), 0);
  // f1 and f2 both match; the nearest one before the key decides.
  EXPECT_EQ(store_->CountLinesToConferenceMatch("CONF_A", "plain", "20261219030030000"), 1);
}

TEST_F(ChatPageTest, SingleLinesAndTheirTexts) {
  EXPECT_TRUE(store_->ChatLineExists("GROUP_A", "c2"));
  EXPECT_FALSE(store_->ChatLineExists("GROUP_B", "c2"));
  EXPECT_EQ(store_->GetTalkContent("GROUP_A", "c2", false), "find the needle");
  EXPECT_EQ(store_->GetTalkContent("GROUP_A", "nothing", false), "");
  EXPECT_TRUE(store_->UpdateChatContent("c2", "edited"));
  EXPECT_TRUE(store_->MarkChatDeleted("c3", "삭제된 메시지입니다."));
  // Deleting keeps the row: the text is replaced by the given notice and sDeleted becomes Y.
  EXPECT_EQ(Cell("SELECT sTalkerContent || sDeleted FROM tblChatContent WHERE sChatId='c3'"), "삭제된 메시지입니다.Y");
  EXPECT_EQ(Cell("SELECT sTalkerContent FROM tblChatContent WHERE sChatId='c2'"), "edited");
  // Only the room's newest line rewrites its last line.
  EXPECT_FALSE(store_->RefreshRoomLastTalk("GROUP_A", "c2", "edited"));
  // c5 is the newest line, so both the room in memory and its table row take the new text.
  EXPECT_TRUE(store_->RefreshRoomLastTalk("GROUP_A", "c5", "new last"));
  EXPECT_EQ(CRoomInfoMgr::GetInstance().FindRoom("GROUP_A")->GetLastTalkContent(), "new last");
  EXPECT_EQ(Cell("SELECT sLastTalkContent FROM tblChatRoomInfo WHERE sRoomId='GROUP_A'"), "new last");
}

// A line queued for storing and rewritten or dropped before the job thread reached
// it (a co-editing document the service registered or refused at once): the change
// waits behind the insert, so the old line never comes back. With the job thread
// idle the change is made at once.
TEST_F(ChatStoreTest, ARewriteOrDeleteOfAQueuedLineWaitsBehindItsInsert) {
  CRoomInfo* room = MakeRoom("GROUP_A");
  const CString registered = R"(P_ATTACH://{"fileID":"DOC1","filename":"a.docx"})";
  {
    // Holds the job thread until the end of the block. The checks after the block do not call
    // WaitForJobs, so they rely on the queue having run out by then.
    qvtest::StoreJobHold hold(*store_);
    store_->QueueInsertChat("c1", "GROUP_A", "kim", "kim_name", "", "20261219030000000",
                            R"(P_ATTACH://{"filename":"a.docx"})", true, true, false);
    store_->QueueInsertChat("c2", "GROUP_A", "kim", "kim_name", "", "20261219030001000",
                            R"(P_ATTACH://{"filename":"b.docx"})", true, true, false);
    // Made at once, the rewrite would find no row yet, and the waiting insert would then store the
    // text without the fileID.
    store_->RewriteChatLineInQueueOrder("GROUP_A", "c1", registered);
    store_->DeleteChatLineInQueueOrder("GROUP_A", "c2");
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM tblChatContent"), "0") << "everything waits behind the held job";
  }
  EXPECT_EQ(Cell("SELECT group_concat(sChatId || '=' || sTalkerContent) FROM tblChatContent"), "c1=" + registered);
  // The refused line was the newest: the room shows the registered one.
  EXPECT_EQ(room->GetLastTalkContent(), registered);
  EXPECT_EQ(Cell("SELECT sLastTalkContent FROM tblChatRoomInfo WHERE sRoomId='GROUP_A'"), registered);

  ASSERT_TRUE(Store("c3", "GROUP_A", "kim", "20261219030002000", "typed", true));
  store_->RewriteChatLineInQueueOrder("GROUP_A", "c3", "typed again");
  EXPECT_EQ(Cell("SELECT sTalkerContent FROM tblChatContent WHERE sChatId='c3'"), "typed again");
  EXPECT_EQ(room->GetLastTalkContent(), "typed again");
  store_->DeleteChatLineInQueueOrder("GROUP_A", "c3");
  EXPECT_EQ(Cell("SELECT COUNT(*) FROM tblChatContent WHERE sChatId='c3'"), "0");
  // With c3 deleted and c2 gone before it, the newest line left is c1, and the room falls back to
  // its text.
  EXPECT_EQ(room->GetLastTalkContent(), registered);
}

}  // namespace
