#pragma once
// Points the client's file-server address at a running development server's file
// port; the caller keeps the addresses it had and puts them back when done.
#include "common/server_addresses.h"
#include "support/devserver_process.h"

namespace qvtest {

// Returns the addresses in force before.
inline ServerAddresses PointFileServerAt(DevServerProcess& server) {
  const ServerAddresses before = qv::GetServerAddresses();
  ServerAddresses addresses = before;
  addresses.proxyHost = server.Host();
  addresses.proxyPort = server.ServicePort("file");
  qv::SetServerAddresses(addresses);
  return before;
}

}  // namespace qvtest
