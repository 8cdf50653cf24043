// SITE11 reads no server address of its own: the site's outside login module posts the
// messenger, file-server and cloud addresses to the login view and signs the user in.
// The module's test double, set up by scripts/run's own function for the development
// server, signs kimms in; a note with an attachment then goes out through the file
// server, and a user's photo loads from the file server's host.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>

#include "app/site_profile.h"
#include "app/signin_fixture.h"
#include "app/startup_values.h"
#include "common/default_photo_address.h"
#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/window_factory.h"
#include "common/window_openers.h"
#include "net/http_messages.h"
#include "net/photo_download_queue.h"
#include "notes/write/message_window2.h"
#include "platform/window/window_api.h"
#include "storage/database_interface.h"
#include "support/file_bytes.h"
#include "platform/window/wnd.h"

namespace {

using qvtest::PumpUntil;

// A window that keeps where the picture it asked for was put.
class PictureReceiver : public CWnd {
 public:
  PictureReceiver() { CreateEx(0, QStringLiteral("QvSite11Picture"), QString(), 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }
  ~PictureReceiver() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_PROFILE_IMAGE_READY) file = CString::fromUtf16(reinterpret_cast<const char16_t*>(lParam));
    return CWnd::WindowProc(message, wParam, lParam);
  }
  CString file;
};

bool StoredAsSent(const CString& noteId) {
  CStringTable rows;
  DatabaseInterface::GetInstance().QueryBound("SELECT cIsSend FROM tblMessage WHERE sMsgId=?", {noteId}, rows);
  return rows.GetSize() == 1 && rows.GetCell(0, 0) == QLatin1String("Y");
}

class Site11LoginModuleNetTest : public qvtest::SignInFixture {
 protected:
  void SetUp() override {
    SignInFixture::SetUp();
    QDir().mkpath(Data());  // empty: the server seeds the demo organisation
    ASSERT_TRUE(server_.Start(Data(), {"--file-port", "0", "--cloud-port", "0"})) << server_.Error().toStdString();
    QDir().mkpath(Data() + "/photos");
    QImage photo(60, 80, QImage::Format_RGB32);
    photo.fill(qRgb(0, 160, 0));
    ASSERT_TRUE(photo.save(Data() + "/photos/leesy.jpg", "JPG"));
    filePort_ = server_.ServicePort("file");
    cloudPort_ = server_.ServicePort("cloud");
    ASSERT_GT(filePort_, 0);
    ASSERT_GT(cloudPort_, 0);
    ASSERT_NO_FATAL_FAILURE(SetUpAsTheRunScriptDoes());
    // The client's start as the edition has it: the site's profile, no Server.ini address.
    ClearIniValueCache();
    ApplySiteProfile();
    GETSINGLE(CMessengerMgr).LoadTabAndMenuConfig();
    qv::SetServerAddresses(ReadServerAddresses(true));
  }
  void TearDown() override {
    std::vector<HWND> frames;
    for (IOpenFrame* frame : OpenFrameWindows()) frames.push_back(frame->GetFrameHwnd());
    for (HWND frame : frames)
      if (::IsWindow(frame)) ::DestroyWindow(frame);
    ClearPhotoRequests();
    SignInFixture::TearDown();
  }

  // scripts/run --site SITE11's settings of the program folder, for this server.
  void SetUpAsTheRunScriptDoes() {
    const QString script =
        QStringLiteral(
            "set -e; source '%1/scripts/devserver_env.sh'; DEVSERVER_HOST=%2; DEVSERVER_PORT=%3; DEVSERVER_FILE_PORT=%4;"
            " DEVSERVER_CLOUD_PORT=%5; DEVSERVER_HTTP_PORT=%6; DEVSERVER_DATA='%7'; LOGIN_MODULE_DOUBLE='%8';"
            " write_client_settings '%9' SITE11; echo \"$QV_FAKE_LOGIN_MODULE\"")
            .arg(QV_SOURCE_ROOT, server_.Host())
            .arg(server_.Port())
            .arg(filePort_)
            .arg(cloudPort_)
            .arg(server_.ServicePort("http"))
            .arg(QDir(Data()).absolutePath(), QV_FAKE_LOGIN_MODULE_PATH, folders_->ProgramDir());
    QProcess bash;
    bash.start("bash", {"-c", script});
    ASSERT_TRUE(bash.waitForFinished(30000));
    ASSERT_EQ(bash.exitCode(), 0) << bash.readAllStandardError().toStdString();
    const QByteArray configuration = bash.readAllStandardOutput().trimmed();
    ASSERT_TRUE(QFile::exists(QString::fromUtf8(configuration))) << configuration.toStdString();
    qputenv("QV_FAKE_LOGIN_MODULE", configuration);
  }

