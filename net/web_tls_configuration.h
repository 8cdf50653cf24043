#pragma once
// The TLS settings of every web exchange: the peer's certificate verified (name and
// chain) against the system's roots, or against the CA file a setting names, and
// TLS 1.2 or later. Made once per process for each CA file, which is then read once,
// not for each exchange; the system's roots are looked up as a handshake needs them.
#include <QSslConfiguration>
#include <string>

namespace qv::net {

// False (and why in `error`) when the CA file names no readable certificate.
bool WebTlsConfiguration(const std::string& caFile, QSslConfiguration& configuration, std::string* error);

}  // namespace qv::net
