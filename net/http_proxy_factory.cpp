#include "net/http_proxy_factory.h"

#include <QHostAddress>
#include <QStringList>
#include <QUrl>

namespace qv::net {

namespace {

constexpr int kDefaultHttpProxyPort = 8080;
constexpr int kDefaultSocksProxyPort = 1080;

QString Environment(const char* name) { return qEnvironmentVariable(name).trimmed(); }

// The first of the names that is set, "" when none is.
QString FirstSet(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    const QString value = Environment(name);
    if (!value.isEmpty()) return value;
  }
  return QString();
}

bool IsLoopbackHost(const QString& host) {
  const QString lowered = host.toLower();
  if (lowered == QLatin1String("localhost") || lowered.endsWith(QLatin1String(".localhost"))) return true;
  const QHostAddress address(host);
  return !address.isNull() && address.isLoopback();
}

// An entry without the port it may name ("host:port", "[v6]:port").
QString WithoutPort(QString entry) {
  if (entry.startsWith(QLatin1Char('['))) {
    const qsizetype close = entry.indexOf(QLatin1Char(']'));
    return close < 0 ? entry : entry.mid(1, close - 1);
  }
  if (entry.count(QLatin1Char(':')) == 1) entry.truncate(entry.indexOf(QLatin1Char(':')));
  return entry;
}

bool EntryCoversHost(QString entry, const QString& host, const QHostAddress& address) {
  if (entry == QLatin1String("*")) return true;
  if (!address.isNull() && entry.contains(QLatin1Char('/'))) {
    const QPair<QHostAddress, int> subnet = QHostAddress::parseSubnet(entry);
    return subnet.second >= 0 && address.isInSubnet(subnet);
  }
  entry = WithoutPort(entry);
  if (entry.startsWith(QLatin1String("*."))) entry.remove(0, 1);
  if (entry.startsWith(QLatin1Char('.'))) return host.endsWith(entry) || host == entry.mid(1);
  if (!address.isNull()) return QHostAddress(entry).isEqual(address);
  return host == entry || host.endsWith(QLatin1Char('.') + entry);
}

}  // namespace

bool HostListedInNoProxy(const QString& host, const QString& noProxy) {
  const QString lowered = host.toLower();
  const QHostAddress address(lowered);
  const QStringList entries = noProxy.toLower().split(QLatin1Char(','), Qt::SkipEmptyParts);
  for (const QString& entry : entries) {
    const QString trimmed = entry.trimmed();
    if (!trimmed.isEmpty() && EntryCoversHost(trimmed, lowered, address)) return true;
  }
  return false;
}

QNetworkProxy ProxyFromEnvironmentValue(const QString& value) {
  if (value.isEmpty()) return QNetworkProxy(QNetworkProxy::NoProxy);
  const QUrl url = QUrl::fromUserInput(value.contains(QLatin1String("://")) ? value : QLatin1String("http://") + value);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || url.host().isEmpty()) return QNetworkProxy(QNetworkProxy::NoProxy);
  QNetworkProxy proxy;
  if (scheme == QLatin1String("socks5") || scheme == QLatin1String("socks5h")) {
    proxy = QNetworkProxy(QNetworkProxy::Socks5Proxy, url.host(), static_cast<quint16>(url.port(kDefaultSocksProxyPort)));
  } else if (scheme == QLatin1String("http")) {
    proxy = QNetworkProxy(QNetworkProxy::HttpProxy, url.host(), static_cast<quint16>(url.port(kDefaultHttpProxyPort)));
  } else {
    return QNetworkProxy(QNetworkProxy::NoProxy);
  }
  proxy.setUser(url.userName(QUrl::FullyDecoded));
  proxy.setPassword(url.password(QUrl::FullyDecoded));
  return proxy;
}

QList<QNetworkProxy> CWebProxyFactory::queryProxy(const QNetworkProxyQuery& query) {
  const QString host = query.peerHostName();
  if (IsLoopbackHost(host)) return {QNetworkProxy(QNetworkProxy::NoProxy)};
  const bool secure = query.protocolTag().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
  const QString named = secure ? FirstSet({"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
                               : FirstSet({"http_proxy", "all_proxy", "ALL_PROXY"});
  const QString noProxy = FirstSet({"no_proxy", "NO_PROXY"});
  if (!noProxy.isEmpty() && HostListedInNoProxy(host, noProxy)) return {QNetworkProxy(QNetworkProxy::NoProxy)};
  if (!named.isEmpty()) return {ProxyFromEnvironmentValue(named)};
  // Any proxy variable of ours set (for the other scheme) makes the environment the
  // whole setting; only an environment without one leaves it to the desktop's.
  if (!FirstSet({"https_proxy", "HTTPS_PROXY", "http_proxy", "all_proxy", "ALL_PROXY"}).isEmpty()) {
    return {QNetworkProxy(QNetworkProxy::NoProxy)};
  }
  const QNetworkProxy ignored = ProxyFromEnvironmentValue(Environment("HTTP_PROXY"));
  QList<QNetworkProxy> found;
  for (const QNetworkProxy& proxy : QNetworkProxyFactory::systemProxyForQuery(query)) {
    const bool fromUpperCaseHttpProxy = ignored.type() != QNetworkProxy::NoProxy && proxy.hostName() == ignored.hostName() &&
                                        proxy.port() == ignored.port();
    if (!fromUpperCaseHttpProxy) found.append(proxy);
  }
  if (found.isEmpty()) found.append(QNetworkProxy(QNetworkProxy::NoProxy));
  return found;
}

}  // namespace qv::net
