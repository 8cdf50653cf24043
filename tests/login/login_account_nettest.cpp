// The login module's account requests over real TLS: the client's main window with
// the module form, the development server's auth port, the test module's entries
// hearing the answers; the connection opened for a request ends after its answer, and
// with the server down the module hears the failure.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>

#include "app/main_window.h"
#include "common/server_addresses.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/text_convert.h"
#include "net/processor.h"
#include "platform/window/window_api.h"
#include "storage/local_database_startup.h"
#include "support/devserver_process.h"
#include "ui/skinned_test.h"

namespace {

constexpr char kUsers[] = R"({"users": [
  {"id": "kim", "name": "김민수", "department": "d1", "password": "pass1234", "otp": "482910", "verify": "900101"},
  {"id": "lee", "name": "이영희", "department": "d1", "password": "pass5678"}]})";

class AccountRequestTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folders_ = new qvtest::SkinProgramFolder();
    CString error;
    ASSERT_TRUE(OpenLocalDatabase(&error)) << error.toStdString();
    QFile::copy(QStringLiteral(QV_FAKE_LOGIN_MODULE_PATH), folders_->ProgramDir() + "fake_login_module.so");
    qputenv("QV_FAKE_LOGIN_MODULE", folders_->Path("module.json").toUtf8());
  }
  static void TearDownTestSuite() {
    delete folders_;
    folders_ = nullptr;
  }
  void SetUp() override {
    QFile::remove(folders_->Path("module.json.calls"));
    const QString data = folders_->Path("data");
    qvtest::DevServerProcess::WriteSampleData(data);
    QFile users(data + "/users.json");
    ASSERT_TRUE(users.open(QIODevice::WriteOnly | QIODevice::Truncate));
    users.write(kUsers);
    users.close();
    ASSERT_TRUE(server_.Start(data, {"--auth-port", "0"})) << server_.Error().toStdString();
    authPort_ = server_.ServicePort("auth");
    ASSERT_GT(authPort_, 0);
    QFile::remove(folders_->ProgramDir() + "Client.ini");
    folders_->Installed("Client.ini", "SETTING", "CA_FILE", server_.CaFile());
    folders_->Installed("Client.ini", "LOGINVIEW", "LOGIN_DLL", "fake_login_module");
    ClearIniValueCache();
    UseAuthPort(authPort_);
    qv::SiteProfile().Set(SiteProfileValues());
    window_ = std::make_unique<CMainWindow>();
    ASSERT_TRUE(window_->CreateMainFrame(CRect(100, 100, 450, 700)));
  }
  void TearDown() override {
    window_.reset();
    server_.Stop();
  }
  void UseAuthPort(int port) {
    ServerAddresses addresses;
    addresses.serverHost = server_.Host();
    addresses.serverPort = server_.Port();
    addresses.authPort = port;
    qv::SetServerAddresses(addresses);
  }
  HWND LoginView() { return window_->LoginView().m_hWnd; }
  void PostTwoTexts(UINT message, const CString& first, const CString& second) {
    ::PostMessage(LoginView(), message, reinterpret_cast<WPARAM>(NewHeapStringCopy(first)),
                  reinterpret_cast<LPARAM>(NewHeapStringCopy(second)));
  }
  static QStringList ModuleCalls() {
    QFile file(folders_->Path("module.json.calls"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
  }
  // Pumps until the module has heard `call` (and the account connection has ended).
  bool WaitForModuleCall(const QString& call, int timeoutMs = 15000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      if (ModuleCalls().contains(call)) return true;
      QThread::msleep(5);
    }
    return false;
  }
  bool WaitForAccountConnectionEnd(int timeoutMs = 10000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      if (!window_->IsAuthConnection() && !window_->Socket().IsConnected()) return true;
      QThread::msleep(5);
    }
    return false;
  }

  static qvtest::SkinProgramFolder* folders_;
  qvtest::DevServerProcess server_;
  int authPort_ = 0;
  std::unique_ptr<CMainWindow> window_;
};

qvtest::SkinProgramFolder* AccountRequestTest::folders_ = nullptr;

