/*
 * Runs the chat store against a database and checks that a room's row, its listed copy, the cached
 * read marks and the messages posted to the windows stay in step. Most tests store lines or marks
 * through store_, then read the table with Cell() and the posted messages with window_.Take() or
 * RoomKinds(). Those messages pile up until they are taken, so tests drain them before the step
 * they examine. Work that is queued runs on a job thread, and its rows may be read only after
 * WaitForJobs() or after a StoreJobHold has ended.
 */
#include <gtest/gtest.h>

#include "chat_store_fixture.h"
#include "store_jobs_wait.h"
#include "common/settings_reader.h"
#include "common/window_handles.h"
#include "support/recording_command_sink.h"
#include "support/recording_database_sender.h"

namespace {

using qvtest::ChatStoreTest;

// Sets the counter of the listed room and, to another value, of its row, so that a
// test can tell whether the column was written.
void PresetCounter(DatabaseInterface& db, CRoomInfo* room, int listed, int stored) {
  room->SetUnreadCount(listed);
  // The row is written straight to the database, past the store, which is what lets it disagree
  // with the listed copy. A failed ASSERT here leaves only this helper; the calling test goes on.
  ASSERT_TRUE(db.Execute("UPDATE tblChatRoomInfo SET sUnReadCount=? WHERE sRoomId=?",
                         {QString::number(stored), room->GetRoomId()}));
}

TEST_F(ChatStoreTest, TheUnreadCounterFollowsTheLineTheWindowAndTheSender) {
  const struct {
    const char* name;
    const char* talker;
    bool sending;
    int window;  // 0 none, 1 open, 2 active
    const char* date;
    // Every case starts with 5 in the list and 9 in the row. A counted line gives 5 + 1 = 6 in
    // both. A 9 left in the column means the row was not touched, while the 5 for a line of the
    // user's own from elsewhere means the unchanged listed value was written over it.
    int counter;
    const char* column;  // "9" when the column was not written
    const char* lastContent;
  } cases[] = {
      {"other, no window", "lee", false, 0, "20261219040000000", 6, "6", "line"},
      {"other, open window", "lee", false, 1, "20261219040000000", 6, "6", "line"},
      {"other, active window", "lee", false, 2, "20261219040000000", 5, "9", "line"},
      {"mine, being sent", "kim", true, 0, "20261219040000000", 5, "9", "line"},
      {"mine from elsewhere", "kim", false, 0, "20261219040000000", 5, "5", "line"},
      {"older than the last line", "lee", false, 0, "20261219020000000", 5, "9", "last"},
  };
  int n = 0;
  for (const auto& c : cases) {
    // A room of its own for each case keeps counters, dates and open windows from carrying over.
    const CString roomId = QString("GROUP_%1").arg(n++);
    CRoomInfo* room = MakeRoom(roomId);
    // The room's last line is set to 03:00, so the cases dated 04:00 are newer and the one dated
    // 02:00 is older. The older one neither counts nor replaces the text "last".
    ASSERT_TRUE(store_->UpdateChatRoomInfo(roomId, "sLastTalkDate", "20261219030000000"));
    ASSERT_TRUE(store_->UpdateChatRoomInfo(roomId, "sLastTalkContent", "last"));
    PresetCounter(*db_, room, 5, 9);
    if (c.window) OpenTalkWindow(roomId, c.window == 2);
    ASSERT_TRUE(Store("c" + roomId, roomId, c.talker, c.date, "line", c.sending)) << c.name;
    EXPECT_EQ(room->GetUnreadCount(), c.counter) << c.name;
    EXPECT_EQ(Cell("SELECT sUnReadCount FROM tblChatRoomInfo WHERE sRoomId='" + roomId + "'"), c.column) << c.name;
    EXPECT_EQ(room->GetLastTalkContent(), c.lastContent) << c.name;
  }
  // The same line twice counts once.
  CRoomInfo* room = MakeRoom("GROUP_twice");
  ASSERT_TRUE(Store("t1", "GROUP_twice", "lee", "20261219040000000", "same"));
  // The chat ids differ, so a new id alone does not make a line count: talker, time and text are
  // the same as before.
  ASSERT_TRUE(Store("t2", "GROUP_twice", "lee", "20261219040000000", "same"));
  EXPECT_EQ(room->GetUnreadCount(), 1);
}

TEST_F(ChatStoreTest, ReadMarksNeverMoveBackAndAreToldOnlyWhileConnected) {
  MakeRoom("GROUP_A");
  window_.Take();
  store_->SaveReadComplete("lee@^^@2", "GROUP_A", "20261219040000000", 0);
  store_->SaveReadComplete("lee", "GROUP_A", "20261219030000000", 0);  // older: ignored
  // The suffix after "lee" is cut off for the row, so both spellings share one mark.
  EXPECT_EQ(Cell("SELECT sUserId || sDate FROM tblReadComplete"), "lee20261219040000000");
  store_->SaveReadComplete("lee", "GROUP_A", "20261219040000000", 1);  // equal: rewritten, told by key
  auto posted = window_.Take();
  // Three calls give two messages, since the older mark is dropped without one. The last argument
  // picks the form: 0 tells the member id as it was reported, 1 tells the room and the plain id as
  // "GROUP_A/lee".
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[0].message, UM_MEMBER_READ);
  EXPECT_EQ(posted[0].first, "lee@^^@2");
  EXPECT_EQ(posted[1].message, UM_READ_MARK);
  EXPECT_EQ(posted[1].first, "GROUP_A/lee");

