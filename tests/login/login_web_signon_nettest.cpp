// The web sign-on request without the embedded page, against the development
// server's sign-on service: a known token signs its user in with the sign-on marker,
// an unknown one changes nothing, and a service that cannot be reached leaves the
// form usable with its status line cleared.
#include "login_form_fixture.h"
#include "support/devserver_process.h"

namespace logintest {

namespace {

using WebSignOnTest = LoginFormTest;

TEST_F(WebSignOnTest, TheSignOnServiceNamesTheUserOrNothingHappens) {
  const QString data = folders_->Path("data");
  qvtest::DevServerProcess::WriteSampleData(data);
  qvtest::DevServerProcess server;
  ASSERT_TRUE(server.Start(data)) << server.Error().toStdString();
  const int port = server.ServicePort("http");
  ASSERT_GT(port, 0);
  qv::LoginAppearance().Set(&LoginAppearanceValues::webViewSwitch, false);
  const QString base = QStringLiteral("http://127.0.0.1:%1/sso/login?sso_token=").arg(port);

  Installed("LOGINVIEW", "SSO_LOGIN_URL", base + "sso-lee-token");
  view_.forwardWebSignOn = true;
  Create();  // the creation itself asks for the web sign-on
  ASSERT_TRUE(qvtest::PumpUntil([this] { return !view_.processLogins.empty(); }, 10000));
  EXPECT_EQ(view_.processLogins, (std::vector<std::pair<CString, CString>>{{"lee", Marker()}}));
  view_.DestroyWindow();

  Installed("LOGINVIEW", "SSO_LOGIN_URL", base + "unknown");
  view_.processLogins.clear();
  Create();
  // The service was asked a second time (the log blanks the token), and its refusal
  // changed nothing.
  const auto asked = [&data] {
    QFile log(data + "/http.log");
    return log.open(QIODevice::ReadOnly) && log.readAll().count("sso_token=******") == 2;
  };
  ASSERT_TRUE(qvtest::PumpUntil(asked, 10000));
  PumpFor(200);
  EXPECT_TRUE(view_.processLogins.empty());
  EXPECT_TRUE(view_.IsLoginFormEnabled());
  view_.DestroyWindow();

  server.Stop();
  Installed("LOGINVIEW", "SSO_LOGIN_URL", base + "sso-lee-token");
  view_.processLogins.clear();
  Create();
  ASSERT_TRUE(qvtest::PumpUntil([this] { return view_.StatusLabel().GetText().isEmpty(); }, 10000));
  EXPECT_TRUE(view_.processLogins.empty());
}

}  // namespace
}  // namespace logintest
