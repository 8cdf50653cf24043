// Deletes of chat lines, rooms, pins, the history before a date, conference, video
// and team rooms, on a real file with two accounts in it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "chat_store_fixture.h"
#include "close_recorder.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/user_folders.h"
#include "storage/store_deletes.h"
#include "support/recording_database_sender.h"

namespace {

using qvtest::ChatStoreTest;
using qvtest::CloseRecorder;
using qvtest::MirrorSwitches;
using qvtest::RecordingDatabaseSender;

// Adds to the chat store fixture a line and a room of a second account, "lee", under the same room
// id that the tests use for "kim". A delete that forgot the owner condition would take these rows
// too, which is why many tests count both owners.
class ChatDeletesTest : public ChatStoreTest {
 protected:
  void SetUp() override {
    // The base opens the database that the inserts below write to, so it has to run first.
    ChatStoreTest::SetUp();
    // A second account signed in on this computer before: its rows share the file.
    ASSERT_TRUE(db_->ExecuteSql(
        "INSERT INTO tblChatContent (sChatId, sRoomId, sTalkerId, sTalkerName, sTalkerNickName, sTalkDate, "
        "sTalkerContent, sSendComplete, sUnReadUserIds, sOwnerId) VALUES ('lee_1', 'GROUP_A', 'lee', 'Lee', '', "
        "'20261201000000000', 'other account', 'Y', '', 'lee')"));
    ASSERT_TRUE(db_->ExecuteSql(
        "INSERT INTO tblChatRoomInfo (sRoomId, sRoomName, sSkinPath, sPicturePath, cNotify, cAlwaysTop, sUserIds, "
        "sUserNames, sLastTalkContent, sLastTalkDate, sUnReadCount, sOwnerId) VALUES ('GROUP_A', '', '', '', 'Y', "
        "'N', 'lee,park', 'Lee,Park', 'other account', '20261201000000000', '0', 'lee')"));
  }

  // Without a condition the clause is WHERE 1, which counts the rows of every account.
  CString Count(const CString& table, const CString& where = "1") {
    return Cell("SELECT COUNT(*) FROM " + table + " WHERE " + where);
  }

  // The main window's messages other than UM_ROOM_LIST_CHANGED, by number.
  int Posted(UINT message) {
    int n = 0;
    for (const PostedMessage& m : window_.Take()) n += m.message == message ? 1 : 0;
    return n;
  }

  // The frame gets the handle of closer_, so a request to close the talk window is counted there.
  // talkWindows_ keeps the frame alive, since the registration takes only a raw pointer.
  void OpenRecordedTalkWindow(const CString& roomId) {
    talkWindows_.push_back(std::make_unique<qvtest::TalkFrame>(closer_.GetSafeHwnd(), roomId, false));
    RegisterFrameWindow(talkWindows_.back().get());
  }