  // Neither a lost connection nor a running reserved sync keeps the marks from being stored: park
  // and choi join lee for 3 rows. Only the messages are held back.
  SetMainWindowConnected(false);
  store_->SaveReadComplete("park", "GROUP_A", "20261219040000000", 0);
  SetMainWindowConnected(true);
  SetReservedSyncActive(true);
  store_->SaveReadComplete("choi", "GROUP_A", "20261219040000000", 0);
  SetReservedSyncActive(false);
  EXPECT_TRUE(window_.Take().empty());
  EXPECT_EQ(Cell("SELECT COUNT(*) FROM tblReadComplete"), "3");

  // The cache keys a suffixed member by the id as reported.
  CStringTable t;
  ASSERT_TRUE(store_->GetMyReadMark("GROUP_A", t));
  // The user has no mark in this room; that is reported as success with an empty table, not as a
  // failure.
  EXPECT_EQ(t.GetSize(), 0);
  EXPECT_EQ(store_->GetLineUnreadUsers("GROUP_A", "", "20261219040000000", false, "[lee@^^@2][lee][choi][kim]"),
            "[kim]");
}

TEST_F(ChatStoreTest, AQueuedReadMarkCountsAtOnceIsStoredByTheJobAndNeverMovesBack) {
  MakeRoom("GROUP_A");
  store_->QueueSaveReadComplete("lee", "GROUP_A", "20261219040000000");
  // Asked before WaitForJobs(), so the answer shows that the mark takes effect when it is queued
  // and not when its row is written.
  EXPECT_EQ(store_->GetLineUnreadUsers("GROUP_A", "", "20261219040000000", false, "[lee][park]"), "[park]");
  WaitForJobs();
  EXPECT_EQ(Cell("SELECT sUserId || sDate FROM tblReadComplete"), "lee20261219040000000");
  // An older mark queued later changes neither the cache nor the row.
  store_->QueueSaveReadComplete("lee", "GROUP_A", "20261219030000000");
  WaitForJobs();
  // The line's time, 03:50, lies between the two marks. Had the 03:00 mark replaced the 04:00 one,
  // lee would be listed as unread here.
  EXPECT_EQ(store_->GetLineUnreadUsers("GROUP_A", "", "20261219035000000", false, "[lee]"), CString());
  EXPECT_EQ(Cell("SELECT sUserId || sDate FROM tblReadComplete"), "lee20261219040000000");
}

// A room opened again while the last close's mark still waits for the job thread reads
// the older stored row: the cached mark keeps the later one.
TEST_F(ChatStoreTest, LoadingARoomsMarksNeverLowersAMarkStillQueued) {
  MakeRoom("GROUP_A");
  store_->SaveReadComplete("kim", "GROUP_A", "20261219030000000", 0);
  {
    // While the hold exists the queued 04:00 mark stays unwritten, so loading the room's marks
    // finds 03:00 in the table. A plain overwrite of the cache would make the 03:50 line unread
    // again.
    qvtest::StoreJobHold hold(*store_);
    store_->QueueSaveReadComplete("kim", "GROUP_A", "20261219040000000");
    store_->LoadRoomReadMarks("GROUP_A");
    EXPECT_EQ(store_->GetLineUnreadUsers("GROUP_A", "", "20261219035000000", false, "[kim]"), CString());
  }
  // The hold has ended at this point, and the queued mark is expected in the row without a further
  // wait.
  EXPECT_EQ(Cell("SELECT sUserId || sDate FROM tblReadComplete"), "kim20261219040000000");
}

