// Storing notes and changing their flags, with the notices and the mirror that follow.
#include <thread>

#include "common/session_state.h"
#include "note_store_fixture.h"

namespace qvtest {
namespace {

// One InsertMessage call and what it must leave behind: the stored columns plus the notices for
// the message version in force. A case fills the field of its own version; the other stays 0 or
// empty, because the test reads recordBits under version 2 and tabListChanges under version 1.
struct InsertCase {
  const char* name;
  int version;
  int sent;
  const char* senderId;
  const char* receivers;
  const char* isSend;
  const char* read;
  const char* receiverNames;
  UINT_PTR recordBits;                 // version 2: the data code of the record
  std::vector<WPARAM> tabListChanges;  // version 1: UM_NOTE_LIST_CHANGED to the tab, in order
  bool folderCount;                    // UM_FOLDER_COUNTS_CHANGED "%ALLGROUP%" to the notes box
};

// Receivers are pieces split at "/", each an id and a name split at a backslash, and the names are
// joined with commas: lee\이영희/park\박민수 gives "이영희,박민수". A closing "/" leaves a closing comma, and
// a piece without a backslash is taken whole as the name. In a sent note the user's own name is
// left out, so a note to the own other device ends with no names; a received note keeps it.
// Sending to oneself is stored as "M" under version 2 but as "Y" under version 1, which tells the
// tab with 8 and then 4.
const InsertCase kInsertCases[] = {
    {"received v2", 2, 0, "lee", "kim\\김철수", "N", "N", "김철수", NOTE_LIST_RECEIVED, {}, true},
    {"received v1", 1, 0, "lee", "kim\\김철수", "N", "N", "김철수", 0, {4}, true},
    {"sent v2", 2, 1, "kim", "lee\\이영희/park\\박민수", "Y", "Y", "이영희,박민수", NOTE_LIST_SENT, {}, false},
    {"sent v1", 1, 1, "kim", "lee\\이영희", "Y", "Y", "이영희", 0, {8}, false},
    {"sent to self v2", 2, 1, "kim", "lee\\이영희/kim\\김철수", "M", "Y", "이영희", NOTE_LIST_BOTH, {}, false},
    {"sent to own other device v2", 2, 1, "kim", "kim@^^@2\\김철수", "M", "Y", "", NOTE_LIST_SENT, {}, false},
    {"sent to self v1", 1, 1, "kim", "lee\\이영희/kim\\김철수", "Y", "Y", "이영희", 0, {8, 4}, false},
    {"from another own device", 2, 0, "kim@^^@pc2", "kim\\김철수", "N", "Y", "김철수", NOTE_LIST_RECEIVED, {}, true},
    {"receivers ending in /", 2, 0, "lee", "kim\\김철수/lee\\이영희/", "N", "N", "김철수,이영희,", NOTE_LIST_RECEIVED, {}, true},
    {"piece without a name part", 2, 0, "lee", "그룹 전체", "N", "N", "그룹 전체", NOTE_LIST_RECEIVED, {}, true},
};

// Runs each case through the store and checks three results in turn: the row, the notice to both
// note lists, and the folder count post that goes to the notes box alone.
TEST_F(NoteStoreTest, InsertMessageStoresTheRowAndTellsTheListsByVersion) {
  int n = 0;
  for (const InsertCase& c : kInsertCases) {
    SCOPED_TRACE(c.name);
    ClearAll();
    SetMessageVersion(c.version);
    // ClearAll drops notices but leaves the rows, and a second insert under a stored id fails, so
    // every case needs an id of its own.
    const CString id = QStringLiteral("n%1").arg(++n);
    ASSERT_TRUE(store.InsertMessage(id, c.senderId, "보낸이", "부서", "202612180900000001", c.sent, "제목", "",
                                    "본문{RTF}{\\rtf1}", "a.txt\\10", c.receivers, "", "", 1, 0, 1, 0, 0));
    CStringTable row;
    ASSERT_TRUE(db->QueryBound("SELECT cIsSend, cRead, sReceiverNames, sAttachOriginal, sBookMark, sReadComplete, "
                               "sUrlInclude, sOwnerId FROM tblMessage WHERE sMsgId=?",
                               {id}, row));
    ASSERT_EQ(row.GetSize(), 1);
    EXPECT_EQ(row.GetCell(0, 0), c.isSend);
    EXPECT_EQ(row.GetCell(0, 1), c.read);
    EXPECT_EQ(row.GetCell(0, 2), QString::fromUtf8(c.receiverNames));
    EXPECT_EQ(row.GetCell(0, 3), "a.txt\\10");
    EXPECT_EQ(row.GetCell(0, 4) + row.GetCell(0, 5) + row.GetCell(0, 6), "YYN");
    EXPECT_EQ(row.GetCell(0, 7), "kim");

    // The tab and the box must receive the same notices. Version 2 sends one change record holding
    // the note's values; version 1 posts just the id with a list code, once per list concerned.
    for (NoteRecordingWindow* list : {&tab, &box}) {
      const auto records = list->Of(WM_COPYDATA);
      const auto changes = list->Of(UM_NOTE_LIST_CHANGED);
      if (c.version == 2) {
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].record.listBits, c.recordBits);
        // The record names the note tab as its sender in both copies, so the one that reaches the
        // box carries the tab's handle too.
        EXPECT_EQ(records[0].wParam, tab.GetSafeHwnd());
        EXPECT_EQ(records[0].record.change, NOTE_CHANGE_NEW);
        // The record carries the text before the {RTF} mark, while the call passed the plain text
        // and the rich text together.
        EXPECT_EQ(records[0].record.texts[NCF_BODY], "본문");
        EXPECT_EQ(records[0].record.texts[NCF_IS_SEND], c.isSend);
        EXPECT_EQ(records[0].record.texts[NCF_READ], c.read);
        EXPECT_EQ(records[0].record.texts[NCF_BOOKMARK], "Y");
        EXPECT_EQ(records[0].record.texts[NCF_READ_CONFIRM], "Y");
        EXPECT_EQ(records[0].record.texts[NCF_LINK], "N");
        EXPECT_TRUE(changes.empty());
      } else {
        EXPECT_TRUE(records.empty());
        ASSERT_EQ(changes.size(), c.tabListChanges.size());
        for (size_t i = 0; i < changes.size(); ++i) {
          EXPECT_EQ(changes[i].wParam, c.tabListChanges[i]);
          EXPECT_EQ(changes[i].text, id);
        }
      }
    }
    const auto counts = box.Of(UM_FOLDER_COUNTS_CHANGED);
    EXPECT_EQ(counts.size(), c.folderCount ? 1u : 0u);
    if (!counts.empty()) {
      EXPECT_EQ(counts[0].text, "%ALLGROUP%");
    }
    EXPECT_TRUE(tab.Of(UM_FOLDER_COUNTS_CHANGED).empty());
  }
}

