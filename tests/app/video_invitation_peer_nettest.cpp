// The video program's invitation between two users' clients, each in its own process:
// the video program's stand-in, started beside this process's client signed in as
// kimms, asks it by copy data 2048 to invite leesy; the client sends the invitation
// note through the development server, and leesy's client, the peer client program,
// stores the room and asks the video server for it ("RoomInfo"). A room kimms makes
// in the create-room window, with a thumbnail, reaches leesy's store the same way,
// its thumbnail kept by the snapshot server and its join reported.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include "app/peer_client_fixture.h"
#include "conference/video/create_video_window.h"
#include "common/meetcast_program.h"
#include "common/messenger_mgr.h"
#include "common/server_addresses.h"
#include "common/site_values.h"
#include "platform/window/window_api.h"
#include "support/file_bytes.h"

namespace {

using qvtest::PumpUntil;

const char kTabs[] = "TAB_ORGANIZATION,TAB_USER,TAB_CHAT,TAB_MESSAGE,TAB_VIDEO,TAB_MORE";

QString ReadText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The client's "초대하였습니다" box, taken once it is up.
void AnswerMessageBox(QString* text) {
  QTimer::singleShot(10, [text] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      AnswerMessageBox(text);
      return;
    }
    *text = box->text();
    box->button(QMessageBox::Ok)->click();
  });
}

class VideoInvitationPeerNetTest : public qvtest::PeerClientFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SignInFixture::SetUp());
    savedClass_ = qv::SiteValues().Get(&SiteEditionValues::mainWindowClassName);
    savedBits_ = GETSINGLE(CMessengerMgr).GetMainFunctionBits();
  }
  void TearDown() override {
    if (program_.state() != QProcess::NotRunning) {
      program_.kill();
      program_.waitForFinished(10000);
    }
    PeerClientFixture::TearDown();
    qv::SiteValues().Set(&SiteEditionValues::mainWindowClassName, savedClass_);
    GETSINGLE(CMessengerMgr).SetMainFunctionBits(savedBits_);
  }
  QString McuLog() { return ReadText(Data() + "/mcu.log"); }
  // The name leesy's store holds for the room, once it holds one.
  CString PeerVideoRoom(const CString& code) {
    CString name;
    PumpUntil([&] {
      TellPeer("VIDEOROOM " + code);
      for (std::string line = PeerLine(); !line.empty(); line = PeerLine())
        if (line.rfind("VIDEOROOM", 0) == 0) {
          name = QString::fromStdString(line).mid(10);
          break;
        }
      return !name.isEmpty();
    });
    return name;
  }

  CString savedClass_;
  int savedBits_ = 0;
  QProcess program_;
};

TEST_F(VideoInvitationPeerNetTest, TheProgramsRequestReachesTheInviteesClient) {
  ASSERT_TRUE(server_.Start(Data(), {"--mcu-port", "0", "--snapshot-port", "0"})) << server_.Error().toStdString();
  PointClientAt(server_.Host(), server_.Port(), true);
  const int mcuPort = server_.ServicePort("mcu");
  ASSERT_GT(mcuPort, 0);
  ServerAddresses addresses = qv::GetServerAddresses();
  addresses.videoHost = server_.Host();
  addresses.videoPort = mcuPort;
  addresses.videoProxyHost = server_.Host();
  addresses.videoProxyPort = server_.ServicePort("snapshot");
  qv::SetServerAddresses(addresses);
  Setting("Tab.ini", "TAB", "TAB_ORDER", kTabs);
  GETSINGLE(CMessengerMgr).LoadTabAndMenuConfig();
  // The stand-in finds this client's main window by the class Client.ini names.
  const QString mainClass = QStringLiteral("QvVideoInviter%1").arg(QCoreApplication::applicationPid());
  Setting("Client.ini", "SETTING", "CLASS_MAIN_WND", mainClass);
  qv::SiteValues().Set(&SiteEditionValues::mainWindowClassName, mainClass);
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  SignInBy("kimms", "demo1234");
  ASSERT_TRUE(MainViewShown());
  ASSERT_NO_FATAL_FAILURE(StartPeer(
      "leesy", "demo1234", {"--mcu-port", QString::number(mcuPort), QStringLiteral("Tab.ini:TAB:TAB_ORDER=") + kTabs}));
  // Both clients follow the video server.
  ASSERT_TRUE(PumpUntil([&] { return McuLog().count("LOBBY") >= 2; }));

  const QString program = folders_->ProgramDir() + "MCU/Meetcast.exe";
  QDir().mkpath(folders_->ProgramDir() + "MCU");
  ASSERT_TRUE(QFile::copy(QStringLiteral(QV_PROGRAM_BIN_DIR "/MCU/Meetcast.exe"), program));
  QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
  QString box;
  AnswerMessageBox(&box);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("MEETCAST_INVITE", QStringLiteral(u"leesy/이서연"));
  program_.setProcessEnvironment(environment);
  const CString code = "{MCU}_kimms_20261229120000";
  meetcast::RoomArgument room{"4", code, QStringLiteral(u"초대 회의"), "kimms", QStringLiteral(u"김민수"), "Y"};
  program_.start(program, {meetcast::EnterRoomArgument(room)});
  ASSERT_TRUE(PumpUntil([&] { return !box.isEmpty(); }));
  EXPECT_EQ(box, QStringLiteral(u"초대하였습니다"));
  ASSERT_TRUE(server_.WaitForReceived("MESSAGEFROMPC\tleesy\tkimms\t", 10000));
  // Only leesy's client knows the room: it stored the invitation and asks for it.
  EXPECT_TRUE(PumpUntil([&] { return McuLog().contains("RoomInfo\\t" + code); }, 20000)) << McuLog().toStdString();
  EXPECT_EQ(PeerVideoRoom(code), QStringLiteral(u"초대 회의"));
  program_.kill();
  program_.waitForFinished(10000);

  // A room of the create-room window, with leesy and a thumbnail.
  qputenv("MEETCAST_EXIT", "1");
  CCreateVideoWindow* window = OpenCreateVideoRoomWithUsers(window_->GetSafeHwnd(), {"leesy"}, 2);
  ASSERT_NE(window, nullptr);
  CCreateVideoView& view = window->View();
  const QString thumbnail = folders_->Path("thumb.jpg");
  QImage picture(120, 80, QImage::Format_RGB32);
  picture.fill(QColor(30, 160, 90));
  ASSERT_TRUE(picture.save(thumbnail, "JPEG"));
  view.SetThumbnail(thumbnail);
  view.TitleBox().SetText(QStringLiteral(u"새 방송"));
  const HWND frame = window->GetSafeHwnd();
  view.SendMessage(WM_COMMAND, CCreateVideoView::kComplete, 0);
  const CString made = view.RoomCode();
  ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(frame); }, 30000));
  qunsetenv("MEETCAST_EXIT");
  EXPECT_EQ(qvtest::ReadFileBytes(Data() + "/snapshots/" + made.mid(6) + ".jpg"), qvtest::ReadFileBytes(thumbnail));
  EXPECT_TRUE(PumpUntil([&] { return McuLog().contains("RoomJoin\\t" + made); }));
  EXPECT_EQ(PeerVideoRoom(made), QStringLiteral(u"새 방송"));
}

}  // namespace