TEST_F(ChatStoreTest, AnotherMembersReportedReadLeavesTheUsersOwnCounter) {
  CRoomInfo* room = MakeRoom("GROUP_A");
  ASSERT_TRUE(Store("c1", "GROUP_A", "lee", "20261219030000000", "one"));
  ASSERT_TRUE(Store("c2", "GROUP_A", "park", "20261219030001000", "two"));
  ASSERT_EQ(room->GetUnreadCount(), 2);
  // An old-style row lists its unread members itself; another owner's row with the
  // same id is not the user's.
  ASSERT_TRUE(db_->ExecuteSql("UPDATE tblChatContent SET sUnReadUserIds='[lee][park]' WHERE sChatId='c2';"
                              "INSERT INTO tblChatContent (sChatId, sRoomId, sTalkerId, sTalkerName, sTalkerNickName, "
                              "sTalkDate, sTalkerContent, sSendComplete, sUnReadUserIds, sOwnerId) VALUES ('c2', "
                              "'GROUP_A', 'park', 'Park', '', '20261219030001000', 'two', 'Y', '[lee][park]', 'other');"));
  window_.Take();
  // A read by lee removes lee from the unread members of the user's own row, "[lee][park]"
  // becoming "[park]". The user's counter stays at 2, because somebody else's reading says nothing
  // about what kim has read.
  store_->ReadCompleteChatUnderDate({"GROUP_A", "lee", "20261219040000000"});
  EXPECT_EQ(room->GetUnreadCount(), 2);
  EXPECT_EQ(Cell("SELECT sUnReadCount FROM tblChatRoomInfo WHERE sRoomId='GROUP_A'"), "2");
  EXPECT_EQ(Cell("SELECT group_concat(sOwnerId || sUnReadUserIds) FROM tblChatContent WHERE sChatId='c2'"),
            "kim[park],other[lee][park]");
  auto posted = window_.Take();
  ASSERT_FALSE(posted.empty());
  EXPECT_EQ(posted.back().message, UM_READ_MARK);

  // The user's own read on another device clears the counter.
  store_->ReadCompleteChatUnderDate({"GROUP_A", "kim", "20261219040000000"});
  EXPECT_EQ(room->GetUnreadCount(), 0);
  EXPECT_EQ(Cell("SELECT sUnReadCount FROM tblChatRoomInfo WHERE sRoomId='GROUP_A'"), "0");
  EXPECT_EQ(RoomKinds("GROUP_A"), std::vector<int>{7});

  // The server's reports: another member's read is always queued, the user's own only
  // with the mirror on.
  store_->QueueReadCompleteChatUnderDate("GROUP_A", "kim", "20261219050000000");
  // The mirror is off here, so kim's reported read leaves the mark at 04:00. The one for park is
  // stored as 05:00, again without the suffix of the reported id.
  WaitForJobs();
  EXPECT_EQ(Cell("SELECT sDate FROM tblReadComplete WHERE sUserId='kim'"), "20261219040000000");
  store_->QueueReadCompleteChatUnderDate("GROUP_A", "park@^^@3", "20261219050000000");
  WaitForJobs();
  EXPECT_EQ(Cell("SELECT sDate FROM tblReadComplete WHERE sUserId='park'"), "20261219050000000");
}