// The receive thread stores notes while the user-interface thread runs its loop: the
// sent notices are handled on the windows' own thread and the store call returns.
TEST_F(NoteStoreTest, NotesStoredOnAWorkerThreadReachTheListsWithoutDeadlock) {
  // Both versions are run because their notices travel differently: WM_COPYDATA is a sent message,
  // whose sender waits for the window's thread, while the list change is posted. The main thread
  // therefore has to keep processing events while the worker stores; joining at once would leave
  // both sides waiting for each other.
  for (int version : {1, 2}) {
    SCOPED_TRACE(version);
    SetMessageVersion(version);
    ClearAll();
    std::atomic<bool> done{false};
    std::thread receiver([&] {
      // The version is part of the id, as the rows of the first round are still stored in the
      // second: w1-0 and w2-0 do not collide.
      for (int i = 0; i < 20; ++i) Receive(QStringLiteral("w%1-%2").arg(version).arg(i));
      done = true;
    });
    QDeadlineTimer deadline(20000);
    while (!done && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    receiver.join();
    ASSERT_TRUE(done);
    // One list notice and one folder count are expected for each of the 20 notes, so a lost or
    // doubled notice shows in the counts.
    const auto notices = box.Of(version == 2 ? WM_COPYDATA : UM_NOTE_LIST_CHANGED);
    ASSERT_EQ(notices.size(), 20u);
    for (const NoteNotice& n : notices) EXPECT_TRUE(n.onOwnThread);
    EXPECT_EQ(box.Of(UM_FOLDER_COUNTS_CHANGED).size(), 20u);
  }
}

// The second insert must return false and leave no trace outside the database. Settle comes before
// the checks so that a notice still on its way from the job thread would be seen.
TEST_F(NoteStoreTest, ANoteAlreadyStoredFailsAndIsNeitherMirroredNorAnnounced) {
  ASSERT_TRUE(Receive("dup"));
  ClearAll();
  EXPECT_FALSE(Receive("dup"));
  Settle();
  EXPECT_TRUE(mirror.Sent().isEmpty());
  EXPECT_TRUE(tab.Notices().empty());
  EXPECT_TRUE(box.Notices().empty());
}

// The look-up's text is kept between calls; a change in the number of own ids between
// two look-ups still finds exactly the notes of the ids in force.
TEST_F(NoteStoreTest, AStoredNoteIsFoundOnlyUnderTheOwnIdsInForce) {
  // The note is stored while "kim" is the own id, so it must be found exactly when the list in
  // force contains "kim". The cases move the number of ids through 1, 2, 1, 0, 3 and 1; with an
  // empty list nothing may match.
  ASSERT_TRUE(Receive("own1"));
  ASSERT_TRUE(store.SetMessageRead("own1", 1));
  CStringArray saved;
  GetMyOwnerIds(saved);
  const struct {
    CStringArray ownIds;
    bool found;
  } cases[] = {{{"kim"}, true}, {{"other", "kim"}, true}, {{"other"}, false},
               {{}, false},     {{"kim", "x", "y"}, true}, {{"kim"}, true}};
  for (const auto& c : cases) {
    SetMyOwnerIds(c.ownIds);
    // Starting at -1 means that the 1 checked below can come only from the look-up.
    int read = -1;
    EXPECT_EQ(store.FindStoredMessage("own1", read), c.found) << c.ownIds.join(',').toStdString();
    if (c.found) {
      EXPECT_EQ(read, 1);
    }
    EXPECT_FALSE(store.FindStoredMessage("absent", read));
  }
  // The own ids are shared state that the fixture does not reset. The loop uses EXPECT, which does
  // not leave the test, so a failed case still gets here.
  SetMyOwnerIds(saved);
}

// The flags pick the form in which a new note is mirrored: by default the bound INSERT, with
// SDB_TYPED_RECORD a REG_MESSAGE, and with SDB_JSON added a QUERY, so JSON wins over the typed
// form. Without SDB_MESSAGE nothing is mirrored. Sent() grows through the whole test, so the
// closing count of 3 shows that m4 added nothing.
TEST_F(NoteStoreTest, MirrorOfANewNoteFollowsTheMode) {
  ASSERT_TRUE(Receive("m1"));
  ASSERT_EQ(mirror.Sent().size(), 1);
  EXPECT_TRUE(mirror.Sent()[0].startsWith("UPDATE\tINSERT INTO tblMessage (cIsSend, cRead, sAttach, "));
  mirror.SetFlags(SDB_MESSAGE | SDB_TYPED_RECORD);
  ASSERT_TRUE(Receive("m2"));
  EXPECT_TRUE(mirror.Sent().last().startsWith("REG_MESSAGE\t{"));
  EXPECT_TRUE(mirror.Sent().last().contains("\"sMsgId\":\"m2\""));
  mirror.SetFlags(SDB_MESSAGE | SDB_JSON | SDB_TYPED_RECORD);
  ASSERT_TRUE(Receive("m3"));
  EXPECT_TRUE(mirror.Sent().last().startsWith("QUERY\t{"));
  EXPECT_TRUE(mirror.Sent().last().contains("\"querytype\":1"));
  mirror.SetFlags(SDB_TALK);
  ASSERT_TRUE(Receive("m4"));
  EXPECT_EQ(mirror.Sent().size(), 3);
}

// While the batch is open, notes are stored without list records or folder counts. Storing the
// note whose id equals the marker is what makes ReservedEnd ask the main window for one full
// refresh, after the batch has been closed.
TEST_F(NoteStoreTest, ADeliveryBatchReloadsTheMainWindowOnceAtItsEndForTheMarkersNote) {
  SetReservedSyncActive(true);
  SetReservedSyncMarker("last");
  ASSERT_TRUE(Receive("first"));
  ASSERT_TRUE(Receive("last"));
  Settle();
  EXPECT_TRUE(tab.Of(WM_COPYDATA).empty());
  EXPECT_TRUE(box.Of(WM_COPYDATA).empty());
  EXPECT_TRUE(box.Of(UM_FOLDER_COUNTS_CHANGED).empty());
  EXPECT_TRUE(main.Of(UM_REFRESH_ALL).empty()) << "not while the batch is open";
  SetReservedSyncActive(false);
  store.ReservedEnd();
  // The second call must find nothing left to do; a request kept after the first would give two
  // refreshes.
  store.ReservedEnd();
  Settle();
  EXPECT_EQ(main.Of(UM_REFRESH_ALL).size(), 1u);
}

// Two unread notes and one unread alarm are counted apart: wParam carries the notes, lParam the
// alarms. With a separate alarm tab the note tab gets 2 and 0, the alarm tab gets the 1 in lParam,
// and the notes box gets 2 and 1.
TEST_F(NoteStoreTest, TheUnreadRecountRunsOnTheJobThreadAndCountsAlarmsApart) {
  ASSERT_TRUE(Receive("u1"));
  ASSERT_TRUE(Receive("u2"));
  ASSERT_TRUE(db->ExecuteSql("INSERT INTO tblAlarm (sMsgId, sReceiverId, sSenderName, sReceiveDate, sMsgTitle, "
                             "sMsgContent, sMsgUrl, cRead, sOwnerId) VALUES ('a1','kim','s','d','t','c','','N','kim')"));
  UseSeparateAlarmTab(true);
  // Storing u1 and u2 queues recounts of its own. They are settled and dropped here, so that the
  // single post expected below belongs to the explicit request.
  ClearAll();
  store.QueueResetUnreadMessageCount();
  Settle();
  const auto toTab = tab.Of(UM_NOTE_UNREAD_COUNTS);
  ASSERT_EQ(toTab.size(), 1u);
  EXPECT_EQ(toTab[0].wParam, 2u);
  EXPECT_EQ(toTab[0].lParam, 0);
  const auto toAlarms = alarmTab.Of(UM_NOTE_UNREAD_COUNTS);
  ASSERT_EQ(toAlarms.size(), 1u);
  EXPECT_EQ(toAlarms[0].lParam, 1);
  const auto toBox = box.Of(UM_NOTE_UNREAD_COUNTS);
  ASSERT_EQ(toBox.size(), 1u);
  EXPECT_EQ(toBox[0].wParam, 2u);
  EXPECT_EQ(toBox[0].lParam, 1);
}

// A batch of notes in one transaction is recounted once, after its commit, with the
// whole batch counted; a note after the batch is recounted on its own.
TEST_F(NoteStoreTest, NotesOfOneTransactionAreRecountedOnceAfterItsCommit) {
  // Settle inside the open transaction gives the job thread the chance to count too early, and the
  // tab must still have heard nothing. After the commit a single post carries 30, not 30 posts
  // counting upwards, and the later note brings the total to 31.
  ClearAll();
  ASSERT_TRUE(db->BeginTransaction());
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(Receive(QStringLiteral("batch%1").arg(i)));
  Settle();
  EXPECT_TRUE(tab.Of(UM_NOTE_UNREAD_COUNTS).empty());  // nothing counted before the commit
  ASSERT_TRUE(db->EndTransaction());
  Settle();
  auto counts = tab.Of(UM_NOTE_UNREAD_COUNTS);
  ASSERT_EQ(counts.size(), 1u);
  EXPECT_EQ(counts[0].wParam, 30u);

  ClearAll();
  ASSERT_TRUE(Receive("after"));
  Settle();
  counts = tab.Of(UM_NOTE_UNREAD_COUNTS);
  ASSERT_EQ(counts.size(), 1u);
  EXPECT_EQ(counts[0].wParam, 31u);
}

// The note lies in folders 3 and 13, so one flag change posts a folder count for each, in the
// order of the stored list. The lParam of that post runs against the flag: setting read gives 0,
// setting unread gives 1.
TEST_F(NoteStoreTest, ReadFlagTellsTheListsAndRecountsTheNotesFolders) {
  ASSERT_TRUE(store.InsertMessage("r1", "lee", "이영희", "", "202612180900000001", 0, "s", "", "c", "", "kim\\김철수",
                                  "", "3,13", 0, 0, 0, 0, 0));
  ClearAll();
  ASSERT_TRUE(store.SetMessageRead("r1", 1));
  EXPECT_EQ(One("SELECT cRead FROM tblMessage WHERE sMsgId='r1'"), "Y");
  const auto records = box.Of(WM_COPYDATA);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].record.change, NOTE_CHANGE_READ);
  EXPECT_EQ(records[0].record.texts[NCF_READ], "Y");
  const auto counts = box.Of(UM_FOLDER_COUNTS_CHANGED);
  ASSERT_EQ(counts.size(), 2u);
  EXPECT_EQ(counts[0].text, "3");
  EXPECT_EQ(counts[1].text, "13");
  EXPECT_EQ(counts[0].lParam, 0);
  EXPECT_EQ(mirror.Sent().size(), 1);

  // Under version 1 the same change arrives as a row notice with the note's id as text and the new
  // flag in wParam, in place of a change record.
  SetMessageVersion(1);
  ClearAll();
  ASSERT_TRUE(store.SetMessageRead("r1", 0));
  const auto rows = tab.Of(UM_NOTE_ROW_CHANGED);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].wParam, 0u);
  EXPECT_EQ(rows[0].text, "r1");
  EXPECT_EQ(box.Of(UM_FOLDER_COUNTS_CHANGED)[0].lParam, 1);
}

