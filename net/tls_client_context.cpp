/*
 * Builds a client context that demands at least TLS 1.2 and a verified peer certificate; the host
 * name is checked per session, not here.
 */
#include "net/tls_client_context.h"

#include "net/tls_channel.h"

namespace qv::net {

SSL_CTX* NewVerifyingClientContext(const std::string& caFile, std::string* error) {
  SSL_CTX* context = SSL_CTX_new(TLS_client_method());
  if (context == nullptr) {
    if (error) *error = "cannot create the TLS context: " + LastTlsError();
    return nullptr;
  }
  SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
  SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
  SSL_CTX_set_default_verify_paths(context);
  // The CA file adds to the default roots; an empty name skips it, and a file that cannot be
  // loaded fails the whole call.
  if (!caFile.empty() && SSL_CTX_load_verify_locations(context, caFile.c_str(), nullptr) != 1) {
    if (error) *error = "cannot read the CA file " + caFile + ": " + LastTlsError();
    SSL_CTX_free(context);
    return nullptr;
  }
  return context;
}

}  // namespace qv::net
