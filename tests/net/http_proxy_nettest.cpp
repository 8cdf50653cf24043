// Web exchanges and the system's proxy settings, against the development server:
// http_proxy and https_proxy lead a made-up host name through the tests' loopback
// proxy, which alone knows where that name goes; loopback addresses, names in
// no_proxy and an upper-case HTTP_PROXY leave the proxy alone; a proxy that refuses
// or wants credentials ends the exchange with an error; and the server's certificate
// is refused when nothing vouches for it.
#include <QByteArray>
#include <map>

#include "net/http_exchange.h"
#include "support/loopback_proxy.h"
#include "web_test_fixture.h"

namespace {

using qv::net::HttpOutcome;
using qv::net::HttpRequestSpec;

constexpr char kMadeUpHost[] = "intranet.quorvex.test";
const char* const kProxyVariables[] = {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY",
                                       "all_proxy",  "ALL_PROXY",  "no_proxy",    "NO_PROXY"};

// Sets the proxy variables given (and clears the others) for the test's duration.
class ProxyEnvironment {
 public:
  explicit ProxyEnvironment(const std::map<std::string, std::string>& values) {
    for (const char* name : kProxyVariables) {
      if (qEnvironmentVariableIsSet(name)) kept_[name] = qgetenv(name);
      qunsetenv(name);
    }
    for (const auto& [name, value] : values) qputenv(name.c_str(), QByteArray::fromStdString(value));
  }
  ~ProxyEnvironment() {
    for (const char* name : kProxyVariables) qunsetenv(name);
    for (const auto& [name, value] : kept_) qputenv(name.c_str(), value);
  }

 private:
  std::map<std::string, QByteArray> kept_;
};

class HttpProxyTest : public webtest::WebServerTest {
 protected:
  HttpOutcome Get(const std::string& url, std::string* body = nullptr) {
    HttpRequestSpec request;
    request.url = url;
    request.totalTimeoutMs = 15000;
    std::string ignored;
    return qv::net::PerformHttpCollect(request, body != nullptr ? *body : ignored);
  }
  std::string MadeUpUrl(int port, const char* scheme = "http") const {
    return std::string(scheme) + "://" + kMadeUpHost + ":" + std::to_string(port) + "/url/request";
  }
};

TEST_F(HttpProxyTest, AMadeUpNameReachesTheServerThroughTheProxy) {
  StartServer();
  qvtest::LoopbackProxy proxy;
  ProxyEnvironment environment({{"http_proxy", proxy.Address()}});
  HttpRequestSpec request = qv::net::MakeLegacyPost(MadeUpUrl(httpPort_), "dept=D110", kMadeUpHost);
  request.totalTimeoutMs = 15000;
  std::string body;
  const HttpOutcome outcome = qv::net::PerformHttpCollect(request, body);
  ASSERT_TRUE(outcome.Completed()) << outcome.error;
  EXPECT_EQ(outcome.head.status, 200);
  EXPECT_NE(body.find("RESULTMESSAGE"), std::string::npos) << body;
  ASSERT_EQ(proxy.RequestLines().size(), 1u);
  EXPECT_EQ(proxy.RequestLines()[0], "POST " + MadeUpUrl(httpPort_) + " HTTP/1.1");
  EXPECT_EQ(WaitForRequest(1).body, QByteArray("dept=D110"));
}

// The certificate names 127.0.0.1, so the tunnel's end shows by the name it is
// refused for: the server's certificate came through the proxy.
TEST_F(HttpProxyTest, AnHttpsNameGoesThroughTheProxysTunnelAndAWrongNameIsRefused) {
  StartServer();
  qvtest::LoopbackProxy proxy;
  for (const char* variable : {"https_proxy", "all_proxy"}) {
    SCOPED_TRACE(variable);
    const std::size_t before = proxy.RequestLines().size();
    ProxyEnvironment environment({{variable, proxy.Address()}});
    const HttpOutcome outcome = Get(MadeUpUrl(httpsPort_, "https"));
    EXPECT_FALSE(outcome.Completed());
    EXPECT_NE(outcome.error.find("host name did not match"), std::string::npos) << outcome.error;
    ASSERT_EQ(proxy.RequestLines().size(), before + 1);
    EXPECT_EQ(proxy.RequestLines().back().rfind(std::string("CONNECT ") + kMadeUpHost + ":", 0), 0u);
  }
}

TEST_F(HttpProxyTest, LoopbackNoProxyNamesAndUpperCaseHttpProxyLeaveTheProxyAlone) {
  StartServer();
  qvtest::LoopbackProxy proxy;
  struct Case {
    const char* name;
    std::map<std::string, std::string> environment;
    std::string url;
    bool reachesServer;  // else the made-up name fails to resolve, as it goes direct
  };
  const std::string http = Http().toStdString() + "/url/request";
  const std::string localhost = "http://localhost:" + std::to_string(httpPort_) + "/url/request";
  const std::vector<Case> cases = {
      {"127.0.0.1", {{"http_proxy", proxy.Address()}, {"all_proxy", proxy.Address()}}, http, true},
      {"localhost", {{"http_proxy", proxy.Address()}}, localhost, true},
      {"no_proxy domain", {{"http_proxy", proxy.Address()}, {"no_proxy", "example.org, .quorvex.test"}},
       MadeUpUrl(httpPort_), false},
      {"NO_PROXY name", {{"http_proxy", proxy.Address()}, {"NO_PROXY", kMadeUpHost}}, MadeUpUrl(httpPort_), false},
      {"HTTP_PROXY", {{"HTTP_PROXY", proxy.Address()}}, MadeUpUrl(httpPort_), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProxyEnvironment environment(c.environment);
    const HttpOutcome outcome = Get(c.url);
    EXPECT_EQ(outcome.Completed(), c.reachesServer) << outcome.error;
    if (!c.reachesServer) {
      EXPECT_NE(outcome.error.find("not found"), std::string::npos) << outcome.error;
    }
  }
  EXPECT_TRUE(proxy.RequestLines().empty()) << proxy.RequestLines()[0];
}

TEST_F(HttpProxyTest, AProxyThatRefusesOrWantsCredentialsEndsTheExchangeWithAnError) {
  StartServer();
  qvtest::LoopbackProxy wanting(qvtest::LoopbackProxy::Mode::kWantCredentials);
  std::string closed;
  {
    qvtest::LoopbackProxy gone;  // its port is free again once it is gone
    closed = gone.Address();
  }
  for (const std::string& address : {closed, wanting.Address()}) {
    SCOPED_TRACE(address);
    ProxyEnvironment environment({{"http_proxy", address}});
    const HttpOutcome outcome = Get(MadeUpUrl(httpPort_));
    EXPECT_FALSE(outcome.Completed());
    EXPECT_FALSE(outcome.error.empty());
    EXPECT_EQ(outcome.error.rfind("Operation timed out", 0), std::string::npos) << outcome.error;
  }
  EXPECT_EQ(wanting.RequestLines().size(), 1u);
}

TEST_F(HttpProxyTest, ACertificateNothingVouchesForIsRefused) {
  StartServer();
  folders_.Installed("Client.ini", "SETTING", "CA_FILE", "");
  ProxyEnvironment environment({});
  const HttpOutcome outcome = Get(Https().toStdString() + "/url/request");
  EXPECT_FALSE(outcome.Completed());
  EXPECT_FALSE(outcome.answered);
  EXPECT_FALSE(outcome.error.empty());
}

}  // namespace