  int filePort_ = 0;
  int cloudPort_ = 0;
};

TEST_F(Site11LoginModuleNetTest, TheModulesAddressesCarryANoteWithAnAttachmentAndAPhoto) {
  // The login view's own form: the module fills its hidden fields.
  window_ = std::make_unique<CMainWindow>();
  ASSERT_TRUE(window_->CreateMainFrame(CRect(400, 40, 750, 640)));
  window_->ShowWindow(SW_SHOW);
  ASSERT_TRUE(MainViewShown(30000)) << "the module signs the user in: " << window_->LoginView().GetLoginStatus().toStdString();
  EXPECT_EQ(GetMyUserId(), "kimms");
  const ServerAddresses addresses = qv::GetServerAddresses();
  EXPECT_EQ(addresses.serverPort, server_.Port());
  EXPECT_EQ(addresses.proxyHost, server_.Host());
  EXPECT_EQ(addresses.proxyPort, filePort_);
  EXPECT_EQ(addresses.cloudHost, server_.Host());
  EXPECT_EQ(addresses.cloudPort, cloudPort_);

  // A note with an attachment, from a real writing window.
  CMessengerMgr::GetInstance().SetMainFunctionBits(CMessengerMgr::GetInstance().GetMainFunctionBits() |
                                                   MAIN_FUNCTION_MESSAGE);
  OPEN_MESSAGE_PARAM request = OPEN_MESSAGE_PARAM::Write();
  request.recipientIds = {"leesy"};
  request.recipientNames = {QStringLiteral(u"이서연")};
  auto* writer = dynamic_cast<CMessageWindow2*>(CWnd::FromHandle(OpenNoteWindow(request)));
  ASSERT_NE(writer, nullptr);
  writer->View().Body().ReplaceSel(QStringLiteral(u"회의 자료입니다"));
  const QString attachment = folders_->Path("agenda.bin");
  qvtest::WriteFileBytes(attachment, QByteArray(3000, 'a'));
  ASSERT_TRUE(writer->View().AttachFile(attachment));
  writer->View().SendMessage(WM_COMMAND, CMessageView2::kSend, 0);
  const CString id = writer->View().NoteKey();
  ASSERT_TRUE(server_.WaitForReceived("MESSAGEFROMPC\t", 30000)) << "the file went up and the note out";
  EXPECT_TRUE(PumpUntil([&] { return StoredAsSent(id); }, 30000)) << id.toStdString();

  // A photo, at the address every photo request of the client starts from.
  const CString address = DefaultPhotoAddress("leesy");
  EXPECT_EQ(address, QStringLiteral("http://%1:%2/leesy.jpg").arg(server_.Host()).arg(filePort_));
  PictureReceiver receiver;
  QueueUserPhotoDownload(address, "leesy", receiver.GetSafeHwnd(), true, true);
  StartNextPhotoDownload();
  ASSERT_TRUE(PumpUntil([&] { return !receiver.file.isEmpty(); }, 30000));
  const QImage loaded(receiver.file);
  ASSERT_FALSE(loaded.isNull()) << receiver.file.toStdString();
  EXPECT_GT(qGreen(loaded.pixel(30, 40)), 120) << "the server's picture, not the default one";
}

}  // namespace