// The kind passed to SetReceivedMessagesRead and what it may touch: 0 covers alarms and received
// notes, 1 alarms, 4 and 8 received notes, and the remaining kinds tested change nothing and tell
// no one.
struct AllReadCase {
  int kind;
  int version;
  bool alarmsRead;
  bool receivedRead;
  UINT_PTR recordBits;           // 0: no record
  std::vector<WPARAM> tabPosts;  // version 1
};

// Each case starts with one unread received note, one unread sent note and one unread alarm. It
// then checks which of them turned read, what the tab was told and whether the mirror got a
// statement. The sent note must stay unread under every kind.
TEST_F(NoteStoreTest, AllReadByKind) {
  const AllReadCase cases[] = {
      {0, 2, true, true, NOTE_LIST_ALARMS | NOTE_LIST_RECEIVED, {}},
      {1, 2, true, false, NOTE_LIST_ALARMS, {}},
      {4, 2, false, true, NOTE_LIST_RECEIVED, {}},
      {8, 2, false, true, NOTE_LIST_RECEIVED, {}},
      {0, 1, true, true, 0, {4, 8, 1}},
      {4, 1, false, true, 0, {4, 8}},
      {2, 2, false, false, 0, {}}, {3, 2, false, false, 0, {}}, {5, 2, false, false, 0, {}},
      {6, 2, false, false, 0, {}}, {7, 1, false, false, 0, {}},
  };
  for (const AllReadCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " version " << c.version);
    // The three ids are used again in each case, and the alarm query has no condition, so both
    // tables must start empty.
    ASSERT_TRUE(db->ExecuteSql("DELETE FROM tblMessage; DELETE FROM tblAlarm;"));
    ASSERT_TRUE(Receive("in"));
    ASSERT_TRUE(Send("out", "lee\\이영희"));
    // A sent note is stored as read. Without this line "out" would hold "Y" from the start and
    // could not show that the call leaves sent notes alone.
    ASSERT_TRUE(db->ExecuteSql("UPDATE tblMessage SET cRead='N'"));
    ASSERT_TRUE(db->ExecuteSql("INSERT INTO tblAlarm (sMsgId, sReceiverId, sSenderName, sReceiveDate, sMsgTitle, "
                               "sMsgContent, sMsgUrl, cRead, sOwnerId) VALUES ('a','kim','s','d','t','c','','N','kim')"));
    SetMessageVersion(c.version);
    ClearAll();
    store.SetReceivedMessagesRead(c.kind);
    EXPECT_EQ(One("SELECT cRead FROM tblAlarm"), c.alarmsRead ? "Y" : "N");
    EXPECT_EQ(One("SELECT cRead FROM tblMessage WHERE sMsgId='in'"), c.receivedRead ? "Y" : "N");
    EXPECT_EQ(One("SELECT cRead FROM tblMessage WHERE sMsgId='out'"), "N");
    const auto records = tab.Of(WM_COPYDATA);
    EXPECT_EQ(records.size(), c.recordBits != 0 ? 1u : 0u);
    if (!records.empty()) {
      EXPECT_EQ(records[0].record.listBits, c.recordBits);
    }
    const auto posts = tab.Of(UM_NOTE_LIST_CHANGED);
    ASSERT_EQ(posts.size(), c.tabPosts.size());
    for (size_t i = 0; i < posts.size(); ++i) EXPECT_EQ(posts[i].wParam, c.tabPosts[i]);
    // Only the notes statement is mirrored, and only when it ran.
    EXPECT_EQ(mirror.Sent().size(), c.receivedRead ? 1 : 0);
  }
}