TEST_F(ChatStoreTest, ReadingARoomClearsItsCounterAndRecountingUsesTheMarks) {
  CRoomInfo* room = MakeRoom("GROUP_A");
  MakeRoom("GROUP_B");
  ASSERT_TRUE(Store("a1", "GROUP_A", "lee", "20261219030000000", "one"));
  ASSERT_TRUE(Store("a2", "GROUP_A", "kim", "20261219030001000", "mine"));  // kim has read up to here
  ASSERT_TRUE(Store("a3", "GROUP_A", "lee", "20261219030002000", "two"));
  ASSERT_TRUE(Store("a4", "GROUP_A", "%system%", "20261219030003000", "system"));
  ASSERT_TRUE(Store("b1", "GROUP_B", "lee", "20261219030000000", "unmarked"));
  window_.Take();
  // Puts 9 in every row so that a counter the recount leaves alone can be told from one it works
  // out.
  ASSERT_TRUE(db_->ExecuteSql("UPDATE tblChatRoomInfo SET sUnReadCount='9'"));
  store_->RecountRoomUnread();
  // In GROUP_A kim's own line a2 serves as the read mark. After it come a3 from lee, which counts,
  // and the system line a4, which does not, so the result is 1.
  EXPECT_EQ(Cell("SELECT group_concat(sRoomId || '=' || sUnReadCount) FROM tblChatRoomInfo ORDER BY sRoomId"),
            "GROUP_A=1,GROUP_B=9");  // B has no mark of the user: kept

  EXPECT_EQ(store_->ResetRoomUnreadCount("GROUP_A"), 1);
  EXPECT_EQ(room->GetUnreadCount(), 0);
  EXPECT_EQ(Cell("SELECT sUnReadCount FROM tblChatRoomInfo WHERE sRoomId='GROUP_A'"), "0");
  EXPECT_EQ(RoomKinds("GROUP_A"), std::vector<int>{7});
  // The reset has moved the user's mark past the last line, so a recount has nothing left to count
  // and must not bring the old 1 back.
  store_->RecountRoomUnread();  // every line read: the counter stays
  EXPECT_EQ(Cell("SELECT sUnReadCount FROM tblChatRoomInfo WHERE sRoomId='GROUP_A'"), "0");
}

TEST_F(ChatStoreTest, RoomsAndTheirListedCopiesChangeTogether) {
  EXPECT_TRUE(store_->InsertChatRoomInfo("GROUP_A", "kim,lee", "Kim,Lee", "팀방", "skin", false, false, "N"));
  EXPECT_FALSE(store_->InsertChatRoomInfo("GROUP_A", "x", "x", "x", "x", true, false, "N"));  // once only
  // RoomKinds() also consumes what it returns, so each check covers only the messages since the
  // one before. The refused second insert adds none.
  EXPECT_EQ(RoomKinds("GROUP_A"), std::vector<int>{11});
  CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom("GROUP_A");
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->GetRoomName(), "팀방");
  EXPECT_FALSE(room->IsNotify());

  // The change goes to the row and to the listed copy in one call, so the room pointer taken above
  // shows it without a reload.
  EXPECT_TRUE(store_->UpdateChatRoomInfo("GROUP_A", "cNotify", "Y"));
  EXPECT_TRUE(room->IsNotify());
  EXPECT_TRUE(store_->UpdateChatRoomInfo("GROUP_A", "sOwnerId", "kim"));  // a column without a field: table only
  // Both updates post kind 6, including the one for a column that has no field in the listed copy.
  EXPECT_EQ(RoomKinds("GROUP_A"), (std::vector<int>{6, 6}));
  // A name that is not a column never reaches the statement.
  EXPECT_FALSE(store_->UpdateChatRoomInfo("GROUP_A", "sRoomName='x', sOwnerId", "y"));
  EXPECT_FALSE(store_->UpdateChatRoomInfo("GROUP_A", "sNoSuchColumn", "y"));
  EXPECT_TRUE(RoomKinds("GROUP_A").empty());

  EXPECT_TRUE(store_->UpdateRoomMembers("GROUP_A", "kim,lee,park", "Kim,Lee,Park", false));
  EXPECT_EQ(room->GetUserIds(), "kim,lee,park");
  EXPECT_TRUE(store_->SetRoomDeleted("GROUP_A"));
  EXPECT_TRUE(room->IsDeleted());
  // The new member list is told as kind 8 and the deletion as kind 4, in the order of the calls.
  EXPECT_EQ(RoomKinds("GROUP_A"), (std::vector<int>{8, 4}));
  EXPECT_EQ(store_->RestoreRoom("GROUP_A", "", ""), 0);
  // Empty member arguments to RestoreRoom mean that the stored members are kept; only the deleted
  // mark goes back to N.
  EXPECT_EQ(Cell("SELECT sDeleted || sUserIds FROM tblChatRoomInfo"), "Nkim,lee,park");

  EXPECT_TRUE(store_->SetRoomFavorite("GROUP_A", true));
  EXPECT_TRUE(store_->GetRoomFavorite("GROUP_A"));
  // With the list emptied, the favourite can only be answered from the table. A room found in
  // neither place counts as not a favourite.
  CRoomInfoMgr::GetInstance().RemoveAll();
  EXPECT_TRUE(store_->GetRoomFavorite("GROUP_A"));  // from the row
  EXPECT_FALSE(store_->GetRoomFavorite("GROUP_none"));
}

