// The room-name notice of the first-generation room settings against the development
// server: with push counts on it goes on OK also for an unchanged name, and never for
// a room the user left or a room not in the list; the second generation sends none.
#include <QDeadlineTimer>
#include <QThread>
#include <functional>

#include "chat/chat_sign_in.h"
#include "chat/window/talk_view_fixture.h"
#include "chat/window/talk_window_setting_window.h"
#include "common/messenger_mgr.h"
#include "net/processor.h"
#include "net/session_config_values.h"
#include "net/session_window.h"
#include "net/ssl_socket.h"
#include "storage/room_info.h"
#include "support/devserver_process.h"
#include "support/temp_dir.h"

namespace talkviewtest {
namespace {

// Signs a user in to a local development server, renames rooms through both generations of the
// settings window and reads from the server's received lines which notices went out. Each test
// starts its own server on a temporary data folder, and SetUp turns push counts on, the condition
// under which the first generation sends notices. Rooms must be stored, and listed or marked as
// left, before RenameWith opens their settings. Settle must come before the received lines are
// read, since it proves that the earlier traffic has arrived.
class TalkSettingNoticeNetTest : public TalkViewTest {
 protected:
  void SetUp() override {
    TalkViewTest::SetUp();
    CProcessor::GetInstance().ResetToStart();
    data_ = temp_.File("data");
    qvtest::DevServerProcess::WriteSampleData(data_);
    ASSERT_TRUE(server_.Start(data_, {"--file-port", "0"})) << server_.Error().toStdString();
    ExpectSkinMisses();
    // An ASSERT inside a helper only returns from that helper, so the wrapper is needed to stop
    // SetUp when the sign-in fails. The calls in the test below are wrapped for the same reason.
    ASSERT_NO_FATAL_FAILURE(chattest::SignInKim(server_, folders_, store_, mainWindow_, loginView_, socket_));
    GETSINGLE(CMessengerMgr).SetClientOnline(true);
    // Set after the sign-in, so that nothing the sign-in stores in the session values can replace
    // it.
    SessionConfig().mobileOptions = kMobileOptionPushCount;
  }
  void TearDown() override {
    SessionConfig().mobileOptions = 0;
    GETSINGLE(CMessengerMgr).SetClientOnline(false);
    // Closed while the server is still running, as server_ is a member and ends only after
    // TearDown.
    socket_.Shutdown();
    CProcessor::GetInstance().ResetToStart();
    TalkViewTest::TearDown();
  }
  // A stored room, which the store's insertion also lists; marked deleted when asked.
  void ListedRoom(const CString& roomId, const CString& name, bool deleted) {
    Room(roomId, "kim,lee,park", QStringLiteral(u"김민수,이서연,박정훈"), name);
    CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom(roomId);
    // Proves that Room also listed the room; the deleted mark is set on that listed entry.
    ASSERT_NE(room, nullptr);
    room->SetDeleted(deleted);
  }
  // Opens the settings of the room, sets the name and presses OK.
  void RenameWith(int generation, const CString& roomId, const CString& name) {
    // Both generations are driven through the same interface, so the steps are identical and a
    // difference in notices can only come from the window type. Any generation other than 2 opens
    // the first.
    CTalkWindowSettingWindowInterface* frame = nullptr;
    if (generation == 2) frame = new CTalkWindowSettingWindow2();
    else frame = new CTalkWindowSettingWindow();
    ASSERT_TRUE(frame->OpenSettings(nullptr, roomId, "kim,lee,park"));
    frame->View().NameEdit().SetText(name);
    frame->View().OnOK();
    frame->DestroyWindow();
  }
  // The marker is sent after the renames, so once the server has it, the notices sent before it on
  // that connection are there too. This is what lets the test assert that a notice is absent. The
  // marker must not occur in earlier lines, or the wait would end too soon.
  void Settle(const char* marker) {
    CProcessor::GetInstance().SendString(marker);
    ASSERT_TRUE(server_.WaitForReceived(marker, 10000));
  }
  // The RoomName fields of the room's notices that reached the server.
  std::vector<std::string> Notices(const std::string& roomId) const {
    std::vector<std::string> names;
    for (const std::string& line : server_.ReceivedLines()) {
      // The room id must be the last field, between a tab and the line's end, so an id that merely
      // contains the wanted one does not match.
      if (line.rfind("NOTIFY\t", 0) != 0 || line.find("\t" + roomId + "\n") == std::string::npos) continue;
      if (line.find("[ROOM_NAME]") == std::string::npos) continue;
      const std::size_t at = line.find("\"RoomName\":\"");
      if (at == std::string::npos) continue;
      // Skips the 12 characters of "RoomName":" including its quotes, then reads up to the next
      // quote. A name with a quote in it would be cut there, so the test names have none.
      const std::size_t from = at + 12;
      names.push_back(line.substr(from, line.find('"', from) - from));
    }
    return names;
  }

