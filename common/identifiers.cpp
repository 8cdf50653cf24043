#include "common/identifiers.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QUuid>

namespace {

bool IsLoopback(const in_addr& address) { return (ntohl(address.s_addr) >> 24) == 127; }

CString FirstHostNameAddress() {
  char name[256] = {};
  if (gethostname(name, sizeof(name) - 1) != 0) return {};
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(name, nullptr, &hints, &found) != 0) return {};
  CString result;
  if (found != nullptr && found->ai_addr != nullptr) {
    const in_addr address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    char text[INET_ADDRSTRLEN] = {};
    if (!IsLoopback(address) && inet_ntop(AF_INET, &address, text, sizeof(text)) != nullptr) result = text;
  }
  freeaddrinfo(found);
  return result;
}

CString FirstAdapterAddress() {
  for (const qv::NetworkAdapter& adapter : qv::NetworkAdapters()) {
    if (!adapter.ipv4.isEmpty()) return adapter.ipv4.front();
  }
  return {};
}

}  // namespace

CString NewUuidString() { return QUuid::createUuid().toString(QUuid::Id128); }

CString GetLocalIpAddress() {
  const CString resolved = FirstHostNameAddress();
  return resolved.isEmpty() ? FirstAdapterAddress() : resolved;
}

CString FormatMacAddress(const QByteArray& hardwareAddress) {
  if (hardwareAddress.size() < 6) return {};
  const auto* b = reinterpret_cast<const unsigned char*>(hardwareAddress.constData());
  return QString::asprintf("%02X-%02X-%02X-%02X-%02X-%02X", b[0], b[1], b[2], b[3], b[4], b[5]);
}

void AppendMacAddresses(const std::vector<qv::NetworkAdapter>& adapters, CStringArray& out) {
  for (const qv::NetworkAdapter& adapter : adapters) {
    const CString text = FormatMacAddress(adapter.mac);
    if (!text.isEmpty()) out << text;
  }
}

void ListMacAddresses(CStringArray& out) { AppendMacAddresses(qv::NetworkAdapters(), out); }
