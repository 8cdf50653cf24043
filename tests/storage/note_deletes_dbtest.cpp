// Deletes of notes and note folders under the note-folder option, the note-box mask
// and the switch that keeps bookmarked notes.
#include <gtest/gtest.h>

#include "common/site_values.h"
#include "common/startup_switches.h"
#include "note_store_fixture.h"
#include "storage/note_folder_list.h"

namespace {

using qvtest::NoteNotice;

// The site edition's note-box values and USE_MESSAGE_BOX for one test.
class NoteBoxSettings {
 public:
  // Both settings are global to the process, so they are saved here and put back by the destructor
  // for the tests that follow.
  NoteBoxSettings() : saved_(qv::SiteValues().Get()), savedKeep_(Switches().useMessageBox.load()) {}
  ~NoteBoxSettings() {
    qv::SiteValues().Set(saved_);
    Switches().useMessageBox.store(savedKeep_);
  }
  void Set(bool folderOption, int mask, bool keepBookmarks) {
    // Starts from the saved values, not the current ones, so a second call in one test inherits
    // nothing from the first.
    SiteEditionValues values = saved_;
    values.noteFolderOption = folderOption;
    values.noteBoxMask = mask;
    qv::SiteValues().Set(values);
    Switches().useMessageBox.store(keepBookmarks ? 1 : 0);
  }

 private:
  SiteEditionValues saved_;
  int savedKeep_;
};

// Runs the store's deletes against a real table and reads the outcome from three sides: the rows
// left, the statements or records mirrored, and the messages sent to the note tab and the notes
// box. Tests choose their settings first, add notes, then call ClearAll so that the setup's own
// traffic is not counted.
class NoteDeletesTest : public qvtest::NoteStoreTest {
 protected:
  // A received note filed in the folders, bookmarked or not.
  void Note(const CString& id, const CString& folders = "", bool bookmarked = false) {
    // A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_TRUE(Receive(id));
    // Folders and bookmark are written straight to the row, so a test can start from any folder
    // list without going through the store's filing.
    ASSERT_TRUE(db->Execute("UPDATE tblMessage SET sGroup=?, sBookMark=? WHERE sMsgId=?",
                            {folders, bookmarked ? "Y" : "N", id}));
  }
  void Folder(const CString& id) { store.InsertMessageBox(id, "폴더 " + id, "", 0); }
  // Shows each note as id:folders, for example "n1:3,12 n3:13"; an unfiled note ends in a bare
  // colon, as in "kept:".
  CString Notes() { return One("SELECT group_concat(sMsgId || ':' || sGroup, ' ') FROM tblMessage ORDER BY sMsgId"); }
  // Compared before and after a delete, to show that a delete which removed nothing did not move
  // this value.
  CString SyncMark() { return store.GetConfigValue("kim_NOTE_DATE", true); }
  // The first texts of the deleted-note records the window was sent.
  CStringArray DeletedRecords(qvtest::NoteRecordingWindow& w) {
    // The id text has two forms: a delete of one note carries n1, a delete by list carries the
    // quoted 'n3'.
    CStringArray texts;
    for (const NoteNotice& n : w.Of(WM_COPYDATA))
      if (n.record.change == NOTE_CHANGE_DELETED) texts << n.record.texts[NCF_ID];
    return texts;
  }
  std::vector<WPARAM> ListReloads(qvtest::NoteRecordingWindow& w) {
    std::vector<WPARAM> lists;
    for (const NoteNotice& n : w.Of(UM_NOTE_LIST_CHANGED)) lists.push_back(n.wParam);
    return lists;
  }