  // Members are destroyed in reverse order: the socket goes first, then the server, and the folder
  // with the server's data last.
  qvtest::TempDir temp_;
  QString data_;
  qvtest::DevServerProcess server_;
  CSessionWindow mainWindow_;
  CSessionWindow loginView_;
  CSSLSocket socket_;
};

TEST_F(TalkSettingNoticeNetTest, TheNameGoesToTheMembersAlsoUnchangedButNotForALeftRoom) {
  ASSERT_NO_FATAL_FAILURE(ListedRoom("GROUP_rename", QStringLiteral(u"개발"), false));
  ASSERT_NO_FATAL_FAILURE(ListedRoom("GROUP_left", QStringLiteral(u"나간 방"), true));
  Room("GROUP_unlisted", "kim,lee", QStringLiteral(u"김민수,이서연"), QStringLiteral(u"목록 밖"));
  // Takes the room out of the list after Room has stored it, so its settings can still be opened
  // by id.
  CRoomInfoMgr::GetInstance().RemoveById("GROUP_unlisted");
  ASSERT_NO_FATAL_FAILURE(ListedRoom("GROUP_second", QStringLiteral(u"둘째"), false));

  ASSERT_NO_FATAL_FAILURE(RenameWith(1, "GROUP_rename", QStringLiteral(u"개발 회의")));
  // The same name again: pressing OK without a change must still send a second notice.
  ASSERT_NO_FATAL_FAILURE(RenameWith(1, "GROUP_rename", QStringLiteral(u"개발 회의")));
  ASSERT_NO_FATAL_FAILURE(RenameWith(1, "GROUP_left", QStringLiteral(u"새 이름")));
  ASSERT_NO_FATAL_FAILURE(RenameWith(1, "GROUP_unlisted", QStringLiteral(u"새 이름")));
  ASSERT_NO_FATAL_FAILURE(RenameWith(2, "GROUP_second", QStringLiteral(u"새 이름")));
  Settle("MARK_RENAME_DONE");

  EXPECT_EQ(Notices("GROUP_rename"), (std::vector<std::string>{"개발 회의", "개발 회의"}));
  // Counts notices of every kind and room, so an extra one for the left, unlisted or
  // second-generation room would show here as well.
  EXPECT_EQ(server_.CountReceived("NOTIFY\t"), 2u);
  for (const std::string& line : server_.ReceivedLines()) {
    if (line.find("[ROOM_NAME]") == std::string::npos) continue;
    // The member list comes just before the room id and includes the sender, kim.
    EXPECT_NE(line.find("\tkim,lee,park\tGROUP_rename\n"), std::string::npos) << "to the members: " << line;
  }
  EXPECT_TRUE(Notices("GROUP_left").empty()) << "a room the user left";
  EXPECT_TRUE(Notices("GROUP_unlisted").empty()) << "a room not in the list";
  EXPECT_TRUE(Notices("GROUP_second").empty()) << "the second generation tells nobody";
  // Only the notice is held back for a left room; the new name is still written to the store.
  EXPECT_EQ(store_->GetRoomInfoField("GROUP_left", "sRoomName"), QStringLiteral(u"새 이름")) << "stored all the same";
}

}  // namespace
}  // namespace talkviewtest
