// Deletes of alarms, whole note boxes and block-list entries, and the clean-ups of
// alarms and block lists, on a real file with the note views stood in for.
#include "common/session_state.h"
#include "common/site_values.h"
#include "common/startup_switches.h"
#include "note_store_fixture.h"
#include "storage/delete_switches.h"
#include "storage/store_deletes.h"

namespace qvtest {
namespace {

struct NoteRow {
  const char* id;
  const char* sent = "N";      // cIsSend
  const char* image = "";      // sImage
  const char* group = "";      // sGroup
  const char* reserved = "";   // sReservedDate
  const char* bookmark = "N";  // sBookMark
  const char* owner = "kim";
  const char* date = "202612180900000001";
  const char* read = "N";
  const char* sender = "lee";
  const char* receivers = "kim\\김철수";
};

class NoteBoxDeletesTest : public NoteStoreTest {
 protected:
  ~NoteBoxDeletesTest() override {
    Switches().useMessageBox = 0;
    UseNoteFolders(false);
  }
  static void UseNoteFolders(bool on) {
    qv::SiteValues().With([on](SiteEditionValues& v) {
      v.noteFolderOption = on;
      v.noteBoxMask = 7;
    });
  }

  void AddNote(const NoteRow& n) {
    ASSERT_TRUE(db->Execute(
        "INSERT INTO tblMessage (sMsgId, sSenderId, sSenderName, sSenderPart, sDate, cIsSend, sSubject, sImage, cRead, "
        "sContent, sAttach, sReceivers, sOwnerId, sReceiverNames, sReservedDate, sGroup, sBookMark, sAttachOriginal) "
        "VALUES (?, ?, 'n', '', ?, ?, 's', ?, ?, 'body', '', ?, ?, '', ?, ?, ?, '')",
        {n.id, n.sender, n.date, n.sent, n.image, n.read, n.receivers, n.owner, n.reserved, n.group, n.bookmark}))
        << n.id;
  }
  void AddAlarm(const char* id, const char* bookmark, const char* date = "202612180900000001",
                const char* owner = "kim") {
    ASSERT_TRUE(db->Execute("INSERT INTO tblAlarm (sMsgId, sReceiverId, sSenderName, sReceiveDate, sMsgTitle, "
                            "sMsgContent, sMsgUrl, cRead, sOwnerId, sBookMark) VALUES (?, 'kim', '시스템', ?, 't', "
                            "'c', '', 'N', ?, ?)",
                            {id, date, owner, bookmark}));
  }
  void SetBookmarkNull(const char* table, const char* id) {
    ASSERT_TRUE(db->Execute(CString("UPDATE ") + table + " SET sBookMark=NULL WHERE sMsgId=?", {id}));
  }
  CString Ids(const char* table) {
    return One(CString("SELECT ifnull(group_concat(sMsgId), '') FROM (SELECT sMsgId FROM ") + table +
               " ORDER BY sMsgId)");
  }
  std::vector<WPARAM> Lists(NoteRecordingWindow& w) {
    std::vector<WPARAM> kinds;
    for (const NoteNotice& n : w.Of(UM_NOTE_LIST_CHANGED)) kinds.push_back(n.wParam);
    return kinds;
  }
};

TEST_F(NoteBoxDeletesTest, AlarmDeletesKeepBookmarksOnlyUnderTheMessageBoxSwitch) {
  AddAlarm("a1", "Y");
  AddAlarm("a2", "N");
  AddAlarm("a3", "N");
  SetBookmarkNull("tblAlarm", "a3");
  AddAlarm("a1", "N", "202612180900000001", "lee");
  Switches().useMessageBox = 1;
  ClearAll();
  ASSERT_TRUE(store.DeleteAlarm("a1"));
  EXPECT_EQ(Ids("tblAlarm"), "a1,a1,a2,a3");
  EXPECT_EQ(Lists(tab), std::vector<WPARAM>{1});
  EXPECT_EQ(Lists(box), std::vector<WPARAM>{1});
  ASSERT_TRUE(store.DeleteAllAlarms());
  EXPECT_EQ(One("SELECT group_concat(sMsgId || '/' || sOwnerId) FROM tblAlarm ORDER BY sOwnerId"), "a1/kim,a1/lee");

  Switches().useMessageBox = 0;
  ASSERT_TRUE(store.DeleteAlarm("a1"));
  EXPECT_EQ(One("SELECT group_concat(sOwnerId) FROM tblAlarm"), "lee");

  // Up to a date, bookmarks go too; a separate alarm tab gets the notice then.
  AddAlarm("b1", "Y", "202612010000000000");
  AddAlarm("b2", "N", "202612250000000000");
  UseSeparateAlarmTab(true);
  ClearAll();
  ASSERT_TRUE(store.DeleteAlarmsBefore("202612100000000000"));
  EXPECT_EQ(One("SELECT group_concat(sMsgId) FROM tblAlarm WHERE sOwnerId='kim'"), "b2");
  EXPECT_EQ(Lists(alarmTab), std::vector<WPARAM>{1});
  EXPECT_TRUE(Lists(tab).empty());
  // Alarms are not mirrored.
  EXPECT_TRUE(mirror.Sent().isEmpty());
}

TEST_F(NoteBoxDeletesTest, AFailedOrOwnerlessDeleteTellsNobody) {
  AddAlarm("a1", "N");
  AddNote({"n1"});
  ASSERT_TRUE(db->ExecuteSql("CREATE TRIGGER refuse_alarm BEFORE DELETE ON tblAlarm BEGIN SELECT RAISE(ABORT, 'no'); END;"));
  ASSERT_TRUE(db->ExecuteSql("CREATE TRIGGER refuse_note BEFORE DELETE ON tblMessage BEGIN SELECT RAISE(ABORT, 'no'); END;"));
  ClearAll();
  EXPECT_FALSE(store.DeleteAlarm("a1"));
  EXPECT_FALSE(store.DeleteAlarmsBefore("209912310000000000"));
  EXPECT_FALSE(store.DeleteAllAlarms());
  EXPECT_FALSE(store.DeleteAllMessages(true));
  EXPECT_FALSE(store.DeleteBoxMessages(4, "", "ReceiveMessage", false, 0, "", ""));
  EXPECT_FALSE(store.DeleteBoxMessagesBefore(true, "209912310000000000", false));
  ASSERT_TRUE(db->ExecuteSql("DROP TRIGGER refuse_alarm; DROP TRIGGER refuse_note;"));

  SetMyOwnerIds({});
  SetMyUserId("");
  EXPECT_FALSE(store.DeleteAllAlarms());
  EXPECT_FALSE(store.DeleteAllMessages(false));
  EXPECT_FALSE(store.DeleteBlockUsers("T", {}));
  EXPECT_FALSE(store.DeleteBlockUsersOfType("T"));
  SetMyUserId("kim");
  SetMyOwnerIds({"kim"});
  Settle();
  for (NoteRecordingWindow* w : {&tab, &box, &alarmTab}) EXPECT_TRUE(w->Notices().empty());
  EXPECT_TRUE(mirror.Sent().isEmpty());
  EXPECT_EQ(Ids("tblAlarm"), "a1");
  EXPECT_EQ(Ids("tblMessage"), "n1");
}

TEST_F(NoteBoxDeletesTest, AllReceivedNotesLeaveScheduledOnesAndAreMirroredOnce) {
  AddNote({"due-empty"});
  AddNote({"due-null", "N", "", "", "null"});
  AddNote({"due-NULL", "N", "", "", "NULL"});
  AddNote({"later", "N", "", "", "209912312359"});
  AddNote({"mine", "Y", "", "", "", "N", "kim", "202612180900000001", "N", "kim", "lee\\이영희"});
  AddNote({"other-account", "N", "", "", "", "N", "lee"});
  ClearAll();
  ASSERT_TRUE(store.DeleteAllMessages(true));
  EXPECT_EQ(Ids("tblMessage"), "later,mine,other-account");
  EXPECT_EQ(Lists(tab), std::vector<WPARAM>{4});
  const CStringArray sent = mirror.Sent();
  ASSERT_EQ(sent.size(), 1);
  EXPECT_TRUE(sent[0].startsWith("STATEMENT\tDELETE FROM tblMessage  WHERE")) << sent[0].toStdString();

  // Under the first generation a note the user sent to himself counts as received.
  SetMessageVersion(1);
  AddNote({"self", "Y", "", "", "", "N", "kim", "202612180900000001", "N", "kim", "kim\\김철수"});
  ASSERT_TRUE(store.DeleteAllMessages(true));
  EXPECT_EQ(Ids("tblMessage"), "later,mine,other-account");
  ASSERT_TRUE(store.DeleteAllMessages(false));
  EXPECT_EQ(Ids("tblMessage"), "later,other-account");
}

TEST_F(NoteBoxDeletesTest, BoxDeletesFollowTheirKindAndBox) {
  struct Case {
    const char* name;
    int kind;
    const char* search;
    const char* box;
    const char* notesLeft;
    const char* alarmsLeft;
  } cases[] = {
      {"alarms only", 1, "", "Notify", "gift,marked,old,plain,sent", "kept"},
      {"received", 4, "", "ReceiveMessage", "marked,sent", "a1,kept"},
      {"sent", 8, "", "SendMessage", "gift,marked,old,plain", "a1,kept"},
      {"every note but old and product ones", 4, "", "Message", "gift,marked,old", "kept"},
      {"product notes", 4, "", "ProductInfo", "marked,old,plain,sent", "a1,kept"},
      {"old notes by search", 4, "body", "OldMessage", "gift,marked,plain,sent", "a1,kept"},
      {"a search for \"%\" is a search for that letter", 4, "%", "OldMessage", "gift,marked,old,plain,sent",
       "a1,kept"},
      {"a search in an unknown box", 4, "body", "Whatever", "gift,marked,old,plain,sent", "a1,kept"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(db->ExecuteSql("DELETE FROM tblMessage; DELETE FROM tblAlarm;"));
    AddNote({"plain"});
    AddNote({"old", "N", "OldMsg"});
    AddNote({"gift", "N", "GOODS"});
    AddNote({"marked", "N", "", "", "", "Y"});
    AddNote({"sent", "Y", "", "", "", "N", "kim", "202612180900000001", "N", "kim", "lee\\이영희"});
    AddAlarm("a1", "N");
    AddAlarm("kept", "Y");
    ClearAll();
    const bool ok = store.DeleteBoxMessages(c.kind, c.search, c.box, false, 0, "", "");
    EXPECT_EQ(ok, CString(c.box) != "Whatever") << c.name;
    EXPECT_EQ(Ids("tblMessage"), c.notesLeft) << c.name;
    EXPECT_EQ(Ids("tblAlarm"), c.alarmsLeft) << c.name;
    if (c.kind == 1) {
      EXPECT_EQ(Lists(tab), (std::vector<WPARAM>{4, 8, 1})) << c.name;
      EXPECT_EQ(Lists(box), std::vector<WPARAM>{4}) << c.name;
      EXPECT_EQ(box.Of(UM_FOLDER_COUNTS_CHANGED).at(0).text, "%ALLGROUP%");
    }
  }
}

TEST_F(NoteBoxDeletesTest, DatesBoundTheDeleteAndMustBeDigits) {
  AddNote({"early", "N", "", "", "", "N", "kim", "202612010900000001"});
  AddNote({"day", "N", "", "", "", "N", "kim", "202612182359599999"});
  AddNote({"late", "N", "", "", "", "N", "kim", "202612190000000000"});
  EXPECT_FALSE(store.DeleteBoxMessages(4, "", "ReceiveMessage", false, 0, "20261218' OR '1'='1", ""));
  EXPECT_FALSE(store.DeleteBoxMessages(4, "", "ReceiveMessage", false, 0, "", "2026-12-18"));
  EXPECT_EQ(Ids("tblMessage"), "day,early,late");
  // A to date of eight digits takes the whole day.
  ASSERT_TRUE(store.DeleteBoxMessages(4, "", "ReceiveMessage", false, 0, "20261202", "20261218"));
  EXPECT_EQ(Ids("tblMessage"), "early,late");
}

TEST_F(NoteBoxDeletesTest, AFolderDeleteUnfilesNotesInOtherFoldersAndKeepsFolderThirteen) {
  UseNoteFolders(true);
  AddNote({"only3", "N", "", "3"});
  AddNote({"in13", "N", "", "13"});
  AddNote({"3and7", "N", "", "3,7"});
  AddNote({"7and3", "N", "", "7,3"});
  ClearAll();
  ASSERT_TRUE(store.DeleteBoxMessages(4, "", "3", false, 0, "", ""));
  EXPECT_EQ(Ids("tblMessage"), "3and7,7and3,in13");
  EXPECT_EQ(One("SELECT sGroup FROM tblMessage WHERE sMsgId='3and7'"), "7");
  EXPECT_EQ(One("SELECT sGroup FROM tblMessage WHERE sMsgId='7and3'"), "7");
  const CStringArray sent = mirror.Sent();
  bool deleteMirrored = false;
  for (const CString& line : sent) deleteMirrored |= line.startsWith("STATEMENT\tDELETE FROM tblMessage") && line.contains("only3");
  EXPECT_TRUE(deleteMirrored);

  // Without the folder rules the box is a folder condition of whole items as well.
  UseNoteFolders(false);
  AddNote({"again3", "N", "", "3"});
  ASSERT_TRUE(store.DeleteBoxMessages(4, "", "3", false, 0, "", ""));
  EXPECT_EQ(Ids("tblMessage"), "3and7,7and3,in13");
}

TEST_F(NoteBoxDeletesTest, NotesBeforeADateAndTheBlockList) {
  AddNote({"old", "N", "", "", "", "N", "kim", "202612010000000000"});
  AddNote({"new", "N", "", "", "", "N", "kim", "202612250000000000"});
  AddNote({"undated", "N", "", "", "", "N", "kim", ""});
  ClearAll();
  ASSERT_TRUE(store.DeleteBoxMessagesBefore(true, "202612100000000000", false));
  EXPECT_EQ(Ids("tblMessage"), "new");
  EXPECT_EQ(Lists(tab), std::vector<WPARAM>{4});

  for (const char* user : {"lee", "park", "choi"})
    ASSERT_TRUE(db->Execute("INSERT INTO tblBlockUser (cType, sUserId, sUserName, sOwnerId) VALUES ('T', ?, 'n', 'kim')",
                            {user}));
  ASSERT_TRUE(db->ExecuteSql("INSERT INTO tblBlockUser VALUES ('M', 'lee', 'n', 'kim'), ('T', 'lee', 'n', 'lee')"));
  ASSERT_TRUE(store.DeleteBlockUsers("T", {}));
  ASSERT_TRUE(store.DeleteBlockUsers("T", {"lee", "park"}));
  const CString blocked = "SELECT group_concat(entry) FROM (SELECT cType || sUserId || sOwnerId AS entry FROM "
                          "tblBlockUser ORDER BY entry)";
  EXPECT_EQ(One(blocked), "Mleekim,Tchoikim,Tleelee");
  ASSERT_TRUE(store.DeleteBlockUsersOfType("T"));
  EXPECT_EQ(One(blocked), "Mleekim,Tleelee");
  EXPECT_TRUE(mirror.Sent().size() == 1);  // only the note delete
}

TEST_F(NoteBoxDeletesTest, TheOldNoteImportReadsTheOwnersNotesOnly) {
  ASSERT_TRUE(db->ExecuteSql(
      "INSERT INTO tblMessage (sMsgId, sSenderId, sSenderName, sSenderPart, sDate, cIsSend, sSubject, sImage, cRead, "
      "sContent, sAttach, sReceivers, sOwnerId, sAttachOriginal) VALUES "
      "('m1', 'lee', 'n', '', '1', 'N', 's', '', 'N', 'c', 'a', 'r', 'kim', 'orig.txt'), "
      "('m2', 'lee', 'n', '', '1', 'N', 's', '', 'N', 'c', 'a', 'r', 'lee', 'orig.txt'), "
      "('m3', 'lee', 'n', '', '1', 'N', 's', '', 'N', 'c', 'a', 'r', 'kim', '')"));
  CStringTable rows;
  ASSERT_TRUE(store.ListNotesWithOriginalNames(rows));
  ASSERT_EQ(rows.GetSize(), 1);
  EXPECT_EQ(rows.GetCell(0, 0), "m1");
  EXPECT_EQ(rows.GetCell(0, 5), "orig.txt");
}

}  // namespace
}  // namespace qvtest