  // As a fixture member it is destroyed after every test, so the settings return even when an
  // ASSERT ends the test early.
  NoteBoxSettings settings;
};

TEST(NoteFolderList, AFolderIsRemovedAsAWholeItem) {
  // The lists with 13 and 31 guard against matching by substring: taking 3 out of "31,13,3" must
  // leave "31,13". The others check that the comma goes with the item, whether it stood first, in
  // the middle, last or alone.
  struct Case {
    const char* list;
    const char* folder;
    const char* expected;
  } cases[] = {
      {"3,7,12", "7", "3,12"}, {"3,7,12", "12", "3,7"}, {"3,7,12", "3", "7,12"}, {"7", "7", ""},
      {"13,3", "3", "13"},     {"13", "3", "13"},       {"3,13", "13", "3"},     {"31,13,3", "3", "31,13"},
      {"", "3", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RemoveFolderFromList(c.list, c.folder), c.expected) << c.list << " - " << c.folder;
}

TEST_F(NoteDeletesTest, UnderTheFolderRulesANoteLeavesOneFolderOrGoes) {
  // With the folder option on, the second argument of the deletes is a folder id. Taking out 7
  // leaves n1 in "3,12", but n2 had no other folder, so its row goes.
  settings.Set(true, 7, false);
  Note("n1", "3,7,12");
  Note("n2", "7");
  Note("n3", "13,3");
  // With the typed flag the mirror gets a named record with a JSON body, which the checks below
  // look for, instead of SQL text.
  mirror.SetFlags(SDB_MESSAGE | SDB_TYPED_RECORD);
  ClearAll();
  EXPECT_TRUE(store.DeleteMessage("n1", "7", true));
  EXPECT_TRUE(store.DeleteMessage("n2", "7", true));
  EXPECT_TRUE(store.DeleteMessages({"n3"}, "3"));  // 3 goes, 13 stays
  EXPECT_EQ(Notes(), "n1:3,12 n3:13");
  // The unfiled note is a change of its folder list, the deleted one a record of its own.
  const CStringArray sent = mirror.Sent();
  ASSERT_GE(sent.size(), 2);
  EXPECT_TRUE(sent[0].startsWith("MOD_MESSAGE\t")) << sent[0].toStdString();
  EXPECT_EQ(sent.filter("DEL_MESSAGE"), CStringArray{"DEL_MESSAGE\t{\"sMsgId\":\"n2\",\"sOwnerId\":\"kim\"}\n"});
  // All three are announced as deleted, even n1 and n3, which are still stored: the window is told
  // that they left the folder.
  EXPECT_EQ(DeletedRecords(tab), (CStringArray{"n1", "n2", "'n3'"}));
}

TEST_F(NoteDeletesTest, BookmarkedNotesStayWhenBookmarksAreKept) {
  settings.Set(false, 7, true);
  Note("kept", "", true);
  Note("gone");
  ClearAll();
  // Taken after the setup, since receiving notes may itself change the value.
  const CString mark = SyncMark();
  // One bookmarked note: kept, nobody told.
  EXPECT_TRUE(store.DeleteMessage("kept", "ReceiveMessage", true));
  // A list that is empty once bookmarked notes are taken out returns false, whereas the single
  // delete above returns true for the same kept note.
  EXPECT_FALSE(store.DeleteMessages({"kept"}, "ReceiveMessage"));  // nothing left to delete
  EXPECT_TRUE(tab.Notices().empty());
  EXPECT_TRUE(mirror.Sent().isEmpty());
  EXPECT_EQ(SyncMark(), mark);
  // With others among them the rest goes, and only the rest is named.
  EXPECT_TRUE(store.DeleteMessages({"kept", "gone"}, "ReceiveMessage"));
  EXPECT_EQ(Notes(), "kept:");
  EXPECT_EQ(DeletedRecords(tab), CStringArray{"'gone'"});
  EXPECT_EQ(DeletedRecords(box), CStringArray{"'gone'"});
  const std::vector<NoteNotice> counts = box.Of(UM_FOLDER_COUNTS_CHANGED);
  ASSERT_EQ(counts.size(), 1u);
  // One count message covers the whole delete, and its text stands for all folders instead of
  // naming one.
  EXPECT_EQ(counts[0].text, "%ALLGROUP%");
}

TEST_F(NoteDeletesTest, ANoteOfAStandardBoxUnderTheFolderRulesIsDeletedNotOnlyAnnounced) {
  // The folder option is on, but the delete names a standard box, not a folder id. The note is
  // filed in 3 and the row must still go, because an announcement alone would let it come back
  // with the next list query.
  settings.Set(true, 4, false);
  Note("n1", "3");
  ClearAll();
  EXPECT_TRUE(store.DeleteMessage("n1", "ReceiveMessage", false));
  EXPECT_EQ(One("SELECT count(*) FROM tblMessage"), "0");
  EXPECT_EQ(DeletedRecords(tab), CStringArray{"n1"});
}

TEST_F(NoteDeletesTest, TheFirstGenerationGetsListReloadsAndTheBoxOnlyWhenAsked) {
  SetMessageVersion(1);
  settings.Set(false, 7, false);
  Note("a");
  Note("b");
  ClearAll();
  EXPECT_TRUE(store.DeleteMessage("a", "", false));
  // Protocol version 1 gets no deleted-note record; the tab is told to reload the received list
  // and then the sent list.
  EXPECT_EQ(ListReloads(tab), (std::vector<WPARAM>{NOTE_LIST_RECEIVED, NOTE_LIST_SENT}));
  EXPECT_TRUE(box.Of(UM_NOTE_LIST_CHANGED).empty());
  EXPECT_TRUE(DeletedRecords(tab).isEmpty());
  // The last argument decides whether the notes box hears of it too: false left the box without a
  // reload above, true sends it the same two.
  EXPECT_TRUE(store.DeleteMessage("b", "", true));
  EXPECT_EQ(ListReloads(box), (std::vector<WPARAM>{NOTE_LIST_RECEIVED, NOTE_LIST_SENT}));
}

TEST_F(NoteDeletesTest, DeletingAFolderUnfilesOrDeletesItsNotesAndLeavesFolderThirteenAlone) {
  // Mask 7 is 4+2+1, so bit 2 is set and folder 3 is taken out of each list: "3" becomes empty and
  // "3,13" becomes "13". Mask 4 has the bit clear, so n1 and n2 are deleted, n2 even though it is
  // also filed in 13. In both cases n3 stays, since 3 is not an item of "13".
  struct Case {
    int mask;
    const char* notesAfter;
  } cases[] = {
      {7, "n1: n2:13 n3:13"},  // bit 2: the notes only leave the folder
      {4, "n3:13"},            // bit 2 clear: they are deleted
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    ASSERT_TRUE(db->ExecuteSql("DELETE FROM tblMessage; DELETE FROM tblMessageBox;"));
    // The SQL above goes past the store, so its folder list in memory must be emptied as well, or
    // the folders of the previous case would still be in it.
    store.ClearMessageBoxCache();
    settings.Set(true, c.mask, false);
    Folder("3");
    Folder("13");
    Note("n1", "3");
    Note("n2", "3,13");
    Note("n3", "13");
    ClearAll();
    EXPECT_TRUE(store.DeleteMessageFolder("3"));
    EXPECT_EQ(Notes(), c.notesAfter);
    EXPECT_EQ(One("SELECT group_concat(sGroupId) FROM tblMessageBox"), "13");
    // The list in memory has to agree with the table, without a reload in between.
    ASSERT_EQ(store.MessageBoxList().size(), 1u);
    EXPECT_EQ(store.MessageBoxList()[0].id, "13");
    EXPECT_GE(ListReloads(tab).size(), 2u);
  }
}

TEST_F(NoteDeletesTest, DeletesBeforeADateTakeDigitsOnlyAndMirrorTheirRecord) {
  settings.Set(false, 7, false);
  // The two dates lie on either side of the cutoff used below, 202606300000000000, so exactly one
  // note is old enough to go.
  ASSERT_TRUE(Receive("old", "202601010000000001"));
  ASSERT_TRUE(Receive("new", "202612310000000001"));
  mirror.SetFlags(SDB_MESSAGE | SDB_TYPED_RECORD);
  ClearAll();
  // Anything but digits is refused before a statement runs: pasted into the condition, this text
  // would have matched every note.
  EXPECT_FALSE(store.DeleteMessagesBeforeDate("2026 OR 1=1"));
  EXPECT_EQ(One("SELECT count(*) FROM tblMessage"), "2");
  EXPECT_TRUE(mirror.Sent().isEmpty());
  EXPECT_TRUE(store.DeleteMessagesBeforeDate("202606300000000000"));
  EXPECT_EQ(Notes(), "new:");
  ASSERT_EQ(mirror.Sent().size(), 1);
  EXPECT_TRUE(mirror.Sent()[0].startsWith("DEL_MESSAGE_DATE\t")) << mirror.Sent()[0].toStdString();
  EXPECT_EQ(ListReloads(tab), (std::vector<WPARAM>{NOTE_LIST_RECEIVED, NOTE_LIST_SENT}));
}

TEST_F(NoteDeletesTest, ARefusedDeleteIsNeitherMirroredNorAnnounced) {
  settings.Set(false, 7, false);
  Note("n1");
  // The trigger makes SQLite abort each delete that reaches a row, which gives the three calls
  // below a real database failure. A note must exist, because a delete that matches no row never
  // fires it.
  ASSERT_TRUE(db->ExecuteSql("CREATE TRIGGER fail_delete BEFORE DELETE ON tblMessage "
                             "BEGIN SELECT RAISE(ABORT, 'refused by test'); END;"));
  ClearAll();
  const CString mark = SyncMark();
  EXPECT_FALSE(store.DeleteMessage("n1", "", true));
  EXPECT_FALSE(store.DeleteMessages({"n1"}, ""));
  // The cutoff in 2099 puts n1 in range, so this delete also meets the trigger.
  EXPECT_FALSE(store.DeleteMessagesBeforeDate("209912310000000000"));
  EXPECT_TRUE(mirror.Sent().isEmpty());
  EXPECT_TRUE(tab.Notices().empty());
  EXPECT_EQ(SyncMark(), mark);
}

TEST_F(NoteDeletesTest, ABuddyFolderEntryGoesForItsOwnerOnly) {
  // Both owners have a folder with the same id, so a delete by id alone would take lee's row too.
  ASSERT_TRUE(db->ExecuteSql("INSERT INTO tblMyFolder (sFolderId, sOrder, sOwnerId) VALUES "
                             "('f', '1', 'kim'), ('f', '1', 'lee');"));
  EXPECT_TRUE(store.DeleteMyFolder("f"));
  EXPECT_EQ(One("SELECT group_concat(sOwnerId) FROM tblMyFolder"), "lee");
}

}  // namespace
