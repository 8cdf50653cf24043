// Launcher as a program of its own: with a client window to hand a link to, and
// without one, through a StartAgent that writes the run record to the client it
// names.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include "companions/launcher/launcher_app.h"
#include "support/event_pump.h"
#include "support/file_bytes.h"
#include "support/program_folders.h"
#include "tests/companions/client_stand_in.h"

namespace {

using qvtest::ReadFileBytes;
using qvtest::WriteFileBytes;

void WriteScript(const QString& path, const QByteArray& body) {
  WriteFileBytes(path, "#!/bin/sh\n" + body);
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

class LauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    className_ = QString("QvTestClient_%1").arg(QCoreApplication::applicationPid());
    folders_.Installed("Client.ini", "SETTING", "CLASS_MAIN_WND", className_);
  }
  // Launcher run to its end as its own process.
  void RunLauncher(const QStringList& arguments) {
    QProcess launcher;
    launcher.start(QString(QV_PROGRAM_BIN_DIR) + "/Launcher", arguments);
    ASSERT_TRUE(launcher.waitForStarted());
    ASSERT_TRUE(qvtest::PumpUntil([&] { return launcher.state() == QProcess::NotRunning; }, 30000));
  }

  qvtest::ProgramFolders folders_;
  QString className_;
};

TEST_F(LauncherTest, AnMlpLinkReachesTheRunningClientAsOneRequest) {
  qvtest::CClientStandIn client(className_, true);
  RunLauncher({QStringLiteral(u"mlp://talk/?users=leesy&이서연")});
  ASSERT_EQ(client.requests.size(), 1u);
  EXPECT_EQ(client.requests[0].code, qv::copydata::kChatByLink);
  EXPECT_EQ(client.requests[0].text, QStringLiteral(u"leesy&이서연"));
  EXPECT_EQ(client.requests[0].bytes, static_cast<DWORD>((client.requests[0].text.size() + 1) * 2));
}

TEST_F(LauncherTest, WithoutALinkTheClientIsOnlyRaisedUnlessTheSignOnModuleIsSetUp) {
  qvtest::CClientStandIn client(className_, true);
  RunLauncher({});
  EXPECT_TRUE(client.requests.empty());
  folders_.Installed("Client.ini", "LOGINVIEW", "LOGIN_DLL", "VELSIGNON.module");
  folders_.Installed("Client.ini", "LOGINVIEW", "SITE_SSO_ACCESS_KEY", "key");
  RunLauncher({});
  ASSERT_EQ(client.requests.size(), 1u);
  EXPECT_EQ(client.requests[0].code, qv::copydata::kSiteSignOn);
  EXPECT_FALSE(client.requests[0].hasData);
}

// No client: StartAgent (a stand-in that writes its record a second later) names the
// client, which starts with Launcher's arguments; the record is left as one blank.
TEST_F(LauncherTest, WithoutAClientTheRecordStartsTheClientItNames) {
  const QString record = folders_.LocalDataDir() + "/Quorvex/runInfo.dat";
  const QString program = folders_.ProgramDir().chopped(1);
  WriteScript(folders_.ProgramDir() + "StartAgent",
              "sleep 1\nprintf 'FakeClient\\n\\n" + program.toUtf8() + "' > '" + record.toUtf8() + "'\n");
  WriteScript(folders_.ProgramDir() + "FakeClient", "echo \"$@\" > '" + folders_.Path("client.log").toUtf8() + "'\n");
  CQuorvexRunnerApp launcher({"mlp://talk/?roomId=1", "second"});
  launcher.SetRecordWait(100, 50);
  EXPECT_FALSE(launcher.InitInstance());
  EXPECT_EQ(ReadFileBytes(record), " ");
  EXPECT_TRUE(qvtest::PumpUntil([&] { return ReadFileBytes(folders_.Path("client.log")) != "<missing>"; }, 10000));
  EXPECT_EQ(ReadFileBytes(folders_.Path("client.log")), "mlp://talk/?roomId=1 second\n");
}

}  // namespace
