// The second-generation note tab's records against the development server: the
// deletes of a whole list and of selected rows told to the other devices, and the
// recall of a note whose only receiver is the user.
#include <QDeadlineTimer>

#include "common/startup_switches.h"
#include "common/window_factory.h"
#include "net/processor.h"
#include "net/session_config_values.h"
#include "net/signin_values.h"
#include "net/ssl_socket.h"
#include "net/recording_window.h"
#include "notes/box/sub_message_view2.h"
#include "notes/note_fixture.h"
#include "notes/note_sign_in.h"
#include "platform/draw/drawn_text_record.h"
#include "platform/window/owned_post.h"
#include "support/devserver_process.h"
#include "support/temp_dir.h"

namespace notetest {
namespace {

// Runs the note page against a real server process: SetUp signs in, ShowPage opens a list, the
// tests issue commands by id, and Received looks for the result among the lines that reached the
// server.
class NoteTab2NetTest : public NoteUiTest {
 protected:
  // The order matters: the sample data is written before the server starts on it, and the server's
  // CA file is put in the settings and the cached values cleared before sign-in needs them.
  void SetUp() override {
    NoteUiTest::SetUp();
    CProcessor::GetInstance().ResetToStart();
    const QString data = temp_.File("data");
    qvtest::DevServerProcess::WriteSampleData(data);
    ASSERT_TRUE(server_.Start(data)) << server_.Error().toStdString();
    folders_.Installed("Client.ini", "SETTING", "CA_FILE", server_.CaFile());
    ClearIniValueCache();
    ASSERT_NO_FATAL_FAILURE(notetest::SignInKim(server_, mainWindow_, loginView_, socket_));
    SetSignedInFlag(true);
    // Returning nullptr opens no window. The question is only stored, so a test goes on at once
    // and replies through AnswerYes.
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator([this](const ALERT_WINDOW_PARAM& p) -> IOpenFrame* {
      boxes_.push_back(p);
      return nullptr;
    });
  }
  // The page goes first, while the socket and windows it was used with still exist. The alert
  // creator captures this fixture, so it must be cleared before the fixture is destroyed.
  void TearDown() override {
    if (page_ != nullptr) {
      page_->DestroyWindow();
      delete page_;
    }
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
    socket_.Shutdown();
    SetSignedInFlag(false);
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
  // Waits for at least one row, so a test must store a note or alarm of that kind first; an empty
  // list runs into the timeout and fails.
  void ShowPage(int kind) {
    page_ = CreateNotePage2(&parent_);
    ASSERT_NE(page_, nullptr);
    page_->MoveWindow(0, 0, 480, 720);
    page_->ShowWindow(SW_SHOW);
    page_->RefreshCurrentList();
    page_->SelectList(CString(), kind);
    // Kind 8 is the sent list and 1 the notify list; any other value, such as the 4 used below,
    // waits on the received list.
    const auto slot = kind == 8 ? CSubMessageView2::kSent : (kind == 1 ? CSubMessageView2::kNotify : CSubMessageView2::kReceived);
    ASSERT_TRUE(Pump([this, slot] { return page_->List(slot).GetRowCount() > 0 && page_->IsWorkerIdle(); }));
  }
  // Answers yes to the tab's last question.
  void AnswerYes() {
    ASSERT_FALSE(boxes_.empty());
    // The answer carries a copy of the replies stored with the newest question, and the message
    // takes ownership of that copy.
    qv::SendOwnedInLParam(page_->GetSafeHwnd(), UM_PEER_ANSWER, 1, std::make_unique<CStringArray>(boxes_.back().replies));
  }
  // Pumps messages until some line contains the text, or gives false after ten seconds. Two calls
  // may match different lines, so they prove neither order nor a shared line.
  bool Received(const std::string& part) {
    return Pump([&] {
      for (const std::string& line : server_.ReceivedLines())
        if (line.find(part) != std::string::npos) return true;
      return false;
    });
  }

  // Declared before the server, so it is destroyed after it and the data directory outlives the
  // process using it.
  qvtest::TempDir temp_;
  qvtest::DevServerProcess server_;
  CRecordingWindow mainWindow_;
  CRecordingWindow loginView_;
  CSSLSocket socket_;
  CSubMessageView2* page_ = nullptr;
  std::vector<ALERT_WINDOW_PARAM> boxes_;
};

TEST_F(NoteTab2NetTest, DeleteAllOfEachListIsToldToTheOtherDevicesWithTheNewestDate) {
  StoreNote("a", false, "202612240900000001");
  StoreNote("b", false, "202612240930000001");
  ASSERT_TRUE(store_->InsertAlarm("n1", "kim", "시스템", "202612240800000001", "알림", "내용", "", "1", ""));
  Switches().useMobile.store(1);
  ShowPage(4);
  page_->RunTabCommand(1001);
  AnswerYes();
  // Of the two notes, 09:00 and 09:30, the later one's date must be sent.
  EXPECT_TRUE(Received("202612240930000001"));
  EXPECT_TRUE(Received("[DELETE_MESSAGE_ALL]"));
  EXPECT_EQ(Stored("SELECT COUNT(*) FROM tblMessage"), "0");
  page_->SelectList(CString(), 1);
  page_->RunTabCommand(1001);
  AnswerYes();
  EXPECT_TRUE(Received("[DELETE_ALARM_ALL]"));
  EXPECT_EQ(Stored("SELECT COUNT(*) FROM tblAlarm"), "0");
}

TEST_F(NoteTab2NetTest, ARecallOfANoteToTheUserAloneSendsAnEmptyReceiverList) {
  StoreNote("s1", true, "202612240900000001", "kim\\김철수");
  ShowPage(8);
  int row = -1;
  ASSERT_TRUE(page_->List(CSubMessageView2::kSent).FindRowByKey("s1", &row));
  page_->List(CSubMessageView2::kSent).SelectOnly(row);
  page_->RunRowCommand(32924);
  // The two tabs in a row enclose an empty field just before the user's id.
  EXPECT_TRUE(Received("MESSAGEFROMPC\t\tkim\t"));
  EXPECT_TRUE(Received("\ts1\t\t[COLOECT_UNREAD]"));
}

TEST_F(NoteTab2NetTest, ANoteReceivedLiveShowsItsSenderWholeAsTheStoredNotesDo) {
  StoreNote("stored", false, "202612240900000001");
  ShowPage(4);
  // Another client's note as the server relays it: its sender field holds the name and
  // the position, as the sending client writes them (a short name, whose line could
  // take the position's first letter too).
  CProcessor::GetInstance().ReceiveProcess(QStringLiteral(
      u"NOTIFY\tlive\tlee<BR>이연 본부장<BR>개발팀\t20261224100000001\t주간 보고\tlive<BR><BR><BR>kim\\김철수<BR>본문\t[MESSAGE]"));
  CUMessageList2& list = page_->List(CSubMessageView2::kReceived);
  // Both the stored and the live row must be in before anything is drawn.
  ASSERT_TRUE(Pump([&] { return list.GetRowCount() == 2 && page_->IsWorkerIdle(); }));
  qv::DrawnTextRecording recording;
  list.redraw();
  // The name block's lines, read in order, spell every row's names whole.
  CStringArray names;
  for (int row = 0; row < list.GetRowCount(); ++row) names << list.GetItemText(row, kMsg2ColParty);
  CStringArray drawn;
  // Text drawn at left edge 14 is the name block; other drawn text is skipped.
  for (const qv::DrawnTextCall& call : recording.Take())
    if (call.rect.left() == 14)
      for (const qv::DrawnTextLine& line : call.lines) drawn << line.text;
  EXPECT_EQ(names.join(QLatin1Char('|')).toStdString(), "이연 본부장|이서연");
  // Joining with spaces accepts a break between words: "이연" and "본부장" give the name back. A break
  // inside a word, "이연 본" and "부장", would add a space and fail.
  EXPECT_EQ(drawn.join(QLatin1Char(' ')).toStdString(), names.join(QLatin1Char(' ')).toStdString());
}

}  // namespace
}  // namespace notetest
