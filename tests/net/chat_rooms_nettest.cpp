// The room list rebuilt against the development server: the group rooms ask for their
// members and are renamed from the answers; the members' read marks come back.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/startup_switches.h"
#include "net/chat_store_services.h"
#include "net/connection_services.h"
#include "net/processor.h"
#include "net/ssl_socket.h"
#include "recording_window.h"
#include "storage/db_emulator.h"
#include "storage/room_info.h"
#include "storage/storage_sandbox.h"
#include "support/devserver_process.h"

namespace {

// Runs a real sign-in over a socket to a development server process and checks what its answers
// leave in the local store. SetUp seeds one set of rooms in the server's rooms.json and another in
// the local database, then installs the services that connect incoming frames to the store. SignIn
// only sends the login; the answers arrive on the receive thread, so the tests poll the tables
// through PumpUntil instead of reading them once. The processor, the room manager and the switches
// are process-wide, which is why TearDown empties or resets them, after the socket has been shut
// down.
class ChatRoomsNetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString dataDir = sandbox_.Path("server");
    qvtest::DevServerProcess::WriteSampleData(dataDir);
    QFile rooms(QDir(dataDir).filePath("rooms.json"));
    ASSERT_TRUE(rooms.open(QIODevice::WriteOnly));
    rooms.write(R"([{"id": "GROUP_dev", "members": ["kim", "lee", "park"],
                     "marks": {"lee": "20261219090000000", "park": "20261219091500000"}},
                    {"id": "GROUP_left", "members": ["kim", "choi"]}])");
    rooms.close();
    ASSERT_TRUE(server_.Start(dataDir)) << server_.Error().toStdString();
    sandbox_.Installed("Client.ini", "SETTING", "CA_FILE", server_.CaFile());
    // Values read earlier may be cached, so the cache is dropped after CA_FILE is written and
    // before anything connects.
    ClearIniValueCache();

    db_ = sandbox_.OpenCurrent();
    store_ = std::make_unique<CDBEmulator>(*db_);
    // The manager is a singleton: rooms left from an earlier test would otherwise be found by
    // FindRoom.
    CRoomInfoMgr::GetInstance().RemoveAll();
    // The names column is seeded with the plain ids, so display names found there later can only
    // have come from the server's answer.
    ASSERT_TRUE(store_->InsertChatRoomInfo("GROUP_dev", "kim,lee,park", "kim,lee,park", "", "", true, true, "N"));
    // The closing "Y", against "N" for the other two, makes this the deleted room.
    ASSERT_TRUE(store_->InsertChatRoomInfo("GROUP_left", "kim,choi", "kim,choi", "", "", true, true, "Y"));
    ASSERT_TRUE(store_->InsertChatRoomInfo("kim_lee", "kim,lee", "kim,lee", "", "", true, true, "N"));
    // The services get a raw pointer while store_ keeps the ownership, so they have to be replaced
    // before store_ is reset.
    InstallChatStoreServices(store_.get());
    InstallConnectionServices();
  }

  void TearDown() override {
    // Joins the receive thread: no frame reaches the store once it is gone.
    socket_.Shutdown();
    // Empties the services first, because they were built on the store that the next line
    // destroys.
    CProcessor::GetInstance().SetServices({});
    store_.reset();
    Switches().useServerDatabase = 0;
    CRoomInfoMgr::GetInstance().RemoveAll();
  }

  // Returns once the login is sent, without waiting for its answer. A failed ASSERT leaves only
  // this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
  void SignIn() {
    socket_.Connect(server_.Host(), server_.Port(), mainWindow_.GetSafeHwnd());
    ASSERT_TRUE(mainWindow_.WaitFor(UM_SOCKET_CONNECTED));
    SetMyUserId("kim");
    SetLoginPassword("pass1234");
    CProcessor::GetInstance().SendLogin(&socket_, loginView_.GetSafeHwnd(), 0);
  }

  // Tests done() before the deadline, so a condition that already holds returns true at once. The
  // result of WaitFor is ignored: the call just keeps messages moving for a short while between
  // two checks.
  template <typename Done>
  bool PumpUntil(Done done, int timeoutMs = 15000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
      if (deadline.hasExpired()) return false;
      mainWindow_.WaitFor(0xFFFF, 20);
    }
    return true;
  }

  CString Cell(const CString& sql) { return qvtest::QueryOne(*db_, sql); }

  // Members are destroyed in reverse order: the socket and windows first, then the store before
  // the database it was built on, and the sandbox last.
  qvtest::StorageSandbox sandbox_;
  qvtest::DevServerProcess server_;
  std::unique_ptr<DatabaseInterface> db_;
  std::unique_ptr<CDBEmulator> store_;
  CRecordingWindow mainWindow_;
  CRecordingWindow loginView_;
  CSSLSocket socket_;
};

TEST_F(ChatRoomsNetTest, SignInRebuildsTheListAndRenamesTheGroupRoomsMembers) {
  ASSERT_NO_FATAL_FAILURE(SignIn());
  const CString named = "kim,lee,park|김민수 과장,이서연 대리,박지훈 사원";
  // The row is written first and the room in memory right after it, on the store's thread.
  ASSERT_TRUE(PumpUntil([&] {
    CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom("GROUP_dev");
    return Cell("SELECT sUserIds || '|' || sUserNames FROM tblChatRoomInfo WHERE sRoomId='GROUP_dev'") == named &&
           room != nullptr && room->GetUserNames() == "김민수 과장,이서연 대리,박지훈 사원";
  }));
  EXPECT_TRUE(store_->IsRoomListLoaded());
  // Only group rooms that are not deleted are asked about.
  EXPECT_TRUE(server_.WaitForReceived("RoomInfo\tGROUP_dev", 5000));
  for (const std::string& line : server_.ReceivedLines()) {
    // A deleted group room; the scan covers what the server has received by now, after GROUP_dev's
    // request was seen.
    EXPECT_NE(line, "RoomInfo\tGROUP_left");
    EXPECT_NE(line, "RoomInfo\tkim_lee");
  }
  // The server does know this room, so names still equal to the seeded ids show that no answer was
  // applied to it.
  EXPECT_EQ(Cell("SELECT sUserNames FROM tblChatRoomInfo WHERE sRoomId='GROUP_left'"), "kim,choi");
}

TEST_F(ChatRoomsNetTest, InJsonModeTheMembersReadMarksComeBack) {
  ASSERT_NO_FATAL_FAILURE(SignIn());
  ASSERT_TRUE(server_.WaitForReceived("HI\tkim", 10000));
  // Changed only after the server has seen the sign-in, so the reset below is what runs in this
  // mode.
  Switches().useServerDatabase = SDB_TALK | SDB_JSON;
  store_->ResetRoomInfo(true);
  // rooms.json holds marks for two of the three members and none for the signed-in user, hence 2.
  ASSERT_TRUE(PumpUntil([&] { return Cell("SELECT COUNT(*) FROM tblReadComplete WHERE sRoomId='GROUP_dev'") == "2"; }));
  EXPECT_TRUE(server_.WaitForReceived("RequestReadComplete\tkim\tGROUP_dev", 5000));
  // Compares the first 14 of the mark's 17 digits.
  EXPECT_TRUE(Cell("SELECT sDate FROM tblReadComplete WHERE sUserId='park'").startsWith("20261219091500"));
}

}  // namespace
