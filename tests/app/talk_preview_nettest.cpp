// Two users of one development server: lee sends kim lines that carry a picture or a
// rich-text file. kim's client fetches the preview from the server's file server into
// the chat temporary folder before it stores the line, keeps the line when the server
// has no preview, and acknowledges each line once.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "app/main_window_jobs.h"
#include "app/new_talk.h"
#include "app/talk_preview.h"
#include "common/messenger_mgr.h"
#include "common/server_addresses.h"
#include "common/startup_switches.h"
#include "common/user_folders.h"
#include "frame_client.h"
#include "net/file_transfer_messages.h"
#include "net/notify_intake.h"
#include "net/server_database_client.h"
#include "platform/window/owned_post.h"
#include "storage/note_messages.h"
#include "storage/store_messages.h"
#include "support/event_pump.h"
#include "support/file_port_addresses.h"
#include "support/temp_dir.h"

namespace {

constexpr const char* kRoom = "kim_lee";

// kim's main window as the downloads see it: their end stores the line. What the
// store tells the main window afterwards is freed as the main window would.
class PreviewOwnerWindow : public CRecordingWindow {
 public:
  explicit PreviewOwnerWindow(CDBEmulator& store) : store_(store) {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_STORE_TRANSFER_TALK) return StoreTransferredTalk(store_, wParam, lParam);
    if (message == UM_DOWNLOAD_CREATED) return ForgetDownloadCreatedKey(wParam, lParam);
    if (message == UM_ROOM_LIST_CHANGED) qv::TakePosted<CString>(wParam);
    if (message == UM_NEW_TEAM_TALK || message == UM_NEW_BROADCAST_TALK) qv::TakePosted<TALK_RECORD>(wParam);
    return CRecordingWindow::WindowProc(message, wParam, lParam);
  }

 private:
  CDBEmulator& store_;
};

class TalkPreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CProcessor::GetInstance().ResetToStart();
    Switches().useServerDatabase.store(0);
    qputenv("XDG_DOCUMENTS_DIR", temp_.File("documents").toUtf8());
    data_ = temp_.File("data");
    qvtest::DevServerProcess::WriteSampleData(data_);
    ASSERT_TRUE(server_.Start(data_, {"--file-port", "0"})) << server_.Error().toStdString();
    saved_ = qvtest::PointFileServerAt(server_);
    ASSERT_GT(qv::GetServerAddresses().proxyPort, 0);
    SignInKim();
    ASSERT_TRUE(lee_.Connect(server_.Host().toStdString(), server_.Port(), server_.CaFile().toStdString()));
    ASSERT_TRUE(lee_.SignIn("lee", "pass5678"));
  }
  void TearDown() override {
    InstallLineDeliveryService({});
    jobs_.reset();
    GETSINGLE(CMessengerMgr).SetMainWnd(0);
    owner_.reset();
    kim_.reset();
    SetNotifyIntakeServices({});
    CProcessor::GetInstance().ResetToStart();
    qv::SetServerAddresses(saved_);
    qunsetenv("XDG_DOCUMENTS_DIR");
  }

  void SignInKim() {
    kim_ = std::make_unique<qvtest::ServerDatabaseClient>(server_);
    CDBEmulator* store = &kim_->Store();
    NotifyIntakeServices intake;
    intake.onNewTalkNow = [store](std::unique_ptr<TALK_RECORD> record, const CString& roomName) {
      OnNewTalk(*store, std::move(record), roomName);
    };
    SetNotifyIntakeServices(intake);
    owner_ = std::make_unique<PreviewOwnerWindow>(*store);
    GETSINGLE(CMessengerMgr).SetMainWnd(owner_->GetSafeHwnd());
    jobs_ = std::make_unique<CMainWindowJobQueue>(store);
    jobs_->Start(kim_->MainWindow().GetSafeHwnd());
    InstallLineDeliveryService(CMainWindowJobQueue::RunningQueueDelivery());
    ASSERT_TRUE(kim_->SignIn("kim", "pass1234"));
  }

  static std::string LeeLine(const std::string& key, const std::string& text) {
    return "NOTIFY\t" + key + "\tlee\t이영희 대리\t영희\tkim,lee\t" + std::string(kRoom) + "\nkim,lee\n김민수,이영희\n" +
           key + "\n{\"RoomName\":\"\"}\t20261219100000000\t" + text;
  }
  void StorePreview(const QString& chatId, const QByteArray& bytes) {
    ASSERT_TRUE(QDir().mkpath(data_ + "/files/" + chatId));
    QFile file(data_ + "/files/" + chatId + "/small_" + chatId);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  CString StoredContent(const CString& chatId) {
    CString content;
    kim_->PumpUntil([&] { return !(content = kim_->Store().GetTalkContent(kRoom, chatId, false)).isEmpty(); });
    return content;
  }
  int Acknowledgements(const std::string& key) {
    int n = 0;
    for (const std::string& line : server_.ReceivedLines()) n += line == "SUCCESS\t" + key ? 1 : 0;
    return n;
  }
  void ExpectAcknowledgedOnce(const std::string& key) {
    ASSERT_TRUE(kim_->PumpUntil([&] { return Acknowledgements(key) > 0; })) << key;
    qvtest::PumpFor(300);  // room for a second one
    EXPECT_EQ(Acknowledgements(key), 1) << key;
  }

  qvtest::TempDir temp_;
  QString data_;
  qvtest::DevServerProcess server_;
  ServerAddresses saved_;
  std::unique_ptr<qvtest::ServerDatabaseClient> kim_;
  std::unique_ptr<PreviewOwnerWindow> owner_;
  std::unique_ptr<CMainWindowJobQueue> jobs_;
  qvtest::FrameClient lee_;
};

