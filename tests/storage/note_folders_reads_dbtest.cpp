// Note folders, header and footer texts, read receipts and important notes.
#include <thread>

#include "note_store_fixture.h"

namespace qvtest {
namespace {

TEST_F(NoteStoreTest, FolderMembershipMatchesWholeItemsOnly) {
  // The three folder lists are "1", "10" and "3,1". Folder 1 must find the first and the last; a
  // plain substring match would also return in10.
  ASSERT_TRUE(store.InsertMessage("in1", "lee", "n", "", "202612180900000001", 0, "s", "", "c", "", "kim\\k", "", "1",
                                  0, 0, 0, 0, 0));
  ASSERT_TRUE(store.InsertMessage("in10", "lee", "n", "", "202612180900000002", 0, "s", "", "c", "", "kim\\k", "",
                                  "10", 0, 0, 0, 0, 0));
  ASSERT_TRUE(store.InsertMessage("both", "lee", "n", "", "202612180900000003", 0, "s", "", "c", "", "kim\\k", "",
                                  "3,1", 0, 0, 0, 0, 0));
  CStringTable rows;
  ASSERT_TRUE(store.SelectFolderMessages(rows, "1"));
  CStringArray ids;
  for (int r = 0; r < rows.GetSize(); ++r) ids << rows.GetCell(r, 0);
  // Sorted here because the order of the rows is not part of what is checked.
  ids.sort();
  EXPECT_EQ(ids, CStringArray({"both", "in1"}));
  store.InsertMessageBox("1", "거래처", "ReceiveMessage", 0);
  // A folder that exists but holds no notes counts 0, which callers can tell from the -1 of an
  // unknown folder.
  store.InsertMessageBox("0", "빈 폴더", "ReceiveMessage", 0);
  EXPECT_EQ(store.CountUnreadInFolder("1"), 2);
  EXPECT_EQ(store.CountUnreadInFolder("0"), 0);
  // A folder the notes name but tblMessageBox lacks.
  EXPECT_EQ(store.CountUnreadInFolder("10"), -1);
  EXPECT_FALSE(store.SelectFolderMessages(rows, ""));
  // The ids are passed as a ready list of quoted SQL literals; an empty list is refused instead of
  // giving an empty result.
  ASSERT_TRUE(store.SelectMessageGroups(rows, "'in10','both'"));
  EXPECT_EQ(rows.GetSize(), 2);
  ASSERT_TRUE(store.SelectMessageGroups(rows, "'in1'"));
  ASSERT_EQ(rows.GetSize(), 1);
  EXPECT_EQ(rows.GetCell(0, 1), "1");
  EXPECT_FALSE(store.SelectMessageGroups(rows, ""));
}

TEST_F(NoteStoreTest, FolderListFollowsTheTableAndSortsIncomingNotes) {
  store.InsertMessageBox("f1", "거래처", "ReceiveMessage", 0xFF0000);
  store.InsertMessageBox("f2", "공지", "ReceiveMessage", 0);
  // Written past the store, so the list in memory does not know f3 yet and still has two entries
  // below.
  ASSERT_TRUE(db->ExecuteSql("INSERT INTO tblMessageBox (sGroupId, sGroupName, sGroupHigh, sOwnerId, sKeySender) "
                             "VALUES ('f3', '이전', 'SendMessage', 'kim', 'null')"));
  // The colour is stored as a decimal number: 0xFF0000 is 255 * 65536 = 16711680.
  EXPECT_EQ(One("SELECT sColor FROM tblMessageBox WHERE sGroupId='f1'"), "16711680");
  // The key is the folder id alone: a second folder with the id fails and changes nothing.
  mirror.Clear();
  store.InsertMessageBox("f1", "다른", "ReceiveMessage", 0);
  EXPECT_TRUE(mirror.Sent().isEmpty());
  ASSERT_EQ(store.MessageBoxList().size(), 2u);

  // An empty name means no change: f1 keeps its name and gains the sender key lee. The next call
  // renames f2 and gives it a key word to look for in the text.
  ASSERT_TRUE(store.UpdateMessageBox("f1", "", 5, "", "lee", ""));
  ASSERT_TRUE(store.UpdateMessageBox("f2", "전체 공지", 5, "", "", "공지"));
  EXPECT_EQ(One("SELECT sGroupName || '/' || sKeySender FROM tblMessageBox WHERE sGroupId='f1'"), "거래처/lee");
  // The sender lee matches f1 and the word in the body matches f2, so the note goes to both.
  EXPECT_EQ(store.MatchNoteFolders("kim\\김철수", "lee", "오늘 공지입니다{RTF}", "ReceiveMessage"), "f1,f2");
  // Only the plain text before the {RTF} marker is searched, so the word behind it does not count,
  // and park is not the sender key of f1.
  EXPECT_EQ(store.MatchNoteFolders("kim\\김철수", "park", "{RTF}공지", "ReceiveMessage"), "");
  // The names follow the order of the ids asked for, not the order of the list.
  EXPECT_EQ(store.FolderIdsToNames("f2,f1"), "전체 공지,거래처");

  // A folder that arrived after the list was loaded joins it, without a parent.
  ASSERT_TRUE(store.UpdateMessageBox("f3", "옛 폴더", 0, "", "", ""));
  const auto list = store.MessageBoxList();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[2].id, "f3");
  EXPECT_EQ(list[2].parent, "");

