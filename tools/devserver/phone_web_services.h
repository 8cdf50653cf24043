#pragma once
// The web services of the user detail and telephone windows: the user-information
// submit (/userinfo/submit), the call pick-up list and pick-up (/call/divert) and the
// call forwarding (/call/forward), each answered from the data folder.
#include <QString>

#include "tools/devserver/http_wire.h"

namespace devserver {

// True when the request is one of these services; the answer is then in `response`.
bool AnswerPhoneWebService(const HttpRequest& request, const QString& dataDir, HttpResponse& response);

}  // namespace devserver