// Cancelling does not delete the row: the subject takes the replacement text, the attachments are
// emptied, and the note is marked deleted, read and not bookmarked. In the expected text the empty
// place between the bars is sAttach, and YYN are those three flags.
TEST_F(NoteStoreTest, CancelledNoteKeepsItsRowWithTheReplacementText) {
  ASSERT_TRUE(store.InsertMessage("c1", "lee", "이영희", "", "202612180900000001", 0, "원래 제목", "", "c",
                                  "a.txt\\1", "kim\\김철수", "", "", 1, 0, 0, 0, 0));
  ClearAll();
  ASSERT_TRUE(store.UpdateMessage("c1", "회수된 쪽지입니다."));
  EXPECT_EQ(One("SELECT sSubject || '|' || sAttach || '|' || sDeleted || cRead || sBookMark FROM tblMessage"),
            "회수된 쪽지입니다.||YYN");
  const auto records = box.Of(WM_COPYDATA);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].record.change, NOTE_CHANGE_CANCELLED);
  // The record is addressed to both the received and the sent list.
  EXPECT_EQ(records[0].record.listBits, NOTE_LIST_BOTH);
  EXPECT_EQ(records[0].record.texts[NCF_BODY], "회수된 쪽지입니다.");
  EXPECT_EQ(records[0].record.texts[NCF_DELETED], "Y");
  // The new body is stored with {RTF} behind it and no rich text after the mark.
  ASSERT_TRUE(store.UpdateMessageBody("c1", "회수"));
  EXPECT_EQ(One("SELECT sContent FROM tblMessage"), "회수{RTF}");
  // An id that matches no row still counts as done.
  ClearAll();
  EXPECT_TRUE(store.UpdateMessage("nothing", "x"));
  // The record is sent even though no row changed, as the statement itself succeeded.
  EXPECT_EQ(tab.Of(WM_COPYDATA).size(), 1u);
}

