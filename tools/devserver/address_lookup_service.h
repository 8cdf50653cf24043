#pragma once
// The server address lookup of an installation whose clients read their messenger
// server from a URL (Server.ini [SERVER] DIVISIONSERVER) rather than from Server.ini:
// "/division?userId=ID" is answered with the JSON {"IP": host, "PORT": port} of this
// server's messenger channel for a known user, and with an empty JSON object for
// anyone else (the client then keeps the address it has).
#include <optional>
#include <string>

#include "tools/devserver/http_wire.h"
#include "tools/devserver/user_directory.h"

namespace devserver {

// `messengerAddress` is the channel's "HOST:PORT"; no answer for any other path.
std::optional<HttpResponse> AnswerAddressLookup(const HttpRequest& request, const CUserDirectory& directory,
                                                const std::string& messengerAddress);

}  // namespace devserver