TEST_F(ChatStoreTest, AFavouriteThatFailsToStoreChangesNothing) {
  CRoomInfo* room = MakeRoom("GROUP_A");
  qvtest::MirrorSwitches talk(SDB_TALK);
  qvtest::RecordingDatabaseSender sender;
  // The trigger refuses updates of sFavorite only. The row has to be written before the listed
  // copy and the mirror record, otherwise a refused write would leave those two ahead of the
  // table.
  ASSERT_TRUE(db_->ExecuteSql("CREATE TRIGGER refuse BEFORE UPDATE OF sFavorite ON tblChatRoomInfo "
                              "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
  EXPECT_FALSE(store_->SetRoomFavorite("GROUP_A", true));
  EXPECT_FALSE(room->IsFavorite());
  EXPECT_TRUE(sender.Take().empty());
  ASSERT_TRUE(db_->ExecuteSql("DROP TRIGGER refuse"));
  EXPECT_TRUE(store_->SetRoomFavorite("GROUP_A", true));
  EXPECT_TRUE(room->IsFavorite());
  // The same call goes through once the trigger is gone and leaves exactly one mirror record.
  EXPECT_EQ(sender.Take().size(), 1);
}

TEST_F(ChatStoreTest, ServerMemberListsAreNamedByThePresentationMethod) {
  const struct {
    const char* method;  // empty: the default
    // The name for lee carries name, title and department parted by "#", and the method picks from
    // them. The one for park has no such parts and comes out only under NAMEONLY; elsewhere its
    // entry is empty, hence the trailing comma that keeps ids and names paired.
    const char* names;
  } cases[] = {
      {"", "이순신 과장,"},
      {"NAME", "이순신 과장,"},
      {"PART NAME", "개발팀 이순신 과장,"},
      {"PART NAMEONLY", "개발팀 이순신,"},
      {"NAME ID", "이순신 과장 lee,"},
      {"NAMEONLY", "이순신,박"},
  };
  MakeRoom("GROUP_A");
  for (const auto& c : cases) {
    ClearIniValueCache();
    // An empty method writes no setting. That case has to come first, because nothing removes the
    // value a later pass has written.
    if (*c.method) sandbox_.Installed("Client.ini", "TALK", "TALK_USER_PRESENTATION_METHOD", c.method);
    const QChar sep(0x0F);
    store_->SetRoomInfo("GROUP_A", QString("lee%1park").arg(sep), QString("이순신#과장#개발팀%1박").arg(sep));
    EXPECT_EQ(Cell("SELECT sUserIds || '|' || sUserNames FROM tblChatRoomInfo"), QString("lee,park|") + c.names)
        << c.method;
  }
  const CString before = Cell("SELECT sUserNames FROM tblChatRoomInfo");
  // One id stands against two names. The names could not be matched to members, so the whole list
  // is dropped and the row keeps its old names.
  store_->SetRoomInfo("GROUP_A", "a", QString("x%1y").arg(QChar(0x0F)));  // counts differ: ignored
  EXPECT_EQ(Cell("SELECT sUserNames FROM tblChatRoomInfo"), before);
  EXPECT_TRUE(RoomKinds("GROUP_A").empty());  // no notice
}

// Prepares five rooms whose dates are deliberately out of order, among them a direct chat and a
// group marked deleted, so that a rebuild has something to sort and something to leave out of its
// server requests.
class RoomRebuildTest : public ChatStoreTest {
 protected:
  void SetUp() override {
    ChatStoreTest::SetUp();
    const char* rooms[][2] = {{"GROUP_old", "20261201000000000"}, {"kim_lee", "20261219000000000"},
                              {"GROUP_new", "20261219100000000"}, {"GROUP_gone", "20261219050000000"},
                              {"GROUP_mid", "20261210000000000"}};
    for (const auto& r : rooms) {
      MakeRoom(r[0]);
      ASSERT_TRUE(store_->UpdateChatRoomInfo(r[0], "sLastTalkDate", r[1]));
    }
    ASSERT_TRUE(store_->SetRoomDeleted("GROUP_gone"));
    window_.Take();
  }
  CStringArray Listed() {
    CStringArray ids;
    for (int i = 0; i < CRoomInfoMgr::GetInstance().GetCount(); ++i)
      ids << CRoomInfoMgr::GetInstance().GetAt(i)->GetRoomId();
    return ids;
  }
};

TEST_F(RoomRebuildTest, WithoutPinsTheNewestLineComesFirstAndGroupRoomsAreAsked) {
  qvtest::RecordingCommandSink sink;
  Switches().useServerDatabase = SDB_TALK | SDB_JSON;
  store_->ResetRoomInfo(true);
  EXPECT_TRUE(store_->IsRoomListLoaded());
  // Newest first by the stored date: 10:00, 05:00 and 00:00 on the 19th, then the 10th and the
  // 1st. The deleted GROUP_gone keeps its place in the list.
  EXPECT_EQ(Listed(), CStringArray({"GROUP_new", "GROUP_gone", "kim_lee", "GROUP_mid", "GROUP_old"}));
  const auto posted = window_.Take();
  ASSERT_GE(posted.size(), 2u);
  // Each message is checked as its two texts joined, so "%ALL%10" is kind 10 for all rooms. It
  // comes first and kind 7 comes last, after the rooms have been rebuilt.
  EXPECT_EQ(posted.front().first + posted.front().second, "%ALL%10");
  EXPECT_EQ(posted.back().first + posted.back().second, "%ALL%7");
  const CStringArray sent = sink.Commands();
  // Room details are asked for in list order, for groups only and not for the deleted one, so
  // kim_lee and GROUP_gone are missing. Five more commands follow these three, beginning with the
  // read marks of GROUP_new.
  EXPECT_EQ(sent.mid(0, 3), CStringArray({"RoomInfo\tGROUP_new", "RoomInfo\tGROUP_mid", "RoomInfo\tGROUP_old"}));
  EXPECT_EQ(sent.size(), 8);
  EXPECT_EQ(sent[3], "RequestReadComplete\tkim\tGROUP_new");
}

TEST_F(RoomRebuildTest, WithPinsThePinnedRoomsLeadAndTheirNumbersCloseUp) {
  SetTopFixedRooms(true);
  store_->SetRoomTopFixed("GROUP_old", "5", false);
  store_->SetRoomTopFixed("GROUP_mid", "2", false);
  // A pin without a room. The rebuild drops it and numbers the rest from 0 in their old order:
  // GROUP_mid goes from 2 to 0 and GROUP_old from 5 to 1. The greatest pin leads, so GROUP_old
  // comes first.
  store_->SetRoomTopFixed("GROUP_vanished", "0", false);
  store_->ResetRoomInfo(false);
  EXPECT_EQ(Listed(), CStringArray({"GROUP_old", "GROUP_mid", "GROUP_new", "GROUP_gone", "kim_lee"}));
  EXPECT_EQ(Cell("SELECT group_concat(sRoomId || '=' || sTopFixedOrder) FROM "
                 "(SELECT * FROM tblChatRoomInfoTopFixed ORDER BY sRoomId)"),
            "GROUP_mid=0,GROUP_old=1");
  EXPECT_EQ(CRoomInfoMgr::GetInstance().FindRoom("GROUP_old")->GetPinKey(), "1");
}

TEST_F(ChatStoreTest, ElevenPinsAreNumberedAndOrderedByNumber) {
  SetTopFixedRooms(true);
  for (int i = 0; i < 11; ++i) {
    MakeRoom(QString("GROUP_%1").arg(i));
    // The pins start as 0, 3, 6 up to 30. The gaps leave room for the vanished pin at 4 and the
    // stuck one at 7, and going past 9 shows whether the order is by number or by text.
    store_->SetRoomTopFixed(QString("GROUP_%1").arg(i), QString::number(i * 3), false);
  }
  store_->SetRoomTopFixed("GROUP_vanished", "4", false);
  // A pin whose delete fails is passed over instead of being retried for ever.
  store_->SetRoomTopFixed("GROUP_stuck", "7", false);
  ASSERT_TRUE(db_->ExecuteSql("CREATE TRIGGER keep BEFORE DELETE ON tblChatRoomInfoTopFixed "
                              "WHEN OLD.sRoomId='GROUP_stuck' BEGIN SELECT RAISE(ABORT, 'kept'); END;"));
  window_.Take();
  store_->NormalizeTopFixedOrder();
  CStringTable pins;
  ASSERT_TRUE(store_->SelectTopFixedRooms(pins));
  CStringArray order;
  for (int r = 0; r < pins.GetSize(); ++r) order << pins.GetCell(r, 0) + "=" + pins.GetCell(r, 1);
  // GROUP_stuck keeps its old 7 and takes no number from the others, so GROUP_7, which had 21,
  // becomes 7 as well. GROUP_10 goes from 30 to 10, and the vanished pin is gone.
  EXPECT_EQ(order, CStringArray({"GROUP_0=0", "GROUP_1=1", "GROUP_2=2", "GROUP_3=3", "GROUP_4=4",
                                 "GROUP_5=5", "GROUP_6=6", "GROUP_stuck=7", "GROUP_7=7", "GROUP_8=8", "GROUP_9=9", "GROUP_10=10"}));
  // The list puts the greatest pin first, 10 above 9.
  CRoomInfoMgr& rooms = CRoomInfoMgr::GetInstance();
  EXPECT_EQ(rooms.GetAt(0)->GetRoomId(), "GROUP_10");
  EXPECT_EQ(rooms.GetAt(1)->GetRoomId(), "GROUP_9");
  for (const PostedMessage& m : window_.Take())
    if (m.message == UM_ROOM_LIST_CHANGED) {
      // Renumbering may tell the list about pins only, never about another kind of change.
      EXPECT_EQ(m.second, "12");
    }

  CStringTable rows;
  for (const char* pin : {"9", "", "10", "1"}) {
    CStringArray row;
    for (int c = 0; c < 15; ++c) row << "";
    row[0] = QString("r%1").arg(pin);
    row[5] = pin;
    // Columns 5 and 14 get the same value, so the expected order holds whichever of the two the
    // sort looks at.
    row[14] = pin;
    rows.AddRow(row);
  }
  CDBEmulator::SortRoomRows(rows, 5, false);
  CStringArray sorted;
  for (int r = 0; r < rows.GetSize(); ++r) sorted << rows.GetCell(r, 0);
  // Sorted downwards by number, with the row that has no pin last.
  EXPECT_EQ(sorted, CStringArray({"r10", "r9", "r1", "r"}));
}

TEST_F(ChatStoreTest, NoticesStoreTheirStateAndChangeOnlyTheirColumns) {
  EXPECT_TRUE(store_->InsertChatNotice("n1", "GROUP_A", "lee", "이", "20261219030000000", "공지"));
  CStringTable t;
  ASSERT_TRUE(store_->GetChatNotice(t, "GROUP_A", "n1"));
  ASSERT_EQ(t.GetSize(), 1);
  EXPECT_EQ(t.GetCell(0, 6), "0");
  EXPECT_EQ(t.GetCell(0, 7), "");
  EXPECT_TRUE(store_->UpdateChatNotice("GROUP_A", "n1", "sComentCount", "3"));
  // The column name is checked before use, so text with a value and a comment mark is refused. The
  // read after it still finds the 3 of the valid update.
  EXPECT_FALSE(store_->UpdateChatNotice("GROUP_A", "n1", "sComentCount=1 --", "3"));
  ASSERT_TRUE(store_->GetChatNotice(t, "GROUP_A", "n1"));
  EXPECT_EQ(t.GetCell(0, 7), "3");

  // A pin of a room that is not listed is stored and still told.
  store_->SetRoomTopFixed("GROUP_none", "0", false);
  // Kind 12 is the pin message, the same one that the renumbering test expects.
  EXPECT_EQ(RoomKinds("GROUP_none"), std::vector<int>{12});
  ASSERT_TRUE(store_->GetRoomTopFixedOrder("GROUP_none", t));
  EXPECT_EQ(t.GetCell(0, 0), "0");
}

TEST_F(ChatStoreTest, SearchesFindRoomsByNameMembersAndLines) {
  MakeRoom("GROUP_A", "kim,lee");
  MakeRoom("GROUP_B", "kim,park");
  ASSERT_TRUE(store_->UpdateChatRoomInfo("GROUP_A", "sRoomName", "주간 회의"));
  ASSERT_TRUE(Store("b1", "GROUP_B", "park", "20261219030000000", "회의록 보냄"));
  CStringTable t;
  ASSERT_TRUE(store_->SearchRooms(t, "%ALLITEM%", "회의"));
  // The word is found in the name of GROUP_A and in the line stored for GROUP_B, where it is part
  // of a longer word.
  EXPECT_EQ(t.GetSize(), 2);
  EXPECT_EQ(t.GetCell(0, 0), "GROUP_B");  // newest line first
  ASSERT_TRUE(store_->SearchRooms(t, "%ALLITEM%", "park"));
  EXPECT_EQ(t.GetSize(), 1);
  EXPECT_FALSE(store_->SearchRooms(t, "OTHER", ""));
  // An unknown scope fails and also empties the table, so the rows of the search before cannot be
  // taken for its result.
  EXPECT_EQ(t.GetSize(), 0);
  ASSERT_TRUE(store_->SearchRoomsByContent("회의록", t));
  EXPECT_EQ(t.GetSize(), 1);
  // The suffix after the id is ignored, but the id itself must match in full: "le" is not a member
  // although "lee" begins with it.
  EXPECT_TRUE(CDBEmulator::ContainsUserId("lee@^^@2", {"kim", "lee"}));
  EXPECT_FALSE(CDBEmulator::ContainsUserId("le", {"kim", "lee"}));
}

TEST_F(ChatStoreTest, ASearchWordIsMatchedAsWrittenWithPercentAndUnderscoreAsLetters) {
  MakeRoom("GROUP_A", "kim,lee");
  MakeRoom("GROUP_B", "kim,park");
  MakeRoom("GROUP_C", "kim,choi");
  ASSERT_TRUE(store_->UpdateChatRoomInfo("GROUP_A", "sRoomName", QStringLiteral(u"50% 할인")));
  ASSERT_TRUE(store_->UpdateChatRoomInfo("GROUP_B", "sRoomName", "a_b"));
  ASSERT_TRUE(store_->UpdateChatRoomInfo("GROUP_C", "sRoomName", "axb \\ c"));
  ASSERT_TRUE(Store("c1", "GROUP_C", "choi", "20261219030000000", QStringLiteral(u"진행률 100%")));
  const struct {
    const char* word;
    CStringArray byName;     // SearchRooms (names, members and lines)
    CStringArray byContent;  // SearchRoomsByContent
  } cases[] = {
      {"%", {"GROUP_C", "GROUP_A"}, {"GROUP_C"}},
      {"_", {"GROUP_B"}, {}},
      {"a_b", {"GROUP_B"}, {}},
      {"\\", {"GROUP_C"}, {}},
      {"0%", {"GROUP_C", "GROUP_A"}, {"GROUP_C"}},
  };
  CStringTable t;
  // Reads t by reference, so it returns the rows of whichever search ran last.
  const auto ids = [&t] {
    CStringArray found;
    for (int r = 0; r < t.GetSize(); ++r) found << t.GetCell(r, 0);
    return found;
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(store_->SearchRooms(t, "%ALLITEM%", c.word));
    EXPECT_EQ(ids(), c.byName) << c.word;
    ASSERT_TRUE(store_->SearchRoomsByContent(c.word, t));
    EXPECT_EQ(ids(), c.byContent) << c.word;
  }
}

TEST_F(ChatStoreTest, ABatchEndTellsEveryList) {
  CStoreWindow tab, notes, alarms, box;
  SetChatRoomTabWindow(tab.Handle());
  SetNoteTabWindow(notes.Handle());
  SetAlarmTabWindow(alarms.Handle());
  SetNoteBoxWindow(box.Handle());
  store_->QueueReservedEnd();
  // The messages are sent from the queued job, so the windows may be read only after it has run.
  WaitForJobs();
  // The four windows are locals of this test. Their handles are withdrawn before they go away, so
  // that no later message is addressed to them.
  SetChatRoomTabWindow(0);
  SetNoteTabWindow(0);
  SetAlarmTabWindow(0);
  SetNoteBoxWindow(0);
  auto text = [](CStoreWindow& w) {
    CString s;
    // Writes each message as its offset from WM_USER, a colon and its first text, which lets one
    // string check number, content and order together.
    for (const PostedMessage& m : w.Take()) s += QString::number(m.message - WM_USER) + ":" + m.first + " ";
    return s;
  };
  EXPECT_EQ(text(window_), "70:%ALL% ");
  EXPECT_EQ(text(tab), "260:1 ");
  EXPECT_EQ(text(notes), "113:4 ");
  EXPECT_EQ(text(alarms), "113:1 ");
  // The note box stands for notes and alarms alike, so it gets both messages, 4 before 1, while
  // the two tabs get one each.
  EXPECT_EQ(text(box), "113:4 113:1 ");
}

}  // namespace