  ASSERT_TRUE(store.LoadMessageBoxes());
  const auto loaded = store.MessageBoxList();
  ASSERT_EQ(loaded.size(), 3u);
  // Found by id, because the order after a load is not assumed.
  for (const MSGBOXITEM& f : loaded) {
    if (f.id == "f3") {
      EXPECT_EQ(f.parent, "SendMessage");
      EXPECT_EQ(f.keySender, "");
    }
  }
}

// The receive thread files notes while the user-interface thread edits folders.
TEST_F(NoteStoreTest, FolderListIsSafeAcrossThreads) {
  store.InsertMessageBox("base", "기본", "ReceiveMessage", 0);
  std::atomic<bool> stop{false};
  std::thread reader([&] {
    // The reader walks the folder list without pause while the main thread adds to it and, at i =
    // 0, 10, 20, 30 and 40, reloads it whole.
    while (!stop) {
      store.MatchNoteFolders("x", "y", "z", "ReceiveMessage");
      store.FolderIdsToNames("base,t1");
    }
  });
  for (int i = 0; i < 50; ++i) {
    store.InsertMessageBox(QStringLiteral("t%1").arg(i), "t", "ReceiveMessage", 0);
    if (i % 10 == 0) store.LoadMessageBoxes();
  }
  // Must be set before the join, since the reader's loop has no other end.
  stop = true;
  reader.join();
  // The base folder and the 50 added ones: no insert may be lost to a reload that replaces the
  // list.
  EXPECT_EQ(store.MessageBoxList().size(), 51u);
}

TEST_F(NoteStoreTest, HeaderAndFooterKeepOneFilledRowPerType) {
  store.SaveNoteHeader("안녕하세요", 1);
  store.SaveNoteHeader("수고하세요", 0);
  // The three values are joined into one text: one row, the second wording, and N because the
  // second save passed 0 for use.
  EXPECT_EQ(One("SELECT COUNT(*) || sText || sUse FROM tblMessageHeaderFooter WHERE sType='H'"), "1수고하세요N");
  // A stored footer with an empty text is not updated: a second row is added.
  store.SaveNoteFooter("", 1);
  store.SaveNoteFooter("서명", 1);
  EXPECT_EQ(One("SELECT COUNT(*) FROM tblMessageHeaderFooter WHERE sType='F'"), "2");
  CStringTable rows;
  ASSERT_TRUE(store.SelectHeaderFooters(rows));
  // One header row and two footer rows.
  EXPECT_EQ(rows.GetSize(), 3);
  // Every one of the four saves is mirrored once, whether it updated a row or added one.
  EXPECT_EQ(mirror.Sent().size(), 4);
}

TEST_F(NoteStoreTest, ReadNotifyReportsAPendingReceiverOnceAndEveryReadWhenAsked) {
  ASSERT_TRUE(store.InsertMessage("rc", "kim", "김철수", "", "202612180900000001", 1, "s", "", "c", "",
                                  "lee\\이영희/park\\박민수", "", "", 0, 0, 0, 0, 0));
  // lee is given twice but gets one row, so two receivers are listed below.
  store.InsertMessageReadNotify("rc", {"lee", "lee", "park"});
  CStringTable rows;
  ASSERT_TRUE(store.GetReadNotifyReceivers(rows, "rc"));
  EXPECT_EQ(rows.GetSize(), 2);
  EXPECT_TRUE(store.UpdateReadNotify("rc", "lee"));
  // The first read cleared lee as pending, so a repeat returns false, just like choi, who was
  // never a receiver.
  EXPECT_FALSE(store.UpdateReadNotify("rc", "lee"));
  EXPECT_FALSE(store.UpdateReadNotify("rc", "choi"));
  // The 1 among the closing numbers marks this note as one that reports every read, which is why
  // both updates below return true while the table keeps a single row.
  ASSERT_TRUE(store.InsertMessage("all", "kim", "김철수", "", "202612180900000002", 1, "s", "", "c", "",
                                  "lee\\이영희", "", "", 0, 0, 1, 0, 0));
  store.InsertMessageReadNotify("all", {"lee"});
  EXPECT_TRUE(store.UpdateReadNotify("all", "lee"));
  EXPECT_TRUE(store.UpdateReadNotify("all", "lee"));
  EXPECT_EQ(One("SELECT COUNT(*) FROM tblMessageReadNotify WHERE sMsgId='all'"), "1");
}

TEST_F(NoteStoreTest, SavingTheSameReadTwiceLeavesOneRowInEitherMode) {
  // The cast gives both items of the braced list the same type, which the loop needs.
  for (int flags : {int(SDB_MESSAGE), SDB_MESSAGE | SDB_TYPED_RECORD}) {
    SCOPED_TRACE(flags);
    ASSERT_TRUE(db->ExecuteSql("DELETE FROM tblMessageRead"));
    mirror.SetFlags(flags);
    mirror.Clear();
    store.SaveMessageRead("n1", "lee", "이영희", "202612180900000001");
    store.SaveMessageRead("n1", "lee", "이영희", "202612180905000001");
    // Count, date and name in one text: the second save replaced the row, so the date is the one
    // from 09:05.
    EXPECT_EQ(One("SELECT COUNT(*) || sReadDate || sUserName FROM tblMessageRead"), "1202612180905000001이영희");
    if (flags & SDB_TYPED_RECORD) {
      // A typed save sends one record, so two saves give two. As SQL text each save sends two
      // statements, the delete of the old row coming first, which makes four.
      ASSERT_EQ(mirror.Sent().size(), 2);
      EXPECT_TRUE(mirror.Sent()[1].startsWith("MESSAGE_READ\t{"));
      EXPECT_TRUE(mirror.Sent()[1].contains("\"sReadDate\":\"202612180905000001\""));
    } else {
      ASSERT_EQ(mirror.Sent().size(), 4);
      EXPECT_EQ(mirror.Sent()[0], "STATEMENT\tDELETE FROM tblMessageRead WHERE sMsgId='n1' AND sUserId='lee' AND "
                                  "(sOwnerId='kim')");
    }
  }
}

// A reader id from the wire must not change the local statement; only the mirrored
// text carries it, as a quoted literal.
TEST_F(NoteStoreTest, ReadOfAnIdWithQuotesDeletesOnlyItsOwnRow) {
  store.SaveMessageRead("n1", "park", "박", "202612180900000001");
  // Pasted unescaped into the delete, this id would turn the condition into one that is true for
  // every row, and park's read would be lost.
  const CString hostile = "x' OR '1'='1";
  store.SaveMessageRead("n1", hostile, "악", "202612180900000002");
  // The second save has to find the row of the first by the exact id and replace it; otherwise the
  // id would be listed twice.
  store.SaveMessageRead("n1", hostile, "악", "202612180900000003");
  EXPECT_EQ(One("SELECT group_concat(sUserId, '|') FROM tblMessageRead"), "park|" + hostile);
  bool quoted = false;
  // In the mirrored text each quote inside the id is doubled, so it stays one literal.
  for (const CString& s : mirror.Sent()) quoted |= s.contains("sUserId='x'' OR ''1''=''1'");
  EXPECT_TRUE(quoted);
}

// One sent note, the users who then read it, and the answers expected from the two checks, which
// return 1 or 0.
struct ReaderCase {
  const char* name;
  const char* receivers;
  const char* deleted;
  std::vector<const char*> readers;
  int pending;
  int unreadByAll;
};

TEST_F(NoteStoreTest, PendingAndUnreadByAllChecks) {
  // The two checks are not opposites. A group stays pending even after lee has read, since a
  // reader cannot be matched to it. A note to the user alone waits for nobody, yet nobody has read
  // it. A cancelled note answers 0 to both. Ids are compared with case, so a read by lee leaves
  // Lee pending, but it still counts as a read.
  const ReaderCase cases[] = {
      {"nobody read", "lee\\이영희/park\\박민수", "", {}, 1, 1},
      {"one of two read", "lee\\이영희/park\\박민수", "", {"lee"}, 1, 0},
      {"all read", "lee\\이영희/park\\박민수", "", {"lee", "park"}, 0, 0},
      {"group receiver", "{GROUP}dev\\개발팀", "", {"lee"}, 1, 0},
      {"only the user", "kim\\김철수", "", {}, 0, 1},
      {"cancelled", "lee\\이영희", "Y", {}, 0, 0},
      {"reader id case differs", "Lee\\이영희", "", {"lee"}, 1, 0},
  };
  int n = 0;
  for (const ReaderCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh id for each case keeps the reads saved by earlier cases out of the result.
    const CString id = QStringLiteral("p%1").arg(++n);
    ASSERT_TRUE(store.InsertMessage(id, "kim", "김철수", "", "202612180900000001", 1, "s", "", "c", "",
                                    QString::fromUtf8(c.receivers), "", "", 0, 0, 0, 0, 0));
    ASSERT_TRUE(db->Execute("UPDATE tblMessage SET sDeleted=? WHERE sMsgId=?", {c.deleted, id}));
    for (const char* reader : c.readers) store.SaveMessageRead(id, reader, "r", "202612180900000009");
    EXPECT_EQ(store.HasPendingReaders(id), c.pending);
    EXPECT_EQ(store.IsMessageUnreadByAll(id), c.unreadByAll);
  }
  // An unknown id has no receivers to wait for and no read rows, hence 0 and 1.
  EXPECT_EQ(store.HasPendingReaders("not stored"), 0);
  EXPECT_EQ(store.IsMessageUnreadByAll("not stored"), 1);
}

TEST_F(NoteStoreTest, ImportantMarkIsStoredOnceAndTellsTheNoteTab) {
  SetMessageVersion(2);
  ClearAll();
  ASSERT_TRUE(store.InsertImportantMessage("i1", "lee\\이영희/kim\\김철수", "202612180900000001", 1));
  // The note is sent by the user and kim is also among the receivers, so it is stored as M, a note
  // to himself.
  EXPECT_EQ(One("SELECT cIsSend FROM tblMessageImportant"), "M");
  const auto changes = tab.Of(UM_NOTE_LIST_CHANGED);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].wParam, 8u);
  EXPECT_EQ(changes[1].wParam, 4u);
  EXPECT_EQ(changes[0].text, "i1");
  EXPECT_TRUE(box.Of(UM_NOTE_LIST_CHANGED).empty());
  CStringTable rows;
  ASSERT_TRUE(store.GetImportantMessage("i1", rows));
  EXPECT_EQ(rows.GetSize(), 1);
  // Drops the messages of the first insert, so the checks below show that the refused one is
  // silent.
  ClearAll();
  // The note id decides: other receivers and another flag do not make it a new mark.
  EXPECT_FALSE(store.InsertImportantMessage("i1", "lee\\이영희", "202612180900000001", 0));
  EXPECT_TRUE(tab.Notices().empty());
  EXPECT_TRUE(mirror.Sent().isEmpty());
}

}  // namespace
}  // namespace qvtest
