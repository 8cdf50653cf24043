// The start chain's programs against the client's own main window: Launcher with an mlp
// link and a forwarder with a desktop shortcut's request, each run as its own process,
// reach the window's intake and open what the request asks for.
#include <QCoreApplication>
#include <QProcess>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

#include "app/main_window.h"
#include "common/session_state.h"
#include "common/site_values.h"
#include "common/window_openers.h"
#include "net/signin_values.h"
#include "support/event_pump.h"
#include "support/skin_store_suite.h"

namespace {

class StartChainRequestsTest : public qvtest::SkinStoreSuite {
 protected:
  void SetUp() override {
    // A class of this test's own: windows of other tests never answer in its place.
    const QString className = QString("QvStartChain_%1").arg(QCoreApplication::applicationPid());
    qv::SiteValues().Set(&SiteEditionValues::mainWindowClassName, className);
    folders_->Installed("Client.ini", "SETTING", "CLASS_MAIN_WND", className);
    WindowOpeners openers;
    openers.openTalkWithUsers = [this](const CString& ids, const CString& names, int) {
      opened_.push_back("chat " + ids + " / " + names);
      return HWND(0);
    };
    InstallWindowOpeners(openers);
    SetMyUserId("kim");
    SetSignedInFlag(true);
    SetSessionLive(1);
    window_ = std::make_unique<CMainWindow>();
    ASSERT_TRUE(window_->CreateMainFrame(CRect(100, 100, 450, 700)));
  }
  void TearDown() override {
    window_.reset();
    InstallWindowOpeners(WindowOpeners());
    SetSignedInFlag(false);
    SetSessionLive(0);
  }
  // The program run to its end, the window serving its requests meanwhile.
  void Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(QString(QV_PROGRAM_BIN_DIR) + "/" + program, arguments);
    ASSERT_TRUE(process.waitForStarted());
    ASSERT_TRUE(qvtest::PumpUntil([&] { return process.state() == QProcess::NotRunning; }, 20000));
  }

  std::unique_ptr<CMainWindow> window_;
  std::vector<CString> opened_;
};

// A browser hands the link over with its name percent-encoded (UTF-8); the shortcut's
// request carries the name as it is.
TEST_F(StartChainRequestsTest, ATalkLinkAndAUserShortcutOpenTheChatWithTheUser) {
  ASSERT_NO_FATAL_FAILURE(Run("Launcher", {"mlp://talk/?users=leesy&" + QUrl::toPercentEncoding(QStringLiteral(u"이서연"))}));
  ASSERT_NO_FATAL_FAILURE(Run("QuorvexUser", {QStringLiteral(u"type=user&id=leesy&name=이서연")}));
  EXPECT_EQ(opened_, (std::vector<CString>{QStringLiteral(u"chat leesy / 이서연"), QStringLiteral(u"chat leesy / 이서연")}));
}

}  // namespace
