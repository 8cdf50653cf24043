// Deleting every room at once, the rooms that never had a line, and emptying the
// room list.
#include <gtest/gtest.h>

#include <mutex>

#include "chat_store_fixture.h"
#include "close_recorder.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "storage/delete_switches.h"
#include "storage/store_deletes.h"
#include "storage/store_server_notices.h"
#include "support/recording_database_sender.h"

namespace {

using qvtest::ChatStoreTest;
using qvtest::MirrorSwitches;
using qvtest::RecordingDatabaseSender;

// Stands in for the server side of the store: the room-close and room-out callbacks append to
// notices_ instead of sending, and signedIn_ is the answer the store gets when it asks about the
// sign-in. Each test then compares the recorded notices with the table, the room list, the posted
// messages and the mirrored records.
class RoomClearTest : public ChatStoreTest {
 protected:
  void SetUp() override {
    ChatStoreTest::SetUp();
    StoreServerNotices notices;
    notices.roomClose = [this](const RoomNotice& n) { Record("[ROOM_CLOSE]", n); };
    notices.roomOut = [this](const RoomNotice& n) { Record("[ROOM_OUT]", n); };
    notices.signedIn = [this] { return signedIn_; };
    // The callbacks capture this, so they must be replaced before the fixture object goes away;
    // TearDown does that first.
    SetStoreServerNotices(notices);
  }
  void TearDown() override {
    SetStoreServerNotices({});
    // LeaveNoticesFollowTheSwitches ends with this switch off. It is not a member of the fixture,
    // so it is put back here for the tests that follow.
    SetSkipDeletedRoomOut(true);
    ChatStoreTest::TearDown();
  }
  void Record(const char* tag, const RoomNotice& n) {
    // The lock lets a notice be recorded from a thread other than the test's own while the test
    // reads or clears the list.
    std::lock_guard<std::mutex> hold(noticeLock_);
    notices_.push_back({tag, n});
  }
  // "tag room" per notice, in order.
  CStringArray Notices() {
    std::lock_guard<std::mutex> hold(noticeLock_);
    CStringArray lines;
    for (const auto& [tag, n] : notices_) lines << tag + " " + n.roomId;
    return lines;
  }
  void UseRoomOut(const char* value) {
    sandbox_.Installed("Client.ini", "TALK", "USE_ROOM_OUT", value);
    // Without dropping the cached values, a USE_ROOM_OUT read earlier could still be used in place
    // of the one just written.
    ClearIniValueCache();
  }

