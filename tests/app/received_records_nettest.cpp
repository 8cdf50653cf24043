// Two users of one development server: the client under test (kim, the processor
// with the main window's job queue and its own store) and lee, a session driven by
// the frame code. Chat lines and notes go both ways, records for an offline user
// wait for the next sign-in, and a record the store could not keep comes again.
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>

#include "app/main_window_jobs.h"
#include "app/new_talk.h"
#include "common/toast_notification.h"
#include "common/startup_switches.h"
#include "frame_client.h"
#include "net/notify_intake.h"
#include "net/outgoing_note.h"
#include "net/record_acknowledgements.h"
#include "net/server_database_client.h"
#include "storage/note_store_values.h"
#include "support/temp_dir.h"

namespace {

constexpr const char* kRoom = "kim_lee";

class ReceivedRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CProcessor::GetInstance().ResetToStart();
    Switches().useServerDatabase.store(0);
    data_ = temp_.File("data");
    qvtest::DevServerProcess::WriteSampleData(data_);
    ASSERT_TRUE(server_.Start(data_)) << server_.Error().toStdString();
  }
  void TearDown() override {
    InstallLineDeliveryService({});
    jobs_.reset();
    kim_.reset();
    SetNotifyIntakeServices({});
    CProcessor::GetInstance().ResetToStart();
  }

  // kim signs in with the job queue running and lines stored in kim's store.
  void SignInKim() {
    kim_ = std::make_unique<qvtest::ServerDatabaseClient>(server_);
    CDBEmulator* store = &kim_->Store();
    ProcessorServices services;
    AddServerDatabaseServices(services);
    services.markChatSent = [store](const CString& chatId) { store->MarkChatSent(chatId); };
    CProcessor::GetInstance().SetServices(services);
    NotifyIntakeServices intake;
    intake.onNewTalkNow = [store](std::unique_ptr<TALK_RECORD> record, const CString& roomName) {
      OnNewTalk(*store, std::move(record), roomName);
    };
    SetNotifyIntakeServices(intake);
    jobs_ = std::make_unique<CMainWindowJobQueue>(store);
    jobs_->Start(kim_->MainWindow().GetSafeHwnd());
    InstallLineDeliveryService(CMainWindowJobQueue::RunningQueueDelivery());
    ASSERT_TRUE(kim_->SignIn("kim", "pass1234"));
  }

  void ConnectLee() {
    ASSERT_TRUE(lee_.Connect(server_.Host().toStdString(), server_.Port(), server_.CaFile().toStdString()));
    ASSERT_TRUE(lee_.SignIn("lee", "pass5678"));
  }

  static std::string LeeChatLine(const std::string& key, const std::string& text) {
    return "NOTIFY\t" + key + "\tlee\t이영희 대리\t영희\tkim,lee\t" + std::string(kRoom) +
           "\nkim,lee\n김민수,이영희\n" + key + "\n{\"RoomName\":\"\"}\t20261219100000000\t" + text;
  }
  static std::string LeeNote(const std::string& noteId, const std::string& subject) {
    const std::string lines = noteId + "\n\n\nkim\\김민수\n본문 첫 줄\n둘째 줄";
    return "MESSAGEFROMPC\tkim\tlee\t이영희 대리\t개발팀\t" + subject + "\t" + lines + "\t" + lines;
  }

  bool WaitForStoredLine(const CString& chatId, int timeoutMs = 10000) {
    return kim_->PumpUntil([&] { return !kim_->Store().GetTalkContent(kRoom, chatId, false).isEmpty(); }, timeoutMs);
  }
  bool WaitForStoredNote(const CString& noteId, int timeoutMs = 10000) {
    return kim_->PumpUntil(
        [&] {
          CStringTable rows;
          kim_->Store().SelectMessages(rows, -1, noteId, 0, 1, 0, CString(), CString(), 0, CString());
          return rows.GetSize() == 1;
        },
        timeoutMs);
  }
  bool Received(const std::string& line, int timeoutMs = 10000) {
    return kim_->PumpUntil([&] { return server_.WaitForReceived(line, 0); }, timeoutMs);
  }

  qvtest::TempDir temp_;
  QString data_;
  qvtest::DevServerProcess server_;
  std::unique_ptr<qvtest::ServerDatabaseClient> kim_;
  std::unique_ptr<CMainWindowJobQueue> jobs_;
  qvtest::FrameClient lee_;
};

