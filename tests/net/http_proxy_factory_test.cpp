// How the proxy environment is read: which hosts a no_proxy list covers (names and
// their subdomains, leading dots and stars, ports on entries, addresses and ranges)
// and which proxy an environment value names.
#include <gtest/gtest.h>

#include "net/http_proxy_factory.h"

namespace {

TEST(HttpProxyFactory, NoProxyListsCoverTheirHostsAndNoOthers) {
  struct Case {
    const char* host;
    const char* list;
    bool covered;
  };
  const Case cases[] = {
      {"intranet.example.org", "example.org", true},
      {"example.org", "example.org", true},
      {"badexample.org", "example.org", false},
      {"intranet.example.org", ".example.org", true},
      {"example.org", ".example.org", true},
      {"intranet.example.org", "*.example.org", true},
      {"Intranet.Example.ORG", "other.net, example.org:8080", true},
      {"anything.net", "*", true},
      {"anything.net", "", false},
      {"10.1.2.3", "10.0.0.0/8", true},
      {"11.1.2.3", "10.0.0.0/8", false},
      {"192.168.0.7", "192.168.0.7", true},
      {"192.168.0.7", "192.168.0.70", false},
      {"fd00::1", "fd00::/16", true},
      {"fd00::1", "[fd00::1]:443", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.host) + " in \"" + c.list + "\"");
    EXPECT_EQ(qv::net::HostListedInNoProxy(QString::fromLatin1(c.host), QString::fromLatin1(c.list)), c.covered);
  }
}

TEST(HttpProxyFactory, AnEnvironmentValueNamesItsProxy) {
  struct Case {
    const char* value;
    QNetworkProxy::ProxyType type;
    const char* host;
    int port;
    const char* user;
  };
  const Case cases[] = {
      {"http://proxy.example.org:3128", QNetworkProxy::HttpProxy, "proxy.example.org", 3128, ""},
      {"proxy.example.org:3128", QNetworkProxy::HttpProxy, "proxy.example.org", 3128, ""},
      {"http://proxy.example.org", QNetworkProxy::HttpProxy, "proxy.example.org", 8080, ""},
      {"http://kim:p%40ss@proxy.example.org:3128/", QNetworkProxy::HttpProxy, "proxy.example.org", 3128, "kim"},
      {"socks5h://127.0.0.1", QNetworkProxy::Socks5Proxy, "127.0.0.1", 1080, ""},
      {"ftp://proxy.example.org", QNetworkProxy::NoProxy, "", 0, ""},
      {"", QNetworkProxy::NoProxy, "", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const QNetworkProxy proxy = qv::net::ProxyFromEnvironmentValue(QString::fromLatin1(c.value));
    EXPECT_EQ(proxy.type(), c.type);
    if (c.type == QNetworkProxy::NoProxy) continue;
    EXPECT_EQ(proxy.hostName(), QString::fromLatin1(c.host));
    EXPECT_EQ(proxy.port(), c.port);
    EXPECT_EQ(proxy.user(), QString::fromLatin1(c.user));
  }
  EXPECT_EQ(qv::net::ProxyFromEnvironmentValue("http://kim:p%40ss@proxy.example.org:3128/").password(), "p@ss");
}

}  // namespace