// Each write whose statement fails says so and neither mirrors nor announces.
TEST_F(NoteStoreTest, AFailedUpdateIsNeitherMirroredNorAnnounced) {
  // The note is stored before the trigger is set, and the trigger needs this row: it fires per
  // updated row, so an update that matched nothing would succeed. Both versions are tried because
  // their notices take different ways.
  ASSERT_TRUE(Receive("f1"));
  FailUpdatesOf("tblMessage");
  for (int version : {1, 2}) {
    SetMessageVersion(version);
    ClearAll();
    EXPECT_FALSE(store.SetMessageRead("f1", 1));
    EXPECT_FALSE(store.UpdateMessage("f1", "회수"));
    EXPECT_FALSE(store.UpdateMessageBody("f1", "회수"));
    EXPECT_FALSE(store.UpdateMessageContent("f1", "x"));
    EXPECT_FALSE(store.SetMessageBookmark("f1", 1));
    EXPECT_FALSE(store.SetMessageGroup("f1", "3"));
    // These two calls are used without a result, so their failure shows only in the silence of the
    // mirror and the windows.
    store.SetReceivedMessagesRead(4);
    store.SetAttachmentSavedPath("f1", "a.txt", "/home/kim", "");
    Settle();
    EXPECT_TRUE(mirror.Sent().isEmpty());
    EXPECT_TRUE(tab.Notices().empty());
    EXPECT_TRUE(box.Notices().empty());
  }
  // The row still has its first values. The ifnull is needed because joining a NULL folder in SQL
  // would turn the whole text into NULL.
  EXPECT_EQ(One("SELECT cRead || sBookMark || ifnull(sGroup,'') FROM tblMessage"), "NN");
}

