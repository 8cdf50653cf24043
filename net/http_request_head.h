#pragma once
// The head of a web request as the web services have always received it: the
// request line, Host (the caller's own value when it composed one), Authorization
// for an address with a user, "Accept: */*" unless the caller names its own Accept,
// "Accept-Encoding: gzip, deflate" when compressed replies are asked for and the
// caller did not name that header, then the caller's headers in its order, and for a
// POST the Content-Length and Content-Type (a form) the caller left out. A header
// whose value is blank is not sent (it only keeps the default of that name out).
#include <string>

#include "net/http_exchange.h"
#include "net/http_url.h"

namespace qv::net {

std::string ComposeRequestHead(const HttpRequestSpec& request, const HttpUrlParts& url);

}  // namespace qv::net