TEST_F(ReceivedRecordsTest, ChatLinesReachTheOtherUserAndTheSendersLineIsMarkedSent) {
  SignInKim();
  ConnectLee();

  ASSERT_TRUE(lee_.Send(LeeChatLine("lee_line_1", "안녕하세요\n두 줄")));
  ASSERT_TRUE(WaitForStoredLine("lee_line_1"));
  EXPECT_EQ(kim_->Store().GetTalkContent(kRoom, "lee_line_1", false), "안녕하세요\r\n두 줄");
  // The store has committed the line before the server hears of it.
  EXPECT_TRUE(Received("SUCCESS\tlee_line_1"));

  kim_->Store().QueueInsertChat("kim_line_1", kRoom, "kim", "김민수", "", "20261219100001000", "반가워요", true, false,
                                true);
  CProcessor::GetInstance().SendRoomNotify("kim_line_1", "kim,lee", "김민수,이영희", kRoom, "20261219100001000",
                                           "반가워요");
  const std::optional<std::string> relayed = lee_.WaitForLine("NOTIFY\tkim_line_1", 10000);
  ASSERT_TRUE(relayed.has_value());
  EXPECT_NE(relayed->find("\tCHAT\t반가워요\tkim_lee<BR>"), std::string::npos) << *relayed;
  EXPECT_EQ(relayed->find('\n'), std::string::npos) << "line breaks travel as <BR>";
  ASSERT_TRUE(kim_->PumpUntil([&] {
    CStringTable rows;
    kim_->Store().Database().Query("SELECT sSendComplete FROM tblChatContent WHERE sChatId='kim_line_1'", rows);
    return rows.GetSize() == 1 && rows.GetCell(0, 0) == "Y";
  }));
}

TEST_F(ReceivedRecordsTest, ANoteLandsInTheReceiversStoreAndItsReadComesBack) {
  SignInKim();
  ConnectLee();

  ASSERT_TRUE(lee_.Send(LeeNote("note_from_lee", "[E]회의 안내")));
  ASSERT_TRUE(WaitForStoredNote("note_from_lee"));
  EXPECT_TRUE(Received("SUCCESS\tnote_from_lee"));
  CStringTable important;
  kim_->Store().GetImportantMessage("note_from_lee", important);
  EXPECT_EQ(important.GetSize(), 1);

  OutgoingNote note;
  note.deliveryIds = "lee";
  note.subject = "답장";
  note.noteId = "note_from_kim";
  note.receivers = "lee\\이영희";
  note.body = "확인했습니다";
  CProcessor::GetInstance().SendMessageFromPc(note);
  const std::optional<std::string> delivered = lee_.WaitForLine("NOTIFY\tnote_from_kim", 10000);
  ASSERT_TRUE(delivered.has_value());
  EXPECT_NE(delivered->find("\t[MESSAGE]"), std::string::npos);

  // lee reads it; the read comes back to kim's store.
  ASSERT_TRUE(lee_.Send("MESSAGE_READ\tkim\tlee\t이영희 대리\t개발팀\t\tnote_from_kim\n\n\n\n"));
  ASSERT_TRUE(kim_->PumpUntil([&] {
    CStringTable readers;
    kim_->Store().SelectMessageReaders("note_from_kim", readers);
    return readers.GetSize() == 1 && readers.GetCell(0, 0) == "lee";
  }));
}

// The batch's lines are stored quietly: none of them flashes the main window; the
// first line after the batch does, once.
TEST_F(ReceivedRecordsTest, RecordsForAnOfflineUserArriveInOneBatchAtTheNextSignIn) {
  constexpr int kWaitingLines = 30;
  ConnectLee();
  for (int i = 0; i < kWaitingLines; ++i)
    ASSERT_TRUE(lee_.Send(LeeChatLine("offline_line_" + std::to_string(i), "자리 비우셨네요")));
  ASSERT_TRUE(lee_.Send(LeeNote("offline_note", "부재 중 쪽지")));
  ASSERT_TRUE(server_.WaitForReceived("MESSAGEFROMPC", 10000));

  SignInKim();
  ASSERT_TRUE(WaitForStoredLine(QString("offline_line_%1").arg(kWaitingLines - 1)));
  ASSERT_TRUE(WaitForStoredNote("offline_note"));
  EXPECT_TRUE(Received("SUCCESS\toffline_line_0"));
  EXPECT_TRUE(Received("SUCCESS\toffline_note"));
  EXPECT_FALSE(IsReservedSyncActive());

  // The main window's jobs run in order: once the live line's flash has come, every
  // line of the batch has been announced or not.
  ASSERT_TRUE(lee_.Send(LeeChatLine("live_line", "돌아오셨군요")));
  ASSERT_TRUE(kim_->MainWindow().WaitFor(UM_FLASH_WINDOW).has_value());
  EXPECT_EQ(kim_->MainWindow().Count(UM_FLASH_WINDOW), 1);
}

