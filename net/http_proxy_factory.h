#pragma once
// The proxy of a web exchange, as the system is set up:
//
// - the environment, as other HTTP clients read it: https_proxy (or HTTPS_PROXY) for
//   https, http_proxy for http, all_proxy (or ALL_PROXY) for either when the first
//   is not set, and no_proxy (or NO_PROXY) for the hosts that go direct. HTTP_PROXY
//   in upper case is not read: a CGI-style environment sets it from a request's
//   "Proxy:" header. A proxy address names http:// (the default scheme, port 8080
//   unless given) or socks5:// / socks5h:// (port 1080), with user and password
//   where it needs them.
// - without any of these, the desktop's settings as the toolkit finds them (an
//   answer that merely repeats HTTP_PROXY is dropped).
//
// Loopback hosts (localhost, 127.0.0.0/8, ::1) never go through a proxy.
#include <QList>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QString>

namespace qv::net {

class CWebProxyFactory : public QNetworkProxyFactory {
 public:
  QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override;
};

// Whether `host` is covered by a no_proxy list ("*", names and their subdomains,
// ".domain", addresses and address/bits ranges; a ":port" on an entry is ignored).
bool HostListedInNoProxy(const QString& host, const QString& noProxy);

// The proxy that an environment value names; NoProxy for an empty or unusable one.
QNetworkProxy ProxyFromEnvironmentValue(const QString& value);

}  // namespace qv::net
