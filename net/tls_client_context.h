#pragma once
// The TLS client context of the server connection: TLS 1.2 or newer, and the server
// must present a certificate that chains to a trusted root (the system store, plus the
// CA file a setting names, so that a site or the development server can add its own).
#include <openssl/ssl.h>

#include <string>

namespace qv::net {

// A new context (the caller frees it with SSL_CTX_free), or null with `error` set when
// the context cannot be built or the CA file cannot be read.
SSL_CTX* NewVerifyingClientContext(const std::string& caFile, std::string* error);

}  // namespace qv::net
