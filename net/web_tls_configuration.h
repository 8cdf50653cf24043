#pragma once
// The TLS settings of every web exchange: the peer's certificate verified (name and
// chain) against the system's roots, or against them plus the CA file a setting
// names, and TLS 1.2 or later. Made once per process for each CA file: the system's
// roots are read once, not for each exchange.
#include <QSslConfiguration>
#include <string>

namespace qv::net {

// False (and why in `error`) when the CA file names no readable certificate.
bool WebTlsConfiguration(const std::string& caFile, QSslConfiguration& configuration, std::string* error);

}  // namespace qv::net