TEST_F(TalkPreviewTest, ThePreviewIsFetchedIntoTheChatTempFolderAndTheLineStoredWithItsLocalPath) {
  struct Case {
    const char* chatId;
    const char* content;
    const char* linkHead;   // the link up to its path, kept
    const char* localName;  // the preview's file in the chat temp folder
  };
  const Case cases[] = {
      {"lee_pic_1", "ATTACH://2048:1/photo.jpg", "ATTACH://2048:1/", "[THUMBNAIL]lee_pic_1.jpg"},
      {"lee_rtf_1", "ATTACH://900/메모[richtextfile].rtf", "ATTACH://900/", "[RTF]lee_rtf_1.png"},
  };
  for (const Case& c : cases) {
    const QByteArray preview = QByteArray("preview of ") + c.chatId;
    StorePreview(c.chatId, preview);
    ASSERT_TRUE(lee_.Send(LeeLine(c.chatId, c.content)));
    const CString local = GetTalkTempFolder() + "/" + QString::fromUtf8(c.localName);
    EXPECT_EQ(StoredContent(c.chatId), QString::fromUtf8(c.linkHead) + local) << c.chatId;
    QFile file(local);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.chatId;
    EXPECT_EQ(file.readAll(), preview);
    ExpectAcknowledgedOnce(c.chatId);
  }
  // The room was new to kim: the stored line made it.
  CStringTable rooms;
  kim_->Store().Database().Query("SELECT sRoomId FROM tblChatRoomInfo WHERE sRoomId='kim_lee'", rooms);
  EXPECT_EQ(rooms.GetSize(), 1);
}

TEST_F(TalkPreviewTest, ALineWhosePreviewTheServerLacksIsStoredAsItCame) {
  ASSERT_TRUE(lee_.Send(LeeLine("lee_pic_2", "ATTACH://4096:1/없는사진.png")));
  EXPECT_EQ(StoredContent("lee_pic_2"), "ATTACH://4096:1/없는사진.png");
  ExpectAcknowledgedOnce("lee_pic_2");
  EXPECT_TRUE(QDir(GetTalkTempFolder()).entryList(QDir::Files).isEmpty());
}

}  // namespace

namespace {

TEST_F(TalkPreviewTest, ATeamLineIsStoredAmongTheTeamLinesWithOrWithoutItsPreview) {
  struct Case {
    const char* chatId;
    bool previewStored;
  };
  const Case cases[] = {{"20261219100500000", true}, {"20261219100600000", false}};
  for (const Case& c : cases) {
    if (c.previewStored) StorePreview(c.chatId, "team preview");
    auto line = std::make_unique<TALK_RECORD>();
    line->chatId = c.chatId;
    line->talkerId = "lee";
    line->talkerName = "이영희";
    line->talkDate = c.chatId;
    line->content = "ATTACH://1024:1/team.png";
    line->roomId = "T100";
    ASSERT_TRUE(StartTeamTalkPreviewDownload(line, owner_->GetSafeHwnd()));
    const CString expected = c.previewStored
                                 ? "ATTACH://1024:1/" + GetTeamTalkTempFolder() + "/[THUMBNAIL]" + c.chatId + ".png"
                                 : CString("ATTACH://1024:1/team.png");
    CStringTable rows;
    ASSERT_TRUE(kim_->PumpUntil([&] {
      rows.Clear();
      kim_->Store().Database().Query(
          CString("SELECT sContent, sTeamId FROM tblTeamTalk WHERE sTalkDate='") + c.chatId + "'", rows);
      return rows.GetSize() == 1;
    })) << c.chatId;
    EXPECT_EQ(rows.GetCell(0, 0), expected);
    EXPECT_EQ(rows.GetCell(0, 1), "T100");
  }
  CStringTable chatLines;
  kim_->Store().Database().Query("SELECT sChatId FROM tblChatContent", chatLines);
  EXPECT_EQ(chatLines.GetSize(), 0);

  // One's own team line has no preview to fetch.
  auto own = std::make_unique<TALK_RECORD>();
  own->talkerId = "kim";
  own->content = "ATTACH://1024:1/mine.png";
  EXPECT_FALSE(StartTeamTalkPreviewDownload(own, owner_->GetSafeHwnd()));
  EXPECT_NE(own, nullptr);
}

}  // namespace