TEST_F(AccountRequestTest, ModuleRequestsReachTheAuthPortAndTheAnswersReachItsEntries) {
  PostTwoTexts(UM_OTP_REQUEST, "kim", "01012345678");
  ASSERT_TRUE(WaitForModuleCall("OtpSuccess\t482910"));
  EXPECT_TRUE(server_.WaitForReceived("OtpRequest\tkim\t01012345678", 5000));
  EXPECT_EQ(window_->Socket().Port(), authPort_);
  ASSERT_TRUE(WaitForAccountConnectionEnd());

  PostTwoTexts(UM_VERIFY_REQUEST, "kim", "900101");
  ASSERT_TRUE(WaitForModuleCall(QStringLiteral(u"VerifySuccess\t김민수")));
  const QStringList calls = ModuleCalls();
  EXPECT_LT(calls.indexOf("ShowLoadingFnc"), calls.indexOf("HideLoadingFnc"));
  ASSERT_TRUE(WaitForAccountConnectionEnd());

  PostTwoTexts(UM_VERIFY_REQUEST, "lee", "900101");
  ASSERT_TRUE(WaitForModuleCall("VerifyFail"));
  ASSERT_TRUE(WaitForAccountConnectionEnd());

  ::PostMessage(LoginView(), UM_VERIFY_OTP_REQUEST, reinterpret_cast<WPARAM>(NewHeapStringCopy("kim\t482910\tPC\t1")), 0);
  ASSERT_TRUE(WaitForModuleCall("ResultVerifyOtp\t1"));
  ASSERT_TRUE(WaitForAccountConnectionEnd());
  ::PostMessage(LoginView(), UM_VERIFY_OTP_REQUEST, reinterpret_cast<WPARAM>(NewHeapStringCopy("kim\t000000\tPC\t1")), 0);
  ASSERT_TRUE(WaitForModuleCall("ResultVerifyOtp\t0"));
  ASSERT_TRUE(WaitForAccountConnectionEnd());

  PostTwoTexts(UM_OTP_REQUEST, "lee", "x");
  ASSERT_TRUE(WaitForModuleCall("OtpFail2"));
  ASSERT_TRUE(WaitForAccountConnectionEnd());
  // No sign-in ever went over these connections.
  for (const std::string& line : server_.ReceivedLines()) EXPECT_NE(line.rfind("Login\t", 0), 0u) << line;
}

TEST_F(AccountRequestTest, TooFewOneTimeCodeFieldsSendNothing) {
  ::PostMessage(LoginView(), UM_VERIFY_OTP_REQUEST, reinterpret_cast<WPARAM>(NewHeapStringCopy("kim\t482910\tPC")), 0);
  QDeadlineTimer deadline(300);
  while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_FALSE(window_->IsAuthConnection());
  EXPECT_FALSE(ModuleCalls().contains("ShowLoadingFnc"));
}

TEST_F(AccountRequestTest, APasswordChangeIsWrittenOnItsOwnConnection) {
  window_->SendChangePassword("kim", "newpass1");
  EXPECT_TRUE(window_->IsAuthConnection());
  EXPECT_EQ(window_->PendingAccountRequests(), 1u);
  // The request is written when the connection's UM_SOCKET_CONNECTED is handled; the
  // server's log blanks both fields.
  QDeadlineTimer deadline(10000);
  while (!deadline.hasExpired() && !server_.WaitForReceived("ChangePassword\t", 20)) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  EXPECT_TRUE(server_.WaitForReceived("ChangePassword\t", 10));
  for (const std::string& line : server_.ReceivedLines()) EXPECT_EQ(line.find("newpass1"), std::string::npos);
  EXPECT_EQ(window_->Socket().Port(), authPort_);
  // The server's answer reaches the module, and the account connection ends with it.
  ASSERT_TRUE(WaitForModuleCall("ChangePasswordResultFnc\t1"));
  EXPECT_TRUE(WaitForAccountConnectionEnd());
}

TEST_F(AccountRequestTest, WithTheServerDownTheModuleHearsTheFailure) {
  server_.Stop();
  PostTwoTexts(UM_OTP_REQUEST, "kim", "010");
  ASSERT_TRUE(WaitForModuleCall("OtpFail2"));
  EXPECT_FALSE(window_->IsAuthConnection());
  PostTwoTexts(UM_VERIFY_REQUEST, "kim", "900101");
  ASSERT_TRUE(WaitForModuleCall("VerifyFail"));
  EXPECT_TRUE(ModuleCalls().contains("HideLoadingFnc"));
  EXPECT_EQ(window_->PendingAccountRequests(), 0u);
}

}  // namespace
