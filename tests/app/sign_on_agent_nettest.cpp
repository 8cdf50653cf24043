// The site sign-on agent's request (1686) to a client at its login view: the login
// module says who is signed on to the desktop, and the client signs in as that user
// against the development server or tells why it cannot.
#include <QFile>

#include "app/signin_fixture.h"
#include "login/login_module.h"
#include "platform/window/copy_data.h"
#include "platform/window/copy_data_codes.h"

namespace {

using qvtest::PumpUntil;

class SignOnAgentNetTest : public qvtest::SignInFixture {
 protected:
  // The base goes first because folders_ is null until it has run. ASSERT_NO_FATAL_FAILURE is
  // needed around it: a failed ASSERT returns only from the function it stands in.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SignInFixture::SetUp());
    LoginModule::Instance().ForgetForTests();
    ASSERT_TRUE(QFile::copy(QStringLiteral(QV_FAKE_LOGIN_MODULE_PATH), folders_->ProgramDir() + "fake_login_module.so"));
    qputenv("QV_FAKE_LOGIN_MODULE", ModuleFile().toUtf8());
    ASSERT_NO_FATAL_FAILURE(StartServer());
    Setting("Client.ini", "LOGINVIEW", "LOGIN_DLL", QString(kParticularPrefix) + "fake_login_module.so");
    Setting("Client.ini", "LOGINVIEW", "SITE_SSO_ACCESS_KEY", "agent-key");
  }
  // The environment variable belongs to the process, so it is unset here or later tests would
  // inherit it.
  void TearDown() override {
    SignInFixture::TearDown();
    LoginModule::Instance().ForgetForTests();
    qunsetenv("QV_FAKE_LOGIN_MODULE");
  }
  QString ModuleFile() const { return folders_->Path("module.json"); }
  // Called with (2001, "lee") it writes the result 2001 and the buffer "lee". The id goes into the
  // JSON unescaped, so it must hold no quote or backslash. The old call log is removed, so
  // AgentCalls sees only calls made after this.
  void ModuleAnswers(int result, const char* id) {
    QFile file(ModuleFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QStringLiteral(R"({"results": {"API_GetLoginUserInfoFnc": %1}, "buffers": {"API_GetLoginUserInfoFnc": ["%2"]}})")
                   .arg(result)
                   .arg(QString::fromUtf8(id))
                   .toUtf8());
    QFile::remove(ModuleFile() + ".calls");
  }
  // No log file means no call yet and gives an empty list.
  QStringList AgentCalls() const {
    QFile file(ModuleFile() + ".calls");
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts).filter("API_GetLoginUserInfoFnc");
  }
  void SendAgentRequest() {
    // The request is its code alone, without a payload. The result starts at -1, so a 0 afterwards
    // was written by the delivery.
    COPYDATASTRUCT data{qv::copydata::kSiteSignOn, 0, nullptr};
    LRESULT result = -1;
    EXPECT_EQ(qv::SendCopyData(window_->m_hWnd, 0, &data, &result), qv::CopyDataStatus::kDelivered);
    EXPECT_EQ(result, 0);
  }
};

TEST_F(SignOnAgentNetTest, TheAgentsUserIsSignedInAndOtherAnswersAreShown) {
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  // The answer that signs in stands last, since its Login line would otherwise be there for the
  // refused cases' check.
  const struct {
    int result;
    const char16_t* status;  // empty: a sign-in as lee starts
  } cases[] = {
      {2001, u"아이디와 비밀번호를 입력하고 로그인 하세요"},
      {2002, u"아이디와 비밀번호를 입력하고 로그인 하세요"},
      {7, u"관리자에게 문의하세요. (7)"},
      {1, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    ASSERT_NO_FATAL_FAILURE(ModuleAnswers(c.result, "lee"));
    // The first two cases expect the same text; without blanking it, the second would pass on the
    // first one's status.
    window_->LoginView().SetLoginStatus(CString());
    SendAgentRequest();
    EXPECT_EQ(AgentCalls(), QStringList{"API_GetLoginUserInfoFnc\tagent-key"});
    const CString status = QString::fromUtf16(c.status);
    if (!status.isEmpty()) {
      EXPECT_TRUE(StatusBecomes(status, 5000)) << window_->LoginView().GetLoginStatus().toStdString();
      EXPECT_FALSE(server_.WaitForReceived("Login\t", 0));
    } else {
      EXPECT_TRUE(server_.WaitForReceived("Login\tlee\t", 15000));
    }
  }
}

}  // namespace