// Version 1 is set on purpose: other changes then arrive as posted ids, but bookmark and folder
// changes must still come as records. They are expected in call order, the bookmark first, and the
// folder record is addressed to all note lists.
TEST_F(NoteStoreTest, BookmarkAndFolderChangesReachAllNoteLists) {
  ASSERT_TRUE(Receive("b1"));
  SetMessageVersion(1);  // sent as records in any version
  ClearAll();
  ASSERT_TRUE(store.SetMessageBookmark("b1", 1));
  ASSERT_TRUE(store.SetMessageGroup("b1", "7"));
  const auto records = box.Of(WM_COPYDATA);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].record.change, NOTE_CHANGE_BOOKMARK);
  EXPECT_EQ(records[0].record.texts[NCF_BOOKMARK], "Y");
  EXPECT_EQ(records[1].record.change, NOTE_CHANGE_FOLDER);
  EXPECT_EQ(records[1].record.texts[NCF_FOLDER], "7");
  EXPECT_EQ(records[1].record.listBits, NOTE_LIST_ALL_NOTES);
  EXPECT_EQ(One("SELECT sBookMark || sGroup FROM tblMessage"), "Y7");
}

// Entries are split at "/", which is why a slash inside a name is stored as {SLASH}. The entry for
// C:\down\a.txt has its name replaced by the saved path and keeps the part behind its last
// backslash, so 10 stays 10 and b.txt is untouched. A cloud prefix does not hinder the match, the
// alternative name is used when the file name does not fit, and a difference in case alone is no
// match.
TEST_F(NoteStoreTest, SavedAttachmentRewritesTheMatchingEntry) {
  struct Case {
    const char* attach;
    const char* file;
    const char* alternative;
    const char* expect;
  } cases[] = {
      {"http:{SLASH}{SLASH}srv{SLASH}a.txt\\10/b.txt\\20", "C:\\down\\a.txt", "", "D:\\saved\\10/b.txt\\20"},
      {"[CLOUDFILE]보고서.hwp\\30", "보고서.hwp", "", "D:\\saved\\30"},
      {"[CLOUDFOLDER]폴더\\0/x\\1", "other", "폴더", "D:\\saved\\0/x\\1"},
      {"A.TXT\\5", "a.txt", "", "A.TXT\\5"},
      {"", "a.txt", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attach);
    ASSERT_TRUE(db->ExecuteSql("DELETE FROM tblMessage"));
    ASSERT_TRUE(store.InsertMessage("s1", "lee", "n", "", "202612180900000001", 0, "s", "", "c",
                                    QString::fromUtf8(c.attach), "kim\\k", "", "", 0, 0, 0, 0, 0));
    store.SetAttachmentSavedPath("s1", QString::fromUtf8(c.file), "D:\\saved", QString::fromUtf8(c.alternative));
    EXPECT_EQ(One("SELECT sAttach FROM tblMessage"), QString::fromUtf8(c.expect));
    // The original list must stay as first stored, whatever happens to sAttach.
    EXPECT_EQ(One("SELECT sAttachOriginal FROM tblMessage"), QString::fromUtf8(c.attach));
  }
}

