#pragma once
// The parts of a web address that one exchange needs: http or https (an address
// without a scheme is taken as http), the host and port to connect to, the request
// target (path and query; the fragment never leaves the client) and the Host line's
// value, which names the port only when it is not the scheme's own.
#include <string>

namespace qv::net {

struct HttpUrlParts {
  bool secure = false;
  std::string host;        // a name or an address, without the brackets of IPv6
  int port = 80;
  std::string target;      // "/" at least
  std::string hostHeader;  // host[:port]
  std::string user;        // decoded; empty when the address names none
  std::string password;
};

// False (and why in `error`) for a scheme other than http and https, an address
// without host, a port outside 1-65535, or spaces and control characters.
bool ParseHttpUrl(const std::string& url, HttpUrlParts& parts, std::string* error);

}  // namespace qv::net