  std::mutex noticeLock_;
  std::vector<std::pair<CString, RoomNotice>> notices_;
  bool signedIn_ = false;
};

TEST_F(RoomClearTest, EveryRoomGoesAndOnlyListedRoomsAreAnnounced) {
  // The rooms differ in one respect each: a direct chat, a live group, a group marked deleted, and
  // a group that has a row but is no longer in the list.
  MakeRoom("kim_lee", "kim,lee");
  MakeRoom("GROUP_live");
  CRoomInfo* deleted = MakeRoom("GROUP_deleted");
  deleted->SetDeleted(TRUE);
  MakeRoom("GROUP_stored");
  CRoomInfoMgr::GetInstance().RemoveById("GROUP_stored");  // stored, not listed
  ASSERT_TRUE(Store("c1", "GROUP_live", "lee", "20261219010000000", "line"));
  // This line sits in the same room but belongs to the owner lee. It has to survive, which shows
  // that the delete is limited to the user's own rows and does not go by room id alone.
  ASSERT_TRUE(db_->ExecuteSql("INSERT INTO tblChatContent (sChatId, sRoomId, sTalkerId, sTalkerName, sTalkerNickName, "
                              "sTalkDate, sTalkerContent, sSendComplete, sUnReadUserIds, sOwnerId) VALUES ('x', "
                              "'GROUP_live', 'lee', 'Lee', '', '1', 'other', 'Y', '', 'lee')"));
  qvtest::CloseRecorder storedRoomWindow;
  // A window is registered for the unlisted room, so that closing windows can be told apart from
  // walking the room list.
  talkWindows_.push_back(std::make_unique<qvtest::TalkFrame>(storedRoomWindow.GetSafeHwnd(), "GROUP_stored", false));
  RegisterFrameWindow(talkWindows_.back().get());
  // Drops what the set-up posted, so the counts below come from the delete alone.
  window_.Take();
  MirrorSwitches talk(SDB_TALK);
  RecordingDatabaseSender sender;
  UseRoomOut("Y");

  ASSERT_TRUE(store_->DeleteAllChatRooms());
  CStringArray notices = Notices();
  // Sorted because the order in which the rooms are announced is not part of what is checked.
  // GROUP_live alone gets a room-out: kim_lee is no group room, GROUP_deleted is skipped under
  // USE_ROOM_OUT=Y, and GROUP_stored is not announced at all.
  notices.sort();
  EXPECT_EQ(notices, CStringArray({"[ROOM_CLOSE] GROUP_deleted", "[ROOM_CLOSE] GROUP_live", "[ROOM_CLOSE] kim_lee",
                                   "[ROOM_OUT] GROUP_live"}));
  {
    std::lock_guard<std::mutex> hold(noticeLock_);
    for (const auto& [tag, n] : notices_) {
      EXPECT_TRUE(n.noticeId.startsWith("kim_")) << n.noticeId.toStdString();
      // The notice id is the user id, an underscore and the time key, so with an 18-character key
      // it is 4 + 18 = 22 characters long.
      EXPECT_EQ(n.noticeId, "kim_" + n.timeKey);
      EXPECT_EQ(n.timeKey.size(), 18);
    }
  }
  EXPECT_EQ(Cell("SELECT COUNT(*) FROM tblChatRoomInfo WHERE sOwnerId='kim'"), "0");
  EXPECT_EQ(Cell("SELECT group_concat(sOwnerId) FROM tblChatContent"), "lee");
  EXPECT_EQ(CRoomInfoMgr::GetInstance().GetCount(), 0);
  const std::vector<PostedMessage> posted = window_.Take();
  int removed = 0, reloads = 0;
  for (const PostedMessage& m : posted) {
    // Each of the three listed rooms posts its own removal, kind "2", while the reload is posted
    // once for the whole operation.
    removed += m.message == UM_ROOM_LIST_CHANGED && m.second == "2" ? 1 : 0;
    reloads += m.message == UM_RELOAD_ROOMS ? 1 : 0;
  }
  EXPECT_EQ(removed, 3);
  EXPECT_EQ(reloads, 1);
  // The stored room's window closes although the room was not listed.
  EXPECT_EQ(storedRoomWindow.closes, 1);
  const CStringArray sent = sender.Take();
  // The mirror gets one statement per table whatever the number of rooms, with the lines before
  // the rooms.
  ASSERT_EQ(sent.size(), 2);
  EXPECT_TRUE(sent[0].startsWith("STATEMENT\tDELETE FROM tblChatContent")) << sent[0].toStdString();
  EXPECT_TRUE(sent[1].startsWith("STATEMENT\tDELETE FROM tblChatRoomInfo")) << sent[1].toStdString();
}

TEST_F(RoomClearTest, LeaveNoticesFollowTheSwitches) {
  struct Case {
    const char* useRoomOut;
    bool skipDeleted;
    bool markedDeleted;
    // The room-out is withheld in a single combination: USE_ROOM_OUT is Y, skipping is on and the
    // room is marked deleted. Changing one of the three brings it back, as the other rows show.
    bool leave;
  } cases[] = {
      {"N", true, true, true},
      {"Y", true, true, false},
      {"Y", true, false, true},
      {"Y", false, true, true},
  };
  for (const Case& c : cases) {
    // The same id can be made again in each pass because the delete at the end of the pass before
    // removed the room.
    CRoomInfo* room = MakeRoom("GROUP_R");
    room->SetDeleted(c.markedDeleted ? TRUE : FALSE);
    UseRoomOut(c.useRoomOut);
    SetSkipDeletedRoomOut(c.skipDeleted);
    {
      std::lock_guard<std::mutex> hold(noticeLock_);
      // A room-out left from an earlier pass would satisfy contains() and hide a missing or an
      // unwanted one.
      notices_.clear();
    }
    ASSERT_TRUE(store_->DeleteAllChatRooms());
    EXPECT_EQ(Notices().contains("[ROOM_OUT] GROUP_R"), c.leave)
        << c.useRoomOut << c.skipDeleted << c.markedDeleted;
  }
}

TEST_F(RoomClearTest, InTheTypedModeTheRoomsGoAsOneRecordAndTheLinesNotAtAll) {
  MakeRoom("GROUP_A");
  ASSERT_TRUE(Store("c1", "GROUP_A", "lee", "20261219010000000", "line"));
  // Adding the typed bit to the same talk mirror replaces the two DELETE statements with a single
  // DEL_CHATROOM_INFO_ALL record.
  MirrorSwitches typed(SDB_TALK | SDB_TYPED_RECORD);
  RecordingDatabaseSender sender;
  ASSERT_TRUE(store_->DeleteAllChatRooms());
  const CStringArray sent = sender.Take();
  ASSERT_EQ(sent.size(), 1);
  EXPECT_TRUE(sent[0].startsWith("DEL_CHATROOM_INFO_ALL\t")) << sent[0].toStdString();
}

TEST_F(RoomClearTest, AFailedDeleteAnnouncesNothingAndKeepsTheLines) {
  MakeRoom("GROUP_A");
  ASSERT_TRUE(Store("c1", "GROUP_A", "lee", "20261219010000000", "line"));
  // The trigger makes SQLite abort the delete of the room rows. The line must still be there
  // afterwards, and the list, the windows, the server and the mirror must see nothing of the
  // attempt.
  ASSERT_TRUE(db_->ExecuteSql("CREATE TRIGGER refuse BEFORE DELETE ON tblChatRoomInfo BEGIN SELECT RAISE(ABORT, 'no'); "
                              "END;"));
  window_.Take();
  MirrorSwitches talk(SDB_TALK);
  RecordingDatabaseSender sender;
  EXPECT_FALSE(store_->DeleteAllChatRooms());
  EXPECT_TRUE(Notices().isEmpty());
  EXPECT_EQ(Cell("SELECT COUNT(*) FROM tblChatContent"), "1");
  EXPECT_NE(CRoomInfoMgr::GetInstance().FindRoom("GROUP_A"), nullptr);
  EXPECT_TRUE(window_.Take().empty());
  EXPECT_TRUE(sender.Take().isEmpty());

  SetMyOwnerIds({});
  SetMyUserId("");
  EXPECT_FALSE(store_->DeleteAllChatRooms());
  EXPECT_FALSE(store_->DeleteEmptyChatRooms());
  // The user's identity is restored for whatever runs after this test.
  SetMyUserId("kim");
  SetMyOwnerIds({"kim"});
}

TEST_F(RoomClearTest, EmptyRoomsGoByDateFromTheTableAndByContentFromTheList) {
  // Another account's room without a line stays: it is not this user's to clean.
  ASSERT_TRUE(db_->ExecuteSql(
      "INSERT INTO tblChatRoomInfo (sRoomId, sRoomName, sSkinPath, sPicturePath, cNotify, cAlwaysTop, sUserIds, "
      "sUserNames, sLastTalkContent, sLastTalkDate, sUnReadCount, sOwnerId) VALUES ('GROUP_A', '', '', '', 'Y', 'N', "
      "'lee', 'Lee', '', '', '0', 'lee')"));
  // The two notions of empty are pulled apart here. GROUP_dated has a date but no content, so its
  // row stays while its list entry goes; GROUP_empty has neither and loses both; GROUP_talked has
  // both and keeps both.
  CRoomInfo* dated = MakeRoom("GROUP_dated");
  ASSERT_TRUE(store_->UpdateChatRoomInfo("GROUP_dated", "sLastTalkDate", "20261219000000000"));
  dated->SetLastTalkContent("");
  MakeRoom("GROUP_empty");
  CRoomInfo* talked = MakeRoom("GROUP_talked");
  ASSERT_TRUE(Store("c1", "GROUP_talked", "lee", "20261219010000000", "line"));
  ASSERT_FALSE(talked->GetLastTalkContent().isEmpty());

  // Right after the first sign-in the rooms have not arrived from the server yet.
  signedIn_ = true;
  // With the user signed in and version "0" stored, the call succeeds but removes nothing: all 4
  // rows and 3 list entries remain. The version is not changed again, so signedIn_ alone makes the
  // difference to the second call.
  ASSERT_TRUE(store_->SaveDatabaseVersion("0"));
  ASSERT_TRUE(store_->DeleteEmptyChatRooms());
  EXPECT_EQ(Cell("SELECT COUNT(*) FROM tblChatRoomInfo"), "4");
  EXPECT_EQ(CRoomInfoMgr::GetInstance().GetCount(), 3);

  signedIn_ = false;
  MirrorSwitches talk(SDB_TALK);
  RecordingDatabaseSender sender;
  ASSERT_TRUE(store_->DeleteEmptyChatRooms());
  EXPECT_EQ(Cell("SELECT group_concat(sRoomId || '/' || sOwnerId) FROM (SELECT * FROM tblChatRoomInfo ORDER BY "
                 "sRoomId)"),
            "GROUP_A/lee,GROUP_dated/kim,GROUP_talked/kim");
  EXPECT_EQ(CRoomInfoMgr::GetInstance().FindRoom("GROUP_dated"), nullptr);
  EXPECT_NE(CRoomInfoMgr::GetInstance().FindRoom("GROUP_talked"), nullptr);
  EXPECT_EQ(sender.Take().size(), 1);

  window_.Take();
  store_->ResetRoomList();
  EXPECT_EQ(CRoomInfoMgr::GetInstance().GetCount(), 0);
  // Emptying the list also clears its loaded state and posts kind 10 for "%ALL%".
  EXPECT_FALSE(store_->IsRoomListLoaded());
  EXPECT_EQ(RoomKinds("%ALL%"), std::vector<int>{10});
}

}  // namespace
