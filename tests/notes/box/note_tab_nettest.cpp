// The note tab's records against the development server: a recall names the unread
// receivers, marking a note read tells the server, and a delete-all of the received
// notes sends the badge decrement of what it removes and the delete record.
#include <QDeadlineTimer>

#include "common/startup_switches.h"
#include "common/window_factory.h"
#include "net/processor.h"
#include "net/session_config_values.h"
#include "net/signin_values.h"
#include "net/ssl_socket.h"
#include "net/recording_window.h"
#include "notes/box/sub_message_view.h"
#include "notes/note_fixture.h"
#include "notes/note_sign_in.h"
#include "platform/window/owned_post.h"
#include "support/devserver_process.h"
#include "support/temp_dir.h"

namespace notetest {
namespace {

// Adds a signed-in session with a running development server to the note fixture. The tests act on
// the page and then look for the resulting record among the lines the server received.
class NoteTabNetTest : public NoteUiTest {
 protected:
  void SetUp() override {
    NoteUiTest::SetUp();
    CProcessor::GetInstance().ResetToStart();
    const QString data = temp_.File("data");
    qvtest::DevServerProcess::WriteSampleData(data);
    ASSERT_TRUE(server_.Start(data)) << server_.Error().toStdString();
    // The server's CA file has to be in Client.ini before the sign-in opens its connection, and
    // the value cache is cleared so that the next read takes the new entry.
    folders_.Installed("Client.ini", "SETTING", "CA_FILE", server_.CaFile());
    ClearIniValueCache();
    // A fatal assertion inside a helper only leaves that helper. The wrapper makes SetUp stop as
    // well, so the signed-in flag is not set after a failed sign-in.
    ASSERT_NO_FATAL_FAILURE(notetest::SignInKim(server_, mainWindow_, loginView_, socket_));
    SetSignedInFlag(true);
  }
  void TearDown() override {
    // The page goes first, while the socket and the store it works with still exist. It is null
    // when a test stopped before ShowPage.
    if (page_ != nullptr) {
      page_->DestroyWindow();
      delete page_;
    }
    socket_.Shutdown();
    SetSignedInFlag(false);
    // These values belong to the whole process. They are cleared after both tests, though only the
    // delete-all test sets them.
    SessionConfig().mobileOptions.store(0);
    Switches().useMobile.store(0);
    Switches().useMessageBox.store(0);
    CProcessor::GetInstance().ResetToStart();
    NoteUiTest::TearDown();
  }
  template <typename Done>
  bool Pump(Done done, int timeoutMs = 10000) {
    return notetest::PumpSession(mainWindow_, done, timeoutMs);
  }
  void ShowPage(int listCode) {
    page_ = CreateNotePage(&parent_);
    ASSERT_NE(page_, nullptr);
    page_->MoveWindow(0, 0, 480, 720);
    page_->ShowWindow(SW_SHOW);
    page_->RefreshCurrentList();
    page_->SendMessage(UM_NOTE_TAB_SELECT_LIST, 0, listCode);
    // Waits for a row as well as for an idle worker, so a list that stays empty runs into the time
    // limit. Store a note for the list before calling this.
    ASSERT_TRUE(Pump([this] { return page_->GetCurrentList()->GetRowCount() > 0 && page_->IsWorkerIdle(); }));
  }
  // Each poll searches all lines from the first one, so a line that came before the call counts
  // too. When the time runs out the result is false.
  bool Received(const std::string& part) {
    return Pump([&] {
      for (const std::string& line : server_.ReceivedLines())
        if (line.find(part) != std::string::npos) return true;
      return false;
    });
  }

  qvtest::TempDir temp_;
  qvtest::DevServerProcess server_;
  CRecordingWindow mainWindow_;
  CRecordingWindow loginView_;
  CSSLSocket socket_;
  CSubMessageView* page_ = nullptr;
};

TEST_F(NoteTabNetTest, ARecallNamesTheReceiversAndReadingANoteTellsTheServer) {
  StoreNote("s1", true, "202612240900000001", "lee\\이서연/park\\박지훈");
  StoreNote("r1", false, "202612240901000001");
  ShowPage(NOTE_TAB_SENT);
  CUMessageList& sent = *page_->GetCurrentList();
  page_->RunRowCommand(ID_NOTE_RECALL, sent.FindRowByKey("s1"));
  // The stored receivers "lee\이서연/park\박지훈" are reduced to their ids, "lee,park", followed by the
  // sender kim.
  EXPECT_TRUE(Received("MESSAGEFROMPC\tlee,park\tkim\t"));
  EXPECT_TRUE(Received("\ts1\t\t[COLOECT_UNREAD]"));
  page_->SendMessage(UM_NOTE_TAB_SELECT_LIST, 0, NOTE_TAB_RECEIVED);
  ASSERT_TRUE(Pump([this] { return page_->GetCurrentList()->GetRowCount() > 0 && page_->IsWorkerIdle(); }));
  CUMessageList& received = *page_->GetCurrentList();
  // The note to mark is chosen by the selection: the command below is given 0, whereas the recall
  // above got the row of s1.
  received.SelectSingleRow(received.FindRowByKey("r1"));
  page_->RunRowCommand(ID_NOTE_MARK_READ, 0);
  EXPECT_TRUE(Received("MESSAGE_READ"));
  EXPECT_EQ(Stored("SELECT cRead FROM tblMessage WHERE sMsgId='r1'"), "Y");
}

// While the store keeps bookmarked notes, the badge goes down by the unread notes
// that are really deleted.
TEST_F(NoteTabNetTest, DeleteAllSendsTheBadgeOfTheUnreadNotesItRemovesAndTheDeleteRecord) {
  for (const char* id : {"a", "b", "c"}) StoreNote(id, false, "202612240900000001");
  // Of three unread notes the bookmarked c is kept, so a and b are removed: the badge record says
  // 2, not 3, and c is the one id left in the store.
  ASSERT_TRUE(store_->SetMessageBookmark("c", 1));
  SessionConfig().mobileOptions.store(kMobileOptionPushCount);
  Switches().useMobile.store(1);
  Switches().useMessageBox.store(1);
  ShowPage(NOTE_TAB_RECEIVED);
  qv::SendOwnedInLParam(page_->GetSafeHwnd(), UM_PEER_ANSWER, 1, std::make_unique<CStringArray>(CStringArray{"RemoveAllConfirm", "RECEIVE"}));
  EXPECT_TRUE(Received("BADGE_COUNT\tkim\t2"));
  EXPECT_TRUE(Received("[DELETE_MESSAGE_ALL]"));
  EXPECT_EQ(Stored("SELECT group_concat(sMsgId) FROM tblMessage"), "c");
}

}  // namespace
}  // namespace notetest
