#pragma once
// The server addresses of Server.ini [SERVER], read once at start-up and used by the
// connection: messenger server, proxy, cloud, the requests made before sign-in, and
// the video server with its proxy.
#include "platform/win_types.h"

struct ServerAddresses {
  CString serverHost;
  int serverPort = 20000;
  CString proxyHost;
  int proxyPort = 20001;
  CString cloudHost;
  int cloudPort = 20002;
  int authPort = 20003;
  CString videoHost;
  int videoPort = 6993;
  CString videoProxyHost;
  int videoProxyPort = 6995;
};

namespace qv {
ServerAddresses GetServerAddresses();
void SetServerAddresses(const ServerAddresses& addresses);
}  // namespace qv
