// Alarms: storing, read, bookmark and folder changes with their notices, and the list.
#include "note_store_fixture.h"

namespace qvtest {
namespace {

class AlarmStoreTest : public NoteStoreTest {
 protected:
  // The default body carries the "{RTF}" marker, so a test can see where the plain text is cut
  // off. The link is built from the id and thus differs from alarm to alarm.
  bool Alarm(const CString& id, const CString& date, const CString& title, const CString& content = "내용{RTF}r",
             const CString& sender = "결재시스템", const CString& receiver = "kim") {
    return store.InsertAlarm(id, receiver, sender, date, title, content, "http://gw/" + id, "A", "전자결재");
  }
  // Joins the first column in row order, so that one comparison checks both which alarms were
  // found and how they were sorted.
  static CString Ids(const CStringTable& rows) {
    CStringArray ids;
    for (int r = 0; r < rows.GetSize(); ++r) ids << rows.GetCell(r, 0);
    return ids.join(",");
  }
};

TEST_F(AlarmStoreTest, NewAlarmIsAnnouncedToTheAlarmListAndTheNotesBox) {
  for (bool separate : {false, true}) {
    SCOPED_TRACE(separate);
    UseSeparateAlarmTab(separate);
    ClearAll();
    // The first pass leaves its row in the table, and a second insert under the same id would
    // fail.
    const CString id = separate ? "a2" : "a1";
    ASSERT_TRUE(Alarm(id, "202612180900000001", ""));
    NoteRecordingWindow& list = separate ? alarmTab : tab;
    const auto records = list.Of(WM_COPYDATA);
    ASSERT_EQ(records.size(), 1u);
    // The list gets its own handle in wParam, while the notes box below gets the handle of the
    // notes tab, also when the alarms have a tab of their own.
    EXPECT_EQ(records[0].wParam, list.GetSafeHwnd());
    EXPECT_EQ(records[0].record.listBits, NOTE_LIST_ALARMS);
    EXPECT_EQ(records[0].record.texts[NCF_BODY], "내용");  // no title: the body before "{RTF}"
    EXPECT_EQ(records[0].record.texts[NCF_RECEIVERS], "kim");
    EXPECT_EQ(records[0].record.texts[NCF_LINK], "Y");
    const auto toBox = box.Of(WM_COPYDATA);
    ASSERT_EQ(toBox.size(), 1u);
    EXPECT_EQ(toBox[0].wParam, tab.GetSafeHwnd());
    if (separate) {
      EXPECT_TRUE(tab.Of(WM_COPYDATA).empty());
    }
  }
  // Version 1 announces by a posted UM_NOTE_LIST_CHANGED with the id as text instead of a
  // WM_COPYDATA record. The separate alarm tab is still on from the last pass of the loop, which
  // is why the post is looked for in alarmTab.
  SetMessageVersion(1);
  ClearAll();
  ASSERT_TRUE(Alarm("a3", "202612180900000003", "제목"));
  const auto posts = alarmTab.Of(UM_NOTE_LIST_CHANGED);
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].wParam, 1u);
  EXPECT_EQ(posts[0].text, "a3");
  EXPECT_EQ(box.Of(UM_NOTE_LIST_CHANGED).size(), 1u);
  EXPECT_TRUE(mirror.Sent().isEmpty());  // alarms stay local
}

// In mode 1 an insert reports success although no row is written, so a caller can't take true as
// proof that the alarm is stored. In mode 2 the second insert of "d1" fails on the id already
// there; ClearAll before it removes the notices of the first.
TEST_F(AlarmStoreTest, ModeOneKeepsNoAlarmsAndAFailedInsertAnnouncesNothing) {
  SetAlarmListMode(1);
  EXPECT_TRUE(Alarm("m1", "202612180900000001", "t"));
  SetAlarmListMode(2);
  EXPECT_EQ(One("SELECT COUNT(*) FROM tblAlarm"), "0");
  ASSERT_TRUE(Alarm("d1", "202612180900000001", "t"));
  ClearAll();
  EXPECT_FALSE(Alarm("d1", "202612180900000001", "t"));
  EXPECT_TRUE(tab.Notices().empty());
  EXPECT_TRUE(box.Notices().empty());
}

