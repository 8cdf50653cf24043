// The main window's answers to peers and its own server requests as they reach the
// development server: the relayed remote-control answers and calls over the one-shot
// channel. What passes between two signed-in clients is in two_clients_nettest.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "app/call_requests.h"
#include "app/main_window.h"
#include "app/main_window_services.h"
#include "app/remote_programs.h"
#include "app/service_messages.h"
#include "common/remote_control.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/window_factory.h"
#include "common/window_openers.h"
#include "net/connection_services.h"
#include "net/phone_actions.h"
#include "net/processor.h"
#include "net/session_config_values.h"
#include "net/ssl_socket.h"
#include "net/tls_request_channel.h"
#include "net/session_window.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"
#include "storage/storage_sandbox.h"
#include "support/devserver_process.h"

namespace {

class PeerServicesNetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CProcessor::GetInstance().ResetToStart();
    ResetSessionConfig();
    const QString dir = sandbox_.Path("server");
    qvtest::DevServerProcess::WriteSampleData(dir);
    ASSERT_TRUE(server_.Start(dir)) << server_.Error().toStdString();
    sandbox_.Installed("Client.ini", "SETTING", "CA_FILE", server_.CaFile());
    ClearIniValueCache();
    db_ = sandbox_.OpenCurrent();
    store_ = std::make_unique<CDBEmulator>(*db_);
    InstallConfigTableAccess(*store_);
    InstallConnectionServices();
    window_ = std::make_unique<CMainWindow>();
    ASSERT_TRUE(window_->CreateMainFrame(CRect(100, 100, 450, 700)));
    CProcessor::GetInstance().SetMainWindow(session_.GetSafeHwnd());
    socket_.Connect(server_.Host(), server_.Port(), session_.GetSafeHwnd());
    ASSERT_TRUE(session_.WaitFor(UM_SOCKET_CONNECTED));
    SetMyUserId("kim");
    SetLoginPassword("pass1234");
    CProcessor::GetInstance().SendLogin(&socket_, session_.GetSafeHwnd(), session_.GetSafeHwnd());
    ASSERT_TRUE(session_.WaitFor(UM_LOGGED_IN, 15000));
    SetMyName(QStringLiteral(u"김민수"));
    SetMyPosition(QStringLiteral(u"과장"));
  }
  void TearDown() override {
    // Joins the receive thread: no frame reaches the store once it is gone.
    socket_.Shutdown();
    window_.reset();
    CProcessor::GetInstance().ResetToStart();
    SetConfigTableAccess({});
    store_.reset();
    RegisterWindowHandle(RegisteredWindow::kBuddyTree, 0);
    qv::SetRemoteControlClock({});
  }
  void Answer(bool accepted, const CStringArray& fields) {
    qv::SendOwnedInLParam(window_->GetSafeHwnd(), UM_PEER_ANSWER, accepted ? 1 : 0, std::make_unique<CStringArray>(fields));
  }
  static QString WaitForFile(const QString& path) {
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired() && !QFile::exists(path)) QThread::msleep(20);
    QThread::msleep(50);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }

  qvtest::StorageSandbox sandbox_;
  qvtest::DevServerProcess server_;
  std::unique_ptr<DatabaseInterface> db_;
  std::unique_ptr<CDBEmulator> store_;
  CSessionWindow session_;
  CSSLSocket socket_;
  std::unique_ptr<CMainWindow> window_;
};

TEST_F(PeerServicesNetTest, ARemoteControlRequestIsAcceptedOrDeclinedOverTheRelay) {
  // Each start far from the one before, so the repeat guard never decides.
  qv::SetRemoteControlClock([clock = qint64{0}]() mutable { return clock += 10000; });
  const QString args = qvtest::InstallRemoteProgram(sandbox_.ProgramDir(), outside::kRemoteServerFile);
  Answer(true, {"REMOTECONTROL_REQUEST", "lee@^^@mobile", QStringLiteral(u"이서연 대리")});
  EXPECT_TRUE(server_.WaitForReceived("RELAY_COMMAND\tREMOTECONTROL_ACCEPT\tlee\tkim\t김민수 과장", 10000));
  EXPECT_TRUE(WaitForFile(args).endsWith(":kim\n"));
  Answer(false, {"REMOTECONTROL_REQUEST", "lee", QStringLiteral(u"이서연"), "R7"});
  EXPECT_TRUE(server_.WaitForReceived("RELAY_COMMAND\tREMOTECONTROL_DECLINE\tlee\tkim\t김민수 과장\tR7", 10000));
  // Remote support wants the viewer, which is missing: the peer hears the decline.
  Answer(true, {"REMOTECONTROL_RESPONSE", "park", QStringLiteral(u"박지훈")});
  EXPECT_TRUE(server_.WaitForReceived("RELAY_COMMAND\tREMOTECONTROL_DECLINE\tpark\tkim\t김민수 과장\t\tRESPONSE", 10000));
}

TEST_F(PeerServicesNetTest, CallsGoOverTheOneShotChannel) {
  SetTlsChannelAddress(server_.Host(), server_.ServicePort("oneshot"));
  SendMakeCall("0101234", CString());
  EXPECT_TRUE(server_.WaitForReceived("MakeCall\tkim\t0101234", 10000));
  SendMakeCall("0101234", "lee");
  EXPECT_TRUE(server_.WaitForReceived("MakeCallById2Id\tkim\tlee", 10000));
  SendTransferCall("1001", "1002");
  EXPECT_TRUE(server_.WaitForReceived("TransferCall\tkim\t1001\t1002", 10000));
}

// The dialling helpers post to the main window, which places the call on the channel.
TEST_F(PeerServicesNetTest, DiallingRequestsReachTheChannelThroughTheMainWindow) {
  SetTlsChannelAddress(server_.Host(), server_.ServicePort("oneshot"));
  auto received = [this](const char* line) {
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
      session_.Pump(20);
      if (server_.WaitForReceived(line, 20)) return true;
    }
    return false;
  };
  RequestPhoneCall("0105555", 1);
  EXPECT_TRUE(received("MakeCall\tkim\t0105555"));
  RequestPhoneCall("lee", 2);
  EXPECT_TRUE(received("MakeCallById2Id\tkim\tlee"));
  // One edition dials every number this way, with no user id at all.
  SetSite11Edition(true);
  MakePhoneCall("0106666", "2001", true);
  SetSite11Edition(false);
  EXPECT_TRUE(received("MakeCall\tkim\t0106666"));
}

}  // namespace