TEST_F(ReceivedRecordsTest, ANoteTheStoreCouldNotKeepIsLeftUnacknowledgedUntilItComesAgain) {
  SignInKim();
  ConnectLee();
  ASSERT_TRUE(kim_->Store().Database().ExecuteSql(
      "CREATE TRIGGER refuse_notes BEFORE INSERT ON tblMessage BEGIN SELECT RAISE(ABORT, 'refused'); END;"));

  ASSERT_TRUE(lee_.Send(LeeNote("refused_note", "못 받는 쪽지")));
  // A chat line sent after it is acknowledged; the note is not.
  ASSERT_TRUE(lee_.Send(LeeChatLine("after_refused", "다음 줄")));
  ASSERT_TRUE(Received("SUCCESS\tafter_refused"));
  EXPECT_FALSE(server_.WaitForReceived("SUCCESS\trefused_note", 200));

  ASSERT_TRUE(kim_->Store().Database().ExecuteSql("DROP TRIGGER refuse_notes;"));
  // The server delivers what still waits after the next "HI".
  CProcessor::GetInstance().SendString("HI\tkim\tPC\tNoC2dm");
  ASSERT_TRUE(WaitForStoredNote("refused_note"));
  EXPECT_TRUE(Received("SUCCESS\trefused_note"));
}

TEST_F(ReceivedRecordsTest, AStatusRecordReachesTheUsersOtherSessionAndIsHandledThere) {
  SignInKim();
  ConnectLee();
  // kim's phone: a second session of the same user, on another device.
  qvtest::FrameClient phone;
  ASSERT_TRUE(phone.Connect(server_.Host().toStdString(), server_.Port(), server_.CaFile().toStdString()));
  ASSERT_TRUE(phone.SignIn("kim", "pass1234", "MOBILE"));
  ASSERT_TRUE(lee_.Send(LeeNote("note_read_elsewhere", "두 곳에서 받는 쪽지")));
  ASSERT_TRUE(WaitForStoredNote("note_read_elsewhere"));
  ASSERT_TRUE(phone.WaitForLine("NOTIFY\tnote_read_elsewhere", 10000).has_value());

  // Deleted on the phone, the note goes from the client's store as well.
  ASSERT_TRUE(phone.Send("[DELETE_MESSAGE]\tkim\tkim\t김민수 과장\t경영지원팀\tnote_read_elsewhere\t"
                         "note_read_elsewhere\n\n\n\n"));
  ASSERT_TRUE(kim_->PumpUntil([&] {
    CStringTable rows;
    kim_->Store().Database().Query(
        "SELECT COUNT(*) FROM tblMessage WHERE sMsgId='note_read_elsewhere' AND IFNULL(sDeleted, 'N')<>'Y'", rows);
    return rows.GetSize() == 1 && rows.GetCell(0, 0) == "0";
  }));
  EXPECT_TRUE(Received("SUCCESS\tstatus_"));

  // An alarm deleted on this client reaches the phone; the sender's own session
  // was not superseded by the phone's sign-in.
  CProcessor::GetInstance().SendDeleteAlarm("kim", "alarm_gone");
  const std::optional<std::string> relayed = phone.WaitForLine("NOTIFY\tstatus_", 10000);
  ASSERT_TRUE(relayed.has_value());
  EXPECT_NE(relayed->find("\t-\talarm_gone\t[DELETE_ALARM]"), std::string::npos) << *relayed;
  const std::vector<std::string> leeLines = lee_.Lines();
  EXPECT_TRUE(std::none_of(leeLines.begin(), leeLines.end(),
                           [](const std::string& l) { return l.find("[DELETE_ALARM]") != std::string::npos; }));
}

}  // namespace