// Success means that the statement ran, not that it met a row: the unknown id returns true and is
// announced like the others, hence four records for three real changes.
TEST_F(AlarmStoreTest, ReadBookmarkAndFolderChangesFollowOnlySuccess) {
  ASSERT_TRUE(Alarm("c1", "202612180900000001", "t"));
  ClearAll();
  EXPECT_EQ(store.SetAlarmRead("c1", true), 1);
  EXPECT_TRUE(store.SetAlarmBookmark("c1", true));
  EXPECT_TRUE(store.SetAlarmGroup("c1", "7"));
  EXPECT_TRUE(store.SetAlarmBookmark("no such alarm", true));  // matches no row: still done
  EXPECT_EQ(One("SELECT cRead || sBookMark || sGroup FROM tblAlarm"), "YY7");
  const auto records = box.Of(WM_COPYDATA);
  ASSERT_EQ(records.size(), 4u);
  // Unlike for a new alarm, wParam is here the handle of the notes box itself.
  EXPECT_EQ(records[0].wParam, box.GetSafeHwnd());
  EXPECT_EQ(records[0].record.change, NOTE_CHANGE_READ);
  EXPECT_EQ(records[1].record.change, NOTE_CHANGE_BOOKMARK);
  EXPECT_EQ(records[2].record.texts[NCF_FOLDER], "7");
  EXPECT_EQ(records[3].record.texts[NCF_ID], "no such alarm");

  // From here on the table refuses updates, so each setter has to report failure and stay silent.
  FailUpdatesOf("tblAlarm");
  ClearAll();
  EXPECT_EQ(store.SetAlarmRead("c1", false), 0);
  EXPECT_FALSE(store.SetAlarmBookmark("c1", false));
  EXPECT_FALSE(store.SetAlarmGroup("c1", ""));
  EXPECT_EQ(store.SetAlarmsRead(), 0);
  // Comes before the checks so that a notice still on its way would be counted.
  Settle();
  EXPECT_TRUE(tab.Notices().empty());
  EXPECT_TRUE(box.Notices().empty());
}

// One notice stands for the whole list. Its text is empty because no single alarm is meant, and
// the notes box hears nothing in either form.
TEST_F(AlarmStoreTest, AllReadUnderVersionOneTellsOnlyTheAlarmList) {
  ASSERT_TRUE(Alarm("x1", "202612180900000001", "t"));
  ASSERT_TRUE(Alarm("x2", "202612180900000002", "t"));
  SetMessageVersion(1);
  ClearAll();
  EXPECT_EQ(store.SetAlarmsRead(), 1);
  EXPECT_EQ(One("SELECT group_concat(cRead, '') FROM tblAlarm"), "YY");
  const auto rows = tab.Of(UM_NOTE_ROW_CHANGED);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].text, "");
  EXPECT_TRUE(box.Of(UM_NOTE_ROW_CHANGED).empty());
  EXPECT_TRUE(box.Of(WM_COPYDATA).empty());
}

// A column name can't be bound as an SQL parameter, so it has to be compared with the columns of
// the table before it enters the statement. The second update would otherwise also set cRead, and
// the search would match every row.
TEST_F(AlarmStoreTest, OnlyColumnsOfTheTableCanBeSetOrSearched) {
  ASSERT_TRUE(Alarm("k1", "202612180900000001", "t"));
  EXPECT_TRUE(store.UpdateAlarmColumn("k1", "sMsgTitle", "새 제목"));
  EXPECT_FALSE(store.UpdateAlarmColumn("k1", "cRead='Y', sMsgTitle", "x"));
  // The trailing N shows that the refused update left the read flag alone.
  EXPECT_EQ(One("SELECT sMsgTitle || cRead FROM tblAlarm"), "새 제목N");
  CStringTable rows;
  EXPECT_FALSE(store.SelectAlarms(rows, 0, 0, "sMsgTitle LIKE '%' OR 1=1 OR sMsgTitle", "x", "", 0, "", 0, 0, "", ""));
  EXPECT_EQ(rows.GetSize(), 0);
}

// One call of SelectAlarms and the ids it must give, in order. A search goes either by field, with
// a column name or "%ALLITEM%", or by mask with an empty field: 1 is the title, 2 the body, 4 the
// sender, and 7 all three. A limit of 0 means no limit.
struct ListCase {
  const char* name;
  const char* field;
  const char* word;
  int mask;
  const char* sort;
  int ascending;
  const char* folder;
  int unread;
  const char* from;
  const char* to;
  int offset;
  int limit;
  const char* expect;
};

