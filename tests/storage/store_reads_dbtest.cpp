// Small reads of the local store and the room ids made from member lists, on a real
// file that also holds another account's rows.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "chat_store_fixture.h"
#include "common/session_state.h"
#include "common/site_values.h"
#include "storage/store_reads.h"

namespace {

using qvtest::ChatStoreTest;

// Adds to the chat store fixture a reset of the one global switch these tests change, and a short
// way to run raw SQL.
class StoreReadsTest : public ChatStoreTest {
 protected:
  // The switch is process-wide, so it goes back to 1 even when a test stops early at a failed
  // assertion.
  void TearDown() override {
    Switches().notifyTotalCount = 1;
    ChatStoreTest::TearDown();
  }
  // A failed ASSERT here leaves only this helper; the calling test records the failure and runs
  // on.
  void Exec(const CString& sql, const CStringArray& values = {}) { ASSERT_TRUE(db_->Execute(sql, values)) << sql.toStdString(); }
};

TEST_F(StoreReadsTest, RoomFieldsComeFromTheListThenTheTableAndOnlyByColumnName) {
  CRoomInfo* room = MakeRoom("GROUP_A");
  ASSERT_TRUE(store_->UpdateChatRoomInfo("GROUP_A", "sRoomName", "개발팀"));
  room->SetFavorite(TRUE);
  room->SetPicturePath("/p.png");
  EXPECT_EQ(store_->GetRoomInfoField("GROUP_A", "sRoomName"), "개발팀");
  // The "0" comes from the table row: a room known only to the list answers "" for this same
  // column further down.
  EXPECT_EQ(store_->GetRoomInfoField("GROUP_A", "sUnReadCount"), "0");
  EXPECT_EQ(store_->GetRoomInfoField("GROUP_A", "sUserIds"), "kim,lee,park");
  // The name must equal a column of the room table exactly, including case. Text with SQL after a
  // valid name, a column of another table, an empty name and a lower-case spelling all answer "".
  for (const char* bad : {"sUserIds FROM tblChatRoomInfo; --", "sMsgId", "", "sroomname"})
    EXPECT_EQ(store_->GetRoomInfoField("GROUP_A", bad), "") << bad;
  EXPECT_EQ(store_->GetRoomInfoField("GROUP_missing", "sUserIds"), "");
  // A room only the list knows answers from its record.
  CRoomInfo* listedOnly = new CRoomInfo;
  listedOnly->SetRoomId("GROUP_L");
  listedOnly->SetFavorite(TRUE);
  CRoomInfoMgr::GetInstance().Add(listedOnly);
  EXPECT_EQ(store_->GetRoomInfoField("GROUP_L", "sFavorite"), "Y");
  // The record answers the favourite flag, but there is no row to give an unread count, so this
  // stays empty.
  EXPECT_EQ(store_->GetRoomInfoField("GROUP_L", "sUnReadCount"), "");
  CRoomInfoMgr::GetInstance().RemoveById("GROUP_L");

  CStringTable favourites;
  ASSERT_TRUE(store_->ListFavoriteRooms(favourites));
  ASSERT_EQ(favourites.GetSize(), 1);
  EXPECT_EQ(favourites.GetCell(0, 1), "개발팀");
  EXPECT_EQ(favourites.GetCell(0, 4), "/p.png");
}

TEST_F(StoreReadsTest, AColumnTheFilesTableLacksAnswersNothingEvenWhereTheListKnowsIt) {
  CRoomInfo* room = MakeRoom("GROUP_A");
  room->SetFavorite(TRUE);
  ASSERT_TRUE(store_->UpdateChatRoomInfo("GROUP_A", "sRoomName", "개발팀"));
  // A file made by an older program: the table lacks a column the program makes it with.
  Exec("ALTER TABLE tblChatRoomInfo RENAME TO tblChatRoomInfoOld");
  // CREATE TABLE AS copies the rows with just the three named columns, so the room is still stored
  // but sFavorite is gone from the file.
  Exec("CREATE TABLE tblChatRoomInfo AS SELECT sRoomId, sRoomName, sOwnerId FROM tblChatRoomInfoOld");
  Exec("DROP TABLE tblChatRoomInfoOld");
  // The list's record says favourite, yet the missing column wins and the answer is empty.
  EXPECT_EQ(store_->GetRoomInfoField("GROUP_A", "sFavorite"), "");
  EXPECT_EQ(store_->GetRoomInfoField("GROUP_A", "sRoomName"), "개발팀");
  // SQLite gives existing rows NULL in an added column. The room now has a row with that column,
  // so its empty value is returned and the list's "Y" is not used.
  Exec("ALTER TABLE tblChatRoomInfo ADD COLUMN sFavorite CHAR(1)");
  EXPECT_EQ(store_->GetRoomInfoField("GROUP_A", "sFavorite"), "") << "the stored row answers, empty as it is";
}

TEST_F(StoreReadsTest, ElevenPinsListAndPeakByNumber) {
  EXPECT_EQ(store_->GetMaxTopFixedOrder(), "0");
  for (int i = 0; i <= 10; ++i) MakeRoom(QString("GROUP_%1").arg(i));
  // Pinning from 10 down to 0 makes the insertion order the reverse of the expected one. Sorting
  // as text would give 0,1,10,2 and a peak of "9", so the checks below need comparison by number.
  for (int i = 10; i >= 0; --i) store_->SetRoomTopFixed(QString("GROUP_%1").arg(i), QString::number(i), false);
  // Another owner's pin at 99 must show up neither in the list nor in the peak.
  Exec("INSERT INTO tblChatRoomInfoTopFixed (sRoomId, sTopFixedOrder, sOwnerId) VALUES ('GROUP_x', '99', 'lee')");
  CStringTable pins;
  ASSERT_TRUE(store_->SelectTopFixedRooms(pins));
  CStringArray orders;
  for (int r = 0; r < pins.GetSize(); ++r) orders << pins.GetCell(r, 1);
  EXPECT_EQ(orders.join(","), "0,1,2,3,4,5,6,7,8,9,10");
  EXPECT_EQ(store_->GetMaxTopFixedOrder(), "10");
}

TEST_F(StoreReadsTest, TeamAndConferenceLinesCountForTheOwner) {
  auto team = [this](const char* date, const char* teamId, const char* owner, const char* day, const char* index) {
    Exec("INSERT INTO tblTeamTalk (sTalkDate, sTeamId, sTalkerId, sTalkerName, sContent, sOwnerId, sDate, sServerIdx) "
         "VALUES (?, ?, 'lee', 'Lee', 'x', ?, ?, ?)",
         {date, teamId, owner, day, index});
  };
  team("1", "T7", "kim", "20261219", "5");
  team("2", "A7", "kim", "20261220", "9");
  team("3", "T7", "kim", "20261201", "0");
  team("4", "T7", "lee", "20261225", "40");
  team("5", "T8", "kim", "20261225", "3");
  EXPECT_EQ(store_->CountTeamTalksSince("7", "20261210"), 2);
  // A date that is not all digits gives 0; if its quote reached the SQL, the OR would match rows.
  EXPECT_EQ(store_->CountTeamTalksSince("7", "2026' OR '1'='1"), 0);
  // The peak goes by the full team id: the 9 belongs to A7 and the 40 to lee, so T7 has 5.
  EXPECT_EQ(store_->GetMaxTeamTalkServerIdx("T7"), "5");

  auto line = [this](const char* id, const char* room, const QVariant& index) {
    Exec("INSERT INTO tblConferenceContent (sChatId, sRoomId, sTalkerId, sTalkerName, sTalkDate, sTalkContent, "
         "sOwnerId, sServerIdx) VALUES (?, ?, 'lee', 'Lee', '1', 'x', 'kim', ?)",
         {id, room, index.isNull() ? QString() : index.toString()});
  };
  line("a", "CONF_none", QVariant());
  line("b", "CONF_idx", 7);
  line("c", "CONF_idx", 12);
  line("d", "CONF_idx", 0);
  // Makes the index a real SQL NULL, so the check doesn't depend on how an empty text was bound.
  ASSERT_TRUE(db_->ExecuteSql("UPDATE tblConferenceContent SET sServerIdx=NULL WHERE sChatId='a'"));
  // With no index at all the peak is "-1", which a caller can tell from a stored 0.
  EXPECT_EQ(store_->GetMaxConferenceServerIdx("CONF_none"), "-1");
  // By number 12 beats 7, while as text "7" would win. The minimum below leaves out the 0 and
  // gives 7.
  EXPECT_EQ(store_->GetMaxConferenceServerIdx("CONF_idx"), "12");
  EXPECT_EQ(store_->GetMinConferenceServerIdx("CONF_idx"), "7");
}

TEST_F(StoreReadsTest, FolderOrdersAndUnreadCountsKeepToTheOwner) {
  Exec("INSERT INTO tblMyFolder (sFolderId, sOrder, sOwnerId) VALUES ('f1', '3', 'kim'), ('f2', '2', 'kim'), "
       "('g1', '9', 'lee')");
  // Folder g1 has the higher order 9 but belongs to lee, so the peak stays 3 and asking for g1 by
  // id gives "".
  EXPECT_EQ(store_->GetMaxMyFolderOrder(), "3");
  EXPECT_EQ(store_->GetMyFolderOrder("f2"), "2");
  EXPECT_EQ(store_->GetMyFolderOrder("g1"), "");

  auto note = [this](const char* id, const char* read, const char* owner, const char* group = "") {
    Exec("INSERT INTO tblMessage (sMsgId, sSenderId, sSenderName, sSenderPart, sDate, cIsSend, sSubject, sImage, "
         "cRead, sContent, sAttach, sReceivers, sOwnerId, sGroup) VALUES (?, 'lee', 'n', '', '1', 'N', 's', '', ?, "
         "'c', '', 'kim\\k', ?, ?)",
         {id, read, owner, group});
  };
  auto alarm = [this](const char* id, const char* read, const char* owner) {
    Exec("INSERT INTO tblAlarm (sMsgId, sReceiverId, sSenderName, sReceiveDate, sMsgTitle, sMsgContent, sMsgUrl, "
         "cRead, sOwnerId) VALUES (?, 'kim', 's', '1', 't', 'c', '', ?, ?)",
         {id, read, owner});
  };
  note("n1", "N", "kim", "3");
  note("n2", "N", "kim", "13");
  note("n3", "Y", "kim", "3");
  note("n4", "N", "lee", "3");
  alarm("a1", "N", "kim");
  alarm("a2", "N", "lee");
  CRoomInfo* room = MakeRoom("GROUP_A");
  // The row and the list's record both get 4, so the two sources of the unread count agree.
  Exec("UPDATE tblChatRoomInfo SET sUnReadCount='4' WHERE sRoomId='GROUP_A' AND sOwnerId='kim'");
  room->SetUnreadCount(4);

  // Of the notes, n1 and n2 are kim's unread ones, which gives 2 for the first case; of the alarms
  // only a1 is, which gives 1 for the second. With item set, the key names a single note or alarm:
  // the answer is 1 if it is unread and kim's, and 0 for the read n3 or lee's n4 and a2. A room id
  // as key gives that room's own count, 4.
  const struct {
    const char* key;
    bool countAll, alarmFlag, item;
    int expected;
  } cases[] = {
      {"", true, false, false, 2},      {"", true, true, false, 1},       {"", false, false, false, 1},
      {"GROUP_A", false, false, false, 4}, {"n1", false, false, true, 1}, {"n3", false, false, true, 0},
      {"n4", false, false, true, 0},    {"a2", false, true, true, 0},     {"a1", false, true, true, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(store_->GetUnreadCount(c.key, c.countAll, c.alarmFlag, c.item), c.expected)
        << c.key << c.countAll << c.alarmFlag << c.item;
  EXPECT_EQ(store_->CountAllUnread(), 3);
  Switches().notifyTotalCount = 2;
  // The switch decides what the badge adds up: 2 + 1 + 4 = 7 under 2, and 2 + 4 = 6 under 1.
  EXPECT_EQ(store_->GetBadgeCount(), 2 + 1 + 4);
  Switches().notifyTotalCount = 1;
  EXPECT_EQ(store_->GetBadgeCount(), 2 + 4);

  // Folder 3 is not folder 13; a folder missing from tblMessageBox gives -1.
  store_->InsertMessageBox("3", "거래처", "ReceiveMessage", 0);
  // Only n1 counts: n2 lies in folder 13, n3 is read and n4 is lee's. A match on part of the
  // folder text would wrongly take n2 in.
  EXPECT_EQ(store_->CountUnreadInFolder("3"), 1);
  // Note n2 is unread in folder 13, but the folder itself has no entry, so -1 is returned, not 1.
  EXPECT_EQ(store_->CountUnreadInFolder("13"), -1);
}

TEST_F(StoreReadsTest, HeaderFooterReadersAndSyncMarks) {
  Exec("INSERT INTO tblMessageHeaderFooter (sType, sText, sUse, sOwnerId) VALUES ('H', 'hello', 'N', 'kim'), "
       "('F', 'bye', 'Y', 'lee')");
  CString header = "was", footer = "kept";
  store_->GetHeaderFooter(header, footer);
  // The header row is kim's but switched off, so the old text is cleared. The only footer row is
  // lee's, so the caller's footer is left as it was.
  EXPECT_EQ(header, "");
  EXPECT_EQ(footer, "kept");

  Exec("INSERT INTO tblMessageRead (sMsgId, sUserId, sReadDate, sOwnerId, sUserName) VALUES ('m1', 'lee', '1', "
       "'kim', 'Lee'), ('m1', 'park', '2', 'kim', 'Park'), ('m1', 'choi', '3', 'lee', 'Choi')");
  CStringArray ids{"old"}, names{"Old"}, dates{"0"};
  // Appending keeps the entry already in the lists: 1 old plus kim's 2 rows makes 3. The next call
  // replaces the contents, so 2 remain; choi's row belongs to lee and never counts.
  EXPECT_EQ(store_->AppendMessageReaders("m1", ids, names, dates), 3);
  EXPECT_EQ(store_->GetMessageReaders("m1", ids, names, dates), 2);
  EXPECT_EQ(names, CStringArray({"Lee", "Park"}));

  EXPECT_EQ(store_->GetNotiSyncMark(), "");
  // The mark is an ordinary configuration value whose key is the owner id followed by _NOTI_DATE.
  ASSERT_TRUE(store_->SetConfigValue(GetOwnerId() + "_NOTI_DATE", "202612190000000000"));
  EXPECT_EQ(store_->GetNotiSyncMark(), "202612190000000000");
}

TEST_F(StoreReadsTest, DepartmentUsersCountEachDepartmentOnceEvenInALoop) {
  DirectoryCache& directory = store_->Directory();
  auto part = [&](const char* id, const char* parent) {
    Part p;
    p.id = id;
    p.parentId = parent;
    directory.PutPart(p);
  };
  auto user = [&](const char* id, const char* partId) {
    User u;
    u.id = id;
    u.partId = partId;
    directory.PutUser(u);
  };
  part("D", "ROOT");
  part("S1", "D");
  part("S2", "D");
  user("d1", "D");
  for (const char* id : {"a1", "a2", "a3"}) user(id, "S1");
  for (const char* id : {"b1", "b2", "b3"}) user(id, "S2");
  // One user in D itself and three in each of S1 and S2 make 7.
  EXPECT_EQ(store_->CountDepartmentUsers("D"), 7);
  // The server's tree says S1 is D's parent too.
  part("D", "S1");
  EXPECT_EQ(store_->CountDepartmentUsers("D"), 7);
  // From S1 the walk now reaches D and through it S2: 3 + 1 + 3 = 7.
  EXPECT_EQ(store_->CountDepartmentUsers("S1"), 7);
  directory.Clear();
}

TEST_F(StoreReadsTest, RoomIdsComeFromTheMembersInOrdinalOrder) {
  // The anchors keep the two forms apart: the Z of ZEZO is no hex digit, so a marked id can't
  // match the plain pattern.
  const QRegularExpression group("^GROUP_[0-9a-f]{32}$");
  const QRegularExpression zezo("^GROUP_ZEZO_[0-9a-f]{32}$");
  EXPECT_EQ(store_->MakeRoomId({"kim", "lee"}, false), "kim_lee");
  EXPECT_EQ(store_->MakeRoomId({"lee", "kim"}, false), "kim_lee");
  // Whatever follows @^^@ in a member id is cut before ids are compared, so kim and kim@^^@2 are
  // one member and give the id "kim".
  EXPECT_EQ(store_->MakeRoomId({"lee@^^@7", "kim"}, false), "kim_lee");
  EXPECT_EQ(store_->MakeRoomId({"kim", "kim@^^@2"}, false), "kim");
  // A single other member doesn't make a pair; the result is the signed-in user's own id.
  EXPECT_EQ(store_->MakeRoomId({"lee"}, false), "kim");
  // Ordinal order puts upper case first, B before a. A locale-aware sort could give a different id
  // for the same pair.
  EXPECT_EQ(store_->MakeRoomId({"abc", "Bcd"}, false), "Bcd_abc");
  EXPECT_TRUE(group.match(store_->MakeRoomId({"kim", "lee", "park"}, false)).hasMatch());
  EXPECT_TRUE(zezo.match(store_->MakeRoomId({"kim", "lee", "park"}, true)).hasMatch());
  EXPECT_TRUE(group.match(store_->MakeRoomId({}, false)).hasMatch());

  CStringArray ids{"lee", "kim", "lee@^^@2"}, names{"Lee", "Kim", "Lee2"};
  CString idText = "stale", nameText = "stale";
  // With a user who is not in the list, the names pass through unchanged. Sorting moves ids and
  // names together, and the duplicate lee@^^@2 goes along with its name Lee2.
  SetMyUserId("park");
  store_->NormalizeMemberList(ids, names, idText, nameText);
  EXPECT_EQ(ids, CStringArray({"kim", "lee"}));
  EXPECT_EQ(names, CStringArray({"Kim", "Lee"}));
  EXPECT_EQ(idText, "kim,lee");
  EXPECT_EQ(nameText, "Kim,Lee");
  SetMyUserId("kim");
  SetMyNameRecord("김철수#과장");
  ids = {"lee", "kim"};
  names = {"Lee", "Kim"};
  store_->NormalizeMemberList(ids, names, idText, nameText);
  // The signed-in user's name comes from the own name record instead of the list, with its #
  // turned into a blank.
  EXPECT_EQ(nameText, "김철수 과장,Lee");

  SetMyUserId("me");
  // The entry is returned as written, suffix included; a list without the user gives the plain id.
  EXPECT_EQ(store_->GetMyIdInMemberList("kim,me@^^@3,lee"), "me@^^@3");
  EXPECT_EQ(store_->GetMyIdInMemberList("kim,lee"), "me");
  SetMyUserId("kim");

  MakeRoom("GROUP_A");
  EXPECT_EQ(store_->GetExistingRoomId("GROUP_A", ""), "GROUP_A");
  EXPECT_EQ(store_->GetExistingRoomId("GROUP_B", ""), "");
  EXPECT_EQ(store_->GetRoomUserIds("GROUP_A"), "kim,lee,park");
  EXPECT_EQ(store_->GetRoomUserIds("GROUP_B"), "");
}

TEST_F(StoreReadsTest, UnreadNamesListUpToTheMaximumAndCountTheRest) {
  // Four ids but three names: choi has no name at its place, which the fallback below relies on.
  ASSERT_TRUE(store_->InsertChatRoomInfo("GROUP_A", "kim,lee,park,choi", "Kim,Lee,Park", "", "", true, true, "N"));
  User outsider;
  outsider.id = "jung";
  outsider.info = "정대리#대리";
  store_->Directory().PutUser(outsider);
  // Up to the maximum the names are listed, and the rest become one closing count: three unread
  // with room for two leaves 1. A maximum of 0 gives just the total.
  EXPECT_EQ(store_->BuildUnreadNamesText("GROUP_A", "[lee][park][kim]", 2), "Lee\nPark\n외 1 명");
  EXPECT_EQ(store_->BuildUnreadNamesText("GROUP_A", "[lee][park][kim]", 0), "3 명");
  EXPECT_EQ(store_->BuildUnreadNamesText("GROUP_A", "[lee][park][kim]", 5), "Lee\nPark\nKim");
  // A member without a name at its place is shown by its id; a member the room does
  // not list is named from the organisation; an unknown one is counted.
  EXPECT_EQ(store_->BuildUnreadNamesText("GROUP_A", "[choi][jung][ghost]", 5), "choi\n정대리 대리\n외 1 명");
  EXPECT_EQ(store_->BuildUnreadNamesText("GROUP_missing", "[lee]", 5), "");
  store_->Directory().Clear();
}

}  // namespace