// In this edition an entry can hold a second location behind "||". The first a.txt has one
// (second\2) and stays as it is. In the next entry the second location is just a backslash, so it
// counts as empty: the entry becomes D:\s\3 and loses its "||" part.
TEST_F(NoteStoreTest, SavedAttachmentOfTheJoinedEditionKeepsEntriesWithASecondLocation) {
  SetUsesJoinedAttachmentEntries(true);
  ASSERT_TRUE(store.InsertMessage("j1", "lee", "n", "", "202612180900000001", 0, "s", "", "c",
                                  "a.txt\\1||second\\2/a.txt\\3||\\", "kim\\k", "", "", 0, 0, 0, 0, 0));
  store.SetAttachmentSavedPath("j1", "a.txt", "D:\\s", "");
  // The fixture does not reset this switch, so it is turned back before the result is checked.
  SetUsesJoinedAttachmentEntries(false);
  EXPECT_EQ(One("SELECT sAttach FROM tblMessage"), "a.txt\\1||second\\2/D:\\s\\3");
}

// Four reserved notes cover the outcomes. due1 comes from lee, whose toast is open, so that toast
// is refilled; due2 comes from park, who has none, so a new one is raised. "later" is not due and
// keeps its date. "gone" is cancelled: its date is cleared like the others, but it brings no toast
// and no flash.
TEST_F(NoteStoreTest, ReservedReleaseRaisesOrRefillsTheToastAndReleasesCancelledNotesSilently) {
  const CString past = "202001010000000001";
  const CString future = "209901010000000001";
  ASSERT_TRUE(Receive("due1", "202612180900000001", past));
  ASSERT_TRUE(Receive("due2", "202612180900000002", past, "park"));
  ASSERT_TRUE(Receive("later", "202612180900000003", future));
  ASSERT_TRUE(Receive("gone", "202612180900000004", past, "choi"));
  ASSERT_TRUE(db->ExecuteSql("UPDATE tblMessage SET sDeleted='Y', sSubject='' WHERE sMsgId='gone'"));
  ASSERT_TRUE(db->ExecuteSql("UPDATE tblMessage SET sSubject='' WHERE sMsgId='due2'"));
  std::vector<NoteToast> refills;
  NoteRecordingWindow toast;
  // The entry stands for an open toast of "lee"; its callback receives the refill in place of a
  // real toast window.
  JoinOpenNoticeList({toast.GetSafeHwnd(), 1, "old", "lee", [&](const NoteToast& t) { refills.push_back(t); }, nullptr});
  // A message that reaches this handler is not stored by the window itself, so Record is called
  // here. The toast record arrives as a heap pointer in wParam, and the unique_ptr takes it over
  // and frees it.
  main.SetOtherHandler([&](NoteNotice& n) {
    if (n.message == UM_SHOW_TOAST) {
      std::unique_ptr<NOTICE_RECORD> t(reinterpret_cast<NOTICE_RECORD*>(n.wParam));
      n.text = t->a + "|" + t->b + "|" + t->c;
    }
    main.Record(n);
    return LRESULT(0);
  });
  ClearAll();
  store.ReleaseDueReservedMessages();
  // The entry holds the handle of a local window and a callback that refers to a local vector, so
  // it has to leave the list before the test ends.
  LeaveOpenNoticeList(toast.GetSafeHwnd());
  ASSERT_EQ(refills.size(), 1u);
  EXPECT_EQ(refills[0].text, "제목 due1");
  EXPECT_EQ(refills[0].key, "due1");
  const auto raised = main.Of(UM_SHOW_TOAST);
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0].text, "본문 due2|due2|park");  // no subject: the plain body
  EXPECT_EQ(main.Of(UM_FLASH_WINDOW).size(), 2u);
  EXPECT_EQ(One("SELECT group_concat(sMsgId) FROM tblMessage WHERE sReservedDate=''"), "due1,due2,gone");
  // Three notes were released, yet the tab is told once for the whole run, while the mirror gets
  // one change per note.
  EXPECT_EQ(tab.Of(UM_NOTE_LIST_CHANGED).size(), 1u);
  EXPECT_EQ(mirror.Sent().size(), 3);
  ClearAll();
  // Released notes have an empty date and are not due again, so a second run has nothing to
  // announce.
  store.ReleaseDueReservedMessages();
  EXPECT_TRUE(tab.Of(UM_NOTE_LIST_CHANGED).empty());
}

}  // namespace
}  // namespace qvtest