// Each alarm differs in one respect that a case can select: l1 lies in folder 7, l2 is read, l3 is
// bookmarked and has another receiver, and l4 carries the user's own name in its title.
TEST_F(AlarmStoreTest, ListBySearchFolderDatesSortAndPage) {
  ASSERT_TRUE(Alarm("l1", "202612010900000001", "결재 요청", "본문", "결재시스템"));
  ASSERT_TRUE(Alarm("l2", "202612020900000001", "메일 도착", "회의록 첨부", "메일"));
  ASSERT_TRUE(Alarm("l3", "202612022359590001", "", "일정 알림", "일정", "lee"));
  ASSERT_TRUE(Alarm("l4", "202612030900000001", "김철수 님께", "축하", "인사"));
  ASSERT_TRUE(store.SetAlarmRead("l2", true));
  ASSERT_TRUE(store.SetAlarmBookmark("l3", true));
  ASSERT_TRUE(store.SetAlarmGroup("l1", "7"));
  store.InsertMessageBox("7", "결재함", "Alarm", 0);
  // Searching all fields for the user's own name finds l4 by its title and l1 and l2 by their
  // receiver, but not l3. Eight digits as both ends cover the whole day, so l3 at 23:59:59 is
  // included. Unread order puts l2, the only read alarm, last and keeps the rest newest first.
  // Offset 1 with limit 2 cuts l3,l2 out of l4,l3,l2,l1.
  const ListCase cases[] = {
      {"newest first", "", "", 0, "sDate", 0, "", 0, "", "", 0, 0, "l4,l3,l2,l1"},
      {"oldest first", "", "", 0, "sDate", 1, "", 0, "", "", 0, 0, "l1,l2,l3,l4"},
      {"all fields", "%ALLITEM%", "회의", 0, "sDate", 0, "", 0, "", "", 0, 0, "l2"},
      {"own name also finds alarms to the user", "%ALLITEM%", "김철수", 0, "sDate", 0, "", 0, "", "", 0, 0, "l4,l2,l1"},
      {"named column", "sSenderName", "메일", 0, "sDate", 0, "", 0, "", "", 0, 0, "l2"},
      {"mask sender", "", "일정", 4, "sDate", 0, "", 0, "", "", 0, 0, "l3"},
      {"mask title", "", "결재", 1, "sDate", 0, "", 0, "", "", 0, 0, "l1"},
      {"mask body", "", "축하", 2, "sDate", 0, "", 0, "", "", 0, 0, "l4"},
      {"mask seven", "", "일정", 7, "sDate", 0, "", 0, "", "", 0, 0, "l3"},
      {"folder", "", "", 0, "", 0, "7", 0, "", "", 0, 0, "l1"},
      {"unread", "", "", 0, "sDate", 0, "", 1, "", "", 0, 0, "l4,l3,l1"},
      {"one day by eight digits", "", "", 0, "sDate", 0, "", 0, "20261202", "20261202", 0, 0, "l3,l2"},
      {"unread sort ignores direction", "", "", 0, "UnRead", 1, "", 0, "", "", 0, 0, "l4,l3,l1,l2"},
      {"bookmark first", "", "", 0, "BookMark", 0, "", 0, "", "", 0, 0, "l3,l4,l2,l1"},
      {"page", "", "", 0, "sDate", 0, "", 0, "", "", 1, 2, "l3,l2"},
      {"offset without a limit", "", "", 0, "sDate", 0, "", 0, "", "", 3, 0, "l1"},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.name);
    CStringTable rows;
    // The call takes the unread flag directly before the mask, whereas the struct has them apart
    // and the other way round. Both are int, so a swap would compile.
    ASSERT_TRUE(store.SelectAlarms(rows, c.offset, c.limit, QString::fromUtf8(c.field), QString::fromUtf8(c.word),
                                   c.sort, c.ascending, c.folder, c.unread, c.mask, c.from, c.to));
    EXPECT_EQ(Ids(rows), c.expect);
  }
  CStringTable withFolder;
  ASSERT_TRUE(store.SelectAlarms(withFolder, 0, 0, "", "", "", 0, "7", 0, 0, "", ""));
  ASSERT_EQ(withFolder.GetSize(), 1);
  // Column 10 is the name of the folder, taken from the box stored under id 7 above.
  EXPECT_EQ(withFolder.GetCell(0, 10), "결재함");
  // Other versions list the newest first whatever the direction.
  SetMessageVersion(1);
  CStringTable v1;
  ASSERT_TRUE(store.SelectAlarms(v1, 0, 0, "", "", "sDate", 1, "", 0, 0, "", ""));
  EXPECT_EQ(Ids(v1), "l4,l3,l2,l1");
}

// GetAlarm gives ten fields of one alarm and fails for an unknown id; the variant with the group
// gives a row of twelve.
TEST_F(AlarmStoreTest, SingleAlarmsAndTheNewestDate) {
  ASSERT_TRUE(Alarm("g1", "202612010900000001", "제목"));
  ASSERT_TRUE(Alarm("g2", "202612020900000001", "제목"));
  CStringArray fields;
  ASSERT_TRUE(store.GetAlarm("g1", fields));
  ASSERT_EQ(fields.size(), 10);
  EXPECT_EQ(fields[8], "A");
  EXPECT_EQ(fields[9], "전자결재");
  EXPECT_FALSE(store.GetAlarm("none", fields));
  CStringTable rows;
  ASSERT_TRUE(store.GetAlarmWithGroup("g1", rows));
  EXPECT_EQ(rows.GetRowSize(0), 12);
  CString newest;
  store.GetLatestAlarmDate(newest);
  EXPECT_EQ(newest, "202612020900000001");
  // With bookmarked alarms kept, the newest date passes over them: g2 is newer but bookmarked, so
  // the date of g1 comes back.
  ASSERT_TRUE(store.SetAlarmBookmark("g2", true));
  SetKeepsBookmarkedAlarms(true);
  store.GetLatestAlarmDate(newest);
  // Switched off before the check, so that the setting doesn't reach later tests.
  SetKeepsBookmarkedAlarms(false);
  EXPECT_EQ(newest, "202612010900000001");
}

}  // namespace
}  // namespace qvtest
