#pragma once
// The update server of the start-up companion: GET /update/<path> serves DIR/update/<path>
// ("..", empty and hidden segments refused). list.txt is the version list, its "$HTTP"
// replaced by http://HOST:PORT of the request's Host header and a signature line
// appended: "#signature:<Base64>", the Ed25519 signature of every byte before it,
// with DIR/update_key.pem (made with DIR/update_key.pub.pem, the key the client is
// given, at the first start). The list's author gives each file's
// "#sha256:<hex><TAB><URL>" line; the server signs what it is given.
//
// settings.json "update_mode" (read at each request) spoils the files other than the
// list, for the tests: "404" answers not found, "no_length" sends no Content-Length,
// "short" promises the whole file and closes after half, "hold" sends half and then
// holds the connection until the client gives up.
#include <QString>
#include <optional>

#include "tools/devserver/http_wire.h"

namespace devserver {

// Makes the key pair when it is missing, and the demo's update folder (a list that
// brings UpdateNotes.txt at 1.0.0) when DIR/update is missing. False with `error`
// when the key cannot be made.
bool PrepareUpdateFolder(const QString& dataDir, std::string* error);
// The answer to a GET under /update/, or none for other paths.
std::optional<HttpResponse> ServeUpdateRequest(const HttpRequest& request, const QString& dataDir);

}  // namespace devserver