  CloseRecorder closer_;
};

TEST_F(ChatDeletesTest, DeletingALineShowsTheNextNewestInRowAndList) {
  CRoomInfo* room = MakeRoom("GROUP_A");
  ASSERT_TRUE(Store("c1", "GROUP_A", "lee", "20261219010000000", "older"));
  ASSERT_TRUE(Store("c2", "GROUP_A", "lee", "20261219020000000", "newest"));
  // Storing the two lines also posts notices; they are taken out here so that only those of the
  // delete are counted below.
  window_.Take();
  // Mirroring and the recording sender start after the lines are stored, so the first thing sent
  // is the delete.
  MirrorSwitches talk(SDB_TALK);
  RecordingDatabaseSender sender;

  ASSERT_TRUE(store_->DeleteChatContent("GROUP_A", "c2", false));
  // The room in memory and its row in the table are checked separately, because the delete has to
  // bring both back to the line that is now the newest.
  EXPECT_EQ(room->GetLastTalkContent(), "older");
  EXPECT_EQ(room->GetLastTalkDate(), "20261219010000000");
  EXPECT_EQ(Cell("SELECT sLastTalkContent FROM tblChatRoomInfo WHERE sRoomId='GROUP_A' AND sOwnerId='kim'"), "older");
  EXPECT_EQ(RoomKinds("GROUP_A"), std::vector<int>{3});
  const CStringArray sent = sender.Take();
  ASSERT_EQ(sent.size(), 2);
  // The delete goes out before the update of the room row and carries the owner condition, so the
  // mirror is also limited to this account.
  EXPECT_TRUE(sent[0].startsWith("STATEMENT\tDELETE FROM tblChatContent  WHERE sChatId='c2' AND  (sOwnerId='kim') "))
      << sent[0].toStdString();
  EXPECT_TRUE(sent[1].startsWith("UPDATE\tUPDATE tblChatRoomInfo")) << sent[1].toStdString();

  ASSERT_TRUE(store_->DeleteChatContent("GROUP_A", "c1", false));
  // With no line left, text and date become empty instead of keeping those of the deleted line.
  EXPECT_EQ(room->GetLastTalkContent(), "");
  EXPECT_EQ(Cell("SELECT sLastTalkDate FROM tblChatRoomInfo WHERE sRoomId='GROUP_A' AND sOwnerId='kim'"), "");
  // The other account's line and room stay as they were.
  EXPECT_EQ(Count("tblChatContent", "sOwnerId='lee'"), "1");
  EXPECT_EQ(Cell("SELECT sLastTalkContent FROM tblChatRoomInfo WHERE sOwnerId='lee'"), "other account");

  // In the typed-record mode the line goes out as its delete record.
  MirrorSwitches typed(SDB_TALK | SDB_TYPED_RECORD);
  ASSERT_TRUE(Store("c3", "GROUP_A", "lee", "20261219030000000", "again"));
  // Drops what storing c3 sent, so that the first record below belongs to the delete.
  sender.Take();
  ASSERT_TRUE(store_->DeleteChatContent("GROUP_A", "c3", false));
  const CStringArray records = sender.Take();
  ASSERT_FALSE(records.isEmpty());
  EXPECT_TRUE(records[0].startsWith("DEL_CHAT_CONTENT\t")) << records[0].toStdString();
}

// The last argument true selects the conference table. No last line is worked out for a chat room,
// but the list is still told about CONF_1 with kind 3.
TEST_F(ChatDeletesTest, AConferenceLineLeavesTheRoomRowsAlone) {
  CRoomInfo* room = MakeRoom("GROUP_A");
  ASSERT_TRUE(Store("c1", "GROUP_A", "lee", "20261219010000000", "chat line"));
  ASSERT_TRUE(db_->ExecuteSql("INSERT INTO tblConferenceContent (sChatId, sRoomId, sTalkerId, sTalkerName, sTalkDate, "
                              "sTalkContent, sOwnerId) VALUES ('f1', 'CONF_1', 'lee', 'Lee', '20261219020000000', "
                              "'x', 'kim')"));
  window_.Take();
  ASSERT_TRUE(store_->DeleteChatContent("CONF_1", "f1", true));
  EXPECT_EQ(Count("tblConferenceContent"), "0");
  EXPECT_EQ(room->GetLastTalkContent(), "chat line");
  EXPECT_EQ(RoomKinds("CONF_1"), std::vector<int>{3});
}

TEST_F(ChatDeletesTest, ARoomGoesWithItsLinesPinAndDownloadedCopiesInsideTheFolderOnly) {
  // The download folder of this test's own, through the per-user settings.
  InstallConfigTableAccess(*store_);
  // Config access is switched on only around the calls that need the folder setting and off again
  // afterwards.
  ASSERT_TRUE(store_->SetConfigValue("TALK_DOWNLOAD_FOLDER", sandbox_.Path("downloads")));
  const QString folder = GetTalkDownloadFolder();
  SetConfigTableAccess({});
  // The delete below removes real files, so the test goes on only when the folder is the one
  // inside its sandbox.
  ASSERT_EQ(folder, sandbox_.Path("downloads"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString outside = sandbox_.Path("outside");
  ASSERT_TRUE(QDir().mkpath(outside));
  auto write = [](const QString& path) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
  };
  ASSERT_TRUE(write(folder + "/inside.txt"));
  ASSERT_TRUE(write(outside + "/dotdot.txt"));
  ASSERT_TRUE(write(outside + "/linked.txt"));
  // The link lies in the download folder while its target lies outside.
  ASSERT_TRUE(QFile::link(outside + "/linked.txt", folder + "/link.txt"));

  SetTopFixedRooms(true);
  CRoomInfo* room = MakeRoom("GROUP_A");
  store_->SetRoomTopFixed("GROUP_A", "0", false);
  // Makes sure that there is a pin, as the count of 0 after the delete would otherwise prove
  // nothing.
  ASSERT_FALSE(room->GetPinKey().isEmpty());
  // Three lines name a downloaded copy. The first is a plain file in the folder, the second begins
  // with the folder but leaves it through "..", and the third is the link. A comparison of the
  // path's beginning would accept all three; only the resolved path tells the last two apart.
  ASSERT_TRUE(Store("a1", "GROUP_A", "lee", "20261219010000000", "ATTACH://1024:3/" + folder + "/inside.txt"));
  ASSERT_TRUE(Store("a2", "GROUP_A", "lee", "20261219010000001", "ATTACH://1024:3/" + folder + "/../outside/dotdot.txt"));
  ASSERT_TRUE(Store("a3", "GROUP_A", "lee", "20261219010000002", "ATTACH://1024:3/" + folder + "/link.txt"));
  OpenRecordedTalkWindow("GROUP_A");
  window_.Take();

  InstallConfigTableAccess(*store_);
  // The result is kept and checked after the access is off again, because a failing ASSERT leaves
  // the test at once.
  const bool deleted = store_->DeleteChatRoom("GROUP_A", false);
  SetConfigTableAccess({});
  ASSERT_TRUE(deleted);
  EXPECT_FALSE(QFile::exists(folder + "/inside.txt"));
  EXPECT_TRUE(QFile::exists(outside + "/dotdot.txt"));
  EXPECT_TRUE(QFile::exists(outside + "/linked.txt"));
  EXPECT_EQ(Count("tblChatContent", "sOwnerId='kim'"), "0");
  EXPECT_EQ(Count("tblChatRoomInfo", "sOwnerId='kim'"), "0");
  EXPECT_EQ(Count("tblChatRoomInfoTopFixed"), "0");
  EXPECT_EQ(Count("tblChatRoomInfo", "sOwnerId='lee'"), "1");
  EXPECT_EQ(Count("tblChatContent", "sOwnerId='lee'"), "1");
  EXPECT_EQ(CRoomInfoMgr::GetInstance().FindRoom("GROUP_A"), nullptr);
  // Taking the messages empties the record, so the room notices and the reloads are both counted
  // from this one copy.
  const std::vector<PostedMessage> posted = window_.Take();
  std::vector<int> kinds;
  int reloads = 0;
  for (const PostedMessage& m : posted) {
    if (m.message == UM_ROOM_LIST_CHANGED && m.first == "GROUP_A") kinds.push_back(m.second.toInt());
    reloads += m.message == UM_RELOAD_ROOMS ? 1 : 0;
  }
  // Exactly one notice of kind 2 for the room, where a deleted line gives kind 3.
  EXPECT_EQ(kinds, std::vector<int>{2});
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(closer_.closes, 1);
}

// The flag true makes the delete quiet: rows and the room in memory go, but the list isn't told
// and the talk window stays open. Pinning isn't switched on in this test, so the pin row stays
// behind.
TEST_F(ChatDeletesTest, AQuietRoomDeleteKeepsTheWindowAndWithoutPinningThePin) {
  MakeRoom("GROUP_B");
  store_->SetRoomTopFixed("GROUP_B", "0", false);
  OpenRecordedTalkWindow("GROUP_B");
  window_.Take();
  ASSERT_TRUE(store_->DeleteChatRoom("GROUP_B", true));
  EXPECT_EQ(RoomKinds("GROUP_B"), std::vector<int>{});
  closer_.GetSafeHwnd();
  // A close that was only posted would arrive during this pump, so the count of 0 means more after
  // it.
  window_.Pump();
  EXPECT_EQ(closer_.closes, 0);
  EXPECT_EQ(Count("tblChatRoomInfoTopFixed"), "1");
  EXPECT_EQ(CRoomInfoMgr::GetInstance().FindRoom("GROUP_B"), nullptr);
}

TEST_F(ChatDeletesTest, UnpinningRenumbersAndAlwaysTellsTheList) {
  SetTopFixedRooms(true);
  for (const char* id : {"GROUP_1", "GROUP_2", "GROUP_3"}) MakeRoom(id);
  store_->SetRoomTopFixed("GROUP_1", "0", false);
  store_->SetRoomTopFixed("GROUP_2", "1", false);
  store_->SetRoomTopFixed("GROUP_3", "2", false);
  window_.Take();
  // Removing order 0 closes the gap: GROUP_2 moves from 1 to 0 and GROUP_3 from 2 to 1.
  ASSERT_TRUE(store_->DeleteTopFixedRoom("GROUP_1"));
  EXPECT_EQ(CRoomInfoMgr::GetInstance().FindRoom("GROUP_1")->GetPinKey(), "");
  // The inner SELECT sorts the rows so that the joined text has a fixed order.
  EXPECT_EQ(Cell("SELECT group_concat(sRoomId || '=' || sTopFixedOrder) FROM (SELECT * FROM tblChatRoomInfoTopFixed "
                 "ORDER BY sRoomId)"),
            "GROUP_2=0,GROUP_3=1");
  // The notice goes to "%ALL%" instead of a room id, since unpinning one room moves others as
  // well.
  EXPECT_EQ(RoomKinds("%ALL%"), std::vector<int>{7});
  // A room that was never pinned still tells the list.
  ASSERT_TRUE(store_->DeleteTopFixedRoom("GROUP_1"));
  EXPECT_EQ(RoomKinds("%ALL%"), std::vector<int>{7});
}

TEST_F(ChatDeletesTest, TheHistoryBeforeADateGoesForTheOwnerOnlyAndNeedsDigits) {
  MakeRoom("GROUP_A");
  MakeRoom("GROUP_N");
  ASSERT_TRUE(Store("old", "GROUP_A", "lee", "20261201000000000", "old"));
  ASSERT_TRUE(Store("new", "GROUP_N", "lee", "20261219000000000", "new"));
  MirrorSwitches typed(SDB_TALK | SDB_TYPED_RECORD);
  RecordingDatabaseSender sender;

  // An empty date, one with a quote and one that only starts with digits are all refused before
  // anything is deleted or mirrored; the three lines counted below are "old", "new" and the one of
  // the other account.
  for (const char* bad : {"", "2026' OR '1'='1", "20261210 OR 1=1"}) {
    EXPECT_FALSE(store_->DeleteChatBeforeDate(bad)) << bad;
  }
  EXPECT_EQ(Count("tblChatContent"), "3");
  EXPECT_TRUE(sender.Take().isEmpty());

  ASSERT_TRUE(store_->DeleteChatBeforeDate("20261210000000000"));
  // The line lee_1 is also older than the date and stays because of its owner.
  EXPECT_EQ(Cell("SELECT group_concat(sChatId) FROM tblChatContent"), "lee_1,new");
  // The user's GROUP_A lost its only line and went with it, while GROUP_N still has one. The other
  // account keeps its own GROUP_A.
  EXPECT_EQ(Cell("SELECT group_concat(sRoomId || '/' || sOwnerId) FROM tblChatRoomInfo ORDER BY sRoomId"),
            "GROUP_A/lee,GROUP_N/kim");
  const CStringArray sent = sender.Take();
  // One record covers the lines by date, and a second names the rooms that became empty.
  ASSERT_EQ(sent.size(), 2);
  EXPECT_TRUE(sent[0].startsWith("DEL_CHAT_CONTENT_DATE\t")) << sent[0].toStdString();
  EXPECT_TRUE(sent[1].startsWith("DEL_CHATROOM_INFO\t")) << sent[1].toStdString();
  EXPECT_TRUE(sent[1].contains("GROUP_A"));
}

TEST_F(ChatDeletesTest, TeamLinesKeepToTheTeamAndTheOwner) {
  // ASSERT leaves only the lambda, so a failed insert is reported but the test runs on.
  auto add = [this](const char* date, const char* team, const char* owner, const char* day) {
    ASSERT_TRUE(db_->Execute("INSERT INTO tblTeamTalk (sTalkDate, sTeamId, sTalkerId, sTalkerName, sContent, sOwnerId, "
                             "sDate) VALUES (?, ?, 'lee', 'Lee', 'x', ?, ?)",
                             {date, team, owner, day}));
  };
  // The first two rows share their talk date and differ in team and owner, so the date alone
  // doesn't identify a line.
  add("20261219000000001", "T1", "kim", "20261219");
  add("20261219000000001", "T2", "lee", "20261219");
  add("20261219000000002", "T2", "kim", "20261219");
  add("20261201000000003", "T1", "kim", "20261201");
  add("20261201000000004", "T1", "lee", "20261201");

  // The same talk date in another team, and another account's line, stay.
  ASSERT_TRUE(store_->DeleteTeamTalk("T2", "20261219000000001"));
  EXPECT_EQ(Count("tblTeamTalk"), "5");
  ASSERT_TRUE(store_->DeleteTeamTalk("T2", "20261219000000002"));
  EXPECT_EQ(Count("tblTeamTalk"), "4");
  ASSERT_TRUE(store_->DeleteTeamTalk("T1", "20261219000000001"));
  // The remaining line with this date is the one in T2.
  EXPECT_EQ(Count("tblTeamTalk", "sTalkDate='20261219000000001'"), "1");
  EXPECT_FALSE(store_->DeleteTeamTalk("T1", "x"));

  // The day is compared with sDate. Both T1 lines left are from 20261201 and so older than
  // 20261210, but only the user's own goes.
  ASSERT_TRUE(store_->DeleteOldTeamTalks("T1", "20261210"));
  EXPECT_EQ(Cell("SELECT group_concat(sOwnerId) FROM tblTeamTalk WHERE sTeamId='T1'"), "lee");
  EXPECT_FALSE(store_->DeleteOldTeamTalks("T1", "2026; DROP TABLE tblTeamTalk"));
}

TEST_F(ChatDeletesTest, ConferenceAndVideoRoomsGoForTheOwner) {
  ASSERT_TRUE(db_->ExecuteSql("INSERT INTO tblConferenceRoom (sRoomId, sCreatorId, sCreatorName, sCreateTime, sSubject, "
                              "sContent, cPrivate, sReceivers, sOwnerId) VALUES ('CONF_1', 'lee', 'Lee', '', 's', "
                              "'c', 'N', '', 'kim')"));
  ASSERT_TRUE(db_->ExecuteSql("INSERT INTO tblConferenceContent (sChatId, sRoomId, sTalkerId, sTalkerName, sTalkDate, "
                              "sTalkContent, sOwnerId) VALUES ('f1', 'CONF_1', 'lee', 'Lee', '1', 'x', 'kim')"));
  ASSERT_TRUE(db_->ExecuteSql("INSERT INTO tblMCU (roomId, sOwnerId) VALUES ('M1', 'kim')"));
  ASSERT_TRUE(db_->ExecuteSql("INSERT INTO tblMCU (roomId, sOwnerId) VALUES ('M2', 'lee')"));
  // One call removes the room together with its lines.
  ASSERT_TRUE(store_->DeleteConferenceRoom("CONF_1"));
  EXPECT_EQ(Count("tblConferenceRoom"), "0");
  EXPECT_EQ(Count("tblConferenceContent"), "0");
  ASSERT_TRUE(store_->DeleteMcuRoom("M1"));
  // M2 belongs to the other account: the call succeeds without meeting a row, and M2 stays.
  ASSERT_TRUE(store_->DeleteMcuRoom("M2"));
  EXPECT_EQ(Cell("SELECT group_concat(roomId) FROM tblMCU"), "M2");
}

TEST_F(ChatDeletesTest, WithoutAnOwnIdOrWhenTheFileRefusesNothingIsToldOrMirrored) {
  MakeRoom("GROUP_A");
  ASSERT_TRUE(Store("c1", "GROUP_A", "lee", "20261219010000000", "line"));
  window_.Take();
  MirrorSwitches talk(SDB_TALK | SDB_CONFERENCE | SDB_TEAMTALK);
  RecordingDatabaseSender sender;

  // The list of owner ids and the user id are both emptied, so no account is left whose rows a
  // delete could be limited to. Each delete has to refuse instead of running without an owner.
  SetMyOwnerIds({});
  SetMyUserId("");
  EXPECT_FALSE(store_->DeleteChatContent("GROUP_A", "c1", false));
  EXPECT_FALSE(store_->DeleteChatRoom("GROUP_A", false));
  EXPECT_FALSE(store_->DeleteTopFixedRoom("GROUP_A"));
  EXPECT_FALSE(store_->DeleteChatBeforeDate("20261231000000000"));
  EXPECT_FALSE(store_->DeleteChatNotice("GROUP_A", "n1"));
  EXPECT_FALSE(store_->DeleteConferenceRoom("CONF_1"));
  EXPECT_FALSE(store_->DeleteMcuRoom("M1"));
  EXPECT_FALSE(store_->DeleteTeamTalk("T1", "1"));
  EXPECT_FALSE(store_->DeleteOldTeamTalks("T1", "1"));
  // The account is back before the second half, so the failures there come from the table alone.
  SetMyUserId("kim");
  SetMyOwnerIds({"kim"});

  // The trigger makes SQLite abort any delete on the chat lines, which gives a real failure of the
  // file.
  ASSERT_TRUE(db_->ExecuteSql("CREATE TRIGGER refuse BEFORE DELETE ON tblChatContent BEGIN SELECT RAISE(ABORT, 'no'); "
                              "END;"));
  EXPECT_FALSE(store_->DeleteChatContent("GROUP_A", "c1", false));
  EXPECT_FALSE(store_->DeleteChatRoom("GROUP_A", false));
  EXPECT_EQ(Count("tblChatContent", "sOwnerId='kim'"), "1");
  // Deleting the room fails with its lines, so the room must also stay in memory.
  EXPECT_NE(CRoomInfoMgr::GetInstance().FindRoom("GROUP_A"), nullptr);
  // Nothing was taken since the start of the refusals, so these two checks cover both halves of
  // the test.
  EXPECT_TRUE(window_.Take().empty());
  EXPECT_TRUE(sender.Take().isEmpty());
}

}  // namespace
